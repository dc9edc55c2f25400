// Decodes any report block bytes into both forms. Input: the bytes the fields read, block by
// block (SYS_STATUS 138, SV_STATUS 557, RT_STATUS 28, USER_SET 56, SYS_SET 147; the rest
// zero). The XML fragment must be valid Shift_JIS without control bytes, whatever the
// printer's texts hold.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "report/ReportText.h"
#include "report/ShiftJis.h"
#include "report/SystemReport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace mendora;
    static const int used[kReportBlockCount] = {138, 557, 28, 56, 147};
    SystemReport report(true);
    size_t at = 0;
    for (int i = 0; i < kReportBlockCount && at < size; ++i) {
        const size_t n = std::min<size_t>(used[i], size - at);
        std::memcpy(report.Buffer(static_cast<ReportBlock>(i)), data + at, n);
        at += n;
    }
    const QDateTime now(QDate(2012, 5, 11), QTime(9, 3, 7));
    const QByteArray text = report.SystemReportText(now);
    if (!text.startsWith("======== SYSTEM_REPORT_1.3.2.0 ========") ||
        !text.endsWith("\r\n\r\n\r\n======== END_SYSTEM_REPORT ========\r\n\r\n\r\n"))
        std::abort();

    const QByteArray xml = report.SystemReportXml(now);
    if (!xml.startsWith("<Version>1.3.2.0</Version>") ||
        !xml.endsWith("</CartridgeFlag5></Cartridge_group>\r\n"))
        std::abort();
    for (char c : xml) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && c != '\r' && c != '\n' && c != '\t') std::abort();
    }
    if (report::FromShiftJis(xml).contains(QChar(0xFFFD))) std::abort();

    // The scaled-value helper on any decimal text the input spells.
    QByteArray digits;
    for (size_t i = 0; i < std::min<size_t>(size, 12); ++i) digits += char('0' + data[i] % 10);
    if (!digits.isEmpty()) {
        const QByteArray scaled = report::InsertDecimalPoint(digits, 2 + (data[0] & 1));
        if (QByteArray(scaled).replace(".", "").toULongLong() != digits.toULongLong())
            std::abort();
    }
    return 0;
}
