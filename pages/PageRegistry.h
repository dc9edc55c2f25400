#pragma once
// The one place where each page's view is made, for the entries of the page table.

class QWidget;

namespace mendora {

class Page;
class Session;
struct PageEntry;

/// The view of `entry` over its flow `page` (kept by the window's PageSet), as a child of
/// `parent`. A page that is not built yet gets a page with one centred line saying so.
QWidget* CreatePageView(const PageEntry& entry, Page* page, Session& session, QWidget* parent);

/// The status monitor's view (the basic information page).
QWidget* CreateStatusMonitorView(Session& session, QWidget* parent);

}  // namespace mendora
