#pragma once
// The texts of the lines the pane received, without their time stamps, for comparing what an
// operation logged.

#include <QStringList>

#include "log/OperationLog.h"

namespace mendora::test {

inline QStringList LoggedTexts(const OperationLog& log) {
    QStringList out;
    for (const QString& line : log.PaneText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        out << line.section(QStringLiteral(" :  "), 1);
    return out;
}

}  // namespace mendora::test
