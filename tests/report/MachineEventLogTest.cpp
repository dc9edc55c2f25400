// The event log and the report blocks against the scripted controller, and their raw dumps.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "report/EventBytes.h"
#include "report/MachineEventLog.h"
#include "report/SystemReport.h"
#include "support/FakeController.h"
#include "support/ScriptedDialogs.h"

namespace mendora {
namespace {

using test::Args;
using test::EventRecord;
using test::FakeController;
using test::ScriptedDialogs;

// 11 + 12 + 11 = 34 bytes; the middle record carries one parameter byte, 0xFB, read as -5.
const QByteArray kThree =
    EventRecord(1, 0, 6) + EventRecord(2, 0, 14, "\xFB") + EventRecord(3, 0, 7);

// A null controller is a valid state: calls return empty results, and saving returns 0 without
// showing a dialog.
TEST(MachineEventLog, WithoutControllerEverythingIsEmpty) {
    MachineEventLog log(nullptr);
    EXPECT_FALSE(log.Fetch(1, 10));
    EXPECT_EQ(log.Result(), 0);
    EXPECT_EQ(log.DescribeEvent(3), QString());
    EXPECT_EQ(log.MachineEventXml(), "<MachineEvent></MachineEvent>");
    ScriptedDialogs dialogs;
    EXPECT_EQ(log.SaveRawEvents(dialogs), 0);
    EXPECT_TRUE(dialogs.shown.empty());
}

// The first argument is the buffer's capacity, followed by the first event and the end bound. The
// end is exclusive, so 1 and 4 ask for events 1 to 3. Result holds the number of bytes delivered,
// here 34.
TEST(MachineEventLog, FetchAsksForTheBoundsWithTheWholeBuffer) {
    FakeController fake;
    fake.On("GetEventHistory").Bytes(kThree);
    auto controller = fake.MakeController();
    MachineEventLog log(controller.get());
    ASSERT_TRUE(log.Fetch(1, 4));
    EXPECT_EQ(fake.CallsTo("GetEventHistory")[0].args, Args({1000000, 1, 4}));
    EXPECT_EQ(log.Result(), kThree.size());
    EXPECT_EQ(log.First(), 1u);
    EXPECT_EQ(log.End(), 4u);
    EXPECT_EQ(log.MachineEventText(),
              "======== MACHINE_EVENT_1.0.2.0 ========\r\n"
              "2000/01/01/ 00:00:00 Event#3: Print Done\r\n"
              "2000/01/01/ 00:00:00 Event#2: Temprature -5 degree C\r\n"
              "2000/01/01/ 00:00:00 Event#1: Print Start\r\n"
              "\r\n======== END_MACHINE_EVENT ========\r\n");
}

// The fake is given valid records along with a result of 0 or -1, so the result alone must decide.
// Both values count as failure and are kept in Result, and decoding yields nothing and leaves the
// offset at 0.
TEST(MachineEventLog, FailedFetchLeavesNoRecords) {
    for (int result : {0, -1}) {
        FakeController fake;
        fake.On("GetEventHistory").Bytes(kThree).Return(result);
        auto controller = fake.MakeController();
        MachineEventLog log(controller.get());
        EXPECT_FALSE(log.Fetch(1, 4));
        EXPECT_EQ(log.Result(), result);
        EXPECT_EQ(log.MachineEventXml(), "<MachineEvent></MachineEvent>") << result;
        qsizetype offset = 0;
        EXPECT_EQ(log.DecodeEventRecord(offset), QByteArray());
        EXPECT_EQ(offset, 0);
    }
}

TEST(MachineEventLog, AnEarlierFetchsLeftoversAreNotRecords) {
    FakeController fake;
    // The second fetch delivers one record; records 2 and 3 of the first stay in the buffer.
    fake.On("GetEventHistory").Do([](test::FakeIo& io) {
        // The static counter tells the first call from later ones. The second call overwrites only
        // the first 11 bytes, so a valid record 2 still follows at offset 11 and only the returned
        // size keeps it out.
        static int call = 0;
        const QByteArray bytes = call++ == 0 ? kThree : EventRecord(1, 0, 6);
        std::copy(bytes.begin(), bytes.end(), io.buffer.begin());
        return static_cast<int>(bytes.size());
    });
    auto controller = fake.MakeController();
    MachineEventLog log(controller.get());
    ASSERT_TRUE(log.Fetch(1, 4));
    ASSERT_TRUE(log.Fetch(1, 4));
    EXPECT_EQ(log.MachineEventXml(),
              "<MachineEvent><Event1><Date>2000/01/01/ 00:00:00</Date><Contents>Print Start"
              "</Contents></Event1>\r\n</MachineEvent>");
}

// One event n is fetched as the range n to n + 1, here 7 to 8. The description is "*" plus the
// message, without date or number, and is empty when the fetch fails.
TEST(MachineEventLog, DescribeEventFetchesOneEvent) {
    FakeController fake;
    fake.On("GetEventHistory").Bytes(EventRecord(7, 100, 14, "\xFB"));
    auto controller = fake.MakeController();
    // The log takes its messages from this function, which replaces the temperature text and falls
    // back to English for other ids.
    MachineEventLog log(controller.get(), [](int id) {
        return id == int(MsgId::EventTemperature) ? QString::fromUtf8("温度 %s")
                                                  : report::EnglishEventMessage(id);
    });
    EXPECT_EQ(log.DescribeEvent(7), QString::fromUtf8("*温度 -5 degree C"));
    EXPECT_EQ(fake.CallsTo("GetEventHistory")[0].args, Args({1000000, 7, 8}));

    fake.On("GetEventHistory").Return(0);
    EXPECT_EQ(log.DescribeEvent(8), QString());
}

TEST(MachineEventLog, SaveRawEventsWritesTheWholeBuffer) {
    QTemporaryDir dir;
    FakeController fake;
    fake.On("GetEventHistory").Bytes(kThree);
    auto controller = fake.MakeController();
    MachineEventLog log(controller.get());
    ASSERT_TRUE(log.Fetch(1, 4));

    ScriptedDialogs dialogs;
    // The answers are used up in order, one for each save: a writable path, a cancelled dialog,
    // and a path in a directory that does not exist.
    dialogs.paths = {dir.filePath("events.bin"), std::nullopt, dir.filePath("missing/x.bin")};
    EXPECT_EQ(log.SaveRawEvents(dialogs), 1);
    QFile file(dir.filePath("events.bin"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // The dump holds the full 1000000 bytes, not just the 34 delivered, and the rest must be
    // zeros.
    EXPECT_EQ(saved.size(), 1000000);
    EXPECT_EQ(saved.left(kThree.size()), kThree);
    EXPECT_EQ(saved.mid(kThree.size()), QByteArray(1000000 - kThree.size(), '\0'));

    EXPECT_EQ(log.SaveRawEvents(dialogs), 0);  // cancelled
    EXPECT_EQ(log.SaveRawEvents(dialogs), 0);  // cannot be opened: no message
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

// A file that opens but cannot be written gives one message naming the path, unlike one that
// cannot be opened, which stays silent. The Linux device /dev/full provides this failure, so the
// test is skipped where it is absent. No fetch comes first, as saving does not depend on one.
TEST(MachineEventLog, SaveRawEventsReportsAFailingWrite) {
    if (!QFile::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
    FakeController fake;
    auto controller = fake.MakeController();
    MachineEventLog log(controller.get());
    ScriptedDialogs dialogs;
    dialogs.paths = {QString("/dev/full")};  // opens, but every write fails (no space)
    EXPECT_EQ(log.SaveRawEvents(dialogs), 0);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages()[0].contains("/dev/full"));
}

// The order of the calls is part of what is checked. The argument is the block's capacity: 10000
// for GetSvStatus and 1000 for GetSysSet.
TEST(SystemReport, FetchReadsTheFiveBlocksInOrder) {
    FakeController fake;
    fake.On("GetSysStatus").Bytes("SYS");
    fake.On("GetSvStatus").Bytes("SV");
    fake.On("GetRtStatus").Bytes("RT");
    fake.On("GetUserSet").Bytes("USER");
    fake.On("GetSysSet").Bytes("SYSSET");
    auto controller = fake.MakeController();
    SystemReport report(true);
    ASSERT_TRUE(FetchReportBlocks(*controller, report));
    EXPECT_EQ(fake.CallNames(), QStringList({"GetSysStatus", "GetSvStatus", "GetRtStatus",
                                             "GetUserSet", "GetSysSet"}));
    EXPECT_EQ(fake.CallsTo("GetSvStatus")[0].args, Args({10000}));
    EXPECT_EQ(fake.CallsTo("GetSysSet")[0].args, Args({1000}));
    EXPECT_EQ(report.Delivered(ReportBlock::USER_SET), 4);
    // Block covers more than the delivered bytes: "SYSSET" is six long, and the seventh byte is a
    // zero from the buffer.
    EXPECT_EQ(report.Block(ReportBlock::SYS_SET).left(7), QByteArray("SYSSET\0", 7));
}

// Calls without a script of their own answer 5, so the first two blocks succeed. The 0 from
// GetRtStatus ends the fetch before the two settings blocks are asked for, and the counts already
// stored stay readable.
TEST(SystemReport, FetchStopsAtTheFirstMissingBlock) {
    FakeController fake;
    fake.SetDefault(5);
    fake.On("GetRtStatus").Return(0);
    auto controller = fake.MakeController();
    SystemReport report(true);
    EXPECT_FALSE(FetchReportBlocks(*controller, report));
    EXPECT_EQ(fake.CallNames(), QStringList({"GetSysStatus", "GetSvStatus", "GetRtStatus"}));
    EXPECT_EQ(report.Delivered(ReportBlock::SV_STATUS), 5);
    EXPECT_EQ(report.Delivered(ReportBlock::RT_STATUS), 0);
}

TEST(SystemReport, SaveRawBlocksWritesFiveFilesOfFullCapacity) {
    QTemporaryDir dir;
    SystemReport report(true);
    // Marks the last byte of the largest block, so the check at the end proves that its contents
    // reach the file up to full capacity. Nothing was fetched, so the sizes cannot come from
    // delivered counts.
    report.Buffer(ReportBlock::SV_STATUS)[9999] = 'z';
    ScriptedDialogs dialogs;
    const QString base = dir.filePath("dump");
    dialogs.paths = {base, std::nullopt, dir.filePath("missing/dump")};
    ASSERT_TRUE(report.SaveRawBlocks(dialogs));
    const std::pair<const char*, int> files[] = {{"SYS_STATUS", 1000},
                                                 {"SV_STATUS", 10000},
                                                 {"RT_STATUS", 1000},
                                                 {"USER_SET", 1000},
                                                 {"SYS_SET", 1000}};
    for (auto [name, size] : files) {
        // The block name is appended to the chosen path without a separator, giving
        // "dumpSYS_STATUS" and so on.
        QFile file(base + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(file.size(), size) << name;
    }
    QFile sv(base + "SV_STATUS");
    ASSERT_TRUE(sv.open(QIODevice::ReadOnly));
    EXPECT_EQ(sv.readAll().back(), 'z');

    EXPECT_FALSE(report.SaveRawBlocks(dialogs));  // cancelled
    EXPECT_FALSE(report.SaveRawBlocks(dialogs));  // cannot be created
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

}  // namespace
}  // namespace mendora
