#pragma once
// The "Cutting" page: tool pressure adjustment, the 300 gf tool-down test, and the crop-cut
// and print-cut test prints and corrections. A thin view over CuttingPage: before a handler
// it copies what the engineer typed into the page, afterwards it shows the page's values.
// While an operation runs, the window's running line names its step and the waits hold the
// input back, as for every page.

#include <QWidget>

#include "pages/cutting/CuttingPage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mendora {

class CCuttingDlg : public QWidget {
    Q_OBJECT
public:
    /// A view of `page`, which outlives it (the pages are rebuilt after every connection).
    explicit CCuttingDlg(CuttingPage& page, QWidget* parent = nullptr);
    ~CCuttingDlg() override;

    CuttingPage& page() { return page_; }
    /// Shows the page's values.
    void Refresh();

private:
    /// Copies what the engineer can type into the page's controls.
    void Collect();
    /// Runs one handler over what the engineer typed.
    void Run(bool (CuttingPage::*handler)());
    QPushButton* Button(const char* caption, int id, bool (CuttingPage::*handler)());

    CuttingPage& page_;
    QComboBox* choice_;
    QLineEdit* pressure_;
    QLineEdit* newPressure_;
    QLineEdit* cropScan_;
    QLineEdit* cropFeed_;
    QLineEdit* newCropScan_;
    QLineEdit* newCropFeed_;
    QLineEdit* printScan_;
    QLineEdit* printFeed_;
    QLineEdit* newPrintScan_;
    QLineEdit* newPrintFeed_;
};

}  // namespace mendora
