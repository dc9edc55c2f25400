#pragma once
// The contract between the main window and a page's flow. The window makes each page object
// once and keeps it for the run; only the page's view is destroyed and made again when the
// pages are rebuilt, so whatever the page holds (a fetched report, values read) survives a
// reconnection. A page may take part in three moments of the window's life.

#include <QString>
#include <functional>

namespace mendora {

class Page {
public:
    virtual ~Page() = default;

    /// The connection flow has connected a printer and run all its steps.
    virtual void AfterConnect() {}
    /// The automatic backup after a connection, into `folder` (ending in '/').
    virtual void Backup(const QString& folder) { (void)folder; }
    /// The page's view is being destroyed (a rebuild of the pages); the object stays.
    virtual void Destroyed() {}

    /// Told when what the page shows has changed without its view asking (a backup's Get).
    void SetChangedListener(std::function<void()> listener) { changed_ = std::move(listener); }

protected:
    void Changed() {
        if (changed_) changed_();
    }

private:
    std::function<void()> changed_;
};

}  // namespace mendora
