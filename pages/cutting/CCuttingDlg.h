#pragma once
// The "Cutting" page: tool pressure adjustment, the 300 gf tool-down test, and the crop-cut
// and print-cut test prints and corrections. A thin view over CuttingPage: before a handler
// it copies what the engineer typed into the page, afterwards it shows the page's values.
// While any operation runs, its buttons, list and edits take no input, and a line under the
// groups names the step under way and how far its wait is.

#include <QWidget>
#include <vector>

#include "pages/cutting/CuttingPage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mendora {

class Session;
struct OperationProgress;

class CCuttingDlg : public QWidget {
    Q_OBJECT
public:
    /// A view of `page`, which outlives it (the pages are rebuilt after every connection).
    CCuttingDlg(CuttingPage& page, Session& session, QWidget* parent = nullptr);
    ~CCuttingDlg() override;

    CuttingPage& page() { return page_; }
    /// Shows the page's values.
    void Refresh();
    /// The line naming the running step ("Moving the carriage out (3/300)").
    QLabel* progressLine() const { return progress_; }

private:
    /// Copies what the engineer can type into the page's controls.
    void Collect();
    /// Runs one handler with the page's input held back until it and any input that
    /// arrived meanwhile are done.
    void Run(bool (CuttingPage::*handler)());
    void ShowProgress(const OperationProgress& p);
    void SetInputEnabled(bool enabled);
    QPushButton* Button(const char* caption, int id, bool (CuttingPage::*handler)());

    CuttingPage& page_;
    Session& session_;
    int progressKey_ = 0;
    bool running_ = false;
    std::vector<QWidget*> inputs_;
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
    QLabel* progress_;
};

}  // namespace mendora
