#pragma once
// A fake controller's calls as short texts ("SetServoMode(2,3)"), so a test states a whole
// call sequence, arguments included, as one list.

#include <QStringList>

#include "FakeController.h"

namespace mendora::test {

inline QStringList CallTexts(const FakeController& fake) {
    QStringList out;
    for (const FakeCall& c : fake.Calls()) {
        QStringList args;
        for (qint64 a : c.args) args << QString::number(a);
        out << c.name + '(' + args.join(',') + ')';
    }
    return out;
}

/// `text` repeated `n` times.
inline QStringList Times(int n, const QString& text) {
    QStringList out;
    for (int i = 0; i < n; ++i) out << text;
    return out;
}

}  // namespace mendora::test
