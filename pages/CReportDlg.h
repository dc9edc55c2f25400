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
    /// A view of `page`, which outlives it (the pages are rebuilt after every connection).
    explicit CReportDlg(ReportPage& page, QWidget* parent = nullptr);
    ~CReportDlg() override;

    ReportPage& page() { return page_; }
    QPlainTextEdit* edit() const { return edit_; }

    void OnGet();
    void OnSave();
    void OnOpen();
    /// Shows the report text.
    void Refresh();

private:
    ReportPage& page_;
    QPlainTextEdit* edit_;
};

}  // namespace mendora
