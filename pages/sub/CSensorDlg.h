#pragma once
// "Sensor State": ten machine sensors and the five cartridges' presence and empty state,
// read every 200 ms while the window is open; it closes (with Cancel) when the printer goes
// off-line. Each row shows its text ("ON" or "-") with a lit or unlit mark beside it.

#include <QDialog>
#include <QTimer>
#include <array>

#include "pages/sub/SensorState.h"

class QLabel;

namespace mendora {

class CSensorDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSensorDlg(Session& session, QWidget* parent = nullptr);

    SensorState& state() { return state_; }
    QTimer& timer() { return timer_; }
    QLabel* value(int row) const { return values_[size_t(row)]; }
    QLabel* mark(int row) const { return marks_[size_t(row)]; }

    /// One tick of the timer (the timer's id is not looked at): its reads go to the controller
    /// thread and are shown when they come back; a tick while they are out skips itself.
    void OnTimer();

private:
    void ShowTexts();

    SensorState state_;
    QTimer timer_;
    std::array<QLabel*, kSensorRowCount> values_{};
    std::array<QLabel*, kSensorRowCount> marks_{};
};

}  // namespace mendora
