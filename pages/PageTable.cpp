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

const std::array<PageEntry, 8> kTabPages{{
    {PageId::Print, "Print", ctl::kPrintPage, &Make<PrintPage>, 0},
    {PageId::InkSystem, "I/S", ctl::kInkSystemPage, &Make<InkSystemPage>, 0},
    {PageId::Cutting, "Cutting", ctl::kCuttingPage, &Make<CuttingPage>, 0},
    {PageId::Sub, "Sub", ctl::kSubUnitPage, &Make<SubPage>, 0},
    {PageId::Motor, "Motor", ctl::kMotorPage, &Make<MotorPage>, 0},
    {PageId::Heater, "Heater", ctl::kHeaterPage, &Make<HeaterPage>, 0},
    {PageId::System, "System", ctl::kSystemPage, &Make<SystemPage>, 2},
    {PageId::Report, "Report", ctl::kReportPage, &Make<ReportPage>, 1},
}};

PageSet::PageSet(Session& session) {
    for (size_t i = 0; i < kTabPages.size(); ++i)
        if (kTabPages[i].makeFlow) flows_[i] = kTabPages[i].makeFlow(session);
}

Page* PageSet::Flow(PageId id) const {
    for (size_t i = 0; i < kTabPages.size(); ++i)
        if (kTabPages[i].id == id) return flows_[i].get();
    return nullptr;
}

void PageSet::Backup(const QString& folder) {
    std::vector<size_t> order;
    for (size_t i = 0; i < kTabPages.size(); ++i)
        if (kTabPages[i].backupOrder > 0 && flows_[i]) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [](size_t a, size_t b) {
        return kTabPages[a].backupOrder < kTabPages[b].backupOrder;
    });
    for (size_t i : order) flows_[i]->Backup(folder);
}

void PageSet::AfterConnect() {
    for (auto& f : flows_)
        if (f) f->AfterConnect();
}

void PageSet::Destroyed() {
    for (auto& f : flows_)
        if (f) f->Destroyed();
}

}  // namespace mendora
