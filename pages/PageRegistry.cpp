#include "pages/PageRegistry.h"

#include <QLabel>
#include <QVBoxLayout>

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
#include "session/Labels.h"

namespace mendora {

namespace {
QWidget* NotBuiltPage(QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* line = new QLabel(Label("This page is not available in this version."), w);
    line->setAlignment(Qt::AlignCenter);
    line->setEnabled(false);
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(line);
    return w;
}

// The cast checks that the object has the class its id calls for. A null page or another class
// breaks out to the placeholder, since the view constructors take a reference. With no default
// case, a compiler can warn about a PageId that has no view here.
QWidget* ViewOf(const PageEntry& entry, Page* page, Session& session, QWidget* parent) {
    switch (entry.id) {
        case PageId::Report:
            if (auto* p = dynamic_cast<ReportPage*>(page)) return new CReportDlg(*p, parent);
            break;
        case PageId::Cutting:
            if (auto* p = dynamic_cast<CuttingPage*>(page))
                return new CCuttingDlg(*p, session, parent);
            break;
        case PageId::Print:
            if (auto* p = dynamic_cast<PrintPage*>(page)) return new CPrintDlg(*p, session, parent);
            break;
        case PageId::Heater:
            if (auto* p = dynamic_cast<HeaterPage*>(page)) return new CHeaterDlg(*p, parent);
            break;
        case PageId::Sub:
            if (auto* p = dynamic_cast<SubPage*>(page)) return new CSubDlg(*p, parent);
            break;
        case PageId::Motor:
            if (auto* p = dynamic_cast<MotorPage*>(page)) return new CMotorDlg(*p, parent);
            break;
        case PageId::InkSystem:
            if (auto* p = dynamic_cast<InkSystemPage*>(page))
                return new CISDlg(*p, session, parent);
            break;
        case PageId::System:
            if (auto* p = dynamic_cast<SystemPage*>(page))
                return new CSystemDlg(*p, session, parent);
            break;
    }
    return NotBuiltPage(parent);
}
}  // namespace

QWidget* CreatePageView(const PageEntry& entry, Page* page, Session& session, QWidget* parent) {
    // ViewOf returns a widget on every path, so the property is set without a null check.
    QWidget* w = ViewOf(entry, page, session, parent);
    w->setProperty("controlId", entry.templateId);
    return w;
}

QWidget* CreateStatusMonitorView(Session& session, QWidget* parent) {
    auto* w = new CBasicInfoDlg(session, parent);
    w->setProperty("controlId", ctl::kStatusMonitorPage);
    return w;
}

}  // namespace mendora
