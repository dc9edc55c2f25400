#pragma once
// Machine event records as the controller delivers them, and the detail text of each event.
//
// Record (big-endian): event number u32 at 0, time stamp s32 at 4 (printer clock seconds),
// event id u16 at 8, parameter length at 10, parameters after it. A length byte below 0x80
// is the length itself (parameters at 11); otherwise the length has 15 bits,
// (first & 0x7F) << 8 | second, and the parameters begin at 12.

#include <QByteArray>
#include <QtGlobal>

#include "report/ReportText.h"

namespace mendora::report {

/// A bounded view of bytes: reads outside it see zero bytes.
struct ByteView {
    const unsigned char* data = nullptr;
    qsizetype size = 0;

    quint8 U8(qsizetype at) const { return at >= 0 && at < size ? data[at] : 0; }
    quint16 U16(qsizetype at) const { return quint16(U8(at) << 8 | U8(at + 1)); }
    quint32 U32(qsizetype at) const { return quint32(U16(at)) << 16 | U16(at + 2); }
    qint8 S8(qsizetype at) const { return static_cast<qint8>(U8(at)); }
    qint16 S16(qsizetype at) const { return static_cast<qint16>(U16(at)); }
    qint32 S32(qsizetype at) const { return static_cast<qint32>(U32(at)); }
};

/// The record layout at `offset` of `delivered` bytes.
struct EventRecordHeader {
    quint32 number = 0;
    qint32 stamp = 0;
    quint16 id = 0;
    qsizetype paramStart = 0;
    qsizetype paramLength = 0;
    qsizetype next = 0;  ///< offset of the following record
};

/// Reads the header; false when the record (header or parameters) is not wholly inside the
/// delivered bytes.
bool ReadEventRecordHeader(const ByteView& delivered, qsizetype offset, EventRecordHeader& h);

/// Keeps the bytes 0x21..0x7C read from `offset` until a zero byte, `limit` bytes or the end
/// of the view. Returns the number of bytes scanned (the zero not counted); the next text
/// starts at offset + scanned + 1.
qsizetype ExtractPrintable(const ByteView& bytes, qsizetype offset, qsizetype limit,
                           QByteArray& out);
QByteArray ExtractPrintable(const QByteArray& bytes, qsizetype offset, qsizetype limit);

/// The report time stamp of printer clock seconds (2000-01-01 00:00:00 local is 0).
QByteArray FormatEventDate(qint32 stamp);

/// Message id of an event id (one of the event messages, see EventMessages.h), or 0 for an id
/// without an entry.
int EventMessageId(quint16 eventId);

/// Appends the detail of event `eventId` read from its parameters (reads past them see zero
/// bytes). Appends nothing for events without details.
void AppendEventDetail(QByteArray& out, quint16 eventId, const ByteView& params);

}  // namespace mendora::report
