#pragma once
// Builds event records as the controller delivers them (big-endian), for tests and benchmarks.

#include <QByteArray>
#include <QtGlobal>

#include <initializer_list>

namespace mendora::test {

/// Big-endian bytes of `value`, `width` bytes wide.
inline QByteArray BigEndian(quint64 value, int width) {
    QByteArray out(width, '\0');
    for (int i = width - 1; i >= 0; --i, value >>= 8) out[i] = static_cast<char>(value & 0xFF);
    return out;
}

/// Parameter bytes from (value, width) pairs.
inline QByteArray Params(std::initializer_list<std::pair<qint64, int>> fields) {
    QByteArray out;
    for (auto [value, width] : fields) out += BigEndian(static_cast<quint64>(value), width);
    return out;
}

/// One record. Lengths of 0x80 and more take the two-byte form (15 bits).
inline QByteArray EventRecord(quint32 number, qint32 stamp, quint16 id,
                              const QByteArray& params = {}) {
    QByteArray out = BigEndian(number, 4) + BigEndian(static_cast<quint32>(stamp), 4) +
                     BigEndian(id, 2);
    const auto length = static_cast<quint32>(params.size());
    out += length < 0x80 ? BigEndian(length, 1) : BigEndian(0x8000 | length, 2);
    return out + params;
}

}  // namespace mendora::test
