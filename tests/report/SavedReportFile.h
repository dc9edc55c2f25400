#pragma once
// Writes a report fixture's report, with a short history, as a saved report file in the form
// the file's ending names, as the report page's Save would.

#include <QFile>
#include <QString>

#include "EventBytes.h"
#include "ReportFixture.h"
#include "report/MachineEventLog.h"
#include "report/SavedReport.h"

namespace mendora::test {

/// Events 1..`events` (Print Start and Print Done by turns), taken at 09:`events` on
/// 2027-01-04; TotalPrinting_page set to `pages` first unless it is 0.
inline QString SaveReportFile(ReportFixture& fixture, const QString& path, int events,
                              quint32 pages = 0) {
    if (pages) fixture.Put(ReportBlock::SV_STATUS, 193, 4, pages);
    QByteArray history;
    for (int n = 1; n <= events; ++n) history += EventRecord(n, 60 * n, n % 2 ? 6 : 7);
    const report::ByteView view{reinterpret_cast<const unsigned char*>(history.constData()),
                                history.size()};
    const QDateTime now(QDate(2027, 1, 4), QTime(9, events));
    const report::EventMessages messages;
    const QByteArray text =
        fixture.report.SystemReportText(now) + report::MachineEventText(view, UINT32_MAX, messages);
    const QByteArray xml = ReportXmlDocument(fixture.report.SystemReportXml(now),
                                             report::MachineEventXml(view, UINT32_MAX, messages));
    const std::optional<ReportFileType> type = ReportFileTypeNamed(path);
    QFile f(path);
    EXPECT_TRUE(type && f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(ReportFileContent(type.value_or(ReportFileType::Text), text, xml));
    return path;
}

}  // namespace mendora::test
