#include "sim/model/EventRecords.h"

#include "sim/model/ReportBlocks.h"

namespace vx41sim {

QByteArray EncodeEvent(const Event& e) {
    const QByteArray params = e.params.left(127);
    QByteArray r(11, '\0');
    PutBigEndian(r, 0, 4, e.number);
    PutBigEndian(r, 4, 4, uint32_t(e.stamp));
    PutBigEndian(r, 8, 2, e.id);
    r[10] = char(params.size());
    return r + params;
}

QByteArray EncodeEvents(const QList<Event>& events, uint32_t first, uint32_t end,
                        int capacity) {
    QByteArray out;
    for (const Event& e : events) {
        if (e.number < first || e.number >= end) continue;
        const QByteArray r = EncodeEvent(e);
        if (out.size() + r.size() > capacity) break;
        out += r;
    }
    return out;
}

uint32_t LastCompleteEventNumber(const QByteArray& raw) {
    const auto* p = reinterpret_cast<const unsigned char*>(raw.constData());
    const qsizetype n = raw.size();
    uint32_t last = 0;
    qsizetype at = 0;
    while (at + 11 <= n) {
        qsizetype start, length;
        if (p[at + 10] < 0x80) {
            length = p[at + 10];
            start = at + 11;
        } else {
            if (at + 12 > n) break;
            length = p[at + 10] * 256 + p[at + 11] - 256;
            start = at + 12;
        }
        if (start + length > n) break;
        last = uint32_t(p[at]) << 24 | uint32_t(p[at + 1]) << 16 | uint32_t(p[at + 2]) << 8 |
               p[at + 3];
        at = start + length;
    }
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
    QByteArray p(13, '\0');
    p[0] = char(testPattern ? 1 : 0);  // data type
    p[1] = char(int8_t(headTemperature));
    PutBigEndian(p, 2, 2, 720);        // resolution, dpi
    p[4] = 8;                          // passes
    p[5] = 1;                          // IPC pattern
    p[6] = 0;                          // IPC overlap
    p[7] = 0;                          // crop marks off
    PutBigEndian(p, 8, 4, inkModeCode);
    p[12] = 0;                         // permit model id off
    // Three texts after byte 13; keep the whole record within the one-byte length.
    return (p + Texts({jobName.left(60), fileType.left(20), media.left(20)})).left(127);
}

QByteArray JobDoneParams(int widthMm, int heightMm, int totalInk) {
    QByteArray p = S32(widthMm) + S32(heightMm) + S32(totalInk);
    for (int i = 0; i < 8; ++i) p += U16(uint16_t(i < 5 ? totalInk * 2 : 0));
    return p;
}

QByteArray CartridgeChangeParams(int slot, const Cartridge& c) {
    QByteArray p(1, char(slot));
    p += c.serial.leftJustified(8, '\0', true);
    QByteArray data(32, '\0');
    data[0] = char(c.ink);
    PutBigEndian(data, 1, 2, c.capacity);
    for (int i = 0; i < 4 && i < c.lot.size(); ++i) data[3 + i] = c.lot[i];
    return p + data;
}

}  // namespace vx41sim
