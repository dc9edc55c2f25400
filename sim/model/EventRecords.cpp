/*
 * Packs machine events into big-endian byte records, walks such records again, and builds the
 * parameter blocks that some events carry. A block goes into an Event, EncodeEvent puts the header
 * in front of it, and EncodeEvents joins records up to a buffer size. RecordLayoutAt reads the
 * header form that EncodeEvent writes, so the two have to change together.
 */
#include "sim/model/EventRecords.h"

#include "sim/model/ReportBlocks.h"

namespace vx41sim {

bool RecordLayoutAt(const unsigned char* p, qsizetype n, qsizetype at, qsizetype& start,
                    qsizetype& length) {
    if (at < 0 || n - at < 11) return false;
    if (p[at + 10] < 0x80) {
        length = p[at + 10];
        start = at + 11;
    } else {
        if (n - at < 12) return false;
        // The bytes 0x81 0x2C give 1 << 8 | 0x2C = 300, just what EncodeEvent writes for 300
        // parameter bytes.
        length = qsizetype(p[at + 10] & 0x7F) << 8 | p[at + 11];
        start = at + 12;
    }
    return n - start >= length;
}

QByteArray EncodeEvent(const Event& e) {
    const QByteArray params = e.params.left(kMaxEventParams);
    const qsizetype size = params.size();
    QByteArray r(size < 0x80 ? 11 : 12, '\0');
    PutBigEndian(r, 0, 4, e.number);
    PutBigEndian(r, 4, 4, uint32_t(e.stamp));
    PutBigEndian(r, 8, 2, e.id);
    if (size < 0x80) {
        r[10] = char(size);
    } else {
        r[10] = char(0x80 | (size >> 8));
        r[11] = char(size & 0xFF);
    }
    return r + params;
}

QByteArray EncodeEvents(const QList<Event>& events, uint32_t first, uint32_t end, int capacity) {
    QByteArray out;
    for (const Event& e : events) {
        if (e.number < first || e.number >= end) continue;
        const QByteArray r = EncodeEvent(e);
        // Stops at the first record that does not fit, even if a later one is shorter, so no
        // record is left out in the middle.
        if (out.size() + r.size() > capacity) break;
        out += r;
    }
    return out;
}

uint32_t LastCompleteEventNumber(const QByteArray& raw) {
    const auto* p = reinterpret_cast<const unsigned char*>(raw.constData());
    uint32_t last = 0;
    qsizetype start = 0, length = 0;
    // A record takes at least 11 bytes, so the walk moves on each round; a record cut off at the
    // end stops it.
    for (qsizetype at = 0; RecordLayoutAt(p, raw.size(), at, start, length); at = start + length)
        last = uint32_t(p[at]) << 24 | uint32_t(p[at + 1]) << 16 | uint32_t(p[at + 2]) << 8 |
               p[at + 3];
    return last;
}

QByteArray S32(int32_t v) {
    QByteArray b(4, '\0');
    PutBigEndian(b, 0, 4, uint32_t(v));
    return b;
}

QByteArray U16(uint16_t v) {
    QByteArray b(2, '\0');
    PutBigEndian(b, 0, 2, v);
    return b;
}

QByteArray Texts(const QList<QByteArray>& texts) {
    QByteArray b;
    for (const QByteArray& t : texts) b += t.left(99) + '\0';
    return b;
}

QByteArray JobStartParams(bool testPattern, int headTemperature, int inkModeCode,
                          const QByteArray& jobName, const QByteArray& fileType,
                          const QByteArray& media) {
    // 13 fixed bytes and texts of at most 61, 21 and 21 bytes, zero bytes included, make 116,
    // below the cut at 127.
    QByteArray p(13, '\0');
    p[0] = char(testPattern ? 1 : 0);  // data type
    p[1] = char(int8_t(headTemperature));
    PutBigEndian(p, 2, 2, 720);  // resolution, dpi
    p[4] = 8;                    // passes
    p[5] = 1;                    // IPC pattern
    p[6] = 0;                    // IPC overlap
    p[7] = 0;                    // crop marks off
    PutBigEndian(p, 8, 4, inkModeCode);
    p[12] = 0;  // permit model id off
    // Three texts after byte 13; keep the whole record within the one-byte length.
    return (p + Texts({jobName.left(60), fileType.left(20), media.left(20)})).left(127);
}

QByteArray JobDoneParams(int widthMm, int heightMm, int totalInk) {
    QByteArray p = S32(widthMm) + S32(heightMm) + S32(totalInk);
    // A total of 12 (1.2 cc) gives the first five inks 24 (0.24 cc) each, which adds up to 1.2 cc
    // again.
    for (int i = 0; i < 8; ++i) p += U16(uint16_t(i < 5 ? totalInk * 2 : 0));
    return p;
}

QByteArray CartridgeChangeParams(int slot, const Cartridge& c) {
    QByteArray p(1, char(slot));
    // Padded or cut to exactly 8 bytes, so the data block starts at offset 9.
    p += c.serial.leftJustified(8, '\0', true);
    QByteArray data(32, '\0');
    data[0] = char(c.ink);
    PutBigEndian(data, 1, 2, c.capacity);
    for (int i = 0; i < 4 && i < c.lot.size(); ++i) data[3 + i] = c.lot[i];
    return p + data;
}

}  // namespace vx41sim
