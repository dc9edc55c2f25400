// Reads any bytes as a saved report (text, XML, either container). A report the readers
// accept must come out as it went in: its plain form written again reads back to the same
// bytes, a plain file without CR bytes is reproduced byte for byte, it differs in nothing from
// its copy, and its text form always converts to an XML form that reads back.
#include <cstdint>
#include <cstdlib>

#include "report/ReportDiff.h"
#include "report/SavedReport.h"

namespace {

using mendora::ReportFileType;

bool IsXml(ReportFileType t) {
    return t == ReportFileType::Xml || t == ReportFileType::ScrambledXml;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace mendora;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ReportReading r = ReadReport(input);
    if (!r.report) {
        if (r.error.isEmpty()) std::abort();  // a refusal always says why
        return 0;
    }
    const SavedReport& report = *r.report;
    const ReportFileType plain = IsXml(report.type) ? ReportFileType::Xml : ReportFileType::Text;
    const QByteArray written = report.Content(plain);
    if (report.type == ReportFileType::Text && !input.contains('\r') && written != input)
        std::abort();
    if (report.type == ReportFileType::Xml && written != input) std::abort();

    const ReportReading again = ReadReport(written);
    if (!again.report || again.report->Content(plain) != written ||
        again.report->fields != report.fields)
        std::abort();
    // A report compared with itself written out and read back has nothing new.
    if (!DiffReports(report, *again.report).Empty()) std::abort();

    if (plain == ReportFileType::Text) {
        const ReportReading xml = ReadReport(report.Content(ReportFileType::Xml));
        if (!xml.report || xml.report->fields.size() != report.fields.size() ||
            xml.report->events.size() != report.events.size())
            std::abort();
    }
    return 0;
}
