#pragma once
// The "Report" page: Get, Save and the report text.

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "pages/report/ReportPage.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QTextDocument;
class QThread;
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
    /// Shows the report text: its start at once; a longer text is laid into a document of its
    /// own on a worker thread, which then takes the place of the start, so that a long history
    /// never holds the window still.
    void Refresh();
    /// True while the text or the events table is still being filled in.
    bool Filling() const { return builder_ || fillEvents_.isActive(); }

private:
    void BuildWhole();
    void TakeWhole(std::unique_ptr<QTextDocument> doc, quint64 generation);
    void Show(QTextDocument* doc);
    void FillEvents();

    ReportPage& page_;
    QPlainTextEdit* edit_;
    QString shown_;               // the whole text, until the worker has it laid out
    quint64 generation_ = 0;      // counts the texts shown, so a late document is known
    QThread* builder_ = nullptr;  // the worker laying out the whole text, while it runs
    bool buildAgain_ = false;     // a newer text waits for the worker
    QTimer fillEvents_;
    EventTableModel* events_ = nullptr;
    EventFilterModel* filtered_ = nullptr;
    QTableView* table_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QLabel* title_ = nullptr;
    QPointer<QWidget> comparison_;
};

}  // namespace mendora
