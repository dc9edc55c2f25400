#include "app/PageRegistry.h"

#include <QWidget>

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
    (void)session;
    QWidget* w = EmptyPage(page, parent);
    w->setProperty("controlId", page.templateId);
    return w;
}

}  // namespace mendora
