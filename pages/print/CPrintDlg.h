#pragma once
// The "Print" page (dialog template ctl::kPrintPage): head rank, head adjustments, feed
// calibration, test patterns, head history and flushing position. A thin view over PrintPage:
// before every handler it copies its controls into the page's values, afterwards it shows them.

#include <QWidget>
#include <array>
#include <functional>

#include "pages/print/PrintPage.h"

class QComboBox;
class QLineEdit;

namespace mendora {

class Session;

class CPrintDlg : public QWidget {
    Q_OBJECT
public:
    /// A view of `page`, which outlives it. The flushing position adjustment opens
    /// CFlushPosAdjDlg over `session`.
    CPrintDlg(PrintPage& page, Session& session, QWidget* parent = nullptr);

    PrintPage& page() { return page_; }
    /// Replaces the flushing dialog (tests); by default CFlushPosAdjDlg runs modally.
    void SetFlushDialog(PrintPage::FlushDialog dialog) { flushDialog_ = std::move(dialog); }

    /// Copies the controls into the page's values.
    void ReadValues();
    /// Copies the page's values into the controls.
    void ShowValues();

private:
    /// Read, run the handler, show.
    void Run(void (PrintPage::*handler)());
    void OnFlushingPosition();

    PrintPage& page_;
    Session& session_;
    PrintPage::FlushDialog flushDialog_;
    std::array<QLineEdit*, 3> headRank_{};
    QLineEdit* currentFeed_;
    QLineEdit* measuredLength_;
    QLineEdit* newFeed_;
    QLineEdit* currentBiDir_;
    QComboBox* biDir_;
};

}  // namespace mendora
