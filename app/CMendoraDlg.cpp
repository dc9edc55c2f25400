#include "app/CMendoraDlg.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/CAboutDlg.h"
#include "app/CEnvironmentDlg.h"
#include "app/OperationLock.h"
#include "app/PrinterLink.h"
#include "app/ProgramIcon.h"
#include "app/StatusSnapshot.h"
#include "base/Waiting.h"
#include "log/CLogDlg.h"
#include "log/MessageTable.h"
#include "pages/PageTable.h"
#include "pages/monitor/CBasicInfoDlg.h"
#include "pages/report/CReportDlg.h"
#include "pages/report/ReportPage.h"
#include "pages/system/CFirmUpgradeDlg.h"
#include "printer/CPrinterSettingDlg.h"
#include "printer/PrinterSelection.h"
#include "res/ControlIds.h"
#include "session/Labels.h"

namespace mendora {

namespace {
// The client area is laid out in fixed pixels for the usual 12-pixel font and grows with a
// larger one, so nothing is cut off.
constexpr int kClientWidth = 915;
constexpr int kClientHeight = 690;

// The maker in bold and the model above the status column. Two plain labels: a rich-text
// label lays out a whole text document, the costliest widget of the window's first frame.
QWidget* MakerAndModel() {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    auto* maker = new QLabel(QStringLiteral("Orvane"));
    QFont bold = maker->font();
    bold.setBold(true);
    maker->setFont(bold);
    auto* model = new QLabel(QStringLiteral("VX-41"));
    row->setSpacing(model->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    row->addWidget(maker);
    row->addWidget(model);
    row->addStretch(1);
    return line;
}

void PageBackground(QWidget* w) {
    w->setAutoFillBackground(true);
    w->setBackgroundRole(QPalette::Base);
}
}  // namespace

CMendoraDlg::CMendoraDlg(Session& session, QWidget* parent)
    : QDialog(parent),
      session_(session),
      flows_(std::make_unique<PageSet>(session)),
      shellOpen_([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    setProperty("controlId", ctl::kMainDlg);
    setWindowTitle(QStringLiteral("Mendora"));
    setWindowIcon(ProgramIcon());
    OnInitDialog();
    SetDefaultDialogs();
}

CMendoraDlg::~CMendoraDlg() {
    // The page views refer to the page objects, which go with this window's members: the views
    // go first (without the pages' destruction hooks; the end of the run restores the printer).
    lock_.reset();
    DeleteViews();
    delete savedReport_;
    session_.RemoveProgressListener(progressKey_);
    if (busyCursor_) QApplication::restoreOverrideCursor();
}

void CMendoraDlg::ShowProgress(const OperationProgress& p) {
    // While an operation runs only what would start another is held (OperationLock); the
    // line says what runs, what it waits for and how far it is. Afterwards it says how the
    // operation ended (a failure with its cause) until the next one starts.
    const bool busy = !p.operation.isEmpty();
    QString text;
    if (busy) {
        text = Label(p.operation);
        if (!p.step.isEmpty()) text += QStringLiteral(": ") + Label(p.step);
        if (p.total > 0)
            text += QStringLiteral(" (%1/%2)").arg(p.done).arg(p.total);
        else if (p.done > 0)
            text += QStringLiteral(" (%1)").arg(p.done);
    } else {
        text = p.outcome;
    }
    running_->setText(text);
    running_->setProperty("failed", !busy && p.failed);
    running_->setStyleSheet(busy       ? QStringLiteral("color: #a05000")
                            : p.failed ? QStringLiteral("color: #b00020")
                                       : QString());
    if (busy != busyCursor_) {
        busyCursor_ = busy;
        if (busy) {
            QApplication::setOverrideCursor(Qt::BusyCursor);
            // The control that started the operation gets the focus back when it ends.
            startedFrom_ = QApplication::focusWidget();
        } else {
            QApplication::restoreOverrideCursor();
            RestoreFocus();
            UpdateTitle();
        }
    }
}

void CMendoraDlg::RestoreFocus() {
    // After the listeners that release the held controls (the next turn of the event loop),
    // so that the control can take it.
    QTimer::singleShot(0, this, [this, from = startedFrom_] {
        if (!from || session_.OperationRunning()) return;
        if (from->isVisible() && from->isEnabled()) from->setFocus(Qt::OtherFocusReason);
    });
}

void CMendoraDlg::SetDefaultDialogs() {
    link_ = std::make_unique<PrinterLink>(
        session_, [this](Spooler& spooler, const QString& path, const QString& printerName) {
            // Owned by the printer selection it was started from.
            QWidget* owner = QApplication::activeModalWidget();
            CFirmUpgradeDlg dlg(session_, spooler, path, printerName, owner ? owner : this);
            return dlg.exec() == QDialog::Accepted;
        });
    steps_ = link_->Steps(
        [this](PrinterSelection& selection) {
            // The printer selection gives the printer up: its published status no longer holds.
            WithdrawStatus();
            CPrinterSettingDlg dlg(selection, this);
            dlg.exec();
        },
        flows_.get());
    environment_ = [this] {
        CEnvironmentDlg dlg(session_, shellOpen_, this);
        dlg.exec();
    };
    version_ = [this] {
        CAboutDlg dlg(ReadVersionResource(), this);
        dlg.exec();
    };
}

int CMendoraDlg::Scaled(int pixels) const {
    return qRound(pixels * scale_);
}

void CMendoraDlg::OnInitDialog() {
    scale_ = std::max(1.0, QFontInfo(font()).pixelSize() / 12.0);
    session_.Start();
    BuildMenu();

    // The status column and the pages above, the log pane below, with a splitter between.
    // Nothing above scrolls as one: the status column scrolls on its own when it must (its
    // Printer Setting button stays in view), each page in its own area.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Scaled(5), 0, Scaled(5), Scaled(5));
    outer->setMenuBar(menu_);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    outer->addWidget(splitter);
    auto* upper = new QWidget;
    upper->setObjectName(QStringLiteral("upperPart"));
    auto* row = new QHBoxLayout(upper);
    row->setContentsMargins(0, Scaled(4), 0, 0);
    row->setSpacing(Scaled(15));
    left_ = new QVBoxLayout;
    left_->setContentsMargins(0, 0, 0, 0);
    left_->addWidget(MakerAndModel());
    row->addLayout(left_);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    row->addLayout(right, 1);
    splitter->addWidget(upper);

    logPane_ = new CLogDlg(session_.log(), splitter);
    logPane_->setMinimumHeight(Scaled(60));
    PageBackground(logPane_);
    splitter->addWidget(logPane_);
    splitter->setStretchFactor(0, 1);

    tabs_ = new QTabBar;
    tabs_->setProperty("controlId", ctl::kTabs);
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    tabs_->setUsesScrollButtons(true);  // a narrow window scrolls the tabs, never cuts them
    connect(tabs_, &QTabBar::currentChanged, this, &CMendoraDlg::OnTabChanged);
    right->addWidget(tabs_, 0, Qt::AlignLeft);
    pageArea_ = new QWidget;
    pageGrid_ = new QGridLayout(pageArea_);
    pageGrid_->setContentsMargins(0, 0, 0, 0);
    right->addWidget(pageArea_, 1);
    running_ = new QLabel;
    running_->setObjectName(QStringLiteral("runningOperation"));
    running_->setWordWrap(true);
    right->addWidget(running_);
    progressKey_ =
        session_.AddProgressListener([this](const OperationProgress& p) { ShowProgress(p); });

    BuildPages();
    // The items that open a dialog of their own or change what a page holds (a saved report):
    // held while an operation runs, like the pages' buttons.
    std::vector<QAction*> starting;
    for (QAction* a : menu_->findChildren<QAction*>()) {
        const int command = a->data().toInt();
        if (command == 32772 || command == 32773 || command == 32781 ||
            a->objectName() == QLatin1String("openReport"))
            starting.push_back(a);
    }
    lock_ = std::make_unique<OperationLock>(
        session_, [this] { return pages_; }, starting);

    // The window opens at its default size, taller by what a taller font (the Japanese one)
    // needs for the status column or the tallest page to show whole. On a small or strongly
    // scaled screen it opens no larger than the screen; the column and the pages scroll.
    upper->ensurePolished();  // fonts and styles as shown, or the need is underestimated
    // The default leaves the upper part 530 pixels less the splitter's handle.
    const int defaultUpper = Scaled(530) - splitter->handleWidth();
    const int grow = std::max(0, WholeUpperHeight() - defaultUpper);
    QSize size(std::max(Scaled(kClientWidth), WholeUpperWidth() + Scaled(10)),
               menu_->sizeHint().height() + Scaled(kClientHeight) + grow);
    if (const QScreen* s = screen()) size = size.boundedTo(s->availableGeometry().size());
    resize(size);
    // Bounded by a small screen, the log pane gives up room first (down to a quarter).
    const int split =
        size.height() - menu_->sizeHint().height() - Scaled(5) - splitter->handleWidth();
    const int logHeight = std::min(Scaled(155), std::max(Scaled(60), split / 4));
    splitter->setSizes({split - logHeight, logHeight});

    session_.log().LogMessage(OperationLog::PaneOnly, MsgId::SelectPrinterToConnect);
    // The printer selection opens as soon as the window is on screen.
    QTimer::singleShot(0, this, &CMendoraDlg::StartWhenPainted);
}

// The window paints its first frame before the printer selection lists and probes the
// printers (the controller library, the spooler and each probe take their time); a window
// that is not shown, or shows no frame within the bound, does not hold the selection back.
void CMendoraDlg::StartWhenPainted() {
    constexpr int kFirstFrameBoundMs = 1000;
    if (painted_ || !isVisible()) return RunConnectionFlow();
    startAfterPaint_ = true;
    QTimer::singleShot(kFirstFrameBoundMs, this, [this] {
        if (!startAfterPaint_) return;
        startAfterPaint_ = false;
        RunConnectionFlow();
    });
}

bool CMendoraDlg::event(QEvent* e) {
    const bool handled = QDialog::event(e);
    if (e->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        if (startAfterPaint_) {
            startAfterPaint_ = false;
            // After this frame is flushed, not inside its painting.
            QTimer::singleShot(0, this, &CMendoraDlg::RunConnectionFlow);
        }
    }
    return handled;
}

void CMendoraDlg::BuildMenu() {
    menu_ = new QMenuBar(this);
    QMenu* file = menu_->addMenu(tr("&File"));
    file->addAction(tr("&Open Report…"), this, &CMendoraDlg::OnOpenReport)
        ->setObjectName(QStringLiteral("openReport"));
    file->addSeparator();
    file->addAction(tr("&Exit"), this, &QDialog::accept)->setData(32771);
    QMenu* setting = menu_->addMenu(tr("&Setting"));
    setting->addAction(tr("&Printer Setting"), this, &CMendoraDlg::RunConnectionFlow)
        ->setData(32772);
    setting
        ->addAction(tr("&Environment Setting"), this,
                    [this] {
                        if (environment_) environment_();
                    })
        ->setData(32773);
    QMenu* docs = menu_->addMenu(tr("&Document"));
    docs->setToolTipsVisible(true);
    // An item with nothing to open here is disabled and says why, rather than doing nothing.
    auto document = [&](const QString& text, MsgId id, int command) {
        QAction* a = docs->addAction(text, this, [this, id] { OnDocument(int(id)); });
        a->setData(command);
        const QUrl url(Msg(id));
        if (!url.isValid() || url.scheme().isEmpty() ||
            url.host().endsWith(QLatin1String(".example"))) {
            a->setEnabled(false);
            a->setToolTip(tr("The address of this document is not configured."));
        }
    };
    document(tr("&Service Note"), MsgId::ServiceNoteUrl, 32774);
    document(tr("&Product Guide"), MsgId::ProductGuideUrl, 32775);
    document(tr("&User's Manual"), MsgId::UsersManualUrl, 32776);
    QMenu* help = menu_->addMenu(tr("&Help"));
    help->setToolTipsVisible(true);
    QAction* showHelp = help->addAction(tr("&Show Help"), this, &CMendoraDlg::OnHelp);
    showHelp->setData(32780);
    const QString helpFile =
        session_.log().ProgramFolder() + QStringLiteral("help/") + Msg(MsgId::HelpFile);
    if (!QFileInfo::exists(helpFile)) {
        showHelp->setEnabled(false);
        showHelp->setToolTip(tr("No help file is installed (%1).").arg(helpFile));
    }
    help->addAction(tr("&Version Infomation"), this,
                    [this] {
                        if (version_) version_();
                    })
        ->setData(32781);
}

QWidget* CMendoraDlg::page(int index) const {
    return index >= 0 && size_t(index) + 1 < pages_.size() ? pages_[size_t(index) + 1] : nullptr;
}

bool CMendoraDlg::DestroyPages() {
    delete savedReport_;  // its view of the report page gives way to the page's own tab
    const QSignalBlocker quiet(tabs_);
    while (tabs_->count() > 0) tabs_->removeTab(0);
    if (!pages_.empty() && flows_) flows_->Destroyed();
    DeleteViews();
    return true;
}

void CMendoraDlg::DeleteViews() {
    // Each tab's scroll area owns its view; the status monitor stands on its own.
    for (QScrollArea* area : areas_) delete area;
    areas_.clear();
    if (!pages_.empty()) delete pages_.front();
    pages_.clear();
}

int CMendoraDlg::WholeUpperHeight() const {
    if (pages_.empty()) return 0;
    int tallest = 0;
    for (size_t i = 1; i < pages_.size(); ++i)
        tallest = std::max(tallest, pages_[i]->sizeHint().height());
    const int pages = tabs_->sizeHint().height() + tallest + running_->sizeHint().height();
    const int column = left_->itemAt(0)->sizeHint().height() + pages_[0]->sizeHint().height();
    return std::max(pages, column) + Scaled(4);
}

int CMendoraDlg::WholeUpperWidth() const {
    if (pages_.empty()) return 0;
    int widest = 0;
    for (size_t i = 1; i < pages_.size(); ++i)
        widest = std::max(widest, pages_[i]->minimumSizeHint().width());
    return pages_[0]->width() + Scaled(15) + widest;
}

bool CMendoraDlg::BuildPages() {
    if (!DestroyPages()) return false;
    if (session_.ModelName() != QLatin1String(kSupportedModel)) return true;

    QWidget* monitor = CreateStatusMonitorView(session_, nullptr);
    if (!monitor) return false;
    if (auto* info = qobject_cast<CBasicInfoDlg*>(monitor))
        connect(info, &CBasicInfoDlg::printerSettingRequested, this,
                &CMendoraDlg::RunConnectionFlow);
    pages_.push_back(monitor);
    for (const PageEntry& entry : kTabPages) {
        QWidget* w = CreatePageView(entry, *flows_->Flow(entry.id), session_, pageArea_);
        if (!w) return false;  // the first failure stops the build
        pages_.push_back(w);
    }
    monitor->ensurePolished();  // fonts as shown: the Japanese rows need more width
    monitor->setFixedWidth(std::max(Scaled(300), monitor->minimumSizeHint().width()));
    left_->insertWidget(1, monitor, 1);
    monitor->show();
    for (size_t i = 1; i < pages_.size(); ++i) {
        // Each page scrolls in its own area when the window is smaller than the page.
        auto* area = new QScrollArea;
        area->setObjectName(QStringLiteral("pageArea"));
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        PageBackground(area);
        area->setWidget(pages_[i]);
        pageGrid_->addWidget(area, 0, 0);
        area->setVisible(i == 1);
        areas_.push_back(area);
    }
    {
        const QSignalBlocker quiet(tabs_);
        for (const PageEntry& entry : kTabPages) tabs_->addTab(tr(entry.caption));
        tabs_->setCurrentIndex(0);
    }
    for (QWidget* w : pages_) PageBackground(w);
    return true;
}

void CMendoraDlg::OnOpenReport() {
    ReportPage& report = *flows_->As<ReportPage>(PageId::Report);
    for (int i = 0; i < int(kTabPages.size()); ++i) {
        if (kTabPages[size_t(i)].id != PageId::Report || !page(i)) continue;
        tabs_->setCurrentIndex(i);
        report.OpenSavedReport();
        return;
    }
    // No printer, so no pages: the report page's view in a window of its own.
    if (!report.OpenSavedReport() || savedReport_) {
        if (savedReport_) savedReport_->raise();
        return;
    }
    savedReport_ = new QDialog(this);
    savedReport_->setObjectName(QStringLiteral("savedReportWindow"));
    savedReport_->setWindowTitle(tr("Saved Report"));
    auto* layout = new QVBoxLayout(savedReport_);
    layout->addWidget(new CReportDlg(report, savedReport_));
    savedReport_->resize(Scaled(800), Scaled(600));
    savedReport_->show();
}

void CMendoraDlg::OnTabChanged(int index) {
    if (session_.ModelName() != QLatin1String(kSupportedModel)) return;
    for (int i = 0; i < int(areas_.size()); ++i) areas_[size_t(i)]->setVisible(i == index);
}

void CMendoraDlg::RunConnectionFlow() {
    ConnectionSteps steps = steps_;
    steps.buildPages = [this] { BuildPages(); };
    const bool connected = mendora::RunConnectionFlow(session_, steps);
    connected_ = connected;
    UpdateTitle();
}

void CMendoraDlg::UpdateTitle() {
    // The title names the printer the window works on (also after its serial number is set).
    setWindowTitle(
        connected_ ? QStringLiteral("Mendora - %1 %2").arg(session_.ModelName(), session_.Serial())
                   : QStringLiteral("Mendora"));
}

void CMendoraDlg::OnDocument(int id) {
    const QString location =
        session_.ModelName() == QLatin1String(kSupportedModel) ? Msg(id) : QString();
    shellOpen_(QUrl(location));  // a failure is not reported
}

void CMendoraDlg::OnHelp() {
    const QString folder = session_.log().ProgramFolder();
    if (folder.lastIndexOf('/') < 1 && folder != QLatin1String("/")) return;
    shellOpen_(QUrl::fromLocalFile(folder + QStringLiteral("help/") + Msg(MsgId::HelpFile)));
}

void CMendoraDlg::reject() {
    session_.log().SaveTextFile(OperationLog::DailyLog);
    QDialog::reject();
}

void CMendoraDlg::done(int result) {
    // Ending the window's loop now would leave the operation's steps (and their hand-back)
    // running on under a closed window: the close comes once the printer's work is over.
    if (session_.OperationRunning() || Waiting()) {
        if (!pendingClose_) {
            auto* poll = new QTimer(this);
            connect(poll, &QTimer::timeout, this, [this, poll] {
                if (session_.OperationRunning() || Waiting()) return;
                poll->deleteLater();
                const int r = *pendingClose_;
                pendingClose_.reset();
                done(r);
            });
            poll->start(100);
        }
        pendingClose_ = result;
        return;
    }
    QDialog::done(result);
}

}  // namespace mendora
