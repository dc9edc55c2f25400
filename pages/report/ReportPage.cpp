#include "pages/report/ReportPage.h"

#include "pages/frame/PageRunner.h"
#include "pages/frame/SupplyLevels.h"
#include "session/Labels.h"

#include <QFile>
#include <QFileInfo>

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/FileIo.h"
#include "base/TimeStamp.h"
#include "log/MessageTable.h"
#include "printer/Controller.h"
#include "report/MachineEventLog.h"
#include "report/ScrambleReport.h"
#include "report/ShiftJis.h"
#include "report/SystemReport.h"
#include "session/Session.h"

namespace mendora {

ReportFileType ReportFileTypeOf(const QString& path) {
    if (path.endsWith(QLatin1String(".xml.qel"))) return ReportFileType::ScrambledXml;
    if (path.endsWith(QLatin1String(".xml"))) return ReportFileType::Xml;
    if (path.endsWith(QLatin1String(".qel"))) return ReportFileType::ScrambledText;
    return ReportFileType::Text;
}

bool ReportPage::GetReport(bool rawDump) {
    bool fetched = false;
    const Operation op{
        QStringLiteral("Getting System Report"), MsgId::GettingSystemReport, {}, Guard::Quiet()};
    RunOperation(session_, op, [&](Controller& controller) {
        text_.clear();
        historyMissing_ = false;
        SystemReport report(true);
        // Event texts in the user-interface language, as every message of the program.
        MachineEventLog events(&controller, [](int id) { return Msg(id); });
        for (int attempt = 0; attempt < 4 && !fetched; ++attempt) {
            session_.ReportProgress(QStringLiteral("Attempt"), attempt + 1, 4);
            if (!FetchReportBlocks(controller, report)) continue;
            if (attempt == 3) {
                fetched = true;  // the last try goes without a fresh event history
                historyMissing_ = true;
                break;
            }
            quint32 newest = 0;
            if (!controller.GetEventCount(newest)) continue;
            if (newest == 0) {
                fetched = true;  // a printer without events: an empty history, nothing to read
                break;
            }
            // Through the newest event itself: the end bound is exclusive, so an event
            // numbered 4,294,967,295 cannot be asked for. A long history keeps its newest.
            const quint32 end = newest == UINT32_MAX ? newest : newest + 1;
            fetched = events.FetchNewest(end);
        }
        if (!fetched) {
            opened_.clear();
            title_.clear();
            Changed();  // the view no longer shows a report that Save would not write
            return Ending::Failed;
        }
        if (historyMissing_) session_.log().LogText(OperationLog::Both, Label(kHistoryMissingText));
        if (rawDump) {
            events.SaveRawEvents(session_.dialogs());
            report.SaveRawBlocks(session_.dialogs());
        }
        const QDateTime now = session_.clock().Now();
        TakeCartridgeRecords(report, now, CurrentSupplies(session_));
        if (buildText_ && buildXml_) {
            // The page: the history is decoded once, for its table and both forms. Without a
            // fresh history (the last attempt) there are no entries, and the forms list none.
            events_ = events.Entries();
            xml_ = ReportXmlDocument(report.SystemReportXml(now), report::MachineEventXml(events_));
            text_ = report.SystemReportText(now) + report::MachineEventText(events_);
        } else {
            // One saved form alone does without the table.
            events_.clear();
            xml_ = buildXml_
                       ? ReportXmlDocument(report.SystemReportXml(now), events.MachineEventXml())
                       : QByteArray();
            if (buildText_) text_ = report.SystemReportText(now) + events.MachineEventText();
        }
        opened_.clear();
        title_ = Label("Report of %1 %2, fetched %3")
                     .arg(report::FromShiftJis(report.Field("Model")),
                          report::FromShiftJis(report.Field("Serial")), ReportTimeStamp(now));
        return (buildText_ ? text_ : xml_).isEmpty() ? Ending::Failed : Ending::Succeeded;
    });
    if (fetched) Changed();
    return fetched;
}

void ReportPage::BuildOnlyForm(ReportFileType type) {
    buildXml_ = type == ReportFileType::Xml || type == ReportFileType::ScrambledXml;
    buildText_ = !buildXml_;
}

void ReportPage::Backup(const QString& folder) {
    GetReport();
    SaveReport(folder);  // the text form, also when the Get before it failed
}

QString ReportPage::BaseName() {
    if (!opened_.isEmpty()) {
        // A converted report keeps the name it was saved under.
        QString name = QFileInfo(opened_).fileName();
        for (const char* ending : {".xml.qel", ".qel", ".xml", ".txt"})
            if (name.endsWith(QLatin1String(ending))) return name.chopped(qstrlen(ending));
        return name;
    }
    QString model = session_.ModelName();
    model.remove(QStringLiteral("Orvane"));
    QString serial;
    if (Controller* c = session_.controller().Get()) {
        const TextResult r = c->GetSerialNumber();  // the text up to its zero, within 8 bytes
        serial = QString::fromLatin1(r.text);
    }
    return TimeStampedName(model.trimmed(), serial, session_.clock().Now());
}

bool ReportPage::WriteFile(const QString& path, const QByteArray& bytes) {
    const FileResult r = WriteFileAtomically(path, bytes);
    if (!r.Ok()) session_.dialogs().FileError({path, r});
    return r.Ok();
}

QByteArray ReportPage::ContentFor(ReportFileType type) const {
    return ReportFileContent(type, text_, xml_);
}

bool ReportPage::SaveReport(const QString& folder) {
    const QString base = BaseName();
    QByteArray text = text_;
    text.replace('\r', QByteArray());
    if (!folder.isEmpty()) {
        // A backup never replaces an earlier one: a second in the same minute gets "-2".
        QString written;
        const FileResult r = WriteNewFile(folder, base, QStringLiteral(".txt"), text, written);
        if (!r.Ok()) ReportBackupNotWritten(session_, {written, r});
        return r.Ok();
    }

    FileChoice choice;
    choice.caption = Label("Save");
    choice.kind = QStringLiteral("report");
    choice.fileName = base;
    choice.filters = {Label("Qell Report File(*.qel)"), Label("Text File (*.txt)"),
                      Label("Xml File (*.xml)"), Label("QelXml File (*.xml.qel)")};
    choice.defaultSuffix = QStringLiteral("qel");
    choice.confirmOverwrite = false;  // a report file is simply replaced
    const std::optional<QString> path = session_.dialogs().ChooseSaveFile(choice);
    if (!path || path->isEmpty()) return false;

    const ReportFileType type = ReportFileTypeOf(*path);
    const bool xml = type == ReportFileType::ScrambledXml || type == ReportFileType::Xml;
    const QByteArray& plain = xml ? xml_ : text;
    const QByteArray content = ContentFor(type);
    if (content.isEmpty()) {
        // No empty file is left behind: there is no report (a container needs two bytes at
        // least; before a Get, or after a failed one, there is nothing to write), or the
        // container's work copy could not be had.
        session_.dialogs().MessageBox(
            plain.size() < 2
                ? Label("There is no report to save in %1. Get the report first.").arg(*path)
                : QStringLiteral("Out of memory: %1 was not written.").arg(*path),
            MessageKind::Warning);
        return false;
    }
    if (!WriteFile(*path, content)) return false;
    session_.log().LogText(OperationLog::Both, Label("Saved to %1").arg(*path));
    return true;
}

QByteArray ReportPage::EventsCsv() const {
    auto field = [](const QString& text) {
        QString quoted = text;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return '"' + quoted + '"';
    };
    QString csv = QStringLiteral("Number,Date,Event\r\n");
    for (const report::EventEntry& e : events_)
        csv += QString::number(e.number) + ',' + field(report::FromShiftJis(e.stamp)) + ',' +
               field(report::FromShiftJis(e.text)) + QStringLiteral("\r\n");
    return csv.toUtf8();
}

bool ReportPage::ExportEvents() {
    if (events_.empty()) {
        session_.dialogs().MessageBox(Label("There are no events to export. Get the report first."),
                                      MessageKind::Warning);
        return false;
    }
    FileChoice choice;
    choice.caption = Label("Export Events");
    choice.kind = QStringLiteral("events");
    choice.fileName = BaseName() + QStringLiteral("_events.csv");
    choice.filters = {Label("CSV (*.csv)")};
    choice.defaultSuffix = QStringLiteral("csv");
    const std::optional<QString> path = session_.dialogs().ChooseSaveFile(choice);
    if (!path || path->isEmpty() || !WriteFile(*path, EventsCsv())) return false;
    session_.log().LogText(OperationLog::Both, Label("Saved to %1").arg(*path));
    return true;
}

bool ReportPage::OpenReportFile() {
    FileChoice choice;
    choice.caption = Label("Open");
    choice.kind = QStringLiteral("report");
    choice.filters = {Label("System Report(*.*)")};
    const std::optional<QString> path = session_.dialogs().ChooseOpenFile(choice);
    if (!path) return false;
    const ReadResult r = ReadWholeFile(*path);
    if (!r.opened || !r.result.Ok()) {
        session_.dialogs().FileError({*path, r.result, FileAction::Read});
        return false;
    }
    const qsizetype zero = r.bytes.indexOf('\0');
    text_ = (zero < 0 ? r.bytes : r.bytes.left(zero)).trimmed();
    Changed();
    return true;
}

bool ReportPage::OpenSavedReport() {
    FileChoice choice;
    choice.caption = Label("Open Report");
    choice.filters = {Label("System Report (*.qel *.txt *.xml)"), Label("All Files (*)")};
    const std::optional<QString> path = session_.dialogs().ChooseOpenFile(choice);
    return path && !path->isEmpty() && OpenSavedReport(*path);
}

bool ReportPage::OpenSavedReport(const QString& path) {
    ReportReading r = ReadReportFile(path);
    if (!r.report) {
        session_.dialogs().MessageBox(
            Label("%1 cannot be opened: %2").arg(QFileInfo(path).fileName(), r.error),
            MessageKind::Error);
        return false;
    }
    const SavedReport& saved = *r.report;
    text_ = saved.Text();
    xml_ = saved.Xml();
    events_ = saved.events;
    historyMissing_ = false;
    opened_ = path;
    title_ = Label("%1: saved report of %2 %3, taken %4 (read-only)")
                 .arg(QFileInfo(path).fileName(), report::FromShiftJis(saved.Field("Model")),
                      report::FromShiftJis(saved.Field("Serial")),
                      report::FromShiftJis(saved.Field("Current_date")));
    session_.log().LogText(OperationLog::Both, Label("Opened %1").arg(path));
    Changed();
    return true;
}

QString ReportPage::Title() const {
    return title_;
}

std::optional<SavedReport> ReportPage::Shown() const {
    if (text_.isEmpty()) return std::nullopt;
    ReportReading r = ReadReport(ContentFor(ReportFileType::Text));
    return std::move(r.report);
}

std::optional<ReportComparison> ReportPage::CompareWithSaved() {
    if (text_.isEmpty()) {
        session_.dialogs().MessageBox(
            Label("There is no report to compare. Get or open a report first."),
            MessageKind::Warning);
        return std::nullopt;
    }
    FileChoice choice;
    choice.caption = Label("Compare with");
    choice.filters = {Label("System Report (*.qel *.txt *.xml)"), Label("All Files (*)")};
    const std::optional<QString> path = session_.dialogs().ChooseOpenFile(choice);
    if (!path || path->isEmpty()) return std::nullopt;
    return CompareWith(*path);
}

std::optional<ReportComparison> ReportPage::CompareWith(const QString& path) {
    const std::optional<SavedReport> shown = Shown();
    ReportReading r = ReadReportFile(path);
    if (!shown || !r.report) {
        session_.dialogs().MessageBox(
            Label("%1 cannot be compared: %2")
                .arg(QFileInfo(path).fileName(),
                     r.report ? Label("the shown report cannot be read back") : r.error),
            MessageKind::Error);
        return std::nullopt;
    }
    const QString before = report::FromShiftJis(r.report->Field("Serial"));
    const QString after = report::FromShiftJis(shown->Field("Serial"));
    if (before != after &&
        !session_.dialogs().AskYesNo(
            Label("%1 is a report of printer %2, the shown report one of %3. Compare them anyway?")
                .arg(QFileInfo(path).fileName(), before, after)))
        return std::nullopt;
    ReportComparison c{path, std::move(*r.report), {}};
    c.diff = DiffReports(c.before, *shown);
    return c;
}

}  // namespace mendora
