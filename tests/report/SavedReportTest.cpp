/*
 * Checks that a saved report reads back to the same fields, events and bytes in plain text, XML
 * and the scrambled form of each, and that a damaged one is refused with its place named.
 * MakeForms renders one fixture and one history in both forms, ReportFileContent wraps the form
 * asked for, and ReadReport has to tell the form from the bytes. The failure tests start from a
 * good file, change one thing and look for a piece of the error. To damage the inside of a
 * container they undo the scrambling, edit the stream and apply Rescramble.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "EventBytes.h"
#include "ReportFixture.h"
#include "ScrambleReader.h"
#include "TempHome.h"
#include "log/MessageTable.h"
#include "report/MachineEventLog.h"
#include "report/SavedReport.h"
#include "report/ScrambleReport.h"

namespace mendora {
namespace {

using B = ReportBlock;

QString Japanese(int id) {
    return MessageTable::Builtin(Language::Japanese).Text(id);
}

// A history with details, texts the XML form changes ("%" dropped, "<" and "&" escaped) and
// an event without a message.
QByteArray History() {
    // Tests below rely on these positions: index 1 is event 6, index 2 is event 7 and index 3 is
    // event 8, whose id 2 has no message. The byte 0xFB is a signed -5 and shows up as "-5 degree
    // C". Params writes 1600 and -250 as the bytes 06 40 FF 06.
    return test::EventRecord(5, 100, 6) + test::EventRecord(6, 3600, 14, "\xFB") +
           test::EventRecord(7, 7200, 38, "cut<&%>50") + test::EventRecord(8, 7300, 2) +
           test::EventRecord(9, 7400, 48, QByteArray(1, '\2')) +
           test::EventRecord(10, 7500, 8, test::Params({{1600, 2}, {-250, 2}}));
}

// The report page's two forms of the fixture's blocks and History().
struct Forms {
    QByteArray text, xml;
};
Forms MakeForms(test::ReportFixture& fixture, bool japanese) {
    const QByteArray events = History();
    // The view points into `events`, so the array has to stay alive and unchanged until both forms
    // are made.
    const report::ByteView view{reinterpret_cast<const unsigned char*>(events.constData()),
                                events.size()};
    const report::EventMessages messages =
        japanese ? report::EventMessages(Japanese) : report::EventMessages();
    const QDateTime now(QDate(2027, 1, 4), QTime(9, 3, 7));
    return {fixture.report.SystemReportText(now) + report::MachineEventText(view, 11, messages),
            ReportXmlDocument(fixture.report.SystemReportXml(now),
                              report::MachineEventXml(view, 11, messages))};
}

// `name` becomes part of the test's name, so it must be unique and hold letters, digits or
// underscores only.
struct FormCase {
    const char* name;
    ReportFileType type;
    bool japanese;
};

class SavedReportRoundTrip : public ::testing::TestWithParam<FormCase> {
protected:
    // The rank is set before a test calls MakeForms, and `expected` is changed with it so that the
    // field loop compares against the new value. Length 6 is the 5 characters and their closing
    // zero.
    SavedReportRoundTrip() {
        // Printer texts that XML must escape.
        fixture.Bytes(B::SYS_SET, 47, QByteArray("R&<1>", 6));
        fixture.expected["HeadRank"] = "R&<1>";
    }
    test::ReportFixture fixture;
};

TEST_P(SavedReportRoundTrip, ReadBackAndWrittenAgainIsTheSameFile) {
    const Forms forms = MakeForms(fixture, GetParam().japanese);
    const QByteArray saved = ReportFileContent(GetParam().type, forms.text, forms.xml);
    const ReportReading r = ReadReport(saved);
    ASSERT_TRUE(r.report) << r.error.toStdString();
    EXPECT_EQ(r.report->type, GetParam().type);
    // Byte equality holds for containers too, so writing must give the same scrambled bytes for
    // the same report.
    EXPECT_EQ(r.report->Content(GetParam().type), saved);

    for (const auto& [name, text] : fixture.expected)
        EXPECT_EQ(r.report->Field(name), text) << name;
    EXPECT_EQ(r.report->Field("Current_date"), "2027/01/04/ 09:03:07");
    ASSERT_EQ(r.report->events.size(), 6u);
    EXPECT_EQ(r.report->events.front().number, 5u);  // oldest first
    EXPECT_EQ(r.report->events.back().number, 10u);
    // The id is recovered from the message text alone, and this must work for both languages and
    // both forms. A text without a known message gives 0.
    EXPECT_EQ(report::EventIdOfText(r.report->events[0].text), 6);
    EXPECT_EQ(report::EventIdOfText(r.report->events[3].text), 0);  // "UnKnown EventID"
    EXPECT_EQ(report::EventIdOfText(r.report->events[5].text), 8);
}

TEST_P(SavedReportRoundTrip, AContainerShowsAsThePlainFileOfTheSameGet) {
    const Forms forms = MakeForms(fixture, GetParam().japanese);
    const ReportFileType type = GetParam().type;
    const bool xml = type == ReportFileType::Xml || type == ReportFileType::ScrambledXml;
    const ReportFileType plain = xml ? ReportFileType::Xml : ReportFileType::Text;
    const ReportReading r = ReadReport(ReportFileContent(type, forms.text, forms.xml));
    ASSERT_TRUE(r.report) << r.error.toStdString();
    // A report read from a container can be written in its plain form, and this must equal the
    // plain file made directly from the same data.
    EXPECT_EQ(r.report->Content(plain), ReportFileContent(plain, forms.text, forms.xml));
    // The other form holds the same fields; only the event texts lose what XML drops.
    const ReportReading other =
        ReadReport(r.report->Content(xml ? ReportFileType::Text : ReportFileType::Xml));
    ASSERT_TRUE(other.report) << other.error.toStdString();
    EXPECT_EQ(other.report->fields, r.report->fields);
    // Only the number of events is compared, since their texts may differ between the forms.
    EXPECT_EQ(other.report->events.size(), r.report->events.size());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SavedReportRoundTrip,
    ::testing::Values(FormCase{"Text", ReportFileType::Text, false},
                      FormCase{"Xml", ReportFileType::Xml, false},
                      FormCase{"ScrambledText", ReportFileType::ScrambledText, false},
                      FormCase{"ScrambledXml", ReportFileType::ScrambledXml, false},
                      FormCase{"JapaneseText", ReportFileType::Text, true},
                      FormCase{"JapaneseXml", ReportFileType::Xml, true},
                      FormCase{"JapaneseScrambledText", ReportFileType::ScrambledText, true},
                      FormCase{"JapaneseScrambledXml", ReportFileType::ScrambledXml, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The fuzz seeds are reports saved by `mendora-cli report` from the simulator, in English
// and in Japanese: each reads back, in the form its content has, to the same bytes.
TEST(SavedReport, ReportsSavedByTheCommandLineReadBackByteEqual) {
    // The test run has to set MENDORA_SOURCE_DIR. When it is unset the path becomes
    // /fuzz/corpus/fuzz_reader.
    const QDir seeds(qEnvironmentVariable("MENDORA_SOURCE_DIR") + "/fuzz/corpus/fuzz_reader");
    // The seed names have no file ending, and ReadReport gets just the bytes, so the type must
    // come from the content.
    const std::map<QString, ReportFileType> types = {
        {"text", ReportFileType::Text},
        {"xml", ReportFileType::Xml},
        {"qel", ReportFileType::ScrambledText},
        {"xml-qel", ReportFileType::ScrambledXml},
        {"japanese-text", ReportFileType::Text},
        {"japanese-xml-qel", ReportFileType::ScrambledXml}};
    for (const auto& [name, type] : types) {
        QFile f(seeds.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray saved = f.readAll();
        const ReportReading r = ReadReport(saved);
        ASSERT_TRUE(r.report) << name.toStdString() << ": " << r.error.toStdString();
        EXPECT_EQ(r.report->type, type) << name.toStdString();
        EXPECT_EQ(r.report->Content(type), saved) << name.toStdString();
        EXPECT_EQ(r.report->Field("Model"), "VX-41");
        EXPECT_GE(r.report->events.size(), 3u);
    }
}

TEST(SavedReport, FormIsToldByContentAndXmlLosesWhatItNeverCarries) {
    test::ReportFixture fixture;
    const Forms forms = MakeForms(fixture, false);
    const ReportReading text = ReadReport(ReportFileContent(ReportFileType::Text, forms.text, {}));
    const ReportReading xml = ReadReport(forms.xml);
    ASSERT_TRUE(text.report && xml.report);
    EXPECT_EQ(text.report->events[2].text, "Change an user setting cut<&%>50");
    // Both "&" and "%" are gone from the XML event text, while "<" and ">" come back from their
    // escapes.
    EXPECT_EQ(xml.report->events[2].text, "Change an user setting cut<>50");
    EXPECT_EQ(xml.report->events[1].text, "Temprature -5 degree C");
}

// Re-scrambles a run-length stream (what UnscrambleStream gives) into a container.
QByteArray Rescramble(const QByteArray& stream) {
    const qint64 m = stream.size();
    QByteArray keyed = stream;
    // UnscrambleStream subtracts this key again. The sum wraps at 256, and the key repeats after
    // 501 bytes, its closing zero included.
    for (qint64 i = 0; i < m; ++i)
        keyed[i] = static_cast<char>(quint8(keyed[i]) + quint8(ScrambleKey[i % 501]));
    QByteArray out(m, '\0');
    for (qint64 i = 0; i < m; ++i) {
        quint8 b = 0;
        // Bit j of output byte i comes from keyed byte i + (j + 1) * m / kScrambleDivisor, wrapped
        // at m. The product must come before the division, because the reader uses offsets rounded
        // down the same way. A different rounding would put bits into the wrong stream bytes.
        for (int j = 0; j < 8; ++j)
            b |= quint8(keyed[(i + (j + 1) * m / kScrambleDivisor) % m]) & (1 << j);
        out[i] = static_cast<char>(b);
    }
    // The reader looks at this flag byte first and refuses a container that ends in another value.
    return out + '\x07';
}

// `breakIt` gets a good container and returns the damaged one. `stage` is a part of the error that
// names the step which must notice the damage.
struct BrokenCase {
    const char* name;
    QByteArray (*breakIt)(const QByteArray& container);
    const char* stage;
};

// Needs a container with its flag byte intact, since the result is dereferenced without a check.
// The cases below call it before they damage anything.
QByteArray StreamOf(const QByteArray& container) {
    return *test::UnscrambleStream(container);
}

// Each case leaves the earlier stages valid so that the intended one does the refusing. Cutting
// the stream by one byte, for example, leaves its last run or literal short, while Rescramble
// still supplies a right flag byte.
const BrokenCase kBroken[] = {
    {"FlagByte",
     [](const QByteArray& c) {
         QByteArray b = c;
         b.back() = 0x05;
         return b;
     },
     "flag byte"},
    {"HeaderEighty",
     [](const QByteArray& c) {
         QByteArray s = StreamOf(c);
         // Byte 0 is the first header. As a signed byte 0x80 is -128, which is neither a literal
         // (0 to 127) nor a run (-1 to -127).
         s[0] = '\x80';
         return Rescramble(s);
     },
     "run-length stream: header 0x80 at byte 0"},
    {"StreamCutShort", [](const QByteArray& c) { return Rescramble(StreamOf(c).chopped(1)); },
     "run-length stream: the"},
    {"CheckByte",
     [](const QByteArray& c) {
         QByteArray s = StreamOf(c);
         // The headers stay valid, but the content's sum no longer comes to 127 modulo 256. If
         // byte 1 belongs to a run, the sum moves by the run's length, at most 128, so it cannot
         // wrap back to the same value.
         s[1] = static_cast<char>(s[1] + 1);  // the first content byte
         return Rescramble(s);
     },
     "check byte"},
    {"InterleaveDisturbed",
     [](const QByteArray& c) {
         QByteArray b = c;
         // Flips bit 4 of one byte, which lands in a single stream byte. That may be a header or
         // content, so the case expects the general refusal and no particular stage.
         b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x10);
         return b;
     },
     "container refused"},
    {"NoReportInside", [](const QByteArray&) { return ScrambleReport("hello, world"); },
     "holds no system report"},
    {"ReportInsideBroken",
     [](const QByteArray& c) {
         // ScrambleReport computes a new check byte for the edited text, so the container itself
         // is sound and the layout reader has to find the unknown line.
         QByteArray text = *test::UnscrambleReport(c);
         text.replace("\nSerial No.", "\nSerial Nr.");
         return ScrambleReport(text);
     },
     "in the container, line 6: unknown line"},
};

class BrokenContainer : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContainer, IsRefusedWithTheStageNamed) {
    test::ReportFixture fixture;
    const Forms forms = MakeForms(fixture, false);
    const QByteArray container = ReportFileContent(ReportFileType::ScrambledText, forms.text, {});
    const ReportReading r = ReadReport(GetParam().breakIt(container));
    EXPECT_FALSE(r.report);
    EXPECT_TRUE(r.error.contains(QLatin1String(GetParam().stage))) << r.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Stages, BrokenContainer, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

// The suite name may be shared with the TEST_P above, because GoogleTest registers that one as
// Stages/BrokenContainer.
TEST(BrokenContainer, ContentGrowingBeyondTheBoundIsRefusedBeforeItIsHeld) {
    // Runs of 128 bytes, two stream bytes each: 600 KB of stream stand for 38 MB.
    QByteArray stream;
    // Header 0x81 is -127 and so stands for 1 + 127 = 128 copies of the space after it. The spaces
    // sum to 0 modulo 256, which would fail the check byte too, so the "grows beyond" error shows
    // that the size bound acts first.
    for (int i = 0; i < 300000; ++i) stream += QByteArray("\x81\x20", 2);
    const ReportReading r = ReadReport(Rescramble(stream));
    EXPECT_FALSE(r.report);
    EXPECT_TRUE(r.error.contains(QLatin1String("grows beyond"))) << r.error.toStdString();
}

struct LayoutCase {
    const char* name;
    bool xml;
    const char* from;  // replaced once by `to`; the error names the line where it stood
    const char* to;
    const char* error;
};

// Where a text occurs more than once, `from` carries enough of its surroundings to pick the right
// place. The count [1291] is changed just before "Shot Cnt.  3", which leaves an earlier copy for
// it to disagree with.
const LayoutCase kLayout[] = {
    {"TextFieldMissing", false, "\nSerial No.\t\t: ZS00123", "",
     "Serial is missing (found the line of Firmware)"},
    {"TextUnknownLine", false, "\nBooterVer\t: 2.1", "\nBootVer\t: 2.1",
     "unknown line \"BootVer\\t: 2.1\" where Booter belongs"},
    {"TextUnitLost", false, "\nFlushingPosAdj\t\t: -0.05 mm", "\nFlushingPosAdj\t\t: -0.05",
     "FlushingPosAdj_mm wants \" mm\" after its value"},
    {"TextNumberBlank", false, "\nDipSw\t\t: ", "\nDipSw\t\t: x", "DipSw holds \"x"},
    {"TextClearCountsDiffer", false, " [1291]\nShot Cnt.  3", " [1292]\nShot Cnt.  3",
     "ShotCountClear_time holds \"1292\" here and \"1291\" before"},
    {"TextEventLine", false, " Event#8: UnKnown EventID", " Event8: UnKnown EventID",
     "is no event line"},
    {"XmlElementMissing", true, "<Serial>ZS00123</Serial>", "",
     "<Serial> is missing (found <Firmware>)"},
    {"XmlUnknownElement", true, "<Booter>2.1</Booter>", "<Boot>2.1</Boot>",
     "unknown element <Boot> where <Booter> belongs"},
    {"XmlBadEscape", true, "R&amp;&lt;1&gt;", "R&amp;&quot;1", "HeadRank> holds an \"&\""},
    {"XmlControlByte", true, "R&amp;&lt;1&gt;", "R\x01", "no Shift_JIS text"},
    {"XmlExtraElement", true, "</Heater_hour>", "</Heater_hour><Lamp_hour>3</Lamp_hour>",
     "unknown element <Lamp_hour> in <Heater_group>"},
    {"XmlEventDate", true, "<Event6><Date>", "<Event6><Date>yesterday", "Event6 has no date"},
    {"XmlAfterTheEnd", true, "</System_report>", "</System_report>\r\n",
     "text after </System_report>"},
};

class BrokenLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(BrokenLayout, IsRefusedWithItsLine) {
    test::ReportFixture fixture;
    // The XML cases that look for "R&amp;&lt;1&gt;" need this rank in the report.
    fixture.Bytes(B::SYS_SET, 47, QByteArray("R&<1>", 6));
    const Forms forms = MakeForms(fixture, false);
    const LayoutCase& c = GetParam();
    QByteArray file = c.xml ? forms.xml : ReportFileContent(ReportFileType::Text, forms.text, {});
    const qsizetype at = file.indexOf(c.from);
    // If the report's wording changes, a case whose `from` is gone fails here and does not pass
    // without having damaged anything.
    ASSERT_GE(at, 0) << c.from;
    file.replace(at, qstrlen(c.from), c.to);
    // The line of the change (a change that starts with its line's LF is on the next line).
    const int line = 1 + int(file.left(at).count('\n')) + (c.from[0] == '\n' ? 1 : 0);

    const ReportReading r = ReadReport(file);
    ASSERT_FALSE(r.report);
    EXPECT_TRUE(r.error.contains(QLatin1String(c.error))) << r.error.toStdString();
    EXPECT_EQ(r.line, line) << r.error.toStdString();
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("line %1: ").arg(line)));
}

TEST(BrokenLayout, AFileCutShortNamesWhatIsMissing) {
    test::ReportFixture fixture;
    const QByteArray text =
        ReportFileContent(ReportFileType::Text, MakeForms(fixture, false).text, {});
    // The + 1 keeps the first LF, so the file ends after a whole line. The error must name the
    // next line, where the missing part would have begun.
    const qsizetype cut = text.indexOf("\n\n==== Ink group ====") + 1;
    const ReportReading r = ReadReport(text.left(cut));
    ASSERT_FALSE(r.report);
    EXPECT_EQ(r.line, 1 + int(text.left(cut).count('\n')));
    EXPECT_TRUE(r.error.contains(QLatin1String("the report ends before"))) << r.error.toStdString();

    const ReportReading longer = ReadReport(text + "more\n");
    ASSERT_FALSE(longer.report);
    // "more" stands on the first line after the complete report.
    EXPECT_EQ(longer.line, 1 + int(text.count('\n')));
    EXPECT_TRUE(longer.error.contains(QLatin1String("text after the end")))
        << longer.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Lines, BrokenLayout, ::testing::ValuesIn(kLayout),
                         [](const auto& info) { return std::string(info.param.name); });

// In all three cases `opened` stays false, which marks a file refused before its content is looked
// at. A plain blocking open of a pipe would hang here, as no process writes to it.
TEST(SavedReportFile, OnlyBoundedRegularFilesAreRead) {
    test::TempHome home;
    const QString fifo = home.Path() + "/pipe.txt";
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const ReportReading pipe = ReadReportFile(fifo);  // never waits for a writer
    EXPECT_FALSE(pipe.report);
    EXPECT_FALSE(pipe.opened);

    const QString big = home.Path() + "/big.qel";
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte over the limit is the smallest size that has to be refused.
    ASSERT_TRUE(f.resize(kReportFileLimit + 1));  // sparse: costs no disk
    f.close();
    const ReportReading large = ReadReportFile(big);
    EXPECT_FALSE(large.report);
    EXPECT_FALSE(large.opened);
    EXPECT_TRUE(large.error.contains(QLatin1String("larger than"))) << large.error.toStdString();

    const ReportReading missing = ReadReportFile(home.Path() + "/none.txt");
    EXPECT_FALSE(missing.opened);
    EXPECT_EQ(missing.error, "no such file");
}

}  // namespace
}  // namespace mendora
