// The simulated printer's model driven directly, with a clock the test moves.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTemporaryDir>

#include "sim/model/EventRecords.h"
#include "sim/model/ParameterBlock.h"
#include "sim/model/PrinterModel.h"
#include "sim/model/ReportBlocks.h"
#include "sim/model/Scenario.h"
#include "sim/wire/Ops.h"

namespace vx41sim {
namespace {

// Gives each test a model whose clock is the field ms: the lambda reads it through this, so time
// passes only when a test adds to ms, and a model must not outlive its fixture. The second clock
// stands still at 1700000000, which keeps anything taken from it the same on every run.
struct ModelFixture : ::testing::Test {
    qint64 ms = 0;
    // Takes the state by value and moves it into the model, so a test that passes its own variable
    // keeps an untouched copy to compare with later.
    PrinterModel MakeModel(PrinterState s = {}) {
        return PrinterModel(std::move(s),
                            {[this] { return ms; }, [] { return qint64(1700000000); }});
    }
    // Wraps one operation in the same request the wire carries. cap is the size of the caller's
    // buffer: with 100, a longer parameter block comes back as 100 bytes. Operations that return
    // no data leave it at 0.
    static wire::Reply Call(PrinterModel& m, Op op, std::vector<int32_t> ints = {},
                            uint32_t cap = 0, std::string data = {}) {
        return m.Call(wire::Request{uint16_t(op), std::move(ints), cap, std::move(data)});
    }
};

// Joins width bytes, most significant first: 12 34 gives 0x12, then 0x12 << 8 | 0x34 = 0x1234. The
// cast to uint8_t matters where char is signed, as 0xFB would otherwise widen to 0xFFFFFFFB and
// spoil the upper bytes. Four bytes is the widest that fits, and the caller checks that the range
// lies inside the buffer.
uint32_t Be(const QByteArray& b, int offset, int width) {
    uint32_t v = 0;
    for (int i = 0; i < width; ++i) v = v << 8 | uint8_t(b[offset + i]);
    return v;
}

TEST(SimReportBlocks, FieldsLieBigEndianAtTheirOffsets) {
    PrinterState s;
    s.serial = "AB12345";
    s.firmware = "1.31;MAIN";
    s.counters["PumpCIRClear_time"] = 0x1234;
    s.counters["MotorScanTotal_hour"] = 0x01020304;
    s.counters["ShotCount8_KshotPerNozzle"] = 0x0A0B0C0D;
    s.counters["InkEmpty5_time"] = 0x0102;
    s.counters["Heater_hour"] = 0xCAFE;
    s.inkMode = 0x206;
    s.flushPosition = -50;  // 1/1000 mm; the block holds 0.01 mm
    // Index 1 is the second slot. Its record starts 35 bytes after the first one, which begins at
    // 391, so its serial is looked up at 426, its ink code at 434 and its lot at 437.
    s.cartridges[1].serial = QByteArray::fromHex("0011223344556677");
    s.cartridges[1].ink = 81;
    s.cartridges[1].lot = QByteArray::fromHex("5A8C12AB");
    // The empty slot gets a serial of all FF on purpose: the block must still show zeros there, so
    // the inserted flag decides and not the serial left in the state.
    s.cartridges[2].inserted = false;
    s.cartridges[2].serial = QByteArray::fromHex("FFFFFFFFFFFFFFFF");

    struct Row {
        const char* name;
        Block block;
        int offset, width;
        uint32_t expected;
    };
    // Offsets in a series are written as base + size * index to show the stride: the eighth shot
    // counter is at 59 + 4 * 7 = 87, and the third cartridge at 391 + 70 = 461.
    const Row rows[] = {
        {"u16 in SYS_STATUS", Block::SysStatus, 101, 2, 0x1234},
        {"u32 in SV_STATUS", Block::SvStatus, 25, 4, 0x01020304},
        {"last shot counter", Block::SvStatus, 59 + 4 * 7, 4, 0x0A0B0C0D},
        {"last ink empty counter", Block::SvStatus, 244, 2, 0x0102},
        {"heater hours", Block::SvStatus, 379, 4, 0xCAFE},
        {"cartridge 2 serial", Block::SvStatus, 391 + 35, 4, 0x00112233},
        {"cartridge 2 ink code", Block::SvStatus, 391 + 35 + 8, 1, 81},
        {"cartridge 2 lot", Block::SvStatus, 391 + 35 + 11, 4, 0x5A8C12AB},
        {"empty slot 3 reads zero", Block::SvStatus, 391 + 70, 4, 0},
        {"machine clock", Block::RtStatus, 6, 4, 12345678},
        {"head temperature", Block::RtStatus, 17, 1, 0xFB},
        {"print heater whole degrees", Block::RtStatus, 27, 1, 40},
        {"ink mode", Block::UserSet, 35, 2, 0x206},
        {"flushing position, negative", Block::SysSet, 100, 4, uint32_t(-5)},
    };
    // The last three arguments of EncodeBlock are the live readings. The clock goes out as it is,
    // the head's -5 becomes the single byte 256 - 5 = 0xFB, and the print heater's 405 is in
    // tenths, so its whole degrees are 40. A block too short for a row stops the test before Be()
    // reads past its end.
    for (const Row& r : rows) {
        const QByteArray b = EncodeBlock(r.block, s, 12345678, -5, 405);
        ASSERT_GE(b.size(), r.offset + r.width) << r.name;
        EXPECT_EQ(Be(b, r.offset, r.width), r.expected) << r.name;
    }
    const QByteArray sys = EncodeBlock(Block::SysStatus, s, 0, 0, 0);
    // The lengths are passed explicitly because a QByteArray made from a plain literal would end
    // before the NUL, and the terminator is part of what is checked.
    EXPECT_EQ(sys.mid(5, 6), QByteArray("VX-41\0", 6));
    // Only the part of the firmware name before the semicolon goes into this field: "1.31;MAIN" is
    // stored as "1.31" and a NUL.
    EXPECT_EQ(sys.mid(11, 5), QByteArray("1.31\0", 5));
    EXPECT_EQ(sys.mid(21, 8), QByteArray("AB12345\0", 8));
    // Every field a reader looks at lies within the delivered length.
    EXPECT_GT(sys.size(), 137);
    EXPECT_GT(EncodeBlock(Block::SvStatus, s, 0, 0, 0).size(), 556);
    EXPECT_GT(EncodeBlock(Block::SysSet, s, 0, 0, 0).size(), 146);
}

TEST(SimEventRecords, LayoutBoundsAndLastCompleteRecord) {
    // A record is the number and the stamp in four bytes each, the id in two, then the parameter
    // length and the parameters. The stamp -1 goes out as ffffffff, and one parameter byte makes
    // 12 bytes in all.
    const Event e{7, -1, 0x1A2B, QByteArray("\x19", 1)};
    EXPECT_EQ(EncodeEvent(e), QByteArray::fromHex("00000007"
                                                  "ffffffff"
                                                  "1a2b"
                                                  "01"
                                                  "19"));

    QList<Event> events;
    for (uint32_t n = 1; n <= 5; ++n) events.append({n, 0, 5, {}});  // 11 bytes each
    // The range is half open, and the last argument limits the bytes: from 2 up to but not
    // including 4 gives two records of 11 bytes.
    EXPECT_EQ(EncodeEvents(events, 2, 4, 1000).size(), 22);          // events 2 and 3
    // All five events would need 55 bytes. Three fit into 40, and the 7 bytes left over stay
    // unused, because a record is never split.
    EXPECT_EQ(EncodeEvents(events, 1, 6, 40).size(), 33);            // only whole records
    EXPECT_EQ(EncodeEvents(events, 6, 9, 1000).size(), 0);

    QByteArray raw = EncodeEvents(events, 1, 4, 1000);  // 1, 2, 3
    EXPECT_EQ(LastCompleteEventNumber(raw), 3u);
    // Event 4 takes 11 + 3 = 14 bytes, so 13 of them leave it one byte short and the count stays
    // at the last whole record.
    EXPECT_EQ(LastCompleteEventNumber(raw + EncodeEvent({4, 0, 5, "abc"}).left(13)), 3u);
    // Ten bytes are fewer than the smallest record of 11, so no event is found and the answer is
    // 0.
    EXPECT_EQ(LastCompleteEventNumber(QByteArray(10, '\0')), 0u);
}

// Two-byte parameter lengths are ((first & 0x7F) << 8) | second, as the program's decoder
// reads them; the count used to read first * 256 + second - 256 and stop or jump there.
TEST_F(ModelFixture, EventCountOfARawHistoryWithTwoByteLengths) {
    // The sizes lie on both sides of each change in the length's form: 127 is the last that fits
    // one byte, 128 the first that needs two, and 0x7FFF the largest that 15 bits can hold. The
    // last case cuts off 300 parameter bytes and one length byte, so the buffer ends where the
    // second length byte would be.
    struct Case {
        const char* name;
        QList<int> paramSizes;
        int cutLastBy;  // bytes taken off the end of the buffer
        uint32_t count;
    } cases[] = {
        {"one-byte lengths only", {0, 1, 127}, 0, 3},
        {"the smallest two-byte length", {5, 128, 5}, 0, 3},
        {"lengths with a high byte", {300, 256, 1000, 2}, 0, 4},
        {"the longest length", {0x7FFF, 3}, 0, 2},
        {"a two-byte record cut short", {10, 300}, 1, 1},
        {"cut between the two length bytes", {10, 300}, 300 + 1, 1},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray raw;
        uint32_t number = 0;
        for (int size : c.paramSizes) {
            const QByteArray record = EncodeEvent({++number, 0, 5, QByteArray(size, '\xA5')});
            // The header takes 10 bytes and the length one or two more: 127 parameter bytes make a
            // record of 138, and 128 make one of 140.
            ASSERT_EQ(record.size(), (size < 128 ? 11 : 12) + size);
            if (size >= 128) {
                // The top bit of the first byte marks the long form and is masked off. For 1000,
                // which is 0x03E8, the bytes are 83 E8, read as 3 * 256 + 232.
                ASSERT_EQ(((uint8_t(record[10]) & 0x7F) << 8 | uint8_t(record[11])), size);
            }
            raw += record;
        }
        raw.chop(c.cutLastBy);
        EXPECT_EQ(LastCompleteEventNumber(raw), c.count);

        // And through the simulated printer, as the report asks for it.
        const QString path = dir.filePath("events.bin");
        // The same path serves every case, so the file is truncated first. It is closed before the
        // model is made, so that all bytes are on disk when the model reads them.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(raw);
        f.close();
        PrinterState s;
        // With this path set, the count comes from the bytes of the file and not from the event
        // list in the state.
        s.rawEventFile = path;
        PrinterModel m = MakeModel(s);
        const auto reply = Call(m, Op::GetEventCount);
        ASSERT_EQ(reply.result, 1);
        ASSERT_FALSE(reply.ints.empty());
        EXPECT_EQ(uint32_t(reply.ints[0]), c.count);
    }
    // A record the old rule misread: 0x81 0x2C is 300 bytes, not 33,068.
    QByteArray hand = QByteArray::fromHex(
                          "00000001"
                          "00000000"
                          "0005"
                          "812c") +
                      QByteArray(300, 'x');
    // The second event starts at byte 10 + 2 + 300 = 312, so it is found only if the length of the
    // first is read exactly.
    hand += EncodeEvent({2, 0, 5, {}});
    EXPECT_EQ(LastCompleteEventNumber(hand), 2u);
}

TEST_F(ModelFixture, MotionSetsTheBusyBitsUntilTheCarriageArrives) {
    PrinterModel m = MakeModel();
    ASSERT_EQ(Call(m, Op::MoveCarriage, {0, 15000, 50}).result, 1);
    // The whole mask is compared, since a test for non-zero would pass with just one of its bits
    // set.
    EXPECT_EQ(m.StatusWord() & kBusy, kBusy);
    EXPECT_EQ(Call(m, Op::MoveCarriage, {0, 0, 50}).result, 0) << "refused while moving";
    // Half a second into the move the position must lie strictly between start and target, which
    // shows that it follows the clock and does not jump.
    ms += 500;
    const auto mid = Call(m, Op::GetPosition);
    EXPECT_GT(mid.ints[1], 0);
    EXPECT_LT(mid.ints[1], 15000);
    ms += 5000;
    EXPECT_EQ(m.StatusWord() & kBusy, 0u);
    // The end position is the target of the first move, so the refused second one has not replaced
    // it.
    EXPECT_EQ(Call(m, Op::GetPosition).ints, (std::vector<int32_t>{0, 15000}));
    EXPECT_EQ(m.StatusWord(), int32_t(kMediaSet));
}

TEST_F(ModelFixture, OperationsRefusedWithoutPowerOrWhileOffline) {
    PrinterState s;
    s.powerOn = false;
    PrinterModel m = MakeModel(s);
    // Without power the whole word is 0, so even the media bit that an idle printer shows is gone.
    EXPECT_EQ(m.StatusWord(), 0);
    EXPECT_EQ(Call(m, Op::MoveCarriage, {0, 100, 50}).result, 0);
    EXPECT_EQ(Call(m, Op::SetAging, {1}).result, 0);
    bool ok = false;
    m.Control({"offline", "on"}, &ok);
    ASSERT_TRUE(ok);
    // Offline, the status call answers -1 while the other operations answer 0. The printer is
    // still without power here, so this also shows that offline takes precedence over the plain 0
    // of a printer that is off.
    EXPECT_EQ(Call(m, Op::GetStatus).result, -1);
    EXPECT_EQ(Call(m, Op::Open).result, 0);
    EXPECT_EQ(Call(m, Op::GetSerialNumber, {}, 8).result, 0);
    EXPECT_EQ(Call(m, Op::IsOfflineAccepted).result, 0);
}

TEST_F(ModelFixture, ParameterClearRunsItsStepsInOrderAndErasesTheSerial) {
    PrinterModel m = MakeModel();
    // A refused step does no lasting harm: the sequence can still be started from step 1 right
    // after it.
    EXPECT_EQ(Call(m, Op::ClearParametersStep2).result, 0) << "out of order";
    for (Op op : {Op::ClearParametersStep1, Op::ClearParametersStep2, Op::ClearParametersStep3})
        ASSERT_EQ(Call(m, op).result, 1);
    EXPECT_EQ(m.State().serial, "VX10234") << "nothing erased before the last step";
    ASSERT_EQ(Call(m, Op::ClearParametersStep4).result, 1);
    const auto serial = Call(m, Op::GetSerialNumber, {}, 8);
    EXPECT_EQ(serial.result, 1);
    // An erased serial is still a successful read: the result is 1 and the data is a lone
    // terminator. It is built with a count because a plain literal would make an empty
    // std::string.
    EXPECT_EQ(serial.data, std::string(1, '\0'));
}

TEST_F(ModelFixture, SavedParametersBringTheSerialBack) {
    PrinterModel m = MakeModel();
    const auto saved = Call(m, Op::GetSystemParameters, {}, 131072);
    ASSERT_GT(saved.result, 0);
    EXPECT_EQ(Call(m, Op::PutSystemParameters, {}, 0, {}).result, 0) << "empty block refused";
    // Formatting takes two steps and, unlike the four-step clear, also sets the ink mode to 0. The
    // refused empty block before it has changed nothing that the later restore depends on.
    Call(m, Op::FormatParametersStep1);
    Call(m, Op::FormatParametersStep2);
    EXPECT_EQ(m.State().serial, "");
    EXPECT_EQ(m.State().inkMode, 0);
    ASSERT_EQ(Call(m, Op::PutSystemParameters, {}, 0, saved.data).result, 1);
    EXPECT_EQ(m.State().serial, "VX10234");
}

TEST_F(ModelFixture, ParameterBlockHoldsTheSettingsAndClearAndFormatResetThem) {
    // The values differ from zero, and some are negative, so that a reset or a lost sign shows up
    // in the comparisons below.
    PrinterState st;
    st.serial = "ZS00123";
    st.inkMode = 0x203;
    st.biDir = -7;
    st.cropCut = {120, -30};
    st.toolLow = 60;
    st.headRank = "Z9Y8X7W6V5U4T3S2R1Q0P9N8";
    PrinterModel m = MakeModel(st);
    const auto read = Call(m, Op::GetSystemParameters, {}, 131072);
    ASSERT_EQ(read.result, kParameterBlockSize);
    // The conversion goes by the string's length, so the NUL bytes inside the block survive it.
    const QByteArray saved = QByteArray::fromStdString(read.data);
    ASSERT_EQ(saved.size(), kParameterBlockSize);
    EXPECT_TRUE(saved.startsWith("VX41PARM"));
    EXPECT_EQ(saved.mid(16, 8), QByteArray("ZS00123\0", 8));
    EXPECT_EQ(Be(saved, 24, 4), 0x203u);
    // Negative settings are stored in two's complement: -7 lies in the block as FFFFFFF9, and the
    // cast to int32_t brings the sign back.
    EXPECT_EQ(int32_t(Be(saved, 32, 4)), -7);
    EXPECT_EQ(int32_t(Be(saved, 48, 4)), -30);
    EXPECT_EQ(Be(saved, 60, 4), 60u);
    // The head rank fills its 24 bytes completely, so no terminator follows it inside the field.
    EXPECT_EQ(saved.mid(76, 24), "Z9Y8X7W6V5U4T3S2R1Q0P9N8");
    EXPECT_EQ(Call(m, Op::GetSystemParameters, {}, 100).data.size(), 100u) << "cut to the buffer";

    // The two resets differ in how far they go: clearing keeps the ink mode and the head rank,
    // while formatting wipes them as well. The steps run in the order listed.
    struct Reset {
        const char* name;
        std::vector<Op> steps;
        int inkMode;  // after the reset
        QString headRank;
    } resets[] = {
        {"clear",
         {Op::ClearParametersStep1, Op::ClearParametersStep2, Op::ClearParametersStep3,
          Op::ClearParametersStep4},
         0x203,
         st.headRank},
        {"format", {Op::FormatParametersStep1, Op::FormatParametersStep2}, 0, ""},
    };
    // Both resets run on the same model. The restore at the end of the first pass puts back the
    // state from which the second starts, so a setting it missed would show up there too.
    for (const Reset& r : resets) {
        SCOPED_TRACE(r.name);
        for (Op op : r.steps) ASSERT_EQ(Call(m, op).result, 1);
        EXPECT_EQ(m.State().serial, "");
        EXPECT_EQ(m.State().biDir, 0);
        EXPECT_EQ(m.State().cropCut, (std::array<int, 2>{0, 0}));
        EXPECT_EQ(m.State().inkMode, r.inkMode);
        EXPECT_EQ(m.State().headRank, r.headRank);
        // The block is read again after the reset to show that it is built from the current
        // settings and is not a stored copy of the earlier one.
        const QByteArray cleared =
            QByteArray::fromStdString(Call(m, Op::GetSystemParameters, {}, 131072).data);
        EXPECT_EQ(cleared.mid(16, 8), QByteArray(8, '\0'));
        EXPECT_NE(cleared, saved);
        // The saved block brings every setting back, byte for byte.
        ASSERT_EQ(Call(m, Op::PutSystemParameters, {}, 0, saved.toStdString()).result, 1);
        EXPECT_EQ(m.State().serial, "ZS00123");
        EXPECT_EQ(m.State().inkMode, 0x203);
        EXPECT_EQ(m.State().biDir, -7);
        EXPECT_EQ(m.State().cropCut, (std::array<int, 2>{120, -30}));
        EXPECT_EQ(m.State().toolLow, 60);
        EXPECT_EQ(m.State().headRank, st.headRank);
        EXPECT_EQ(QByteArray::fromStdString(Call(m, Op::GetSystemParameters, {}, 131072).data),
                  saved);
    }

    // Bytes of another layout are kept as they came, and change no setting.
    const std::string foreign(300, 'x');
    ASSERT_EQ(Call(m, Op::PutSystemParameters, {}, 0, foreign).result, 1);
    EXPECT_EQ(m.State().serial, "ZS00123");
    // From here on a read returns these 300 bytes and not a block of kParameterBlockSize built
    // from the settings.
    EXPECT_EQ(Call(m, Op::GetSystemParameters, {}, 131072).data, foreign);
    // The limit is 131072 bytes, the same as the buffer used for reading, so one byte more is
    // refused.
    EXPECT_EQ(Call(m, Op::PutSystemParameters, {}, 0, std::string(131073, 'x')).result, 0)
        << "too large";
}

TEST_F(ModelFixture, PageJobIsRecordedAndLoggedAsJobEvents) {
    PrinterModel m = MakeModel();
    const uint32_t before = m.State().events.size();
    m.ReceiveJob(
        "\x1B%-12345X@PJL\r\n@PJL JOB NAME=\"Bi-Dir Test\"\r\n@PJL SET VX41PATTERN=10\r\n"
        "@PJL SET VX41PARAMETER=4294967256\r\n@PJL ENTER LANGUAGE=RAW\r\n\f");
    ASSERT_TRUE(m.LastJob());
    EXPECT_EQ(m.LastJob()->kind, "page");
    EXPECT_EQ(m.LastJob()->document, "Bi-Dir Test");
    EXPECT_EQ(m.LastJob()->pattern, 10);
    // The job carries the value as unsigned text: 4294967256 is 2^32 - 40, which read as a signed
    // 32-bit number is -40.
    EXPECT_EQ(m.LastJob()->parameter, -40) << "the 32-bit value is signed";
    EXPECT_EQ(m.StatusWord() & 3, 3) << "printing";
    // This reference points into the model's list, so it is used only before the clock moves on.
    // Events appended later may move the list's storage.
    const Event& start = m.State().events.last();
    EXPECT_EQ(start.id, kEvJobStart);
    EXPECT_EQ(start.params[0], 1) << "data type test pattern";
    // The document name starts at byte 13 and ends with a NUL: 11 characters and the terminator
    // make the 12 bytes compared.
    EXPECT_EQ(start.params.mid(13, 12), QByteArray("Bi-Dir Test\0", 12));
    ms += 60000;
    // Moving ms alone changes nothing in the model. State() is read directly below, so Advance()
    // is called first to let the model catch up and log the end of the job.
    m.Advance();
    ASSERT_EQ(m.State().events.size(), before + 4);  // print start, job start, print done, job done
    EXPECT_EQ(m.State().events.last().id, 0x101B);
    EXPECT_EQ(m.State().counters.value("TotalPrinting_page"), 1);
}

TEST_F(ModelFixture, FirmwareImageInUpdateModeDrivesThePhases) {
    PrinterModel m = MakeModel();
    ASSERT_EQ(Call(m, Op::EnterUpdateMode, {3000, 1}).result, 1);
    // The phase sits in bits 24 to 27. The word is negative in update mode, so it is made unsigned
    // before the shift to keep the sign out of the result.
    const auto phase = [&] { return (uint32_t(m.StatusWord()) >> 24) & 0x0F; };
    EXPECT_LT(m.StatusWord(), 0);
    EXPECT_EQ(phase(), 1u);
    m.ReceiveJob("VX41FW:1.40;VX41 MAIN\nimage bytes");
    EXPECT_EQ(m.LastJob()->kind, "firmware");
    ms += 10000;
    EXPECT_EQ(phase(), 2u);
    // Bits 16 to 23 hold the progress within the phase.
    EXPECT_EQ((uint32_t(m.StatusWord()) >> 16) & 0xFF, 50u) << "progress in percent";
    std::vector<uint32_t> seen;
    // Samples the phase once a second and notes it only when it changes. The list begins with 2
    // because the image has already arrived, and a repeated or backward phase would add an entry
    // and fail the comparison.
    for (int i = 0; i < 50; ++i, ms += 1000)
        if (seen.empty() || seen.back() != phase()) seen.push_back(phase());
    EXPECT_EQ(seen, (std::vector<uint32_t>{2, 3, 4, 5, 6}));
    // The reset ends update mode, which clears the sign of the status word. The firmware name is
    // then the text between "VX41FW:" and the end of that line.
    Call(m, Op::ResetPrinter);
    EXPECT_GE(m.StatusWord(), 0);
    EXPECT_EQ(m.State().firmware, "1.40;VX41 MAIN");
    auto change = std::find_if(m.State().events.begin(), m.State().events.end(),
                               [](const Event& e) { return e.id == kEvFirmwareChange; });
    ASSERT_NE(change, m.State().events.end());
    // The event holds the old and the new version, each cut at the semicolon and ended by a NUL,
    // so 5 + 5 bytes. The literal is split because "\01" written in one piece would be read as a
    // single octal escape.
    EXPECT_EQ(change->params, QByteArray("1.31\0"
                                         "1.40\0",
                                         10));
}

TEST_F(ModelFixture, EmptyFirmwareImageIsADataError) {
    PrinterModel m = MakeModel();
    Call(m, Op::EnterUpdateMode, {3000, 1});
    m.ReceiveJob({});
    // The error shows at once, without the clock being moved.
    EXPECT_EQ((uint32_t(m.StatusWord()) >> 24) & 0x0F, 8u);
}

// A raw job over 256 MiB used to be cut at the limit and installed as if whole.
TEST_F(ModelFixture, JobOverTheLimitIsRefusedNotCut) {
    const QByteArray head("VX41FW:9.99;CUT\nimage bytes");
    // A size of 0 means the real length of the head. Any other size is only announced to the
    // model, so a job of 4 GiB is tried without allocating it. The low 32 bits of 1 << 32 are all
    // zero, so a size narrowed to 32 bits on the way would look like an empty job.
    struct Case {
        const char* name;
        qint64 size;
        bool refused;
    } cases[] = {
        {"at the limit", 0, false},
        {"one byte over the limit", PrinterModel::kMaxJobBytes + 1, true},
        {"far over the limit", qint64(1) << 32, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrinterModel m = MakeModel();
        ASSERT_EQ(Call(m, Op::EnterUpdateMode, {3000, 1}).result, 1);
        m.ReceiveJob(head, c.size ? c.size : head.size());
        ms += 60000;
        const uint32_t phase = (uint32_t(m.StatusWord()) >> 24) & 0x0F;
        EXPECT_EQ(phase, c.refused ? 8u : 6u) << "8: data error, 6: complete";
        if (c.refused) {
            // The record of a refused job keeps the announced size, not the length of the few
            // bytes handed over.
            EXPECT_EQ(m.LastJob()->size, c.size);
        }
        Call(m, Op::ResetPrinter);
        // Checks both directions: the accepted image is installed by the reset, and a refused one
        // leaves the old firmware name.
        EXPECT_EQ(m.State().firmware == "9.99;CUT", !c.refused);
    }
    // A page job over the limit is not printed either.
    PrinterModel m = MakeModel();
    // Power and media are set so that neither can be the reason why nothing prints, which leaves
    // only the size.
    m.MutableState().powerOn = true;
    m.MutableState().media = true;
    const qsizetype before = m.State().events.size();
    m.ReceiveJob("\x1B%-12345X@PJL\r\n@PJL JOB NAME=\"Big\"\r\n", PrinterModel::kMaxJobBytes + 10);
    EXPECT_EQ(m.State().events.size(), before) << "no print start";
    // The job is still recorded with its name, although no event is logged for it.
    EXPECT_EQ(m.LastJob()->document, "Big");
}

// What does not begin like a firmware image is refused at once, and a reset after it keeps
// the firmware the printer had.
TEST_F(ModelFixture, ImageThatIsNoFirmwareIsADataError) {
    // Each image misses the mark "VX41FW:" at byte 0 in another way, so the match has to be
    // complete, case-sensitive and anchored at the start.
    const struct {
        const char* name;
        QByteArray image;
    } cases[] = {{"a text file", "hello\n"},
                 {"the mark cut short", "VX41F"},
                 {"the mark in lower case", "vx41fw:1.40;VX41 MAIN\n"},
                 {"the mark not at the start", " VX41FW:1.40;VX41 MAIN\n"},
                 {"binary bytes", QByteArray(4096, '\xff')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrinterModel m = MakeModel();
        Call(m, Op::EnterUpdateMode, {3000, 1});
        m.ReceiveJob(c.image);
        EXPECT_EQ(m.LastJob()->kind, "firmware");
        EXPECT_EQ((uint32_t(m.StatusWord()) >> 24) & 0x0F, 8u);
        ms += 60000;
        EXPECT_EQ((uint32_t(m.StatusWord()) >> 24) & 0x0F, 8u) << "the error phase stays";
        Call(m, Op::ResetPrinter);
        EXPECT_GE(m.StatusWord(), 0);
        EXPECT_EQ(m.State().firmware, "1.31;VX41 MAIN");
    }
}

TEST(SimScenario, RefusesWhatItCannotRead) {
    QTemporaryDir dir;
    // Each row breaks one rule, and reason is a piece of text the message must contain, so that it
    // names the key or value at fault.
    const struct {
        const char* name;
        const char* json;
        const char* reason;
    } rows[] = {
        {"misspelt key", R"({"identiy": {}})", "unknown key"},
        {"serial too long", R"({"identity": {"serial": "123456789"}})", "serial"},
        {"sensor bytes", R"({"sensors": [1, 256]})", "sensors"},
        {"unknown operation", R"({"fail": ["GetSerial"]})", "GetSerial"},
        {"unknown counter", R"({"counters": {"Pumps": 1}})", "Pumps"},
        {"four cartridge slots", R"({"ink": {"cartridges": [{}, {}, {}, {}]}})", "five"},
        {"missing raw block", R"({"report_blocks": {"SYS_STATUS": "nope.bin"}})", "nope.bin"},
        {"bad params", R"({"events": [{"id": 14, "params": "F"}]})", "params"},
        // Numbers beyond 64 bits used to be converted before the range check (undefined).
        {"huge event id", R"({"events": [{"id": 1e300}]})", "id"},
        {"huge negative stamp", R"({"events": [{"id": 1, "stamp": -1e300}]})", "stamp"},
        {"huge event number", R"({"events": [{"number": 1.8446744073709552e19, "id": 1}]})",
         "number"},
        {"fractional number", R"({"events": [{"id": 1.5}]})", "id"},
        {"huge counter", R"({"counters": {"Heater_hour": 1e300}})", "Heater_hour"},
        {"huge list entry", R"({"position": [1e300, 0]})", "position"},
        {"huge speed", R"({"speed": 1e300})", "speed"},
    };
    for (const auto& r : rows) {
        QString error;
        // A refusal is an empty result with the message in error. Checking the message as well
        // keeps a row from passing because of some other fault in its JSON.
        const auto s = ParseScenario(QJsonDocument::fromJson(r.json).object(), dir.path(), &error);
        EXPECT_FALSE(s) << r.name;
        EXPECT_TRUE(error.contains(r.reason)) << r.name << ": " << error.toStdString();
    }
}

TEST(SimScenario, StateFileReadsBackAsTheSameScenario) {
    QTemporaryDir dir;
    QString error;
    auto s = ParseScenario(QJsonDocument::fromJson(R"({
        "identity": {"serial": "XMS0001", "firmware": "1.30;T"},
        "status": 8193, "sensors": [96, 1], "error_code": 171,
        "ink": {"mode": 515, "fill_status": 0, "drain": {"capacity_cc": 800, "level_cc": 10},
                "cartridges": [{"inserted": false}, {}, {"empty": true}, {}, {"ink": 90}]},
        "events": [{"id": 14, "time": "2000-01-01T01:00:00", "params": "FB"}, {"number": 9, "id": 5}],
        "fail": ["MoveWiper"], "speed": 30, "counters": {"Pump_time": 3}})")
                               .object(),
                           dir.path(), &error);
    ASSERT_TRUE(s) << error.toStdString();
    // The status number is taken apart into separate fields: 8193 is 0x2001, which here means no
    // media and a sleeping printer.
    EXPECT_FALSE(s->media);
    EXPECT_TRUE(s->sleeping);
    // The first sensor byte is the low one: 96 + 1 * 256 = 0x160.
    EXPECT_EQ(s->sensors, 0x160);
    // Stamps count seconds from the start of the year 2000, so one hour past midnight on its first
    // day is 3600.
    EXPECT_EQ(s->events[0].stamp, 3600);
    EXPECT_EQ(s->events[1].number, 9u);
    ASSERT_TRUE(SaveState(*s, dir.filePath("state.json"), &error));
    auto back = LoadScenario(dir.filePath("state.json"), &error);
    ASSERT_TRUE(back) << error.toStdString();
    // The states are compared through their JSON, so a setting takes part in this check only if
    // StateToJson() writes it.
    EXPECT_EQ(StateToJson(*back), StateToJson(*s));
}

}  // namespace
}  // namespace vx41sim
