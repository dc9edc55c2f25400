// The views of the page table's rows; the window iterates the rows and makes each tab's view
// here.
#include <type_traits>

#include "pages/PageTable.h"
#include "pages/cutting/CCuttingDlg.h"
#include "pages/heater/CHeaterDlg.h"
#include "pages/ink/CISDlg.h"
#include "pages/monitor/CBasicInfoDlg.h"
#include "pages/motor/CMotorDlg.h"
#include "pages/print/CPrintDlg.h"
#include "pages/report/CReportDlg.h"
#include "pages/sub/CSubDlg.h"
#include "pages/system/CSystemDlg.h"
#include "res/ControlIds.h"

namespace mendora {

namespace {
using ViewFactory = QWidget* (*)(Page& page, Session& session, QWidget* parent);

// A view over the flow its row made; views that ask the engineer also take the session.
template <class View, class Flow>
QWidget* MakeView(Page& page, Session& session, QWidget* parent) {
    Flow& flow = static_cast<Flow&>(page);
    if constexpr (std::is_constructible_v<View, Flow&, Session&, QWidget*>)
        return new View(flow, session, parent);
    else
        return new View(flow, parent);
}

#define MENDORA_VIEW_ROW(id, caption, templateId, Flow, View, backupOrder) &MakeView<View, Flow>,
constexpr std::array<ViewFactory, kTabPages.size()> kViews{MENDORA_PAGE_ROWS(MENDORA_VIEW_ROW)};
#undef MENDORA_VIEW_ROW
}  // namespace

QWidget* CreatePageView(const PageEntry& entry, Page& page, Session& session, QWidget* parent) {
    QWidget* w = kViews[size_t(entry.id)](page, session, parent);
    w->setProperty("controlId", entry.templateId);
    return w;
}

QWidget* CreateStatusMonitorView(Session& session, QWidget* parent) {
    auto* w = new CBasicInfoDlg(session, parent);
    w->setProperty("controlId", ctl::kStatusMonitorPage);
    return w;
}

}  // namespace mendora
