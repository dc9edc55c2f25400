#include "session/Labels.h"

#include <QCoreApplication>

namespace mendora {

QString Label(const QString& english) {
    return QCoreApplication::translate("Label", english.toUtf8().constData());
}

}  // namespace mendora
