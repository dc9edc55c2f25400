#pragma once
// Reads a scrambled report container back: the reverse of ScrambleReport, step by step, as
// the maker's report viewer does. Used by the tests and the fuzz target to prove round trips.

#include <QByteArray>

#include <optional>

#include "report/ScrambleReport.h"

namespace mendora::test {

/// The run-length stream of a container: interleave undone, key subtracted. Nothing when the
/// flag byte is not 0x07.
inline std::optional<QByteArray> UnscrambleStream(const QByteArray& container) {
    if (container.isEmpty() || quint8(container.back()) != 0x07) return std::nullopt;
    const qint64 m = container.size() - 1;
    const auto* in = reinterpret_cast<const unsigned char*>(container.constData());

    // Undo the interleave: bit j of stream byte k sits in output byte (k - o_j) mod m.
    qint64 offsets[8];
    ScrambleOffsets(m, offsets);
    QByteArray stream(m, '\0');
    for (qint64 k = 0; k < m; ++k) {
        unsigned char b = 0;
        for (int j = 0; j < 8; ++j) {
            const qint64 i = ((k - offsets[j]) % m + m) % m;
            b |= in[i] & (1u << j);
        }
        stream[k] = static_cast<char>(b - static_cast<unsigned char>(ScrambleKey[k % 501]));
    }
    return stream;
}

/// The content of a container, or nothing when it is malformed (wrong flag byte, broken
/// run-length code, check byte that does not bring the sum to 127).
inline std::optional<QByteArray> UnscrambleReport(const QByteArray& container) {
    const std::optional<QByteArray> unscrambled = UnscrambleStream(container);
    if (!unscrambled) return std::nullopt;
    const QByteArray& stream = *unscrambled;
    const qint64 m = stream.size();

    QByteArray plain;
    for (qint64 s = 0; s < m;) {
        const auto h = static_cast<signed char>(stream[s++]);
        if (h >= 0) {
            if (s + h + 1 > m) return std::nullopt;
            plain.append(stream.constData() + s, h + 1);
            s += h + 1;
        } else if (h != -128) {
            if (s >= m) return std::nullopt;
            plain.append(1 - h, stream[s++]);
        } else {
            return std::nullopt;
        }
    }
    unsigned char sum = 0;
    for (char c : plain) sum += static_cast<unsigned char>(c);
    if (plain.isEmpty() || sum != 127) return std::nullopt;
    plain.chop(1);
    return plain;
}

}  // namespace mendora::test
