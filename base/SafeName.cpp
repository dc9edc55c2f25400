#include "base/SafeName.h"

namespace mendora {

QString SafeFileNamePart(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const ushort u = c.unicode();
        const bool bad = u < 0x20 || u == 0x7F || QStringLiteral("/\\:*?\"<>|").contains(c);
        out += bad ? QChar('_') : c;
    }
    // Neither "." nor ".." may survive as a path step, nor a run of dots start a name.
    for (qsizetype i = out.indexOf(QLatin1String("..")); i >= 0;
         i = out.indexOf(QLatin1String(".."), i))
        out.replace(i, 2, QStringLiteral("__"));
    if (out == QLatin1String(".")) out = QStringLiteral("_");
    return out;
}

}  // namespace mendora
