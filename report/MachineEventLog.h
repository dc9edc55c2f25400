#pragma once
// The printer's machine event history: the record block the controller delivers, one
// readable line per record, the text form (newest first) for the text report, the XML
// fragment (oldest first) for the XML report, and single-event descriptions for the log.
//
// Only the bytes the controller delivered are ever decoded: the rest of the buffer (zeros or
// an earlier fetch's leftovers) is not a record, and a record running past the delivered
// bytes ends the walk.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

#include "report/EventMessages.h"
#include "report/EventRecord.h"

namespace mendora {

class Controller;
class Dialogs;

namespace report {

/// The line of the record at `offset` ("<date> Event#<n>: <message>"), advancing `offset` to
/// the next record. Empty, with `offset` unchanged, when no whole record lies there.
QByteArray DecodeEventRecord(const ByteView& delivered, qsizetype& offset,
                             const EventMessages& messages, const PrinterClock& clock);

/// One event of the history, as the text form shows it (bytes in the report's encoding).
struct EventEntry {
    quint32 number = 0;
    QByteArray stamp;  ///< the report time stamp of the printer clock
    QByteArray text;   ///< the event's message with its details
};

/// The records numbered below `end`, oldest first, one entry each.
std::vector<EventEntry> MachineEventEntries(const ByteView& delivered, quint32 end,
                                            const EventMessages& messages);

/// The text form of the records numbered below `end`, newest first, in its frame.
QByteArray MachineEventText(const ByteView& delivered, quint32 end, const EventMessages& messages);
/// The XML fragment of the same records, oldest first.
QByteArray MachineEventXml(const ByteView& delivered, quint32 end, const EventMessages& messages);

/// The same two forms made from entries already decoded (MachineEventEntries of the same
/// history), so a page that shows the entries walks the history once for all three.
QByteArray MachineEventText(const std::vector<EventEntry>& entries);
QByteArray MachineEventXml(const std::vector<EventEntry>& entries);

}  // namespace report

class MachineEventLog {
public:
    static constexpr qsizetype kBufferSize = 1000000;

    /// Without a controller nothing is allocated and every operation returns its empty result.
    explicit MachineEventLog(Controller* controller,
                             const report::MessageLookup& messages = report::EnglishEventMessage);

    /// Asks the controller for the records numbered first .. end - 1. True when it delivered.
    bool Fetch(quint32 first, quint32 end);
    /// The newest records below `end` that fit the buffer: records 1 .. end - 1 when they all
    /// fit, otherwise a later first record, found with a few more fetches. True when the
    /// controller delivered.
    bool FetchNewest(quint32 end);

    qint32 Result() const { return result_; }
    quint32 First() const { return first_; }
    quint32 End() const { return end_; }
    /// The bytes of the last fetch (none unless the result was above 0).
    report::ByteView Delivered() const;

    QByteArray DecodeEventRecord(qsizetype& offset) const;
    QByteArray MachineEventText() const;
    QByteArray MachineEventXml() const;
    std::vector<report::EventEntry> Entries() const;
    /// "*" and the message of event `number` (fetched alone), or empty.
    QString DescribeEvent(quint32 number);
    /// "*" and the message of each record numbered first .. end - 1, oldest first, from one
    /// fetch; the records the printer did not deliver are left out.
    QStringList DescribeEvents(quint32 first, quint32 end);
    /// Asks for a path and writes the whole buffer. 1 when written, 0 otherwise.
    int SaveRawEvents(Dialogs& dialogs) const;

private:
    Controller* controller_;
    QByteArray buffer_;
    report::EventMessages messages_;
    qint32 result_ = 0;
    quint32 first_ = 0;
    quint32 end_ = 0;
};

}  // namespace mendora
