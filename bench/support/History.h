#pragma once
// An event history like the printer's, for the benchmarks: mostly events without details,
// some with a few bytes, one job start in a hundred. About 86,000 records fill 1,000,000 bytes.

#include <QByteArray>

#include "report/EventBytes.h"

namespace mendora::bench {

inline QByteArray History(qsizetype bytes) {
    const QByteArray job =
        test::Params(
            {{1, 1}, {25, 1}, {720, 2}, {4, 1}, {2, 1}, {1, 1}, {1, 1}, {271, 4}, {1, 1}}) +
        QByteArray("Job 12\0PDF\0Vinyl\0", 17);
    const quint16 plain[] = {5, 6, 7, 9, 11, 12, 13, 19, 20, 22};
    QByteArray out;
    for (quint32 n = 1;; ++n) {
        QByteArray r;
        const quint32 kind = n % 100;
        if (kind == 0) {
            r = test::EventRecord(n, n * 60, 26, job);
        } else if (kind == 50) {
            r = test::EventRecord(n, n * 60, 14, "\x19");
        } else if (kind == 75) {
            r = test::EventRecord(n, n * 60, 45, "\x02");
        } else {
            r = test::EventRecord(n, n * 60, plain[n % 10]);
        }
        if (out.size() + r.size() > bytes) break;
        out += r;
    }
    return out;
}

/// The number of the newest record in a history made by History().
inline quint32 NewestOf(const QByteArray& history) {
    quint32 newest = 0;
    for (qsizetype at = 0; at + 11 <= history.size();) {
        const auto* p = reinterpret_cast<const unsigned char*>(history.constData() + at);
        newest = quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
        const qsizetype length = p[10] < 0x80 ? p[10] : ((p[10] & 0x7F) << 8 | p[11]);
        at += 11 + (p[10] < 0x80 ? 0 : 1) + length;
    }
    return newest;
}

}  // namespace mendora::bench
