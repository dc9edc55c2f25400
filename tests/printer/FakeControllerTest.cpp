// The fake's script rules, which every page test relies on.
#include <gtest/gtest.h>

#include "support/FakeController.h"

namespace mendora::test {
namespace {

// Four reads against a sequence of two: 0x902 and 0x102 come once each, then the steady 0x2
// answers from there on.
TEST(FakeController, SequenceThenSteadyResult) {
    FakeController fake;
    auto controller = fake.MakeController();
    fake.On("GetStatus").Sequence({0x902, 0x102}).Return(0x2);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) seen.push_back(controller->GetStatus());
    EXPECT_EQ(seen, (std::vector<int>{0x902, 0x102, 0x2, 0x2}));
}

// Without Return() the script does not run dry: the third read gets the sequence's closing 0
// again.
TEST(FakeController, SequenceWithoutSteadyResultRepeatsItsLast) {
    FakeController fake;
    auto controller = fake.MakeController();
    fake.On("GetErrorCode").Sequence({171, 0});
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) seen.push_back(controller->GetErrorCode());
    EXPECT_EQ(seen, (std::vector<int>{171, 0, 0}));
}

TEST(FakeController, UnscriptedOperationsAnswerTheDefault) {
    FakeController fake;
    auto controller = fake.MakeController();
    EXPECT_EQ(controller->GetStatus(), 0);
    EXPECT_FALSE(controller->Open());
    EXPECT_TRUE(controller->GetCartridgeStatus())
        << "the cartridge object is there unless scripted";
    // The default is looked up at call time, so it also changes the answers of a controller made
    // earlier.
    fake.SetDefault(1);
    EXPECT_EQ(controller->GetStatus(), 1);
    EXPECT_TRUE(controller->Open());
}

// When(1, 0) looks at the first argument alone: SetServoMode(1, 3) gets 0 although Return(1) was
// set after it, while first argument 2 takes the steady result.
TEST(FakeController, WhenTakesPrecedenceByFirstArgument) {
    FakeController fake;
    auto controller = fake.MakeController();
    fake.On("SetServoMode").When(1, 0).Return(1);
    EXPECT_TRUE(controller->SetServoMode(2, 3));
    EXPECT_FALSE(controller->SetServoMode(1, 3));
}

// The three bytes written give the count 3 until Return(2) overrides it, so a test can report a
// count that differs from what was written.
TEST(FakeController, BytesSetTheCountUnlessAResultIsGiven) {
    FakeController fake;
    auto controller = fake.MakeController();
    QByteArray buffer(4, '\0');
    fake.On("GetSysSet").Bytes("abc");
    EXPECT_EQ(controller->GetSysSet(buffer), 3);
    fake.On("GetSysSet").Return(2);
    EXPECT_EQ(controller->GetSysSet(buffer), 2);
}

TEST(FakeController, DoSeesTheCallAndDecidesTheResult) {
    FakeController fake;
    auto controller = fake.MakeController();
    fake.On("SetVacuumFan").Do([](FakeIo& io) { return io.call.args[0] <= 100 ? 1 : 0; });
    EXPECT_TRUE(controller->SetVacuumFan(100));
    EXPECT_FALSE(controller->SetVacuumFan(101));
}

TEST(FakeController, RecordsEveryCallInOrder) {
    FakeController fake;
    auto controller = fake.MakeController();
    controller->SetServoMode(2, 3);
    controller->SetMotionMode(1);
    controller->SetServoMode(1, 3);
    EXPECT_EQ(fake.CallNames(), QStringList({"SetServoMode", "SetMotionMode", "SetServoMode"}));
    EXPECT_EQ(fake.CountOf("SetServoMode"), 2);
    // Index 1 counts within the SetServoMode calls, so this is the third call overall.
    EXPECT_EQ(fake.CallsTo("SetServoMode")[1].args, Args({1, 3}));
    fake.ClearCalls();
    EXPECT_TRUE(fake.Calls().empty());
}

}  // namespace
}  // namespace mendora::test
