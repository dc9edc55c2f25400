#pragma once
// The report page's work: fetch the system report with the machine event history, keep its
// text and XML forms, save either form plain or as a scrambled container, and open a saved
// report for reading. The automatic backup after a connection runs Get and a text Save into
// the backup folder.

#include <QByteArray>
#include <QString>

#include <optional>

#include "pages/frame/Page.h"
#include "report/MachineEventLog.h"
#include "report/ReportDiff.h"
#include "report/SavedReport.h"

namespace mendora {

class Session;

/// The content a Save writes for the chosen path: ".xml.qel" the scrambled XML, ".xml" the
/// XML, ".qel" the scrambled text, anything else the text (compared case-sensitively).
ReportFileType ReportFileTypeOf(const QString& path);

/// A saved report compared with the one the page shows.
struct ReportComparison {
    QString file;        ///< the saved report: the "before"
    SavedReport before;  ///< what it holds
    ReportDiff diff;     ///< from it to the shown report
};

class ReportPage final : public Page {
public:
    explicit ReportPage(Session& session) : session_(session) {}

    /// Get, then the text form into `folder`.
    void Backup(const QString& folder) override;

    /// Logs GettingSystemReport, then up to four attempts; on success both forms are replaced
    /// and Succeeded is logged, otherwise Failed (the text empties, the XML stays). True when
    /// fetched. With `rawDump` the raw event buffer and the five raw blocks are offered for
    /// saving after the fetch.
    bool GetReport(bool rawDump = false);
    /// True when the last Get holds no event history: reading it failed on every attempt
    /// and the last attempt went without it. The log says so as well.
    bool HistoryMissing() const { return historyMissing_; }
    static constexpr char kHistoryMissingText[] =
        "The system report holds no machine event history: reading it failed on every attempt.";
    bool GetReportWithRawDump() { return GetReport(true); }

    /// With a folder (the backup): the text form into folder + base name + ".txt", or
    /// base name + "-2.txt" and so on when that is taken; a failed write is logged with its
    /// cause and shown. Without one: the engineer chooses the file; its type follows the end
    /// of the chosen name.
    bool SaveReport(const QString& folder);

    /// From now on a Get builds only the form that content of `type` is made of (the command
    /// line saves once); the other form and the event entries are left empty. The page
    /// itself keeps both forms.
    void BuildOnlyForm(ReportFileType type);

    /// Reads a saved report into the report text (for reading only).
    bool OpenReportFile();

    /// Asks for a saved report (any of the four forms) and shows it in place of the last
    /// Get, read-only: its text, its events, a title naming the file and its printer; Save
    /// then converts it. A file that is no report is refused with its reason shown.
    bool OpenSavedReport();
    bool OpenSavedReport(const QString& path);
    /// The file the shown report was opened from; empty after a Get.
    const QString& OpenedFile() const { return opened_; }
    /// The title line: the opened file and its printer, or the printer of the last Get.
    QString Title() const;

    /// The report the page shows, as its fields and events (nothing before a Get).
    std::optional<SavedReport> Shown() const;
    /// Asks for a saved report and compares it (before) with the shown one (after). Reports
    /// of two printers are compared only when the engineer agrees.
    std::optional<ReportComparison> CompareWithSaved();
    std::optional<ReportComparison> CompareWith(const QString& path);

    /// What a Save writes for a file of type `type` (the text with LF line ends, the XML, or
    /// either scrambled); empty when there is nothing to write.
    QByteArray ContentFor(ReportFileType type) const;

    /// "VX-41_ZS00123_20260307_0905": model without "Orvane", serial, local time.
    QString BaseName();

    /// The events of the last successful Get, oldest first (empty when it had no history).
    const std::vector<report::EventEntry>& Events() const { return events_; }
    /// The events as CSV ("Number,Date,Event", CR LF lines, UTF-8), for a spreadsheet.
    QByteArray EventsCsv() const;
    /// Asks for a file and writes EventsCsv into it; logs where it went.
    bool ExportEvents();

    /// The text form (Shift_JIS bytes, CR LF line ends) and the XML document.
    const QByteArray& ReportText() const { return text_; }
    const QByteArray& ReportXml() const { return xml_; }

private:
    bool WriteFile(const QString& path, const QByteArray& bytes);

    Session& session_;
    QByteArray text_;
    QByteArray xml_;
    bool historyMissing_ = false;
    QString opened_;
    QString title_;
    bool buildText_ = true;
    bool buildXml_ = true;
    std::vector<report::EventEntry> events_;
};

}  // namespace mendora
