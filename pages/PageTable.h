#pragma once
// The one table of the service pages the main window hosts for the VX-41: tab caption,
// dialog template, the factory of the page's flow, and its place in the automatic backup.
// The window and the command-line tool both make the pages from it (PageSet); the views are
// made by CreatePageView (pages/PageRegistry.h).

#include <array>
#include <memory>

#include "pages/frame/Page.h"

namespace mendora {

class Session;

enum class PageId { Print, InkSystem, Cutting, Sub, Motor, Heater, System, Report };

struct PageEntry {
    PageId id;
    const char* caption;  ///< tab caption (English; shown through Label)
    int templateId;
    /// Makes the page's flow; null while the page is not built.
    std::unique_ptr<Page> (*makeFlow)(Session& session);
    int backupOrder;  ///< 0: no part in the backup; otherwise lower runs first
};

/// Tabs 0 to 7, in the order of their indexes.
extern const std::array<PageEntry, 8> kTabPages;

/// The page objects of the run, made once and kept across every rebuild of the views.
class PageSet {
public:
    explicit PageSet(Session& session);

    /// The flow of page `id`; null for a page that is not built yet.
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

}  // namespace mendora
