#pragma once
// The basic information page beside the service pages: the printer's identity, status word,
// sensors, temperatures and positions, refreshed once a second.

#include <QTimer>
#include <QWidget>
#include <array>

#include "pages/monitor/StatusMonitor.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace mendora {

class SupplyGauges;

class CBasicInfoDlg : public QWidget {
    Q_OBJECT
public:
    explicit CBasicInfoDlg(Session& session, QWidget* parent = nullptr);

    StatusMonitor& monitor() { return monitor_; }
    /// Shows what the monitor holds.
    void ShowMembers();
    /// One timer tick (also driven directly by tests).
    void OnTimer();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    /// "Printer Setting": the main window runs its connection flow.
    void printerSettingRequested();

private:
    Session& session_;
    StatusMonitor monitor_;
    QTimer timer_;
    QLineEdit *model_, *version_, *serial_, *status_;
    std::array<QLabel*, 10> sensors_{};
    QLabel *head_, *heater_, *scan_, *feed_;
    QLabel* badge_ = nullptr;
    QLabel* error_ = nullptr;
    SupplyGauges* supplies_ = nullptr;
    QWidget* content_ = nullptr;  ///< every row but Printer Setting
    QScrollArea* rowsArea_ = nullptr;
    QPushButton* setting_ = nullptr;
};

}  // namespace mendora
