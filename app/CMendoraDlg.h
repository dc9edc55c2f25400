#pragma once
// The program's main window: the status monitor on the left, the eight service pages under a
// tab strip on the right, the operation log pane along the bottom, and the menu. It runs the
// connection flow after every printer selection.

#include <QDialog>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/ConnectionFlow.h"
#include "session/Session.h"

class QGridLayout;
class QLabel;
class QVBoxLayout;
class QMenuBar;
class QScrollArea;
class QTabBar;

namespace mendora {

class CLogDlg;
class OperationLock;
class PageSet;
class PrinterLink;

class CMendoraDlg : public QDialog {
    Q_OBJECT
public:
    explicit CMendoraDlg(Session& session, QWidget* parent = nullptr);
    ~CMendoraDlg() override;

    /// The printer selection the connection flow runs (by default the printer selection
    /// dialog over the controller library and the spooler's queues).
    void SetPrinterSelection(std::function<void(QString& modelName, QString& serial)> select) {
        steps_.selectPrinter = std::move(select);
    }
    /// The automatic backup the connection flow runs when AutoBackup is set.
    void SetBackup(std::function<void(const QString&)> backup) {
        steps_.backup = std::move(backup);
    }
    /// Hands a document, help file or folder to the desktop (replaceable in tests).
    void SetShellOpen(std::function<bool(const QUrl&)> open) { shellOpen_ = std::move(open); }
    /// The environment settings and version information dialogs, run modally (replaceable).
    void SetEnvironmentDialog(std::function<void()> run) { environment_ = std::move(run); }
    void SetVersionDialog(std::function<void()> run) { version_ = std::move(run); }

    void RunConnectionFlow();
    bool BuildPages();
    bool DestroyPages();

    CLogDlg* logPane() const { return logPane_; }
    QTabBar* tabs() const { return tabs_; }
    QWidget* statusMonitor() const { return pages_.empty() ? nullptr : pages_[0]; }
    /// Tab page `index` (0-7), or null when the pages are not built.
    QWidget* page(int index) const;
    QMenuBar* menu() const { return menu_; }
    /// The page objects, made once for the run.
    PageSet* pageSet() const { return flows_.get(); }

    void OnDocument(int id);  ///< MsgId::ServiceNoteUrl, ProductGuideUrl or UsersManualUrl
    void OnHelp();
    /// File > Open Report...: a saved report on the report page (in a window of its own
    /// while no printer is connected).
    void OnOpenReport();
    QDialog* savedReportWindow() const { return savedReport_; }

    void reject() override;  // close box, Escape: the log file is written once more
    /// Closing while the printer works waits for the work to end, then closes.
    void done(int result) override;

protected:
    bool event(QEvent* e) override;

private:
    void StartWhenPainted();
    void OnInitDialog();
    void SetDefaultDialogs();
    void BuildMenu();
    void OnTabChanged(int index);
    int Scaled(int pixels) const;
    void ShowProgress(const OperationProgress& progress);
    void DeleteViews();
    void RestoreFocus();
    void UpdateTitle();
    /// The height the status column and the tallest page need to show whole.
    int WholeUpperHeight() const;
    /// The width the status column and the widest page need side by side.
    int WholeUpperWidth() const;

    Session& session_;
    std::unique_ptr<PageSet> flows_;  ///< the page objects, kept across rebuilds
    ConnectionSteps steps_;
    std::function<bool(const QUrl&)> shellOpen_;
    std::function<void()> environment_, version_;
    CLogDlg* logPane_ = nullptr;
    QMenuBar* menu_ = nullptr;
    QLabel* running_ = nullptr;  ///< the running operation, its step and how far it is
    int progressKey_ = 0;
    bool busyCursor_ = false;
    bool connected_ = false;         ///< the last connection flow connected a printer
    QPointer<QWidget> startedFrom_;  ///< what had the focus as the operation started
    bool painted_ = false;           ///< the window has painted its first frame
    bool startAfterPaint_ = false;   ///< the connection flow at start waits for that frame
    QTabBar* tabs_ = nullptr;
    QPointer<QDialog> savedReport_;
    std::vector<QWidget*> pages_;      ///< the status monitor's view, then the views of tabs 0-7
    std::vector<QScrollArea*> areas_;  ///< the scroll area of each tab's view
    std::unique_ptr<PrinterLink> link_;
    std::unique_ptr<OperationLock> lock_;
    std::optional<int> pendingClose_;  ///< a close that waits for the printer's work to end
    double scale_ = 1.0;
    QVBoxLayout* left_ = nullptr;  ///< the brand and the status monitor
    QWidget* pageArea_ = nullptr;  ///< the tab pages, one shown at a time
    QGridLayout* pageGrid_ = nullptr;
};

}  // namespace mendora
