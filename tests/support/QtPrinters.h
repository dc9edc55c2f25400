#pragma once
// Readable failure output for Qt values in every test (included by the build into each test
// source): texts print as text, not as arrays of two-byte objects.
#ifdef __cplusplus
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i)
        *os << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *os << '}';
}
inline void PrintTo(const QByteArray& b, std::ostream* os) {
    *os << '"' << b.left(400).toStdString() << (b.size() > 400 ? "\"..." : "\"") << " (" << b.size()
        << " bytes)";
}
#endif
