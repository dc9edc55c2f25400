#pragma once
// The "Report" page: Get, Save and the report text.

#include <QWidget>

#include "pages/ReportPage.h"

class QPlainTextEdit;
class QPushButton;

namespace mendora {

class CReportDlg : public QWidget {
    Q_OBJECT
public:
    explicit CReportDlg(Session& session, QWidget* parent = nullptr);

    ReportPage& page() { return page_; }
    QPlainTextEdit* edit() const { return edit_; }

    void OnGet();
    void OnSave();
    void OnOpen();
    /// Shows the report text.
    void Refresh();

private:
    ReportPage page_;
    QPlainTextEdit* edit_;
};

}  // namespace mendora
