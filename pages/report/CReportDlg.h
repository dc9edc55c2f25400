#pragma once
// The "Report" page: Get, Save and the report text.

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "pages/report/ReportPage.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QPushButton;

namespace mendora {

class EventFilterModel;
class EventTableModel;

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
    /// "Compare with...": the shown report against a saved one, in a window of its own.
    void OnCompare();
    QLabel* title() const { return title_; }
    /// The last comparison's window (while it is open).
    QWidget* comparison() const { return comparison_; }
    /// Shows the report text: its start at once, the rest piece by piece from the event loop,
    /// so that a long history never holds the window still.
    void Refresh();
    /// True while the text or the events table is still being filled in.
    bool Filling() const { return filled_ < shown_.size() || fillEvents_.isActive(); }

private:
    void FillSome();
    void FillEvents();

    ReportPage& page_;
    QPlainTextEdit* edit_;
    QString shown_;         // the whole text being shown
    qsizetype filled_ = 0;  // how much of it the view holds
    QTimer fill_;
    QTimer fillEvents_;
    EventTableModel* events_ = nullptr;
    EventFilterModel* filtered_ = nullptr;
    QTableView* table_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QLabel* title_ = nullptr;
    QPointer<QWidget> comparison_;
};

}  // namespace mendora
