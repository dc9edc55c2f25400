#pragma once
// The scrambled report container (".qel", ".xml.qel") that the maker's report viewer opens.
//
// Container = scrambled stream of m bytes + one flag byte (0x07). The stream is the report
// bytes plus a check byte (sum of all bytes is 127 mod 256), run-length encoded (PackBits),
// with `ScrambleKey` added byte by byte and the bits of each bit plane rotated by an offset
// derived from `kScrambleDivisor`. Whatever reads containers must hold the same two constants.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace mendora {

/// 500 printable ASCII characters and a zero byte; fixed for every container ever written.
extern const char ScrambleKey[501];
/// The interleave divisor D (> 8): plane j is rotated by floor((j + 1) * m / D).
inline constexpr qint64 kScrambleDivisor = 17;

/// Flag byte bits: run-length encoded, key stream added, bits interleaved.
inline constexpr quint8 kScrambleFlagRle = 0x01;
inline constexpr quint8 kScrambleFlagKey = 0x02;
inline constexpr quint8 kScrambleFlagInterleave = 0x04;

/// Writes the container of `n` content bytes into `output`, which holds `capacity` + 1 bytes
/// (callers pass capacity = 2 * n). Returns the container length (m + 1), or -1 when the
/// encoded stream would not fit in `capacity` bytes (contents of 0 or 1 byte) or the work
/// copy cannot be allocated.
qint64 ScrambleReport(const char* content, qint64 n, char* output, qint64 capacity);

/// The container of `content`, or an empty array when it cannot be built.
QByteArray ScrambleReport(const QByteArray& content);

/// Reads a container back, undoing the stages in turn: the flag byte (all three stages, 0x07),
/// the interleave and the key stream, the run-length stream (a 0x80 header or a run cut off
/// by the end is broken; the content may not grow beyond `limit` bytes) and the check byte.
/// Nothing when a stage refuses; `error` then names it ("run-length stream: ...").
std::optional<QByteArray> UnscrambleReport(const QByteArray& container, qint64 limit,
                                           QString& error);

/// The eight plane offsets of the interleave for a stream of m bytes.
void ScrambleOffsets(qint64 m, qint64 offsets[8]);

}  // namespace mendora
