#pragma once
// The "Report" page: Get, Save and the report text.

#include <QWidget>

#include "pages/ReportPage.h"

class QLineEdit;
class QPlainTextEdit;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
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
    QTableView* eventTable() const { return table_; }
    QLineEdit* eventFilter() const { return filter_; }

    void OnGet();
    void OnSave();
    void OnOpen();
    /// Shows the report text.
    void Refresh();

private:
    void FillEvents();

    ReportPage& page_;
    QPlainTextEdit* edit_;
    QStandardItemModel* events_ = nullptr;
    QSortFilterProxyModel* filtered_ = nullptr;
    QTableView* table_ = nullptr;
    QLineEdit* filter_ = nullptr;
};

}  // namespace mendora
