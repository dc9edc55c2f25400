#include "printer/Controller.h"
#include "report/MachineEventLog.h"

namespace mendora {

bool MachineEventLog::Fetch(quint32 first, quint32 end) {
    if (!controller_) return false;
    first_ = first;
    end_ = end;
    // The wrapper cuts the count to the buffer, so Delivered() never exceeds it.
    result_ =
        controller_->GetEventHistory(std::span<char>(buffer_.data(), buffer_.size()), first, end);
    return result_ > 0;
}

namespace {

QString Described(const report::EventMessages& messages, const report::ByteView& d,
                  const report::EventRecordHeader& h) {
    QByteArray detail;
    report::AppendEventDetail(detail, h.id, report::ByteView{d.data + h.paramStart, h.paramLength});
    return '*' + messages.Text(report::EventMessageId(h.id), detail);
}

}  // namespace

QString MachineEventLog::DescribeEvent(quint32 number) {
    if (!Fetch(number, number + 1)) return {};
    const report::ByteView d = Delivered();
    report::EventRecordHeader h;
    if (!report::ReadEventRecordHeader(d, 0, h)) return {};
    return Described(messages_, d, h);
}

QStringList MachineEventLog::DescribeEvents(quint32 first, quint32 end) {
    QStringList out;
    if (first >= end || !Fetch(first, end)) return out;
    const report::ByteView d = Delivered();
    report::EventRecordHeader h;
    for (qsizetype offset = 0; report::ReadEventRecordHeader(d, offset, h); offset = h.next) {
        if (h.number >= first && h.number < end) out.push_back(Described(messages_, d, h));
    }
    return out;
}

}  // namespace mendora
