/*
 * Tells a report's form from its first bytes, unpacks a container when neither plain header
 * matches, and hands the plain bytes to the text or XML reader. FieldTextProblem judges one text
 * against the field's layout entry; StoreField puts accepted texts into the report's map and
 * refuses a second, different value. Text and Xml go the other way: the writers ask Field for
 * their texts, the machine events are added, and ReportFileContent makes the bytes a file holds.
 */
#include "report/SavedReport.h"

#include "report/ReportLayout.h"
#include "report/ReportReaders.h"
#include "report/ScrambleReport.h"
#include "report/ShiftJis.h"
#include "report/SystemReport.h"

namespace mendora {

namespace {

constexpr char kTextHeader[] = "======== SYSTEM_REPORT_";
constexpr char kXmlHeader[] = "<?xml";

// Tests the half-open range [from, to). An empty range fails, so after true t[from] may be read.
bool Digits(const QByteArray& t, qsizetype from, qsizetype to) {
    if (from >= to || to > t.size()) return false;
    for (qsizetype i = from; i < to; ++i)
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}

// Plain decimal as the decoder writes it: no sign unless `sign`, no leading zero.
bool WholeNumber(const QByteArray& t, bool sign) {
    const qsizetype start = sign && t.startsWith('-') ? 1 : 0;
    // Digits runs first, so an empty text or a lone "-" is refused before t[start] is read. The
    // limit of twelve digits leaves out the sign.
    if (!Digits(t, start, t.size()) || t.size() - start > 12) return false;
    return t[start] != '0' || t.size() - start == 1;
}

// InsertDecimalPoint's result: [-]digits.ddd with `d` decimals.
bool ScaledNumber(const QByteArray& t, int d) {
    const qsizetype start = t.startsWith('-') ? 1 : 0;
    // The point's place is counted from the end: "-12.345" with d = 3 has size 7, so point is 3.
    // In a text too short, point falls at or before start and is refused before t[point] is read.
    const qsizetype point = t.size() - d - 1;
    return point > start && t[point] == '.' && Digits(t, start, point) &&
           Digits(t, point + 1, t.size()) && (t[start] != '0' || point == start + 1);
}

bool OneOf(const QByteArray& t, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (t == n) return true;
    return false;
}

// "%dy%dd%dh%dm%ds".
bool DurationText(const QByteArray& t) {
    qsizetype at = 0;
    for (char unit : {'y', 'd', 'h', 'm', 's'}) {
        // Units out of order fail too: in "1d0y" the search for y takes in "1d0", which is no
        // number.
        const qsizetype end = t.indexOf(unit, at);
        if (end < 0 || !WholeNumber(t.mid(at, end - at), false)) return false;
        at = end + 1;
    }
    return at == t.size();
}

}  // namespace

namespace report {

bool IsReportTimeStamp(const QByteArray& t) {
    // "%d/%s/%s/ %s:%s:%s" with two-digit fields after the year.
    const qsizetype y = t.indexOf('/');
    // A missing or leading slash gives y < 1. With a four-digit year y is 4 and the size must be
    // 20, which keeps t[y + i] inside the text below.
    if (y < 1 || !Digits(t, 0, y) || t.size() != y + 16) return false;
    const char* shape = "/dd/dd/ dd:dd:dd";
    for (int i = 0; i < 16; ++i) {
        const char c = t[y + i];
        if (shape[i] == 'd' ? (c < '0' || c > '9') : c != shape[i]) return false;
    }
    return true;
}

QString FieldTextProblem(std::string_view name, const QByteArray& v) {
    if (name == "Current_date")
        return IsReportTimeStamp(v) ? QString() : QStringLiteral("not a report time stamp");
    const ReportField* f = FindReportField(name);
    if (!f) return QStringLiteral("no field of the report");
    bool ok = true;
    QString what;
    // Decimals come before the kind: a U16 with decimals is checked as a scaled number and never
    // reaches the switch.
    if (f->decimals > 0) {
        ok = ScaledNumber(v, f->decimals);
        what = QStringLiteral("not a number with %1 decimals").arg(f->decimals);
    } else {
        switch (f->kind) {
            case FieldKind::U8:
            case FieldKind::U16:
            case FieldKind::U32:
            case FieldKind::MotorHours:
                ok = WholeNumber(v, false);
                what = QStringLiteral("not a whole number");
                break;
            case FieldKind::S8:
            case FieldKind::S16:
            case FieldKind::S32:
                ok = WholeNumber(v, true);
                what = QStringLiteral("not a whole number");
                break;
            case FieldKind::Switches:
                // Four bytes written in decimal one after another take one to three digits each,
                // hence 4 ("0000") to 12 ("255255255255") digits.
                ok = Digits(v, 0, v.size()) && v.size() >= 4 && v.size() <= 12;
                what = QStringLiteral("not four switch bytes");
                break;
            case FieldKind::Hex8:
                // fromHex skips characters that are not hexadecimal, so such a text comes back
                // shorter and differs; lower case differs as well.
                ok = v.size() == 16 && QByteArray::fromHex(v).toHex().toUpper() == v;
                what = QStringLiteral("not 16 hexadecimal digits");
                break;
            case FieldKind::Text:
            case FieldKind::Firmware:
                // The limit counts bytes, so a two-byte Shift_JIS character uses up two of it.
                ok = v.size() <= f->length && !v.contains('\0');
                what = QStringLiteral("longer than %1 characters").arg(f->length);
                break;
            case FieldKind::Duration:
                ok = DurationText(v);
                what = QStringLiteral("not a duration (0y0d0h0m0s)");
                break;
            case FieldKind::InkCode:
                ok = OneOf(v, {"PIG-K", "PIG-C", "PIG-M", "PIG-Y", "KVX-K", "KVX-C", "KVX-M",
                               "KVX-Y", "KVX-W", "KVX-Mt", "UnKnown"});
                what = QStringLiteral("no ink name");
                break;
            case FieldKind::InkMode:
                ok = OneOf(v, {"PIG CMYK", "KVX CMYK", "KVX CMYKMt", "KVX CMYKW", "UnKnown",
                               "InValid Ink Mode"});
                what = QStringLiteral("no ink mode");
                break;
            case FieldKind::LotCode: {
                const qsizetype dash = v.indexOf('-');
                // In "120511-12AB" dash is 6 and the size 11. The four digits after the dash pass
                // the same round trip as Hex8, so they must be upper case.
                ok = dash >= 5 && dash <= 7 && Digits(v, 0, dash) && v.size() == dash + 5 &&
                     QByteArray::fromHex(v.mid(dash + 1)).toHex().toUpper() == v.mid(dash + 1);
                what = QStringLiteral("not a lot number (120511-12AB)");
                break;
            }
            case FieldKind::Clock:
                ok = IsReportTimeStamp(v);
                what = QStringLiteral("not a report time stamp");
                break;
        }
    }
    return ok ? QString() : what;
}

QString Quoted(const QByteArray& bytes) {
    // The cut at 60 bytes can split a two-byte character; FromShiftJis then shows the leftover
    // lead byte as U+FFFD.
    QString text = FromShiftJis(bytes.left(60));
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + (bytes.size() > 60 ? QStringLiteral("...\"") : QStringLiteral("\""));
}

// Returns an empty string when the value is stored or was already there, else the message. A
// refused value leaves the map unchanged.
QString StoreField(SavedReport& report, const std::string& name, const QByteArray& value) {
    const QString problem = FieldTextProblem(name, value);
    if (!problem.isEmpty())
        return QStringLiteral("%1 holds %2, %3")
            .arg(QString::fromStdString(name), Quoted(value), problem);
    // The per-head clear counts are the one clear count of every head.
    const bool clear = name.starts_with("ShotCount") && name.ends_with("Clear_time");
    // ShotCount3Clear_time is looked up under the shared key, so heads that disagree are caught
    // whichever comes first.
    const std::string key = clear ? std::string("ShotCountClear_time") : name;
    const auto it = report.fields.find(key);
    if (it != report.fields.end()) {
        if (it->second == value) return {};
        // One arg call fills all three places in a single pass, so a "%2" inside a quoted value is
        // left alone.
        return QStringLiteral("%1 holds %2 here and %3 before; the report shows one value")
            .arg(QString::fromStdString(name), Quoted(value), Quoted(it->second));
    }
    report.fields[key] = value;
    // Field looks names up as they stand, so the shared text is copied under each head's name too.
    if (clear)
        for (int n = 1; n <= 8; ++n)
            report.fields["ShotCount" + std::to_string(n) + "Clear_time"] = value;
    return {};
}

ReportReading LineError(int line, const QString& what) {
    ReportReading r;
    // The text goes in last, so percent signs it quotes from the file are not taken for places.
    r.error = QStringLiteral("line %1: %2").arg(line).arg(what);
    r.line = line;
    return r;
}

}  // namespace report

std::optional<ReportFileType> ReportFileTypeNamed(const QString& name) {
    // The longer ending is tested first, since "a.xml.qel" also ends in ".qel". Case counts:
    // "a.XML" gives nothing.
    if (name.endsWith(QLatin1String(".xml.qel"))) return ReportFileType::ScrambledXml;
    if (name.endsWith(QLatin1String(".qel"))) return ReportFileType::ScrambledText;
    if (name.endsWith(QLatin1String(".xml"))) return ReportFileType::Xml;
    if (name.endsWith(QLatin1String(".txt"))) return ReportFileType::Text;
    return std::nullopt;
}

QByteArray ReportFileContent(ReportFileType type, const QByteArray& text, const QByteArray& xml) {
    switch (type) {
        case ReportFileType::Text:
        case ReportFileType::ScrambledText: {
            QByteArray lf = text;
            lf.replace('\r', QByteArray());
            return type == ReportFileType::Text ? lf : ScrambleReport(lf);
        }
        case ReportFileType::Xml:
            return xml;
        case ReportFileType::ScrambledXml:
            return ScrambleReport(xml);
    }
    return {};
}

// An absent field and an empty one look the same here; look in `fields` where the difference
// matters.
QByteArray SavedReport::Field(std::string_view name) const {
    const auto it = fields.find(name);
    return it == fields.end() ? QByteArray() : it->second;
}

QByteArray SavedReport::Text() const {
    return report::WriteSystemReportText([this](std::string_view name) { return Field(name); }) +
           report::MachineEventText(events);
}

QByteArray SavedReport::Xml() const {
    return ReportXmlDocument(
        report::WriteSystemReportXml([this](std::string_view name) { return Field(name); }),
        report::MachineEventXml(events));
}

const std::vector<std::string>& SavedReportFieldNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out{"Current_date"};
        for (const report::XmlGroupLayout& g : report::SystemReportXmlLayout())
            out.insert(out.end(), g.elements.begin(), g.elements.end());
        return out;
    }();
    return names;
}

ReportReading ReadReport(const QByteArray& bytes) {
    if (bytes.startsWith(kTextHeader)) return report::ReadReportText(bytes);
    if (bytes.startsWith(kXmlHeader)) return report::ReadReportXml(bytes);
    // Neither plain form: a container, or no report at all.
    ReportReading r;
    QString stage;
    // The limit is needed because two container bytes can unpack to 128, so 32 MiB could otherwise
    // grow to 2 GiB.
    const std::optional<QByteArray> content = UnscrambleReport(bytes, kReportFileLimit, stage);
    if (!content) {
        // The last byte decides only the wording: any value but 0x07 already fails at the flag
        // byte, so the message then allows for a file that is no container.
        const bool flagged = !bytes.isEmpty() && quint8(bytes.back()) == 0x07;
        r.error = flagged ? QStringLiteral("container refused, ") + stage
                          : QStringLiteral(
                                "not a system report: neither its text nor its XML "
                                "form, nor a container (") +
                                stage + QLatin1Char(')');
        return r;
    }
    // The content must be a plain form; a container inside a container is refused.
    const bool text = content->startsWith(kTextHeader);
    if (!text && !content->startsWith(kXmlHeader)) {
        r.error = QStringLiteral("the container holds no system report");
        return r;
    }
    r = text ? report::ReadReportText(*content) : report::ReadReportXml(*content);
    if (r.report)
        r.report->type = text ? ReportFileType::ScrambledText : ReportFileType::ScrambledXml;
    else
        r.error = QStringLiteral("in the container, ") + r.error;
    return r;
}

}  // namespace mendora
