// The event history and the report blocks, from the model or from raw files a scenario
// names.

#include <QFile>

#include "sim/model/EventRecords.h"
#include "sim/model/OpReplies.h"
#include "sim/model/PrinterModel.h"
#include "sim/model/ReportBlocks.h"
#include "sim/wire/Ops.h"

namespace vx41sim {

// Reads the whole file anew on each call, so nothing is cached between requests. An unnamed file
// and one that cannot be opened both give an empty array.
QByteArray PrinterModel::RawBlock(const QString& name) const {
    const QString path = name == "EVENTS" ? s_.rawEventFile : s_.rawBlockFiles.value(name);
    if (path.isEmpty()) return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

std::optional<wire::Reply> PrinterModel::EventOp(const wire::Request& r) {
    const Op op = Op(r.op);
    switch (op) {
        case Op::GetEventCount:
            // The count is the number carried by the last complete record, not how many records
            // the file holds: records 101 to 110 give 110.
            if (!s_.rawEventFile.isEmpty())
                return Ok(1, {int32_t(LastCompleteEventNumber(RawBlock("EVENTS")))});
            return Ok(1, {int32_t(EventCount())});
        case Op::GetEventHistory: {
            if (!s_.rawEventFile.isEmpty()) return BytesReply(RawBlock("EVENTS"), r.outCapacity);
            // The two arguments form a half-open range, so 5 and 8 ask for records 5, 6 and 7. The
            // reply value is the size in bytes, not a record count.
            const QByteArray d = EncodeEvents(s_.events, uint32_t(Arg(r, 0)), uint32_t(Arg(r, 1)),
                                              int(r.outCapacity));
            return Ok(int32_t(d.size()), {}, d);
        }
        case Op::GetSysStatus:
        case Op::GetSvStatus:
        case Op::GetRtStatus:
        case Op::GetUserSet:
        case Op::GetSysSet: {
            // Relies on the five op codes being consecutive and in the same order as Block.
            const Block b = Block(int(r.op) - int(Op::GetSysStatus));
            if (s_.rawBlockFiles.contains(BlockName(b)))
                return BytesReply(RawBlock(BlockName(b)), r.outCapacity);
            return BytesReply(
                EncodeBlock(b, s_, MachineClock(), s_.headTemperature, PrintHeaterTenths()),
                r.outCapacity);
        }
        default:
            return std::nullopt;
    }
}

}  // namespace vx41sim
