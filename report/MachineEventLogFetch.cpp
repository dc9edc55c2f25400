#include "printer/Controller.h"
#include "report/MachineEventLog.h"

namespace mendora {

bool MachineEventLog::Fetch(quint32 first, quint32 end) {
    if (!controller_) return false;
    first_ = first;
    end_ = end;
    // The wrapper cuts the count to the buffer, so Delivered() never exceeds it.
    result_ = controller_->GetEventHistory(std::span<char>(buffer_.data(), buffer_.size()),
                                           first, end);
    return result_ > 0;
}

QString MachineEventLog::DescribeEvent(quint32 number) {
    if (!Fetch(number, number + 1)) return {};
    const report::ByteView d = Delivered();
    report::EventRecordHeader h;
    if (!report::ReadEventRecordHeader(d, 0, h)) return {};
    QByteArray detail;
    report::AppendEventDetail(detail, h.id,
                              report::ByteView{d.data + h.paramStart, h.paramLength});
    return '*' + messages_.Text(report::EventMessageId(h.id), detail);
}

}  // namespace mendora
