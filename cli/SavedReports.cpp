/*
 * Reads saved printer reports and either shows one, as text, a converted file or JSON, or compares
 * two. Both entry points refuse what they can, read through Read, which has already printed the
 * reason when it gives nothing, then send data to `out` and messages to `err` and return the exit
 * status. Report fields are held as Shift_JIS bytes and decoded by Text only where JSON, messages
 * or a terminal need characters; converted content otherwise leaves as the bytes Content gives.
 */
#include "cli/SavedReports.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <ostream>

#include "base/FileIo.h"
#include "cli/Cli.h"
#include "report/EventMessages.h"
#include "report/ReportDiff.h"
#include "report/SavedReport.h"
#include "report/ShiftJis.h"

namespace mendora {

/// The texts of show and diff, in the interface language (res/i18n).
class SavedReports {
    // Gives this plain class a static tr() without QObject. The quoted name is the translation
    // context, so renaming it loses the catalogue's texts.
    Q_DECLARE_TR_FUNCTIONS(mendora::SavedReports)
};

namespace {

// Hands `code` back so that a caller can report and leave in one return statement.
int Fail(std::ostream& err, int code, const QString& reason) {
    err << "mendora-cli: " << reason.toStdString() << '\n';
    return code;
}

// These are the names --format accepts, so the "form" in the JSON can be passed back to show.
QString FormName(ReportFileType type) {
    switch (type) {
        case ReportFileType::Text:
            return QStringLiteral("txt");
        case ReportFileType::Xml:
            return QStringLiteral("xml");
        case ReportFileType::ScrambledText:
            return QStringLiteral("qel");
        case ReportFileType::ScrambledXml:
            return QStringLiteral("xml.qel");
    }
    return {};
}

QString Text(const QByteArray& shiftJis) {
    return report::FromShiftJis(shiftJis);
}

// Reads a report; nothing, with the reason said, when it cannot be had.
std::optional<SavedReport> Read(const QString& path, std::ostream& err) {
    ReportReading r = ReadReportFile(path);
    // The status Fail returns is dropped here: the caller sees the empty optional and returns
    // kExitFile itself.
    if (!r.report) Fail(err, kExitFile, path + QStringLiteral(": ") + r.error);
    // A member of a local is not moved implicitly on return; without std::move the whole report
    // would be copied.
    return std::move(r.report);
}

QJsonArray EventsJson(const std::vector<report::EventEntry>& events) {
    QJsonArray list;
    for (const report::EventEntry& e : events) {
        // An id of 0 means the text has none. It becomes JSON null, so the "id" key is present in
        // every event.
        const int id = report::EventIdOfText(e.text);
        list.append(QJsonObject{{"number", qint64(e.number)},
                                {"date", Text(e.stamp)},
                                {"id", id ? QJsonValue(id) : QJsonValue()},
                                {"text", Text(e.text)}});
    }
    return list;
}

void WriteJson(std::ostream& out, const QJsonObject& doc) {
    const QByteArray json = QJsonDocument(doc).toJson(QJsonDocument::Indented);
    out.write(json.constData(), json.size());
}

// A report text for a terminal: UTF-8, its controls but TAB and LF shown as \xNN.
QByteArray ForTerminal(const QByteArray& shiftJis) {
    // Splitting at LF, then at TAB, keeps those two out of TerminalSafe's sight, and the joins put
    // them back: "a\tb\n" gives the lines "a\tb" and "", and its last LF survives. A CR stays
    // inside its cell and is treated as a control.
    QStringList lines = Text(shiftJis).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        QStringList cells = line.split(QLatin1Char('\t'));
        for (QString& cell : cells) cell = TerminalSafe(cell, true);
        line = cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')).toUtf8();
}

// Shared by show and both sides of diff, so their JSON keys agree. "form" is the form the file was
// read in, not one asked for.
QJsonObject Identity(const QString& path, const SavedReport& r) {
    return {{"file", path},
            {"form", FormName(r.type)},
            {"model", Text(r.Field("Model"))},
            {"serial", Text(r.Field("Serial"))},
            {"date", Text(r.Field("Current_date"))},
            {"machineDate", Text(r.Field("MachineDate"))}};
}

}  // namespace

int RunShow(const ShowRequest& q, std::ostream& out, std::ostream& err, bool terminal) {
    const bool toOut = q.output.isEmpty() || q.output == QLatin1String("-");
    // Any output given is refused with JSON, even "-".
    if (q.json && !q.output.isEmpty())
        return Fail(err, kExitUsage, SavedReports::tr("show --json writes to standard output"));
    if (!q.format.isEmpty() && (!toOut || q.json))
        return Fail(err, kExitUsage,
                    SavedReports::tr("--format is for show to standard output; with --output "
                                     "FILE the form follows FILE's ending"));
    // The lookup goes by a file name's ending, so a format gets a leading dot: "xml.qel" is looked
    // up as ".xml.qel", and no format as ".txt".
    const std::optional<ReportFileType> type =
        toOut ? ReportFileTypeNamed(QLatin1Char('.') +
                                    (q.format.isEmpty() ? QStringLiteral("txt") : q.format))
              : ReportFileTypeNamed(q.output);
    if (!q.json && !type)
        return Fail(err, kExitUsage,
                    toOut ? SavedReports::tr("unknown report format %1 (txt, xml, qel, xml.qel)")
                                .arg(q.format)
                          : SavedReports::tr("unknown report type: %1 (txt, xml, qel, xml.qel)")
                                .arg(q.output));
    // An empty `type` equals neither value, so this is simply false for it.
    const bool container =
        type == ReportFileType::ScrambledText || type == ReportFileType::ScrambledXml;
    if (!q.json && toOut && container && terminal)
        return Fail(err, kExitUsage,
                    SavedReports::tr("a container is binary: give --output FILE or redirect "
                                     "standard output"));

    // The request is checked before the file is touched: a wrong option gives kExitUsage even if
    // the report is missing.
    const std::optional<SavedReport> report = Read(q.file, err);
    if (!report) return kExitFile;
    if (q.json) {
        QJsonObject fields;
        for (const std::string& name : SavedReportFieldNames())
            fields.insert(QString::fromStdString(name), Text(report->Field(name)));
        QJsonObject doc = Identity(q.file, *report);
        doc.insert("fields", fields);
        doc.insert("events", EventsJson(report->events));
        WriteJson(out, doc);
        return kExitOk;
    }
    // `type` holds a value here: JSON has returned, and an unknown form was refused above.
    const QByteArray content = report->Content(*type);
    if (toOut) {
        // Redirected output keeps the exact bytes, so it equals what --output would save; only a
        // terminal gets the escaped UTF-8.
        const QByteArray shown = terminal ? ForTerminal(content) : content;
        out.write(shown.constData(), shown.size());
        out.flush();
        return kExitOk;
    }
    const FileResult written = WriteFileAtomically(q.output, content);
    if (!written.Ok())
        return Fail(err, kExitFile,
                    SavedReports::tr("cannot write %1 (file error %2)")
                        .arg(q.output)
                        .arg(written.Number()));
    // Standard output carries only data; what was saved is said beside the messages.
    if (!q.quiet)
        err << SavedReports::tr("saved %1 (%2 bytes)")
                   .arg(q.output)
                   .arg(content.size())
                   .toStdString()
            << '\n';
    return kExitOk;
}

int RunDiff(const DiffRequest& q, std::ostream& out, std::ostream& err, bool terminal) {
    // The first unreadable report ends the run, so at most one read error is printed.
    const std::optional<SavedReport> a = Read(q.before, err);
    if (!a) return kExitFile;
    const std::optional<SavedReport> b = Read(q.after, err);
    if (!b) return kExitFile;
    const QString serialA = Text(a->Field("Serial")), serialB = Text(b->Field("Serial"));
    // Two empty serials count as equal and are compared without --force.
    if (serialA != serialB && !q.force)
        return Fail(err, kExitUsage,
                    SavedReports::tr("%1 and %2 are reports of two printers (serial %3 and %4); "
                                     "--force compares them anyway")
                        .arg(q.before, q.after, TerminalSafe(serialA, terminal),
                             TerminalSafe(serialB, terminal)));

    const ReportDiff diff = DiffReports(*a, *b);
    // Tested before `quiet`, so JSON is written even with it, and also when nothing changed.
    if (q.json) {
        QJsonArray changes;
        for (const FieldChange& c : diff.changes)
            changes.append(QJsonObject{
                {"field", QString::fromStdString(c.field)},
                {"before", Text(c.before)},
                {"after", Text(c.after)},
                {"change", c.change.isEmpty() ? QJsonValue() : QJsonValue(Text(c.change))}});
        WriteJson(out, {{"before", Identity(q.before, *a)},
                        {"after", Identity(q.after, *b)},
                        {"changed", !diff.Empty()},
                        {"fields", changes},
                        {"newEvents", EventsJson(diff.newEvents)}});
        return diff.Empty() ? kExitOk : kExitFailed;
    }
    // Past this line there is at least one change or new event, which is why the function can end
    // in a plain kExitFailed.
    if (diff.Empty() || q.quiet) return diff.Empty() ? kExitOk : kExitFailed;  // as diff

    // Decodes before escaping, since TerminalSafe works on characters. Paths are already QString
    // and go to it directly.
    const auto shown = [&](const QByteArray& bytes) { return TerminalSafe(Text(bytes), terminal); };
    const auto head = [&](const char* mark, const QString& path, const SavedReport& r) {
        out << mark << ' ' << TerminalSafe(path, terminal).toStdString() << "  "
            << SavedReports::tr("%1 %2, report of %3 (printer clock %4)")
                   .arg(shown(r.Field("Model")), shown(r.Field("Serial")),
                        shown(r.Field("Current_date")), shown(r.Field("MachineDate")))
                   .toStdString()
            << '\n';
    };
    head("---", q.before, *a);
    head("+++", q.after, *b);
    size_t width = 0;
    for (const FieldChange& c : diff.changes) width = std::max(width, c.field.size());
    for (const FieldChange& c : diff.changes) {
        // Pads names into a column two spaces wider than the longest: with "Model" and "Serial"
        // the width is 6, so they get 3 and 2 spaces. `width` is the maximum, so the unsigned
        // subtraction cannot wrap.
        out << c.field << std::string(width - c.field.size() + 2, ' ')
            << shown(c.before).toStdString() << " -> " << shown(c.after).toStdString();
        if (!c.change.isEmpty()) out << "  (" << shown(c.change).toStdString() << ')';
        out << '\n';
    }
    if (!diff.newEvents.empty()) {
        out << SavedReports::tr("new events (%1):").arg(diff.newEvents.size()).toStdString()
            << '\n';
        for (const report::EventEntry& e : diff.newEvents)
            out << shown(e.stamp).toStdString() << " Event#" << e.number << ": "
                << shown(e.text).toStdString() << '\n';
    }
    return kExitFailed;
}

}  // namespace mendora
