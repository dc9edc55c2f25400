// Reads the XML document back by its layout: the declaration, Version and Current_date, the
// groups with their elements in order, then the machine event history (oldest first).
#include "report/ReportLayout.h"
#include "report/ReportReaders.h"
#include "report/ShiftJis.h"

namespace mendora::report {

namespace {

// Matched byte for byte together with the root tag, so even different spacing in the declaration
// is refused.
constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?><System_report>";

// Undoes &amp; &lt; &gt;; false at any other "&".
bool Unescape(const QByteArray& raw, QByteArray& out) {
    out.clear();
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        // Five bytes hold the longest of the three entities. Each branch skips one byte less than
        // its entity, because the loop steps over the last one. Decoded output is not looked at
        // again, so "&amp;lt;" becomes "&lt;" and not "<".
        const QByteArray rest = raw.mid(i, 5);
        if (rest.startsWith("&amp;")) {
            out += '&';
            i += 4;
        } else if (rest.startsWith("&lt;")) {
            out += '<';
            i += 3;
        } else if (rest.startsWith("&gt;")) {
            out += '>';
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

// A reading position that only moves forward. Take moves it only on a match, so after a refusal it
// still stands at the offending bytes, where Line and TagHere can describe them. The bytes are
// held by reference and must outlive the cursor.
class Cursor {
public:
    explicit Cursor(const QByteArray& bytes) : bytes_(bytes) {}

    // Counts from the start of the document on each call, which is cheap enough because
    // ReadReportXml asks for it only when it fails.
    int Line() const { return 1 + int(bytes_.left(pos_).count('\n')); }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    bool StartsWith(const QByteArray& text) const {
        return QByteArrayView(bytes_).sliced(pos_).startsWith(text);
    }
    bool Take(const QByteArray& text) {
        if (!StartsWith(text)) return false;
        pos_ += text.size();
        return true;
    }
    /// The raw bytes up to the next "<" (none in a value: it is escaped).
    QByteArray Value() {
        qsizetype lt = bytes_.indexOf('<', pos_);
        // Without another "<" the value runs to the end of the bytes, and the caller's Take of the
        // end tag then fails.
        if (lt < 0) lt = bytes_.size();
        const QByteArray v = bytes_.mid(pos_, lt - pos_);
        pos_ = lt;
        return v;
    }
    /// The decimal digits that start here.
    QByteArray Digits() {
        const qsizetype start = pos_;
        while (pos_ < bytes_.size() && bytes_[pos_] >= '0' && bytes_[pos_] <= '9') ++pos_;
        return bytes_.mid(start, pos_ - start);
    }
    /// The name of the element that starts here ("<Name>"), for messages.
    QByteArray TagHere() const {
        // An end tag comes back with its slash, as "/Name". Empty when no tag starts here or it is
        // never closed.
        if (!StartsWith("<")) return {};
        const qsizetype gt = bytes_.indexOf('>', pos_);
        return gt < 0 ? QByteArray() : bytes_.mid(pos_ + 1, gt - pos_ - 1);
    }

private:
    const QByteArray& bytes_;
    qsizetype pos_ = 0;
};

// Tells a known field in the wrong place from an element the report does not have, so that
// ReadElement can word its message accordingly.
bool IsFieldElement(const QByteArray& tag) {
    const auto& names = SavedReportFieldNames();
    return std::find(names.begin(), names.end(), tag.toStdString()) != names.end();
}

// One "<Name>value</Name>"; the value unescaped into `value`. Empty when read.
QString ReadElement(Cursor& c, const std::string& name, QByteArray& value) {
    const QByteArray open = '<' + QByteArray::fromStdString(name) + '>';
    if (!c.Take(open)) {
        const QByteArray found = c.TagHere();
        if (found.isEmpty())
            return QStringLiteral("<%1> is missing").arg(QString::fromStdString(name));
        if (IsFieldElement(found))
            return QStringLiteral("<%1> is missing (found <%2>)")
                .arg(QString::fromStdString(name), Quoted(found).mid(1).chopped(1));
        return QStringLiteral("unknown element <%1> where <%2> belongs")
            .arg(Quoted(found).mid(1).chopped(1), QString::fromStdString(name));
    }
    const QByteArray raw = c.Value();
    // A nested element also ends up here, since the value stopped at its "<".
    if (!c.Take("</" + QByteArray::fromStdString(name) + '>'))
        return QStringLiteral("<%1> has no end tag").arg(QString::fromStdString(name));
    if (!Unescape(raw, value))
        return QStringLiteral("<%1> holds an \"&\" that is none of &amp; &lt; &gt;")
            .arg(QString::fromStdString(name));
    // What the writer would make of it again: bytes it replaces are not its own.
    if (XmlValue(value) != raw)
        return QStringLiteral("<%1> holds bytes that are no Shift_JIS text")
            .arg(QString::fromStdString(name));
    return {};
}

// "<Event<n>><Date>stamp</Date><Contents>text</Contents></Event<n>>\r\n"
QString ReadEvent(Cursor& c, EventEntry& e) {
    if (!c.Take("<Event"))
        return QStringLiteral("an <Event...> element or </MachineEvent> is missing");
    const QByteArray number = c.Digits();
    bool ok = false;
    e.number = number.toUInt(&ok);
    // Converting the number back refuses leading zeros: "007" reads as 7, which gives "7". No
    // digits at all, or a number above 32 bits, leaves ok false.
    if (!ok || QByteArray::number(e.number) != number || !c.Take("><Date>"))
        return QStringLiteral("an event element is not <Event<number>><Date>");
    e.stamp = c.Value();
    if (!IsReportTimeStamp(e.stamp) || !c.Take("</Date><Contents>"))
        return QStringLiteral("Event%1 has no date").arg(e.number);
    const QByteArray raw = c.Value();
    // The end tag must repeat the same number, and the CR LF belongs to the event.
    const QByteArray close = "</Contents></Event" + number + ">\r\n";
    if (!c.Take(close)) return QStringLiteral("Event%1 has no end").arg(e.number);
    QByteArray again;
    bool removed = false;  // the writer takes these out of every event text
    for (char ch : raw) removed = removed || ch == '!' || ch == '#' || ch == '$' || ch == '%';
    // After unescaping, the text is escaped again and must give the raw bytes back. The comma
    // expression fills the buffer just before the comparison, and only when the earlier tests have
    // passed.
    if (!Unescape(raw, e.text) || removed || e.text.contains('&') ||
        (AppendXmlEscaped(again, e.text.constData(), e.text.size()), again != raw))
        return QStringLiteral("Event%1 holds characters the XML form never carries").arg(e.number);
    return {};
}

}  // namespace

ReportReading ReadReportXml(const QByteArray& bytes) {
    SavedReport report;
    report.type = ReportFileType::Xml;
    Cursor c(bytes);
    QByteArray value;
    // The line is taken from the cursor at the moment of failure, so this must be called before
    // anything moves it further.
    auto fail = [&](const QString& what) { return LineError(c.Line(), what); };

    if (!c.Take(kDeclaration))
        return fail(QStringLiteral("the document does not start with the report's declaration"));
    // From here to the check below, each step runs only while no problem is set, so the first one
    // is reported. Version is checked but not stored as a field.
    QString problem = ReadElement(c, "Version", value);
    if (problem.isEmpty() && value != kReportVersion)
        problem = QStringLiteral("Version %1 is not %2, the version this program reads")
                      .arg(Quoted(value), QLatin1String(kReportVersion));
    if (problem.isEmpty()) problem = ReadElement(c, "Current_date", value);
    if (problem.isEmpty()) problem = StoreField(report, "Current_date", value);
    if (!problem.isEmpty()) return fail(problem);

    for (const XmlGroupLayout& group : SystemReportXmlLayout()) {
        const QByteArray name = QByteArray::fromStdString(group.name);
        // The CR LF before a group is part of the match. The elements inside follow each other
        // without any white space.
        if (!c.Take("\r\n<" + name + '>'))
            return fail(QStringLiteral("the group <%1> is missing").arg(QLatin1String(name)));
        for (const std::string& element : group.elements) {
            problem = ReadElement(c, element, value);
            if (problem.isEmpty()) problem = StoreField(report, element, value);
            if (!problem.isEmpty()) return fail(problem);
        }
        // All expected elements have been read here. If another start tag follows, it is named as
        // unknown; another end tag or plain text means that the group was not closed.
        if (!c.Take("</" + name + '>')) {
            const QByteArray extra = c.TagHere();
            return fail(
                extra.isEmpty() || extra.startsWith('/')
                    ? QStringLiteral("the group <%1> has no end tag").arg(QLatin1String(name))
                    : QStringLiteral("unknown element <%1> in <%2>")
                          .arg(Quoted(extra).mid(1).chopped(1), QLatin1String(name)));
        }
    }
    // The first CR LF ends the last group, the second precedes the history.
    if (!c.Take("\r\n\r\n<MachineEvent>"))
        return fail(QStringLiteral("the machine event history is missing"));
    // Each pass either consumes a whole event or returns an error, so a history without its end
    // tag cannot loop forever.
    while (!c.Take("</MachineEvent>")) {
        EventEntry e;
        problem = ReadEvent(c, e);
        if (!problem.isEmpty()) return fail(problem);
        // The file already has the oldest event first, so unlike in the text form nothing is
        // reversed.
        report.events.push_back(std::move(e));
    }
    if (!c.Take("</System_report>")) return fail(QStringLiteral("</System_report> is missing"));
    if (!c.AtEnd()) return fail(QStringLiteral("text after </System_report>"));
    ReportReading r;
    // The report is handed over only after the whole document has matched; every refusal above
    // drops what was read so far.
    r.report = std::move(report);
    return r;
}

}  // namespace mendora::report
