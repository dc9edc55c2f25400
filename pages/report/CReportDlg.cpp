#include "pages/report/CReportDlg.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QTextCursor>
#include <QTextDocument>

#include "pages/report/CReportCompareDlg.h"
#include "pages/report/EventTableModel.h"
#include "report/ShiftJis.h"
#include "res/ControlIds.h"
#include "session/Labels.h"

namespace mendora {

CReportDlg::CReportDlg(ReportPage& page, QWidget* parent)
    : QWidget(parent), page_(page), edit_(new QPlainTextEdit) {
    setProperty("controlId", ctl::kReportPage);
    auto* get = new QPushButton(tr("Get"));
    auto* save = new QPushButton(tr("Save"));
    auto* open = new QPushButton(tr("Open"));
    get->setProperty("controlId", ctl::kGetReportButton);
    save->setProperty("controlId", ctl::kSaveReportButton);
    open->setProperty("controlId", ctl::kOpenReportButton);
    open->setEnabled(false);  // reading saved reports back is not offered on this page
    open->hide();
    edit_->setProperty("controlId", ctl::kReportText);
    edit_->setReadOnly(true);
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The report's columns are laid out with tabs at every eighth character.
    edit_->setTabStopDistance(QFontMetricsF(edit_->font()).horizontalAdvance(QLatin1Char(' ')) * 8);
    connect(get, &QPushButton::clicked, this, &CReportDlg::OnGet);
    connect(save, &QPushButton::clicked, this, &CReportDlg::OnSave);
    connect(open, &QPushButton::clicked, this, &CReportDlg::OnOpen);
    auto* compare = new QPushButton(tr("Compare with\u2026"));
    compare->setObjectName(QStringLiteral("compareReport"));
    connect(compare, &QPushButton::clicked, this, &CReportDlg::OnCompare);
    // Whose report is shown: the printer of the last Get, or the file opened.
    title_ = new QLabel;
    title_->setObjectName(QStringLiteral("reportTitle"));
    title_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Beside the report text, its events as a table: sortable, filtered as the engineer types,
    // exported to CSV, since one event among thousands is what is looked for.
    events_ = new EventTableModel(this);
    filtered_ = new EventFilterModel(this);
    filtered_->setSourceModel(events_);
    filtered_->setFilterKeyColumn(-1);
    filtered_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    filtered_->setSortRole(Qt::UserRole);
    table_ = new QTableView;
    table_->setObjectName(QStringLiteral("eventTable"));
    table_->setModel(filtered_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(0, Qt::DescendingOrder);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    filter_ = new QLineEdit;
    filter_->setObjectName(QStringLiteral("eventFilter"));
    filter_->setPlaceholderText(tr("Filter"));
    filter_->setClearButtonEnabled(true);
    connect(filter_, &QLineEdit::textChanged, filtered_,
            &QSortFilterProxyModel::setFilterFixedString);
    auto* exportCsv = new QPushButton(tr("Export CSV"));
    exportCsv->setObjectName(QStringLiteral("exportEvents"));
    connect(exportCsv, &QPushButton::clicked, this, [this] { page_.ExportEvents(); });
    auto* eventsPage = new QWidget;
    auto* eventsLayout = new QGridLayout(eventsPage);
    eventsLayout->setContentsMargins(0, 0, 0, 0);
    eventsLayout->addWidget(filter_, 0, 0);
    eventsLayout->addWidget(exportCsv, 0, 1);
    eventsLayout->addWidget(table_, 1, 0, 1, 2);

    auto* views = new QTabWidget;
    views->addTab(edit_, tr("Text"));
    views->addTab(eventsPage, tr("Events"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(get, 0, 0);
    grid->addWidget(save, 0, 1);
    grid->addWidget(open, 0, 2);
    grid->addWidget(compare, 0, 3);
    grid->addWidget(title_, 0, 4);
    grid->setColumnStretch(4, 1);
    grid->addWidget(views, 1, 0, 1, 5);

    fill_.setInterval(0);
    connect(&fill_, &QTimer::timeout, this, &CReportDlg::FillSome);
    fillEvents_.setInterval(0);
    fillEvents_.setSingleShot(true);
    connect(&fillEvents_, &QTimer::timeout, this, &CReportDlg::FillEvents);

    // A report kept from before a rebuild shows at once; a Get or Open refreshes the text.
    page_.SetChangedListener([this] { Refresh(); });
    Refresh();
    fillEvents_.stop();
    FillEvents();  // a kept report's table too, before the page is first shown
}

CReportDlg::~CReportDlg() {
    page_.SetChangedListener({});
}

void CReportDlg::OnGet() {
    page_.GetReport();
}

void CReportDlg::OnSave() {
    page_.SaveReport(QString());
}

void CReportDlg::OnOpen() {
    page_.OpenReportFile();
}

void CReportDlg::OnCompare() {
    const std::optional<ReportComparison> c = page_.CompareWithSaved();
    if (!c) return;
    if (comparison_) comparison_->close();
    auto* dlg = new CReportCompareDlg(*c, page_.Title(), this);
    comparison_ = dlg;
    dlg->show();  // beside the page: nothing waits on it
}

void CReportDlg::FillEvents() {
    events_->SetEntries(page_.Events());
    table_->resizeColumnToContents(0);
    table_->resizeColumnToContents(1);
}

void CReportDlg::Refresh() {
    title_->setText(page_.Title());
    fillEvents_.start();  // the table in the next turn, not in the handler that got the report
    fill_.stop();
    shown_ = report::FromShiftJis(page_.ReportText());
    filled_ = 0;
    // A fresh document; the old one, which may hold a whole history, goes in a later turn
    // of the event loop rather than in this one.
    QTextDocument* old = edit_->document();
    auto* doc = new QTextDocument(edit_);
    doc->setDocumentLayout(new QPlainTextDocumentLayout(doc));
    doc->setDefaultFont(edit_->font());
    doc->setUndoRedoEnabled(false);
    old->setParent(this);  // kept from the editor's own deletion; still ours if no turn comes
    edit_->setDocument(doc);
    old->deleteLater();
    FillSome();
}

// Whole lines at the end of the document, for about 20 ms at a time (5 ms in the handler that
// set the text); the view stays at the top.
void CReportDlg::FillSome() {
    constexpr qsizetype kStep = 16 * 1024;
    QElapsedTimer spent;
    spent.start();
    QTextCursor end(edit_->document());
    end.movePosition(QTextCursor::End);
    const int budgetMs = filled_ == 0 ? 5 : 20;  // the handler that set the text goes on soon
    while (filled_ < shown_.size() && (filled_ == 0 || spent.elapsed() < budgetMs)) {
        qsizetype stop =
            shown_.indexOf(QLatin1Char('\n'), std::min(filled_ + kStep, shown_.size()));
        stop = stop < 0 ? shown_.size() : stop + 1;
        end.insertText(QStringView(shown_).mid(filled_, stop - filled_).toString());
        filled_ = stop;
    }
    if (Filling()) {
        fill_.start();
    } else {
        fill_.stop();
        shown_.clear();
        filled_ = 0;
    }
}

}  // namespace mendora
