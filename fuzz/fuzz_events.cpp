// Decodes any delivered event bytes into the text form, the XML fragment and single-event
// descriptions. Input: 4 bytes of end bound (big-endian), 1 byte choosing the message table,
// then the delivered bytes. The decoders must stay inside the delivered bytes (ASan checks a
// buffer of exactly that size) and keep the frames intact.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "report/MachineEventLog.h"
#include "report/ShiftJis.h"

namespace {

// A table with non-ASCII texts and placeholders in other places, like a translated one.
QString Translated(int id) {
    static const QString texts[] = {QString::fromUtf8("イベント %s 発生〜"),
                                    QString::fromUtf8("%d 回目 & <確認>"),
                                    QString::fromUtf8("①～"), QString()};
    return texts[id % 4];
}

bool StartsWith(const QByteArray& s, const char* p) { return s.startsWith(p); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace mendora::report;
    static const EventMessages english;
    static const EventMessages translated(Translated);
    if (size < 5) return 0;
    const quint32 end = quint32(data[0]) << 24 | quint32(data[1]) << 16 | data[2] << 8 | data[3];
    const EventMessages& messages = data[4] & 1 ? translated : english;
    // An exact-size copy, so any read past the delivered bytes is caught.
    std::vector<unsigned char> delivered(data + 5, data + size);
    const ByteView view{delivered.data(), static_cast<qsizetype>(delivered.size())};

    const QByteArray text = MachineEventText(view, end, messages);
    if (!StartsWith(text, "======== MACHINE_EVENT_1.0.2.0 ========\r\n") ||
        !text.endsWith("\r\n======== END_MACHINE_EVENT ========\r\n"))
        std::abort();

    const QByteArray xml = MachineEventXml(view, end, messages);
    if (!StartsWith(xml, "<MachineEvent>") || !xml.endsWith("</MachineEvent>")) std::abort();
    for (char c : xml)
        if (c == '!' || c == '#' || c == '$' || c == '%') std::abort();
    if (mendora::report::FromShiftJis(xml).contains(QChar(0xFFFD))) std::abort();

    const PrinterClock clock;
    qsizetype offset = 0;
    for (int i = 0; i < 64 && offset < view.size; ++i) {
        const qsizetype before = offset;
        if (DecodeEventRecord(view, offset, messages, clock).isEmpty()) break;
        if (offset <= before || offset > view.size) std::abort();
        EventRecordHeader h;
        if (!ReadEventRecordHeader(view, before, h)) std::abort();
        QByteArray detail;
        AppendEventDetail(detail, h.id, ByteView{view.data + h.paramStart, h.paramLength});
        (void)messages.Text(EventMessageId(h.id), detail);
    }
    return 0;
}
