// Reads the text form back by its layout: line by line, every literal as the writer puts it,
// every field's text between them, then the machine event history (newest first).
#include "report/ReportLayout.h"
#include "report/ReportReaders.h"

namespace mendora::report {

namespace {

constexpr char kEventHead[] = "======== MACHINE_EVENT_1.0.2.0 ========";
constexpr char kEventTail[] = "======== END_MACHINE_EVENT ========";

// The lines of a report file, each ended by LF (a CR before the LF is dropped).
class Lines {
public:
    explicit Lines(const QByteArray& bytes) : bytes_(bytes) {}

    /// The next whole line; false at the end, or when the last line has no LF.
    bool Next(QByteArray& line) {
        const qsizetype lf = bytes_.indexOf('\n', pos_);
        if (lf < 0) return false;
        line = bytes_.mid(pos_, lf - pos_);
        if (line.endsWith('\r')) line.chop(1);
        pos_ = lf + 1;
        ++number_;
        return true;
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    int Number() const { return number_; }  ///< of the line Next gave last

private:
    const QByteArray& bytes_;
    qsizetype pos_ = 0;
    int number_ = 0;
};

// What a layout line is called in a message: its first field, or its literal.
QString NameOf(const TextLine& line) {
    for (const TextPiece& p : line)
        if (!p.field.empty()) return QString::fromStdString(p.field);
    return line.empty() ? QStringLiteral("an empty line") : Quoted(line.front().literal);
}

// The layout line whose leading literal (its label) `text` starts with, from `from` on.
const TextLine* LineLabelled(const QByteArray& text, size_t from) {
    const auto& layout = SystemReportTextLayout();
    for (size_t i = from; i < layout.size(); ++i) {
        const TextLine& l = layout[i];
        if (!l.empty() && l.front().field.empty() && l.front().literal.size() > 2 &&
            text.startsWith(l.front().literal))
            return &l;
    }
    return nullptr;
}

// Matches one line against its layout; the fields' texts go into `report`.
QString MatchLine(const QByteArray& text, const TextLine& line, size_t index, SavedReport& report) {
    qsizetype pos = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const TextPiece& p = line[i];
        if (p.field.empty()) {
            if (text.mid(pos).startsWith(p.literal)) {
                pos += p.literal.size();
                continue;
            }
            if (i > 0)
                return QStringLiteral("%1 wants %2 after its value")
                    .arg(NameOf(line), Quoted(p.literal));
            if (const TextLine* other = LineLabelled(text, index + 1))
                return QStringLiteral("%1 is missing (found the line of %2)")
                    .arg(NameOf(line), NameOf(*other));
            return QStringLiteral("unknown line %1 where %2 belongs")
                .arg(Quoted(text), NameOf(line));
        }
        // A field runs to the next literal; before the line's last literal, to its end.
        qsizetype end = text.size();
        if (i + 1 < line.size()) {
            const QByteArray& next = line[i + 1].literal;
            end = i + 2 == line.size() ? (text.endsWith(next) ? text.size() - next.size() : -1)
                                       : text.indexOf(next, pos);
            if (end < pos)
                return QStringLiteral("%1 wants %2 after its value")
                    .arg(NameOf(line), Quoted(next));
        }
        if (text.mid(pos, end - pos).contains('\r'))
            return QStringLiteral("a carriage return inside the line of %1").arg(NameOf(line));
        const QString problem = StoreField(report, p.field, text.mid(pos, end - pos));
        if (!problem.isEmpty()) return problem;
        pos = end;
    }
    if (pos != text.size())
        return QStringLiteral("%1 is followed by %2").arg(NameOf(line), Quoted(text.mid(pos)));
    return {};
}

// "<stamp> Event#<n>: <text>"
bool ReadEventLine(const QByteArray& line, EventEntry& e) {
    const qsizetype mark = line.indexOf(" Event#");
    if (mark < 0) return false;
    const qsizetype colon = line.indexOf(": ", mark + 7);
    if (colon < 0) return false;
    const QByteArray number = line.mid(mark + 7, colon - mark - 7);
    bool ok = false;
    e.number = number.toUInt(&ok);
    e.stamp = line.left(mark);
    e.text = line.mid(colon + 2);
    return ok && QByteArray::number(e.number) == number && IsReportTimeStamp(e.stamp) &&
           !e.text.contains('\r');
}

}  // namespace

ReportReading ReadReportText(const QByteArray& bytes) {
    SavedReport report;
    report.type = ReportFileType::Text;
    Lines lines(bytes);
    QByteArray text;
    const auto& layout = SystemReportTextLayout();
    // The layout's last line is empty and has no LF of its own: the history starts there.
    for (size_t i = 0; i + 1 < layout.size(); ++i) {
        if (!lines.Next(text))
            return LineError(lines.Number() + 1,
                             QStringLiteral("the report ends before %1").arg(NameOf(layout[i])));
        const QString problem = MatchLine(text, layout[i], i, report);
        if (!problem.isEmpty()) return LineError(lines.Number(), problem);
    }

    if (!lines.Next(text) || text != kEventHead)
        return LineError(lines.Number(), QStringLiteral("the machine event history is missing"));
    std::vector<EventEntry> newestFirst;
    for (;;) {
        if (!lines.Next(text))
            return LineError(lines.Number() + 1,
                             QStringLiteral("the machine event history has no end line"));
        if (text.isEmpty()) break;
        EventEntry e;
        if (!ReadEventLine(text, e))
            return LineError(
                lines.Number(),
                QStringLiteral("%1 is no event line (date Event#number: text)").arg(Quoted(text)));
        newestFirst.push_back(std::move(e));
    }
    if (!lines.Next(text) || text != kEventTail)
        return LineError(lines.Number(),
                         QStringLiteral("the machine event history has no end line"));
    if (!lines.AtEnd())
        return LineError(lines.Number() + 1,
                         QStringLiteral("text after the end of the machine event history"));
    report.events.assign(newestFirst.rbegin(), newestFirst.rend());
    ReportReading r;
    r.report = std::move(report);
    return r;
}

}  // namespace mendora::report
