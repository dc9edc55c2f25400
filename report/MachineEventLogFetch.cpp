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

namespace {

// The longest record: 12 header bytes and a 15-bit parameter length.
constexpr qsizetype kLongestRecord = 12 + 0x7FFF;
constexpr int kMaxNewestFetches = 24;

struct Walked {
    quint32 count = 0, last = 0;
    qsizetype bytes = 0, longest = 0;
};

Walked Walk(const report::ByteView& d) {
    Walked w;
    report::EventRecordHeader h;
    for (qsizetype offset = 0; report::ReadEventRecordHeader(d, offset, h); offset = h.next) {
        ++w.count;
        w.last = h.number;
        w.bytes = h.next;
        w.longest = qMax(w.longest, h.next - offset);
    }
    return w;
}

}  // namespace

bool MachineEventLog::FetchNewest(quint32 end) {
    // The printer fills the buffer from the first record asked for, so a long history would
    // lose its newest events. The first record is searched between the latest one seen not
    // to fit (`lo`) and the earliest seen to fit (`hi`): a fit moves it back by the records of
    // average size its room still takes, a miss moves it forward by at least half the interval. Two
    // or three fetches for a history of records of similar size. The buffer ends holding the fit
    // from `hi`.
    if (end <= 1) return Fetch(1, end);
    quint32 lo = 0, hi = 0;  // 0: not known yet
    quint32 first = 1;
    for (int fetches = 0; fetches < kMaxNewestFetches; ++fetches) {
        if (!Fetch(first, end)) return false;
        const Walked w = Walk(Delivered());
        const bool fits = w.count == 0 || qint64(w.last) + 1 >= qint64(end) ||
                          w.bytes + kLongestRecord <= buffer_.size();
        quint32 next;
        if (fits) {
            hi = first;
            // Done when not even the longest record seen would fit in the room left.
            const qsizetype room = buffer_.size() - w.bytes;
            if (first == 1 || w.count == 0 || room < w.longest || first - lo <= 1) return true;
            const quint32 more =
                quint32(qMax<qsizetype>(room / qMax<qsizetype>(w.bytes / w.count, 1), 1));
            next = first > more ? first - more : 1;
        } else {
            lo = first;
            next = end - w.count;  // more than one came, or the buffer would have had room
        }
        const quint32 top = hi ? hi : end - 1;
        const quint32 middle = lo + (top - lo) / 2;
        // A miss moves at least half way toward the newest, so the search always ends.
        if (!fits) next = qMax(next, middle);
        if (next <= lo || next >= top) next = middle;
        if (next <= lo || next >= top) {
            first = top;
            break;
        }
        first = next;
    }
    return first == hi && Result() > 0 ? true : Fetch(hi ? hi : end - 1, end);
}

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
