/*
 * Turns a block of event records into the text report, the XML fragment or a list of entries. A
 * walk starts at offset 0, follows the `next` offset of each header and stops at the first record
 * that is incomplete or not numbered below `end`. The text and XML forms can be made from the
 * bytes or from decoded entries, so a change to the layout of one route must be made in the other.
 * The class methods apply these functions to the buffer, result and bound left by the last fetch.
 */
#include "report/MachineEventLog.h"

#include <vector>

#include "report/ShiftJis.h"

namespace mendora {

namespace report {

namespace {

// Decodes one whole record into `line` (appending); false when none lies at `offset`.
bool AppendRecord(QByteArray& line, QByteArray& detail, const ByteView& d, qsizetype& offset,
                  const EventMessages& messages, const PrinterClock& clock, EventRecordHeader& h) {
    // The header is checked before anything is appended, so on false `line` and `offset` are
    // unchanged. The callers rely on this.
    if (!ReadEventRecordHeader(d, offset, h)) return false;
    clock.AppendText(line, h.stamp);
    line += " Event#";
    AppendNumber(line, h.number);
    line += ": ";
    detail.clear();
    // The view ends with this record's parameters, so a short block reads as zeros and not as
    // bytes of the next record.
    AppendEventDetail(detail, h.id, ByteView{d.data + h.paramStart, h.paramLength});
    messages.Append(line, EventMessageId(h.id), detail);
    offset = h.next;
    return true;
}

// The walk's bound: a record is read while its event number lies below `end`.
bool BelowEnd(const ByteView& d, qsizetype offset, quint32 end) {
    // The size check is needed because a number read past the end would be 0 and lie below any
    // `end` above 0. The walk stops at the first number that is too high and looks at no later
    // record, so it counts on ascending numbers.
    return d.size - offset >= 4 && d.U32(offset) < end;
}

}  // namespace

QByteArray DecodeEventRecord(const ByteView& d, qsizetype& offset, const EventMessages& messages,
                             const PrinterClock& clock) {
    QByteArray line, detail;
    EventRecordHeader h;
    if (!AppendRecord(line, detail, d, offset, messages, clock, h)) return {};
    return line;
}

std::vector<EventEntry> MachineEventEntries(const ByteView& d, quint32 end,
                                            const EventMessages& messages) {
    std::vector<EventEntry> out;
    QByteArray detail;
    const PrinterClock clock;
    EventRecordHeader h;
    for (qsizetype offset = 0; BelowEnd(d, offset, end) && ReadEventRecordHeader(d, offset, h);) {
        EventEntry e;
        e.number = h.number;
        clock.AppendText(e.stamp, h.stamp);
        detail.clear();
        AppendEventDetail(detail, h.id, ByteView{d.data + h.paramStart, h.paramLength});
        messages.Append(e.text, EventMessageId(h.id), detail);
        // Moving passes the byte arrays on without a copy; `e` is made anew for the next record.
        out.push_back(std::move(e));
        offset = h.next;
    }
    return out;
}

namespace {
const char kTextHead[] = "======== MACHINE_EVENT_1.0.2.0 ========\r\n";
const char kTextTail[] = "\r\n======== END_MACHINE_EVENT ========\r\n";

// One event of the XML form. "!", "#", "$", "%" and "&" never reach the fragment; the escapes
// made after the removal survive it. None of these bytes is a Shift_JIS trail byte.
// `contents` is used as scratch.
void AppendXmlEvent(QByteArray& out, quint32 number, const QByteArray& stamp,
                    QByteArray& contents) {
    // Element name "Event#<n>" loses its "#" with the removal.
    out += "<Event";
    AppendNumber(out, number);
    out += "><Date>";
    out += stamp;
    out += "</Date><Contents>";
    // Compacts in place: `kept` never runs ahead of the byte being read, so nothing unread is
    // overwritten. "A&B#1" becomes "AB1" with kept = 3; the old bytes behind it stay in the array,
    // so only `kept` bytes are passed on.
    qsizetype kept = 0;
    for (char c : contents) {
        if (c != '!' && c != '#' && c != '$' && c != '%' && c != '&') contents[kept++] = c;
    }
    AppendXmlEscaped(out, contents.constData(), kept);
    out += "</Contents></Event";
    AppendNumber(out, number);
    out += ">\r\n";
}
}  // namespace

QByteArray MachineEventText(const std::vector<EventEntry>& entries) {
    qsizetype size = sizeof kTextHead + sizeof kTextTail;
    // " Event#", ": " and the line end take 11 bytes and a 32-bit number at most 10 digits, so 24
    // covers them without growing the array.
    for (const EventEntry& e : entries) size += e.stamp.size() + e.text.size() + 24;
    QByteArray out;
    out.reserve(size);
    out += kTextHead;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        out += it->stamp;
        out += " Event#";
        AppendNumber(out, it->number);
        out += ": ";
        out += it->text;
        out += "\r\n";
    }
    out += kTextTail;
    return out;
}

QByteArray MachineEventXml(const std::vector<EventEntry>& entries) {
    QByteArray out = "<MachineEvent>";
    QByteArray contents;
    for (const EventEntry& e : entries) {
        contents = e.text;
        // The assignment shares its bytes with the entry. AppendXmlEvent rewrites `contents`, so
        // it gets its own copy first.
        contents.detach();
        AppendXmlEvent(out, e.number, e.stamp, contents);
    }
    out += "</MachineEvent>";
    return out;
}

QByteArray MachineEventText(const ByteView& d, quint32 end, const EventMessages& messages) {
    // Lines are gathered oldest first and then laid out newest first in one pass.
    QByteArray lines, detail;
    std::vector<qsizetype> starts;
    const PrinterClock clock;
    EventRecordHeader h;
    for (qsizetype offset = 0; BelowEnd(d, offset, end);) {
        starts.push_back(lines.size());
        if (!AppendRecord(lines, detail, d, offset, messages, clock, h)) {
            // The start was noted before the read. A failed read has added nothing to `lines`, so
            // only the start is taken back.
            starts.pop_back();
            break;
        }
        lines += "\r\n";
    }
    QByteArray out;
    out.reserve(sizeof kTextHead + lines.size() + sizeof kTextTail);
    out += kTextHead;
    // A line runs from its start to the start of the one after it. With starts 0, 40 and 90 and
    // 130 bytes in total, the copies are 90 to 130, 40 to 90 and 0 to 40.
    qsizetype stop = lines.size();
    for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
        out.append(lines.constData() + *it, stop - *it);
        stop = *it;
    }
    out += kTextTail;
    return out;
}

QByteArray MachineEventXml(const ByteView& d, quint32 end, const EventMessages& messages) {
    QByteArray out = "<MachineEvent>";
    QByteArray detail, contents;
    const PrinterClock clock;
    EventRecordHeader h;
    QByteArray stamp;
    for (qsizetype offset = 0; BelowEnd(d, offset, end);) {
        if (!ReadEventRecordHeader(d, offset, h)) break;
        stamp.resize(0);  // keeps its room for the next record
        clock.AppendText(stamp, h.stamp);
        detail.resize(0);
        AppendEventDetail(detail, h.id, ByteView{d.data + h.paramStart, h.paramLength});
        // This also discards what the removal in AppendXmlEvent left of the previous record.
        contents.resize(0);
        messages.Append(contents, EventMessageId(h.id), detail);
        AppendXmlEvent(out, h.number, stamp, contents);
        offset = h.next;
    }
    out += "</MachineEvent>";
    return out;
}

}  // namespace report

MachineEventLog::MachineEventLog(Controller* controller, const report::MessageLookup& messages)
    : controller_(controller), messages_(messages) {
    if (controller_) buffer_ = QByteArray(kBufferSize, '\0');
}

// The view points into `buffer_` and owns nothing, so it describes the records only until the next
// fetch writes there. The result serves as the byte count, capped at the buffer size.
report::ByteView MachineEventLog::Delivered() const {
    if (result_ <= 0 || buffer_.isEmpty()) return {};
    return {reinterpret_cast<const unsigned char*>(buffer_.constData()),
            qMin<qsizetype>(result_, buffer_.size())};
}

// Start with `offset` 0 and repeat until the result is empty. Unlike the forms below, this does
// not stop at `end_`.
QByteArray MachineEventLog::DecodeEventRecord(qsizetype& offset) const {
    return report::DecodeEventRecord(Delivered(), offset, messages_, report::PrinterClock());
}

// Before a fetch `end_` is 0 and no bytes count as delivered, so only the head and tail lines come
// out.
QByteArray MachineEventLog::MachineEventText() const {
    return report::MachineEventText(Delivered(), end_, messages_);
}

QByteArray MachineEventLog::MachineEventXml() const {
    return report::MachineEventXml(Delivered(), end_, messages_);
}

std::vector<report::EventEntry> MachineEventLog::Entries() const {
    return report::MachineEventEntries(Delivered(), end_, messages_);
}

}  // namespace mendora
