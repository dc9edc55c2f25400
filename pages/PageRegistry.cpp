#include "pages/PageRegistry.h"

#include <QLabel>
#include <QVBoxLayout>

#include "pages/CBasicInfoDlg.h"
#include "pages/CReportDlg.h"
#include "pages/CSystemDlg.h"
#include "pages/PageTable.h"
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

QWidget* ViewOf(const PageEntry& entry, Page* page, Session& session, QWidget* parent) {
    switch (entry.id) {
    case PageId::Report:
        if (auto* p = dynamic_cast<ReportPage*>(page)) return new CReportDlg(*p, parent);
        break;
    case PageId::Print:
    case PageId::InkSystem:
    case PageId::Cutting:
    case PageId::Sub:
    case PageId::Motor:
    case PageId::Heater:
        break;
    case PageId::System:
        if (auto* p = dynamic_cast<SystemPage*>(page)) return new CSystemDlg(*p, session, parent);
        break;
    }
    return NotBuiltPage(parent);
}
}  // namespace

QWidget* CreatePageView(const PageEntry& entry, Page* page, Session& session, QWidget* parent) {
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
