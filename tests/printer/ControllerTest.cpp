// The typed wrapper over the fake controller's real C table: results, bounds, ownership.
#include <gtest/gtest.h>

#include <functional>

#include "printer/Controller.h"
#include "support/FakeController.h"

namespace mendora {
namespace {

using test::Args;
using test::FakeController;

// ---- text reads: buffer sizes, counts larger than the buffer, texts without their zero

struct TextCase {
    const char* op;
    int bufferSize;
    bool countResult;  // ok = count >= 1; otherwise ok = nonzero low byte
    std::function<TextResult(Controller&)> call;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.op;
}

// Members are destroyed in reverse order, so the controller drops its object while the fake, which
// counts that release, is still alive. Swapping the two declarations would break this.
class TextRead : public ::testing::TestWithParam<TextCase> {
protected:
    FakeController fake;
    std::shared_ptr<Controller> controller = fake.MakeController();
};

TEST_P(TextRead, HandsTheLibraryItsBufferSize) {
    const TextCase& c = GetParam();
    fake.On(c.op).Bytes(QByteArray("AB\0", 3)).Return(2);
    const TextResult r = c.call(*controller);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.text, "AB");
    ASSERT_EQ(fake.CallsTo(c.op).size(), 1u);
    EXPECT_EQ(fake.CallsTo(c.op)[0].args, Args({c.bufferSize}));
}

// For GetSerialNumber the script offers 18 bytes against a buffer of 8: the text must be eight
// letters, the result 8, and LastFailure() must mention 18 even though ok is true. GetHeadRank
// yields 35 (0x23), whose low byte is nonzero, so it succeeds too.
TEST_P(TextRead, TextWithoutItsZeroStopsAtTheBufferEnd) {
    const TextCase& c = GetParam();
    fake.On(c.op).Bytes(QByteArray(c.bufferSize + 10, 'A'));  // result: bufferSize + 10
    const TextResult r = c.call(*controller);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.text, QByteArray(c.bufferSize, 'A'));
    if (c.countResult) {
        EXPECT_EQ(r.result, c.bufferSize) << "a count beyond the buffer is cut to its size";
        EXPECT_TRUE(controller->LastFailure().contains(QString::number(c.bufferSize + 10)));
    }
}

// The failing value differs per kind: -1 is below the smallest good count, while 0x100 is nonzero
// as an int but has a zero low byte. The wrapper must hand back either one unchanged and name the
// operation.
TEST_P(TextRead, FailureGivesNoOkAndKeepsTheResult) {
    const TextCase& c = GetParam();
    // A failed count read may still have scribbled into the buffer; the text is what is there.
    fake.On(c.op).Return(c.countResult ? -1 : 0x100);
    const TextResult r = c.call(*controller);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.result, c.countResult ? -1 : 0x100);
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_TRUE(controller->LastFailure().contains(QLatin1String(c.op)));
}

// Zero fails under both rules, as a count below 1 and as a zero low byte, even with text in the
// buffer. The second script tests the good side: count 1, or 0x301 with its low byte of 1.
TEST_P(TextRead, ZeroCountIsFailureOnlyForCountReads) {
    const TextCase& c = GetParam();
    fake.On(c.op).Bytes("XY").Return(0);
    EXPECT_FALSE(c.call(*controller).ok);
    // On() for a known name amends its script instead of starting over: the bytes stay and the
    // result is replaced.
    fake.On(c.op).Return(c.countResult ? 1 : 0x301);
    EXPECT_TRUE(c.call(*controller).ok);
}

INSTANTIATE_TEST_SUITE_P(
    Controller, TextRead,
    ::testing::Values(
        TextCase{"GetSerialNumber", 8, true, [](Controller& c) { return c.GetSerialNumber(); }},
        TextCase{"GetFirmwareVersion", 20, true,
                 [](Controller& c) { return c.GetFirmwareVersion(); }},
        TextCase{"GetHeadRank", 25, false, [](Controller& c) { return c.GetHeadRank(); }}),
    [](const auto& info) { return std::string(info.param.op); });

// ---- block reads into the caller's buffer

struct BlockCase {
    const char* op;
    std::function<int(Controller&, std::span<char>)> call;
};

void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << c.op;
}

class BlockRead : public ::testing::TestWithParam<BlockCase> {
protected:
    FakeController fake;
    std::shared_ptr<Controller> controller = fake.MakeController();
};

// Results are cut at the top but not at the bottom: with 16 bytes, 17 and 5000 both become 16,
// while 0, -1 and -7 come back untouched. A caller can therefore use a positive result as a length
// within its buffer and still tell error codes apart.
TEST_P(BlockRead, CountIsCutToTheBufferAndFailuresPassThrough) {
    const BlockCase& c = GetParam();
    QByteArray buffer(16, '\0');
    struct Row {
        int library;
        int returned;
    };
    for (const Row& row : {Row{10, 10}, Row{16, 16}, Row{17, 16}, Row{5000, 16}, Row{0, 0},
                           Row{-1, -1}, Row{-7, -7}}) {
        fake.On(c.op).Return(row.library);
        EXPECT_EQ(c.call(*controller, buffer), row.returned) << "library said " << row.library;
    }
    // Just the first argument is compared, because GetEventHistory also passes its two range
    // bounds.
    for (const auto& call : fake.CallsTo(c.op)) EXPECT_EQ(call.args.front(), 16);
}

// No result is scripted, so the fake reports the three bytes it wrote. The dashes behind them must
// survive, which shows that the wrapper neither clears the caller's buffer nor appends a zero.
TEST_P(BlockRead, TheLibraryWritesIntoTheCallersBuffer) {
    const BlockCase& c = GetParam();
    QByteArray buffer(6, '-');
    fake.On(c.op).Bytes("\x01\x02\x03");
    EXPECT_EQ(c.call(*controller, buffer), 3);
    EXPECT_EQ(buffer, QByteArray("\x01\x02\x03---"));
}

INSTANTIATE_TEST_SUITE_P(
    Controller, BlockRead,
    ::testing::Values(
        BlockCase{"GetSysStatus",
                  [](Controller& c, std::span<char> b) { return c.GetSysStatus(b); }},
        BlockCase{"GetSvStatus", [](Controller& c, std::span<char> b) { return c.GetSvStatus(b); }},
        BlockCase{"GetRtStatus", [](Controller& c, std::span<char> b) { return c.GetRtStatus(b); }},
        BlockCase{"GetUserSet", [](Controller& c, std::span<char> b) { return c.GetUserSet(b); }},
        BlockCase{"GetSysSet", [](Controller& c, std::span<char> b) { return c.GetSysSet(b); }},
        BlockCase{"GetSystemParameters",
                  [](Controller& c, std::span<char> b) { return c.GetSystemParameters(b); }},
        BlockCase{"GetScanCurrentData",
                  [](Controller& c, std::span<char> b) { return c.GetScanCurrentData(b); }},
        BlockCase{"GetEventHistory",
                  [](Controller& c, std::span<char> b) { return c.GetEventHistory(b, 1, 9); }}),
    [](const auto& info) { return std::string(info.param.op); });

// The upper bound uses the full unsigned range. It must be recorded as 4294967295 and not as -1,
// hence the 64-bit literal in the expected arguments.
TEST(Controller, EventHistoryPassesItsBounds) {
    FakeController fake;
    auto controller = fake.MakeController();
    QByteArray buffer(32, '\0');
    controller->GetEventHistory(buffer, 11, 0xFFFFFFFFu);
    EXPECT_EQ(fake.CallsTo("GetEventHistory")[0].args, Args({32, 11, 0xFFFFFFFFll}));
}

// ---- success is a nonzero low byte

TEST(Controller, SuccessIsANonzeroLowByte) {
    // The expected ok is whether result & 0xFF is nonzero: 0x100 and 0x7FFFFF00 are nonzero ints
    // that fail, while -1 (low byte 0xFF) and 0x80 succeed. A plain comparison with zero would get
    // some of these rows wrong.
    struct Row {
        int result;
        bool ok;
    };
    const std::vector<std::pair<const char*, std::function<bool(Controller&)>>> ops = {
        {"Open", [](Controller& c) { return c.Open(); }},
        {"SetSystemMode", [](Controller& c) { return c.SetSystemMode(1); }},
        {"GetEventCount",
         [](Controller& c) {
             quint32 n = 0;
             return c.GetEventCount(n);
         }},
        {"IsCapPumpRunning", [](Controller& c) { return c.IsCapPumpRunning(); }},
        {"MoveCarriage",
         [](Controller& c) {
             return c.MoveCarriage({0, 15000}, 50);
         }},
    };
    for (const auto& [op, call] : ops) {
        for (const Row& row : {Row{1, true}, Row{0, false}, Row{0x100, false}, Row{0x101, true},
                               Row{-1, true}, Row{0x7FFFFF00, false}, Row{0x80, true}}) {
            FakeController fake;
            auto controller = fake.MakeController();
            fake.On(op).Return(row.result);
            EXPECT_EQ(call(*controller), row.ok) << op << " returning " << row.result;
        }
    }
}

// The low byte rule does not apply here, as the int is data. 0x8B000000 turns negative as an int
// and must survive unaltered, and 0x206 must not shrink to its low byte.
TEST(Controller, ValueOperationsReturnTheLibrarysInt) {
    FakeController fake;
    auto controller = fake.MakeController();
    fake.On("GetStatus").Return(int(0x8B000000));
    fake.On("GetInkMode").Return(0x206);
    fake.On("GetDipSwitches").Return(-1);
    fake.On("GetHeadStatus").When(0, 4);
    EXPECT_EQ(controller->GetStatus(), int(0x8B000000));
    EXPECT_EQ(controller->GetInkMode(), 0x206);
    EXPECT_EQ(controller->GetDipSwitches(), -1);
    EXPECT_EQ(controller->GetHeadStatus(0), 4);
    EXPECT_EQ(controller->GetHeadStatus(1), 0);
}

// A successful Open() leaves the old text in place, so LastFailure() tells about the latest
// failure and not about the latest call. Callers have to look at the return value before they read
// the text.
TEST(Controller, LastFailureNamesTheOperationAndStaysUntilTheNextFailure) {
    FakeController fake;
    auto controller = fake.MakeController();
    EXPECT_TRUE(controller->LastFailure().isEmpty());
    fake.On("SetHeaterMode").Return(0);
    fake.On("Open").Return(1);
    EXPECT_FALSE(controller->SetHeaterMode(2));
    EXPECT_EQ(controller->LastFailure(), QStringLiteral("SetHeaterMode returned 0"));
    EXPECT_TRUE(controller->Open());
    EXPECT_EQ(controller->LastFailure(), QStringLiteral("SetHeaterMode returned 0"));
    // An answer of "no" from a query is not a failure.
    EXPECT_FALSE(controller->IsWiperBusy());
    EXPECT_EQ(controller->LastFailure(), QStringLiteral("SetHeaterMode returned 0"));
}

// ---- arguments and out values as the library sees them

TEST(Controller, PassesArgumentsAndTextsAsTheLibrarySeesThem) {
    FakeController fake;
    auto controller = fake.MakeController();
    controller->MoveCarriage({0, 120000}, 50);
    controller->SetCropCutAdjust({250, -100});
    controller->SetFeedCalibration({101, 7});
    controller->DrivePump(16, 2931, 20000, 0);
    controller->SetSerialNumber("ZS00123");
    controller->SetHeadRank("ABCDEFGHJKLMNPQRSTUVWXYZ");
    // The length is spelled out because the first byte is zero; a plain literal would give an
    // empty array.
    const QByteArray params("\x00\x01\x02", 3);
    controller->PutSystemParameters(params);
    controller->PutSystemParameters({});

    const auto& calls = fake.Calls();
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[0].args, Args({0, 120000, 50}));
    EXPECT_EQ(calls[1].args, Args({250, -100}));
    EXPECT_EQ(calls[2].args, Args({101, 7}));
    EXPECT_EQ(calls[3].args, Args({16, 2931, 20000, 0}));
    EXPECT_EQ(calls[4].data, "ZS00123");
    EXPECT_EQ(calls[5].data, "ABCDEFGHJKLMNPQRSTUVWXYZ");
    EXPECT_EQ(calls[6].args, Args({3}));
    EXPECT_EQ(calls[6].data, params);
    EXPECT_EQ(calls[7].args, Args({0}));
}

// Out values reach the caller regardless of the result, so 10 becomes 13 although the call failed.
// Code that must keep its old number has to read into a separate variable and check the return
// value first.
TEST(Controller, OutValuesAreWhatTheLibraryLeftEvenOnFailure) {
    FakeController fake;
    auto controller = fake.MakeController();
    fake.On("GetEventCount").Out({13}).Return(0);
    quint32 newest = 10;
    EXPECT_FALSE(controller->GetEventCount(newest));
    EXPECT_EQ(newest, 13u);

    fake.On("GetFeedCalibration").Out({-99, 42}).Return(1);
    std::array<int, 2> calibration{};
    EXPECT_TRUE(controller->GetFeedCalibration(calibration));
    EXPECT_EQ(calibration, (std::array<int, 2>{-99, 42}));

    fake.On("GetPrintCutAdjust").Out({1234, -50}).Return(1);
    FeedScan adjust;
    EXPECT_TRUE(controller->GetPrintCutAdjust(adjust));
    EXPECT_EQ(adjust, (FeedScan{1234, -50}));

    // The position goes in as well as out: the script changes it through outs[0], down by one for
    // argument 1. From 1500 the first call leaves 1499, which the second call must receive as its
    // argument and turn into 1498.
    fake.On("StepFlushPosition").Do([](test::FakeIo& io) {
        *io.outs[0] += io.call.args[0] == 1 ? -1 : 1;
        return 1;
    });
    int position = 1500;
    controller->StepFlushPosition(1, position);
    controller->StepFlushPosition(1, position);
    EXPECT_EQ(position, 1498);
    EXPECT_EQ(fake.CallsTo("StepFlushPosition")[1].args, Args({1, 1499}));
}

// Unlike the out values above, the sensor array is left alone on failure, so the 0xEE filler must
// survive the first call even though bytes were scripted for it.
TEST(Controller, SensorBytesChangeOnlyOnSuccess) {
    FakeController fake;
    auto controller = fake.MakeController();
    SensorBytes sensors{};
    sensors.fill(0xEE);
    fake.On("GetSensorState").Bytes("\x60\x03").Return(0);
    EXPECT_FALSE(controller->GetSensorState(sensors));
    EXPECT_EQ(sensors[0], 0xEE);
    fake.On("GetSensorState").Return(1);
    EXPECT_TRUE(controller->GetSensorState(sensors));
    EXPECT_EQ(sensors[0], 0x60);
    EXPECT_EQ(sensors[1], 0x03);
    // Byte 2 was not scripted, so zero here instead of 0xEE shows that success also replaces bytes
    // beyond the scripted ones.
    EXPECT_EQ(sensors[2], 0x00);
    EXPECT_EQ(fake.CallsTo("GetSensorState")[0].args, Args({8}));
}

// ---- cartridge state

TEST(Controller, CartridgeStateAnswersPerSlotAndMayBeMissing) {
    FakeController fake;
    auto controller = fake.MakeController();
    // Slot 1 has no entry and gets the default 0; slot 2 answers 0x100, whose low byte is zero.
    // Both therefore count as not inserted.
    fake.On("CartridgeStatus::IsInserted").When(0, 1).When(2, 0x100).When(3, 1);
    fake.On("CartridgeStatus::GetFillState").Return(1);
    CartridgeView cartridges = controller->GetCartridgeStatus();
    ASSERT_TRUE(cartridges);
    const std::vector<bool> inserted = {cartridges.IsInserted(0), cartridges.IsInserted(1),
                                        cartridges.IsInserted(2), cartridges.IsInserted(3)};
    EXPECT_EQ(inserted, (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(cartridges.GetFillState(), 1);

    // A result of 0 means that the library hands out no cartridge object. The empty view can still
    // be asked: it answers false and -1 and reports through the controller's LastFailure().
    fake.On("GetCartridgeStatus").Return(0);
    CartridgeView none = controller->GetCartridgeStatus();
    EXPECT_FALSE(none);
    EXPECT_TRUE(controller->LastFailure().contains(QLatin1String("GetCartridgeStatus")));
    EXPECT_FALSE(none.IsInserted(0));
    EXPECT_EQ(none.GetFillState(), -1);
    EXPECT_TRUE(controller->LastFailure().contains(QLatin1String("GetFillState")));
}

// ---- missing slots and released objects fail cleanly

TEST(Controller, MissingSlotFailsCleanlyAndNamesIt) {
    FakeController fake;
    // The slots are cleared before the controller is made. The failure text must give the slot's
    // number as well as its name: 10 for GetStatus, 92 for SetServoMode.
    fake.Table().GetStatus = nullptr;
    fake.Table().GetSerialNumber = nullptr;
    fake.Table().SetServoMode = nullptr;
    fake.Table().GetSysStatus = nullptr;
    fake.CartridgeTable().IsEmpty = nullptr;
    auto controller = fake.MakeController();

    EXPECT_EQ(controller->GetStatus(), -1);
    EXPECT_TRUE(controller->LastFailure().contains(QLatin1String("GetStatus")));
    EXPECT_TRUE(controller->LastFailure().contains(QLatin1String("slot 10")));
    EXPECT_FALSE(controller->GetSerialNumber().ok);
    EXPECT_FALSE(controller->SetServoMode(2, 3));
    EXPECT_TRUE(controller->LastFailure().contains(QLatin1String("slot 92")));
    QByteArray block(8, '\0');
    EXPECT_LT(controller->GetSysStatus(block), 1);
    EXPECT_FALSE(controller->GetCartridgeStatus().IsEmpty(0));
    EXPECT_EQ(fake.CallNames(), QStringList({"GetCartridgeStatus"}))
        << "null slots are never called";
}

// A controller without an object answers false, -1 or an empty view and leaves a failure text. The
// -1 from GetStatus() is the value that the status word shows as OFF-LINE.
TEST(Controller, NullObjectFailsEveryCall) {
    Controller controller(nullptr);
    EXPECT_FALSE(controller.Open());
    EXPECT_EQ(controller.GetStatus(), -1);
    EXPECT_FALSE(controller.GetFirmwareVersion().ok);
    EXPECT_FALSE(controller.GetCartridgeStatus());
    EXPECT_FALSE(controller.LastFailure().isEmpty());
    controller.Release();  // nothing to release, nothing crashes
}

TEST(Controller, ReleasesExactlyOnceAndRefusesCallsAfterwards) {
    FakeController fake;
    // Success is scripted so that the later false from Open() can come from nothing but the
    // release.
    fake.On("Open").Return(1);
    auto controller = fake.MakeController();
    CartridgeView cartridges = controller->GetCartridgeStatus();
    controller->Release();
    controller->Release();
    EXPECT_EQ(fake.Releases(), 1);
    EXPECT_TRUE(controller->IsReleased());
    EXPECT_FALSE(controller->Open());
    EXPECT_TRUE(controller->LastFailure().contains(QLatin1String("Open")));
    EXPECT_FALSE(cartridges.IsInserted(0)) << "the cartridge state belonged to the released object";
    controller.reset();
    EXPECT_EQ(fake.Releases(), 1);
    // This count shows that the library was left alone; an unscripted IsInserted would have
    // answered false as well.
    EXPECT_EQ(fake.CallsAfterRelease(), 0);
}

// ControllerPointer shares ownership. Clear() gives up its own share, so the object lives on while
// lastObject holds it. In the second half lastObject goes first, and the pointer's Clear() is what
// triggers the release.
TEST(ControllerPointer, ClearingKeepsTheObjectForItsOtherOwnersAndTheLastOneReleases) {
    FakeController fake;
    ControllerPointer pointer;
    EXPECT_FALSE(pointer.IsConnected());
    EXPECT_EQ(pointer.Get(), nullptr);

    std::shared_ptr<Controller> lastObject = fake.MakeController();
    pointer.Set(lastObject);
    EXPECT_TRUE(pointer.IsConnected());
    EXPECT_EQ(pointer.Get(), lastObject.get());

    pointer.Clear();
    EXPECT_FALSE(pointer.IsConnected());
    EXPECT_EQ(fake.Releases(), 0);
    pointer.Set(lastObject);
    lastObject.reset();
    EXPECT_EQ(fake.Releases(), 0);
    pointer.Clear();
    EXPECT_EQ(fake.Releases(), 1);
}

}  // namespace
}  // namespace mendora
