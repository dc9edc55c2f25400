#pragma once
// The one table of the service pages the main window hosts for the VX-41, one row per tab in
// tab order: id, tab caption (English; shown through Label), dialog template, the page's
// flow, its view, and its place in the automatic backup (0: none; otherwise lower runs
// first). The core makes the flows from the rows (PageTable.cpp, for the window and the
// command-line tool alike), the view library the views (PageTableViews.cpp). Adding a page
// is one folder and one row.

#include <array>
#include <memory>

#include "pages/frame/Page.h"

class QWidget;

#define MENDORA_PAGE_ROWS(ROW)                                              \
    ROW(Print, "Print", ctl::kPrintPage, PrintPage, CPrintDlg, 0)           \
    ROW(InkSystem, "I/S", ctl::kInkSystemPage, InkSystemPage, CISDlg, 0)    \
    ROW(Cutting, "Cutting", ctl::kCuttingPage, CuttingPage, CCuttingDlg, 0) \
    ROW(Sub, "Sub", ctl::kSubUnitPage, SubPage, CSubDlg, 0)                 \
    ROW(Motor, "Motor", ctl::kMotorPage, MotorPage, CMotorDlg, 0)           \
    ROW(Heater, "Heater", ctl::kHeaterPage, HeaterPage, CHeaterDlg, 0)      \
    ROW(System, "System", ctl::kSystemPage, SystemPage, CSystemDlg, 2)      \
    ROW(Report, "Report", ctl::kReportPage, ReportPage, CReportDlg, 1)

namespace mendora {

class Session;

#define MENDORA_PAGE_ID(id, caption, templateId, Flow, View, backupOrder) id,
/// The tabs' pages; each id's value is its tab index.
enum class PageId { MENDORA_PAGE_ROWS(MENDORA_PAGE_ID) };
#undef MENDORA_PAGE_ID

struct PageEntry {
    PageId id;
    const char* caption;  ///< tab caption (English; shown through Label)
    int templateId;
    /// Makes the page's flow.
    std::unique_ptr<Page> (*makeFlow)(Session& session);
    int backupOrder;  ///< 0: no part in the backup; otherwise lower runs first
};

/// Tabs 0 to 7, in the order of their indexes.
extern const std::array<PageEntry, 8> kTabPages;

/// The page objects of the run, made once and kept across every rebuild of the views.
class PageSet {
public:
    explicit PageSet(Session& session);

    /// The flow of page `id`.
    Page* Flow(PageId id) const;
    template <class T>
    T* As(PageId id) const {
        return dynamic_cast<T*>(Flow(id));
    }

    /// Every page's backup, in backup order (the report's text first, then the parameters).
    void Backup(const QString& folder);
    void AfterConnect();
    /// Every page's destruction hook, in tab order.
    void Destroyed();

private:
    std::array<std::unique_ptr<Page>, kTabPages.size()> flows_;
};

/// The view of `entry`'s row over its flow `page` (the one PageSet made from the same row),
/// as a child of `parent`. In the view library.
QWidget* CreatePageView(const PageEntry& entry, Page& page, Session& session, QWidget* parent);

/// The status monitor's view (the basic information page). In the view library.
QWidget* CreateStatusMonitorView(Session& session, QWidget* parent);

}  // namespace mendora
