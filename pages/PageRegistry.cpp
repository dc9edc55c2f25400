#include "pages/PageRegistry.h"

#include <QWidget>

#include "pages/CBasicInfoDlg.h"
#include "pages/CReportDlg.h"

namespace mendora {

namespace {
// A page whose view is not built yet: an empty page under its tab.
QWidget* EmptyPage(const PageEntry& page, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(page.className));
    return w;
}
}  // namespace

QWidget* CreatePage(const PageEntry& page, Session& session, QWidget* parent) {
    const QLatin1String name(page.className);
    QWidget* w = nullptr;
    if (name == QLatin1String("CBasicInfoDlg")) w = new CBasicInfoDlg(session, parent);
    else if (name == QLatin1String("CReportDlg")) w = new CReportDlg(session, parent);
    else w = EmptyPage(page, parent);
    w->setProperty("controlId", page.templateId);
    return w;
}

}  // namespace mendora
