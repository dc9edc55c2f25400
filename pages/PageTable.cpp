#include "pages/PageTable.h"

#include <algorithm>
#include <vector>

#include "pages/cutting/CuttingPage.h"
#include "pages/heater/HeaterPage.h"
#include "pages/ink/InkSystemPage.h"
#include "pages/motor/MotorPage.h"
#include "pages/print/PrintPage.h"
#include "pages/report/ReportPage.h"
#include "pages/sub/SubPage.h"
#include "pages/system/SystemPage.h"
#include "res/ControlIds.h"

namespace mendora {

namespace {
template <class T>
std::unique_ptr<Page> Make(Session& session) {
    return std::make_unique<T>(session);
}
}  // namespace

#define MENDORA_FLOW_ROW(id, caption, templateId, Flow, View, backupOrder) \
    {PageId::id, caption, templateId, &Make<Flow>, backupOrder},
const std::array<PageEntry, 8> kTabPages{{MENDORA_PAGE_ROWS(MENDORA_FLOW_ROW)}};
#undef MENDORA_FLOW_ROW

PageSet::PageSet(Session& session) {
    for (size_t i = 0; i < kTabPages.size(); ++i) flows_[i] = kTabPages[i].makeFlow(session);
}

Page* PageSet::Flow(PageId id) const {
    return size_t(id) < flows_.size() ? flows_[size_t(id)].get() : nullptr;
}

void PageSet::Backup(const QString& folder) {
    std::vector<size_t> order;
    for (size_t i = 0; i < kTabPages.size(); ++i)
        if (kTabPages[i].backupOrder > 0) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [](size_t a, size_t b) {
        return kTabPages[a].backupOrder < kTabPages[b].backupOrder;
    });
    for (size_t i : order) flows_[i]->Backup(folder);
}

void PageSet::AfterConnect() {
    for (auto& f : flows_) f->AfterConnect();
}

void PageSet::Destroyed() {
    for (auto& f : flows_) f->Destroyed();
}

}  // namespace mendora
