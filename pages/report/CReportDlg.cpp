#include "pages/report/CReportDlg.h"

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
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QThread>

#include "pages/report/CReportCompareDlg.h"
#include "pages/report/EventTableModel.h"
#include "report/ShiftJis.h"
#include "res/ControlIds.h"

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

    fillEvents_.setInterval(0);
    fillEvents_.setSingleShot(true);
    connect(&fillEvents_, &QTimer::timeout, this, &CReportDlg::FillEvents);

    // A report kept from before a rebuild shows at once; a Get or Open refreshes the text.
    page_.SetChangedListener([this] { Refresh(); });
    Refresh();
    fillEvents_.stop();
    FillEvents();  // a kept report's table too, before the page is first shown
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
    ++generation_;
    shown_ = report::FromShiftJis(page_.ReportText());
    // The start as whole lines, at once; the view stays at the top.
    constexpr qsizetype kStart = 32 * 1024;
    qsizetype head = shown_.size();
    if (head > kStart) {
        head = shown_.indexOf(QLatin1Char('\n'), kStart);
        head = head < 0 ? shown_.size() : head + 1;
    }
    auto* doc = new QTextDocument;
    doc->setDocumentLayout(new QPlainTextDocumentLayout(doc));
    doc->setDefaultFont(edit_->font());
    doc->setUndoRedoEnabled(false);
    doc->setPlainText(shown_.left(head));
    Show(doc);
    if (head < shown_.size()) {
        BuildWhole();
    } else {
        shown_.clear();
    }
}

// The document goes to the view; the one it replaces, which may hold a whole history, goes in
// a later turn of the event loop rather than in this one.
void CReportDlg::Show(QTextDocument* doc) {
    QTextDocument* old = edit_->document();
    doc->setParent(edit_);
    old->setParent(this);  // kept from the editor's own deletion; still ours if no turn comes
    edit_->setDocument(doc);
    old->deleteLater();
}

// The whole text laid into a document of its own away from the window's thread (a plain text
// document touches no widget), handed back when the worker ends. One worker at a time: a text
// that comes meanwhile waits for it.
void CReportDlg::BuildWhole() {
    if (builder_) {
        buildAgain_ = true;
        return;
    }
    auto built = std::make_shared<std::unique_ptr<QTextDocument>>();
    builder_ = QThread::create([built, text = shown_, font = edit_->font(), window = thread()] {
        auto doc = std::make_unique<QTextDocument>();
        doc->setDefaultFont(font);
        doc->setUndoRedoEnabled(false);
        doc->setPlainText(text);
        // The view's layout afterwards, with each line's (still empty) layout object made
        // here: the view clears them all when it takes the document, which is then cheap.
        doc->setDocumentLayout(new QPlainTextDocumentLayout(doc.get()));
        for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next()) b.layout();
        doc->moveToThread(window);
        *built = std::move(doc);
    });
    connect(builder_, &QThread::finished, this,
            [this, built, generation = generation_] { TakeWhole(std::move(*built), generation); });
    builder_->start();
}

void CReportDlg::TakeWhole(std::unique_ptr<QTextDocument> doc, quint64 generation) {
    builder_->wait();
    delete builder_;
    builder_ = nullptr;
    if (generation == generation_ && doc) {
        shown_.clear();
        Show(doc.release());
    }
    if (buildAgain_) {
        buildAgain_ = false;
        if (!shown_.isEmpty()) BuildWhole();
    }
}

CReportDlg::~CReportDlg() {
    page_.SetChangedListener({});
    if (builder_) {
        builder_->wait();  // its document is dropped with it
        delete builder_;
    }
}

}  // namespace mendora
