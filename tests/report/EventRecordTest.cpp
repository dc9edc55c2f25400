/*
 * Checks how binary event records become text. The tests build big-endian records with EventRecord
 * and Params, hand them to the decoder as a borrowed view, and compare the result with literal
 * strings. A parameterized suite covers the message texts one record at a time; the later tests
 * cover the header and length forms, the walk over several records with its offset and end bound,
 * the text and XML forms, and a Japanese message table. No controller is involved: the byte arrays
 * built here are the whole input, and they must stay alive while a view of them is in use.
 */
#include <gtest/gtest.h>

#include "report/EventBytes.h"
#include "report/MachineEventLog.h"
#include "report/ShiftJis.h"

namespace mendora::report {
namespace {

using test::EventRecord;
using test::Params;

// Borrows the bytes without copying, so the array must outlive the view. A temporary such as
// View(longRecord.left(311)) works as a call argument because it lives until the full expression
// ends; keeping such a view in a variable would leave it dangling.
ByteView View(const QByteArray& bytes) {
    return {reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size()};
}

// Decodes just the record at offset 0 and discards the advanced offset, so anything after the
// first record is ignored. Tests that care about the offset call DecodeEventRecord themselves.
QByteArray Line(const QByteArray& records, const EventMessages& messages = EventMessages()) {
    qsizetype offset = 0;
    return DecodeEventRecord(View(records), offset, messages, PrinterClock());
}

// One record's id and parameters with the text they must give. The params hold only what follows
// the length field, and the message only what follows "Event#42: ".
struct EventCase {
    const char* what;
    quint16 id;
    QByteArray params;
    QByteArray message;
};

class EventLine : public ::testing::TestWithParam<EventCase> {};

// Number 42 and stamp 0 are the same for all cases, which fixes the prefix and leaves the message
// as the only thing that varies.
TEST_P(EventLine, ShowsDateNumberAndMessage) {
    const EventCase& c = GetParam();
    EXPECT_EQ(Line(EventRecord(42, 0, c.id, c.params)),
              "2000/01/01/ 00:00:00 Event#42: " + c.message);
}

// Job parameters: 13 bytes of numbers, then three zero-terminated strings. The explicit 17 is
// needed because the literal holds embedded zeros (6+1 + 3+1 + 5+1); without it the array would
// end after "My Job". The -5 is stored as 0xFB and must be read as signed.
const QByteArray kJob =
    Params({{1, 1}, {-5, 1}, {720, 2}, {4, 1}, {2, 1}, {1, 1}, {1, 1}, {271, 4}, {1, 1}}) +
    QByteArray("My Job\0PDF\0Vinyl\0", 17);
// The single 720 in kJob appears as both the feed and the scan value, and "My Job" loses its space
// because only printable bytes from 0x21 on are kept.
const char kJobText[] =
    "Job Start Data Type: Test Pattern/ Temprature: -5 degree C/ Feed 720[dpi] Scan 720[dpi]"
    "/ Pass: 4/ IPC Pattern: 2/ IPC Overlap: 1 Cropmark: On/ InkMode: CMYKW"
    "/ PermitModelID: ON/ Job Name: MyJob/ File Type: PDF/ Media: Vinyl";
// Eight 16-bit amounts, shared by the three job done layouts. The last, 65535, would show as -1 if
// the field were read as signed.
const QByteArray kInk =
    Params({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {65535, 2}});

// In these cases the low byte of the id selects the message and the top hex digit the parameter
// layout: 0x1008 and 0x2008 are both event 8 with other fields, and 0x101A is event 26 (0x1A) with
// lamp fields appended. Signed fields are given either way, since 0xFF06 and -250 make the same
// two bytes. Misspellings such as "Temprature" are part of the expected output and must match byte
// for byte.
INSTANTIATE_TEST_SUITE_P(
    Events, EventLine,
    ::testing::Values(
        EventCase{"service call", 1, Params({{258, 2}}), "Service Call 258"},
        EventCase{"id 2 has no entry", 2, {}, "UnKnown EventID"},
        EventCase{"id 65 has no entry", 65, {}, "UnKnown EventID"},
        EventCase{"main power on", 3, Params({{1, 4}}), "Main Power On System Switch Mode"},
        EventCase{"main power on, other layout", 0x1003, Params({{7, 4}}),
                  "Main Power On Unknown mode"},
        EventCase{"sub power on", 4, Params({{10, 4}}), "Sub Power On Cap Up Down Mode"},
        EventCase{"detail dropped without placeholder", 5, Params({{1, 4}}), "Sub Power Off"},
        EventCase{"set up", 8, Params({{1600, 2}, {0xFF06, 2}}),
                  "Set up Sheet Width: 1600mm/ Environment Value: -250[0.001 percent]"},
        EventCase{"set up with media", 0x1008, Params({{1600, 2}, {-250, 2}, {15, 2}, {5, 4}}),
                  "Set up Sheet Width: 1600mm/ Environment Value: -250[0.001 percent]"
                  "/ Media Thickness: 15[0.1mm]/ Set up Type: Rigid"},
        EventCase{"set up with unknown media type", 0x1008,
                  Params({{0, 2}, {0, 2}, {0, 2}, {6, 4}}),
                  "Set up Sheet Width: 0mm/ Environment Value: 0[0.001 percent]"
                  "/ Media Thickness: 0[0.1mm]/ Set up Type: UnKnown"},
        EventCase{"set up of a printable area", 0x2008,
                  Params({{3000, 2}, {2000, 2}, {-10, 2}, {-250, 2}, {1, 4}, {2, 4}}),
                  "Set up Printable Area Width: 3000[0.1mm]/ Printable Area Length: 2000[0.1mm]"
                  "/ Table Height: -10[0.1mm]/ Environment Value: -250[0.001%]"
                  "/ Print Position Set Type: CENTER/ Print Method: INDEX"},
        EventCase{"cancel cause", 10, Params({{6, 4}}), "Start Cancel Connection Error"},
        EventCase{"unknown cancel cause", 10, Params({{-1, 4}}), "Start Cancel UnKnown"},
        EventCase{"temperature below zero", 14, Params({{0xFB, 1}}), "Temprature -5 degree C"},
        EventCase{"temperature", 14, Params({{0x19, 1}}), "Temprature 25 degree C"},
        EventCase{"cleaning", 15, Params({{8, 4}}), "Cleaning Auto Flashing"},
        EventCase{"cleaning unknown", 15, Params({{9, 4}}), "Cleaning Unknown"},
        EventCase{"qell uses", 16, Params({{12, 1}}), "Qell Uses 12 times"},
        EventCase{"firmware change", 17, QByteArray("V 1.00\0V2.10\0", 13),
                  "Firmare version changes V1.00 -> V2.10"},
        EventCase{"servo error", 21, Params({{2, 4}, {-3, 2}, {77, 4}}),
                  "Servo Error Feed -3mm/ Status Code: 77"},
        EventCase{"servo error unknown axis", 21, Params({{0, 4}, {5, 2}, {-1, 4}}),
                  "Servo Error unknown 5mm/ Status Code: -1"},
        EventCase{"ink circulation", 23, Params({{3, 4}}), "Ink Circulates Discharge3"},
        EventCase{"ink mode not shown in English", 24, Params({{1, 4}}), "Selected Ink Mode"},
        EventCase{"cartridge not shown in English", 25, QByteArray(41, '\x01'), "Change Cartridge"},
        EventCase{"job start", 26, kJob, kJobText},
        EventCase{"job start, lamps lit at home", 0x101A,
                  kJob + Params({{1, 1}, {1, 1}, {-1, 2}, {-1, 2}}),
                  QByteArray(kJobText) +
                      "/ UVLampLeft: Light ON in HOME pos/ UVLampRight: Light ON in HOME pos"},
        EventCase{"job start, lamps off in front", 0x101A,
                  kJob + Params({{0, 1}, {0, 1}, {120, 2}, {300, 2}}),
                  QByteArray(kJobText) +
                      " UVLampLeft: Light OFF in FRONT pos UVLampRight: Light OFF in FRONT pos"},
        EventCase{"job start, left lit in front, right off at home", 0x101A,
                  kJob + Params({{1, 1}, {0, 1}, {0, 2}, {-1, 2}}),
                  QByteArray(kJobText) +
                      " UVLampLeft: Light ON in FRONT pos/ UVLampRight: Light OFF in HOME pos"},
        EventCase{
            "job start, external data, unknown ink mode", 26,
            Params({{0, 1}, {25, 1}, {360, 2}, {1, 1}, {0, 1}, {0, 1}, {2, 1}, {7, 4}, {0, 1}}) +
                QByteArray("\0\0\0", 3),
            "Job Start Data Type: External/ Temprature: 25 degree C/ Feed 360[dpi] "
            "Scan 360[dpi]/ Pass: 1/ IPC Pattern: 0/ IPC Overlap: 0 Cropmark: Off"
            "/ Unknown/ PermitModelID: OFF/ Job Name: / File Type: / Media: "},
        EventCase{"job done", 27, Params({{123456, 4}, {-7, 4}}) + kInk,
                  "Job Done Printed Area: 123456mm2/ Total Ink Consumption: -7[0.1cc]"
                  "/ Ink Consumption: 1 2 3 4 5 6 7 65535[0.01cc]"},
        EventCase{"job done in mm", 0x101B, Params({{1600, 4}, {2500, 4}, {99, 4}}) + kInk,
                  "Job Done Printed Width: 1600mm/ Printed Heigth: 2500mm/ Total Ink "
                  "Consumption: 99[0.1cc]/ Ink Consumption: 1 2 3 4 5 6 7 65535[0.01cc]"},
        EventCase{"job done in 0.1 mm", 0x201B, Params({{16000, 4}, {25000, 4}, {99, 4}}) + kInk,
                  "Job Done Printed Width: 16000[0.1mm]/ Printed Heigth: 25000[0.1mm]/ Total Ink "
                  "Consumption: 99[0.1cc]/ Ink Consumption: 1 2 3 4 5 6 7 65535 "},
        EventCase{"user setting", 38, "Feed Adj = 1.5}~\x7F\x80\t",
                  "Change an user setting FeedAdj=1.5"},
        EventCase{"system setting", 39, "A|B!", "Change a system setting A|B!"},
        EventCase{"pull out cartridge slot 0", 45, Params({{0, 1}}), "Pull out Ink Cartridge 1"},
        EventCase{"pull out cartridge slot 7", 45, Params({{7, 1}}), "Pull out Ink Cartridge 8"},
        EventCase{"ink empty", 48, Params({{2, 1}}), "Ink Empty 3"},
        EventCase{"flushing", 51, Params({{1, 4}}), "Flushing Self Flushing"},
        EventCase{"feed motor error", 62, Params({{4000000000ll, 4}}),
                  "Feed Motor Error  Status: 4000000000"},
        EventCase{"scan motor error", 63, Params({{5, 4}, {640, 2}}),
                  "Scan Motor Error  Status: 5/ Scan Pos: 640"},
        EventCase{"last id", 64, {}, "Notification Time for Replacement of Felt Wiper"},
        // Fields beyond a short record's parameters read as zero, never the next record.
        EventCase{"short parameters", 8, Params({{1600, 2}}),
                  "Set up Sheet Width: 1600mm/ Environment Value: 0[0.001 percent]"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so other
        // characters become '_': "job done in 0.1 mm" runs as job_done_in_0_1_mm. Names must also
        // be unique, so two descriptions may not differ in punctuation alone.
        std::string name;
        for (char c : std::string(info.param.what)) name += std::isalnum(c) ? c : '_';
        return name;
    });

// Stamps are signed seconds counted from 2000-01-01 00:00:00, so -1 is the last second of 1999.
TEST(EventRecord, TimeStampsReadOnThePrinterClock) {
    const std::pair<qint32, const char*> stamps[] = {
        {0, "2000/01/01/ 00:00:00"}, {-1, "1999/12/31/ 23:59:59"}, {3600, "2000/01/01/ 01:00:00"}};
    for (auto [stamp, date] : stamps) {
        EXPECT_EQ(FormatEventDate(stamp), date);
        EXPECT_EQ(Line(EventRecord(7, stamp, 6)), QByteArray(date) + " Event#7: Print Start");
    }
    // The record number is unsigned: 0xFFFFFFFF has to print as 4294967295, not as -1.
    EXPECT_EQ(Line(EventRecord(4294967295u, 0, 6)),
              "2000/01/01/ 00:00:00 Event#4294967295: Print Start");
}

// Bytes outside the range are skipped, while a zero ends the text. In this 17-byte sample the zero
// is at index 11 and "after" starts at index 12.
TEST(EventRecord, ExtractPrintableKeepsOnlyBytesFrom21To7C) {
    const QByteArray bytes("a b}~c\x01\x7F\xFF!|\0after", 17);
    EXPECT_EQ(ExtractPrintable(bytes, 0, 100), "abc!|");
    // The limit counts bytes read, not characters kept: three bytes "a b" yield "ab".
    EXPECT_EQ(ExtractPrintable(bytes, 0, 3), "ab");
    EXPECT_EQ(ExtractPrintable(bytes, 12, 100), "after");  // runs to the end without a zero
    ByteView view = View(bytes);
    QByteArray out;
    // This overload returns how many bytes it went through, skipped ones included, which tells a
    // caller where the text stopped: 11 bytes read here, though only five characters are
    // printable.
    EXPECT_EQ(ExtractPrintable(view, 0, 100, out), 11);  // the zero is not counted
    EXPECT_EQ(ExtractPrintable(view, 0, 4, out), 4);
}

// The fixed part is 4 bytes of number, 4 of stamp and 2 of id, so the length field starts at
// offset 10. With a one-byte length and no parameters the record is 11 bytes long.
TEST(EventRecord, LengthFormsAndRecordSizes) {
    EventRecordHeader h;
    const QByteArray empty = EventRecord(1, 0, 5);
    ASSERT_EQ(empty.size(), 11);
    ASSERT_TRUE(ReadEventRecordHeader(View(empty), 0, h));
    EXPECT_EQ(h.next, 11);

    // 0x81 0x2C: a 15-bit length of 300, parameters from offset 12.
    const QByteArray text(300, 'x');
    const QByteArray longRecord = EventRecord(2, 0, 38, text);
    // 300 is 0x012C, and the top bit marks the two-byte form: 0x8000 | 0x012C = 0x812C. The
    // parameters therefore start one byte later than in a short record, and the next record is at
    // 12 + 300 = 312.
    ASSERT_EQ(longRecord.mid(10, 2), QByteArray("\x81\x2C"));
    ASSERT_TRUE(ReadEventRecordHeader(View(longRecord), 0, h));
    EXPECT_EQ(h.paramStart, 12);
    EXPECT_EQ(h.paramLength, 300);
    EXPECT_EQ(h.next, 312);
    EXPECT_EQ(Line(longRecord), "2000/01/01/ 00:00:00 Event#2: Change an user setting " + text);

    // Wholly inside the delivered bytes or not at all.
    EXPECT_FALSE(ReadEventRecordHeader(View(longRecord.left(311)), 0, h));
    // Eleven bytes hold only the first half of the two-byte length, so the header cannot be
    // completed.
    EXPECT_FALSE(ReadEventRecordHeader(View(longRecord.left(11)), 0, h));
    // Ten bytes end just before the length field.
    EXPECT_FALSE(ReadEventRecordHeader(View(empty.left(10)), 0, h));
}

// A decoded record moves the offset to the start of the next one: 11 for the first, then 11 + 12 =
// 23, as the second carries one parameter byte. At the end of the bytes the result is empty and
// the offset stays put, which is how a caller's loop can tell that it is done.
TEST(EventRecord, DecodeAdvancesOrLeavesTheOffset) {
    const QByteArray records = EventRecord(1, 0, 5) + EventRecord(2, 0, 14, "\x19");
    const EventMessages messages;
    const PrinterClock clock;
    qsizetype offset = 0;
    EXPECT_EQ(DecodeEventRecord(View(records), offset, messages, clock),
              "2000/01/01/ 00:00:00 Event#1: Sub Power Off");
    EXPECT_EQ(offset, 11);
    EXPECT_EQ(DecodeEventRecord(View(records), offset, messages, clock),
              "2000/01/01/ 00:00:00 Event#2: Temprature 25 degree C");
    EXPECT_EQ(offset, 23);
    EXPECT_EQ(DecodeEventRecord(View(records), offset, messages, clock), QByteArray());
    EXPECT_EQ(offset, 23);
    offset = 0;
    EXPECT_EQ(DecodeEventRecord(ByteView{}, offset, messages, clock), QByteArray());
    EXPECT_EQ(offset, 0);
}

// The head ends with a line break and the tail begins with one, so a blank line always precedes
// the closing frame, even when there are no events between them.
const char kHead[] = "======== MACHINE_EVENT_1.0.2.0 ========\r\n";
const char kTail[] = "\r\n======== END_MACHINE_EVENT ========\r\n";

// Order follows the position of the records, not their dates: event 7 is stamped one second before
// 2000 and still counts as the newest, because it comes last in the bytes.
TEST(MachineEventForms, ListNewestFirstInTextAndOldestFirstInXml) {
    const QByteArray records =
        EventRecord(5, 0, 6) + EventRecord(6, 3600, 14, "\xFB") + EventRecord(7, -1, 7);
    const EventMessages messages;
    EXPECT_EQ(MachineEventText(View(records), 8, messages),
              QByteArray(kHead) +
                  "1999/12/31/ 23:59:59 Event#7: Print Done\r\n"
                  "2000/01/01/ 01:00:00 Event#6: Temprature -5 degree C\r\n"
                  "2000/01/01/ 00:00:00 Event#5: Print Start\r\n" +
                  kTail);
    EXPECT_EQ(
        MachineEventXml(View(records), 8, messages),
        "<MachineEvent>"
        "<Event5><Date>2000/01/01/ 00:00:00</Date><Contents>Print Start</Contents></Event5>\r\n"
        "<Event6><Date>2000/01/01/ 01:00:00</Date><Contents>Temprature -5 degree C"
        "</Contents></Event6>\r\n"
        "<Event7><Date>1999/12/31/ 23:59:59</Date><Contents>Print Done</Contents></Event7>\r\n"
        "</MachineEvent>");
    // The end bound stops the walk at the first record numbered at or above it.
    EXPECT_EQ(MachineEventText(View(records), 7, messages),
              QByteArray(kHead) +
                  "2000/01/01/ 01:00:00 Event#6: Temprature -5 degree C\r\n"
                  "2000/01/01/ 00:00:00 Event#5: Print Start\r\n" +
                  kTail);
}

// Covers two ways to have nothing to list: a record numbered 8 with an end bound of 8, which is
// exclusive, and no bytes at all.
TEST(MachineEventForms, EmptyHistoryGivesTheFramesOnly) {
    const QByteArray records = EventRecord(8, 0, 6);
    const EventMessages messages;
    for (const ByteView& view : {View(records), ByteView{}}) {
        EXPECT_EQ(MachineEventText(view, 8, messages),
                  "======== MACHINE_EVENT_1.0.2.0 ========\r\n\r\n"
                  "======== END_MACHINE_EVENT ========\r\n");
        EXPECT_EQ(MachineEventXml(view, 8, messages), "<MachineEvent></MachineEvent>");
    }
}

TEST(MachineEventForms, OnlyWholeDeliveredRecordsAreDecoded) {
    const QByteArray two = EventRecord(1, 0, 6) + EventRecord(2, 0, 7);
    const EventMessages messages;
    const QByteArray twoLines = QByteArray(kHead) +
                                "2000/01/01/ 00:00:00 Event#2: Print Done\r\n"
                                "2000/01/01/ 00:00:00 Event#1: Print Start\r\n" +
                                kTail;
    // Bytes after the delivered ones (an earlier fetch's record, zeros) are never read.
    const QByteArray buffer = two + EventRecord(3, 0, 5) + QByteArray(100, '\0');
    // The view starts at the buffer but is only as long as the first two records. Record 3 behind
    // them is well formed and below the bound of 1000, so it would show up if the walk ignored the
    // view's size.
    EXPECT_EQ(MachineEventText(ByteView{View(buffer).data, two.size()}, 1000, messages), twoLines);
    // A last record cut short ends the walk; so does a length running past the end.
    const QByteArray cut = two + EventRecord(3, 0, 14, "\x19").left(11);
    EXPECT_EQ(MachineEventText(View(cut), 1000, messages), twoLines);
    QByteArray overlong = two + EventRecord(3, 0, 38, "abc");
    // Offset 10 of the third record is its length byte. Changing it from 3 to 0x7F claims 127
    // parameter bytes where only three follow.
    overlong[two.size() + 10] = '\x7F';
    EXPECT_EQ(MachineEventText(View(overlong), 1000, messages), twoLines);
    // The pattern counts opening event tags only: closing tags start with "</", and the root
    // element starts with "<M".
    EXPECT_EQ(MachineEventXml(View(overlong), 1000, messages).count("<Event"), 2);
}

// The XML form loses characters that the text form keeps: "[0.001%]" comes out as "[0.001]", and
// of "a<b>&c!#$%d" the characters & ! # $ % vanish while < and > turn into entities.
TEST(MachineEventForms, XmlDropsReservedCharactersAndEscapesMarkup) {
    const QByteArray records =
        EventRecord(57, 0, 0x2008, Params({{1, 2}, {2, 2}, {3, 2}, {4, 2}})) +
        EventRecord(58, 0, 38, "a<b>&c!#$%d");
    const QByteArray xml = MachineEventXml(View(records), 100, EventMessages());
    EXPECT_TRUE(xml.contains("<Event57><Date>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("/ Environment Value: 4[0.001]/ ")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Contents>Change an user setting a&lt;b&gt;cd</Contents>"))
        << xml.toStdString();
    EXPECT_FALSE(xml.contains('#'));
}

// Declared ahead because the next test passes it to EventMessages before its definition.
QString Japanese(int id);

// The forms made from decoded entries are the forms made from the records, in every language.
TEST(MachineEventForms, FromEntriesAsFromTheRecords) {
    // The last record, number 59, has four parameter bytes. Cutting three bytes off the end makes
    // it incomplete, so the "cut short" case ends with record 58, while the bound of 58 in
    // "bounded" drops both 58 and 59.
    const QByteArray records =
        EventRecord(5, 0, 6) + EventRecord(6, 3600, 14, "\xFB") + EventRecord(7, -1, 7) +
        EventRecord(57, 0, 0x2008, Params({{1, 2}, {2, 2}, {3, 2}, {4, 2}})) +
        EventRecord(58, 0, 38, "a<b>&c!#$%d") + EventRecord(59, 86400, 24, Params({{2, 4}}));
    struct Case {
        const char* name;
        QByteArray records;
        quint32 end;
    } cases[] = {{"all", records, 100},
                 {"bounded", records, 58},
                 {"none", QByteArray(), 100},
                 {"cut short", records.left(records.size() - 3), 100}};
    for (const EventMessages& messages : {EventMessages(), EventMessages(Japanese)}) {
        for (const Case& c : cases) {
            const auto entries = MachineEventEntries(View(c.records), c.end, messages);
            // MachineEventText and MachineEventXml each accept either decoded entries or raw
            // records. Comparing the two routes keeps them from drifting apart in order, bounds or
            // escaping.
            EXPECT_EQ(MachineEventText(entries), MachineEventText(View(c.records), c.end, messages))
                << c.name;
            EXPECT_EQ(MachineEventXml(entries), MachineEventXml(View(c.records), c.end, messages))
                << c.name;
        }
    }
}

// Replaces four messages and leaves the rest in English. Three of them have a %s for the detail,
// one with text after it; the sub power off message has none.
QString Japanese(int id) {
    switch (id) {
        case int(MsgId::EventCleaning):
            return QString::fromUtf8("温度 %s");
        case int(MsgId::EventSelectedInkMode):
            return QString::fromUtf8("インクモード選択 %s");
        case int(MsgId::EventChangeCartridge):
            return QString::fromUtf8("カートリッジ交換：%s。");
        case int(MsgId::EventSubPowerOff):
            return QString::fromUtf8("サブ電源オフ");
        default:
            return EnglishEventMessage(id);
    }
}

TEST(EventMessages, PlaceholderTakesTheDetailInEveryTable) {
    const EventMessages japanese(Japanese);
    QByteArray data;
    for (int i = 9; i <= 40; ++i) data += char(i);
    // 41 bytes: slot, 8-byte id and 32 data bytes with the values 9 to 40. The slot is stored from
    // zero, so 2 is shown as "Slot: 3", and the id and data are shown as hex digits.
    const QByteArray cartridge = Params({{2, 1}, {0x0102030405060708ll, 8}}) + data;
    const QByteArray detail =
        "Slot: 3/ ID: 0102030405060708/ Data: 090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F20"
        "2122232425262728";
    const QByteArray records = EventRecord(1, 0, 25, cartridge) +
                               EventRecord(2, 0, 24, Params({{2, 4}})) +
                               EventRecord(3, 0, 5, Params({{1, 4}}));
    const QByteArray text = MachineEventText(View(records), 10, japanese);
    // The text form is Shift JIS, so the expected pieces are converted before comparing. The
    // detail is plain ASCII and is inserted between the two converted halves of the message.
    EXPECT_TRUE(text.contains(": " + ToShiftJis(QString::fromUtf8("カートリッジ交換：")) + detail +
                              ToShiftJis(QString::fromUtf8("。")) + "\r\n"));
    EXPECT_TRUE(text.contains(ToShiftJis(QString::fromUtf8("インクモード選択 White and Metal"))));
    // The line break directly after the message shows that the record's parameter left no trace,
    // as the message has no placeholder.
    EXPECT_TRUE(text.contains(ToShiftJis(QString::fromUtf8("サブ電源オフ\r\n"))));
    EXPECT_EQ(japanese.Text(int(MsgId::EventCleaning), "-5 degree C"),
              QString::fromUtf8("温度 -5 degree C"));
    EXPECT_EQ(japanese.Text(int(MsgId::EventChangeCartridge), detail),
              QString::fromUtf8("カートリッジ交換：") + detail + QString::fromUtf8("。"));
    // Ids just outside the first and last event message give the fallback text rather than
    // whatever the table function would return for them.
    EXPECT_EQ(japanese.Text(report::kFirstEventMessage - 1, "x"), "UnKnown EventID");
    EXPECT_EQ(japanese.Text(report::kLastEventMessage + 1, "x"), "UnKnown EventID");
    EXPECT_EQ(japanese.Text(report::kLastEventMessage, ""),
              "Notification Time for Replacement of Felt Wiper")
        << "the last event message still has its entry";
}

}  // namespace
}  // namespace mendora::report
