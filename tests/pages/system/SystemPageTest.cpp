// The system page's handlers against the scripted controller: each handler's calls and log
// lines in order (a table), the parameter files it writes and refuses, the serial restore, the
// DIP switch table and the serial number rule.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "FakeClock.h"
#include "FakeController.h"
#include "LoggedTexts.h"
#include "PageFixture.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "log/MessageTable.h"
#include "pages/system/SystemPage.h"
#include "session/Session.h"

namespace mendora {
namespace {

using test::Args;

QByteArray Block(int size) {
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i) b[i] = char((i * 7 + 3) & 0xFF);
    return b;
}

class SystemPageTest : public test::PageFixture {
protected:
    SystemPageTest() : PageFixture(VX41_STATUS_POWER_ON) {
        fake.On("GetSerialNumber").Bytes("ZS00123");
        fake.On("GetSystemParameters").Bytes(block);
        fake.On("GetInkMode").Return(0x203);
        page.SetSerialDialog([this] {
            serialDialogSawCalls = fake.CallNames();
            ++serialDialogs;
        });
        mark = test::LoggedTexts(session.log()).size();
    }
    QStringList Logged() const { return test::LoggedTexts(session.log()).mid(mark); }
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = home.Path() + "/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    SystemPage page{session};
    QByteArray block = Block(4096);
    QStringList serialDialogSawCalls;
    int serialDialogs = 0;
    qsizetype mark = 0;
};

// One row per way through a handler: what the printer and the engineer answer, and the calls,
// log lines and sleeps that follow.
struct HandlerCase {
    const char* name;
    std::function<bool(SystemPage&)> run;
    std::function<void(test::FakeController&, test::ScriptedDialogs&, const QString& file)> script;
    bool result;
    QStringList calls;
    QStringList logged;
    std::vector<int> sleeps;
};

TEST_F(SystemPageTest, HandlersCallAndLogInOrder) {
    const auto get = [](SystemPage& p) { return p.SaveSystemParameters(QString()); };
    const auto put = [](SystemPage& p) { return p.PutSystemParameters(); };
    const auto clear = [](SystemPage& p) { return p.ClearSystemParameters(); };
    const auto format = [](SystemPage& p) { return p.FormatSystemParameters(); };
    const auto yesFile = [](test::FakeController&, test::ScriptedDialogs& d, const QString& f) {
        d.answers = {true};
        d.paths = {f};
    };
    const auto yes = [](test::FakeController&, test::ScriptedDialogs& d, const QString&) {
        d.answers = {true};
    };
    const auto no = [](test::FakeController&, test::ScriptedDialogs& d, const QString&) {
        d.answers = {false};
    };
    const QString getting = "Getting System Parameters", setting = "Setting System Parameters",
                  init = "Initializing System Parameters", fmt = "Start to format the parameter";
    const QStringList clearSteps = {"ClearParametersStep1", "ClearParametersStep2",
                                    "ClearParametersStep3", "ClearParametersStep4"};
    const HandlerCase cases[] = {
        {"get saved",
         get,
         [](test::FakeController&, test::ScriptedDialogs& d, const QString& f) {
             d.paths = {f + ".saved"};
         },
         true,
         {"GetSystemParameters", "GetSerialNumber"},
         {getting, "Saved to FILE.saved", "Succeeded"},
         {}},
        {"get unread",
         get,
         [](test::FakeController& c, test::ScriptedDialogs&, const QString&) {
             c.On("GetSystemParameters").Return(0);
         },
         false,
         {"GetSystemParameters"},
         {getting, "Failed"},
         {}},
        {"get cancelled",
         get,
         [](test::FakeController&, test::ScriptedDialogs& d, const QString&) {
             d.paths = {std::nullopt};
         },
         false,
         {"GetSystemParameters", "GetSerialNumber"},
         {getting, "Failed"},
         {}},
        {"put",
         put,
         yesFile,
         true,
         {"PutSystemParameters", "GetSerialNumber", "SetSerialNumber", "ResetPrinter"},
         {setting, "Succeeded"},
         {3000}},
        {"put answered no", put, no, false, {}, {setting, "Failed"}, {}},
        {"put without a file",
         put,
         [](test::FakeController&, test::ScriptedDialogs& d, const QString&) {
             d.answers = {true};
             d.paths = {std::nullopt};
         },
         false,
         {},
         {setting, "Failed"},
         {}},
        {"put refused",
         put,
         [&](test::FakeController& c, test::ScriptedDialogs& d, const QString& f) {
             yesFile(c, d, f);
             c.On("PutSystemParameters").Return(0);
             c.On("GetSystemParameters").Bytes(Block(64));
         },
         false,
         {"PutSystemParameters", "GetSystemParameters"},
         {setting,
          "The printer did not confirm the parameters (PutSystemParameters returned 0); read "
          "back, they were not applied.",
          "Failed"},
         {}},
        {"put, serial unread",
         put,
         [&](test::FakeController& c, test::ScriptedDialogs& d, const QString& f) {
             yesFile(c, d, f);
             c.On("GetSerialNumber").Return(0);
         },
         true,
         {"PutSystemParameters", "GetSerialNumber", "ResetPrinter"},
         {setting, "Succeeded"},
         {3000}},
        {"clear",
         clear,
         yes,
         true,
         QStringList{"GetSerialNumber"} + clearSteps +
             QStringList{"SetSerialNumber", "ResetPrinter"},
         {init, "Succeeded"},
         {3000}},
        {"clear, serial unread",
         clear,
         [](test::FakeController& c, test::ScriptedDialogs&, const QString&) {
             c.On("GetSerialNumber").Return(0);
         },
         false,
         {"GetSerialNumber"},
         {init, "Failed"},
         {}},
        {"clear answered no", clear, no, false, {"GetSerialNumber"}, {init, "Failed"}, {}},
        {"clear step 3 refused",
         clear,
         [&](test::FakeController& c, test::ScriptedDialogs& d, const QString& f) {
             yes(c, d, f);
             c.On("ClearParametersStep3").Return(0);
         },
         false,
         {"GetSerialNumber", "ClearParametersStep1", "ClearParametersStep2",
          "ClearParametersStep3"},
         {init, "Failed"},
         {}},
        {"format",
         format,
         yes,
         true,
         {"GetSerialNumber", "GetInkMode", "FormatParametersStep1", "FormatParametersStep2",
          "SetSerialNumber", "SetInkMode", "SetInkStatus", "ResetPrinter"},
         {fmt, "Succeeded"},
         {3000}},
        {"format, serial unread",
         format,
         [](test::FakeController& c, test::ScriptedDialogs&, const QString&) {
             c.On("GetSerialNumber").Return(0);
         },
         false,
         {"GetSerialNumber"},
         {fmt, "Failed"},
         {}},
        {"format, ink mode unread",
         format,
         [](test::FakeController& c, test::ScriptedDialogs&, const QString&) {
             c.On("GetInkMode").Return(-1);
         },
         false,
         {"GetSerialNumber", "GetInkMode"},
         {fmt, "Failed"},
         {}},
        {"format answered no",
         format,
         no,
         false,
         {"GetSerialNumber", "GetInkMode"},
         {fmt, "Failed"},
         {}},
        {"format step 1 refused",
         format,
         [&](test::FakeController& c, test::ScriptedDialogs& d, const QString& f) {
             yes(c, d, f);
             c.On("FormatParametersStep1").Return(0);
         },
         false,
         {"GetSerialNumber", "GetInkMode", "FormatParametersStep1"},
         {fmt, "Failed"},
         {}},
        {"format step 2 refused",
         format,
         [&](test::FakeController& c, test::ScriptedDialogs& d, const QString& f) {
             yes(c, d, f);
             c.On("FormatParametersStep2").Return(0);
         },
         false,
         {"GetSerialNumber", "GetInkMode", "FormatParametersStep1", "FormatParametersStep2"},
         {fmt, "Failed"},
         {}},
    };
    const QString file = Write("params.bin", block);
    for (const HandlerCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeController f;
        f.SetDefault(1);
        f.On("GetSerialNumber").Bytes("ZS00123");
        f.On("GetSystemParameters").Bytes(block);
        f.On("GetInkMode").Return(0x203);
        test::ScriptedDialogs d;
        test::FakeClock k;
        Session s(k, d);
        s.Start("/opt/mendora/mendora");
        s.controller().Set(f.MakeController());
        SystemPage p(s);
        c.script(f, d, file);
        const qsizetype before = test::LoggedTexts(s.log()).size();
        EXPECT_EQ(c.run(p), c.result);
        EXPECT_EQ(f.CallNames(), c.calls);
        QStringList logged = c.logged;  // FILE: the block's file
        logged.replaceInStrings("FILE", file);
        EXPECT_EQ(test::LoggedTexts(s.log()).mid(before), logged);
        EXPECT_EQ(k.sleeps, c.sleeps);
        EXPECT_TRUE(d.answers.empty() && d.paths.empty()) << "every scripted answer is asked for";
        EXPECT_TRUE(d.Messages().isEmpty()) << d.Messages().join('|').toStdString();
    }
}

TEST_F(SystemPageTest, GetWritesTheBlockUnderTheTimeStampedName) {
    const QString saved = home.Path() + "/chosen";
    dialogs.paths = {saved};
    ASSERT_TRUE(page.SaveSystemParameters(QString()));
    EXPECT_EQ(Read(saved), block);
    EXPECT_EQ(page.LastSavedPath(), saved);
    ASSERT_EQ(dialogs.fileChoices.size(), 1u);
    EXPECT_EQ(dialogs.fileChoices[0].fileName, "VX41_ZS00123_20260307_0905");
    EXPECT_EQ(dialogs.fileChoices[0].filters, QStringList{"System Parameter(*.*)"});
    EXPECT_TRUE(dialogs.fileChoices[0].defaultSuffix.isEmpty())
        << "the proposed name has no ending";
    EXPECT_EQ(fake.CallsTo("GetSystemParameters")[0].args, Args({131072}));
}

TEST_F(SystemPageTest, GetWithAFolderWritesThereWithoutADialog) {
    const QString folder = session.log().GetDataFolder() + "backup/";
    struct Case {
        const char* name;
        std::function<void()> script;
        QString file;
    } cases[] = {
        {"serial", [] {}, "VX41_ZS00123_20260307_0905"},
        {"serial unread", [this] { fake.On("GetSerialNumber").Return(0); }, "VX41__20260307_0905"},
        // Printer data never chooses a folder, and the text ends at the buffer's zero.
        {"serial with a path",
         [this] { fake.On("GetSerialNumber").Bytes(QByteArray("../x", 5) + "yz").Return(7); },
         "VX41_"
         "___x"
         "_20260307_0905"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.script();
        ASSERT_TRUE(page.SaveSystemParameters(folder));
        EXPECT_EQ(Read(folder + c.file), block);
        EXPECT_EQ(page.LastSavedPath(), folder + c.file);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1)
            << QDir(folder).entryList().join(' ').toStdString();
        QFile::remove(folder + c.file);
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SystemPageTest, BackupSavesTheBlockIntoTheFolder) {
    const QString folder = session.log().GetDataFolder() + "backup/";
    page.Backup(folder);
    EXPECT_EQ(Read(folder + "VX41_ZS00123_20260307_0905"), block);
    EXPECT_EQ(Logged(), QStringList({"Getting System Parameters", "Succeeded"}));
}

TEST_F(SystemPageTest, FailedGetLeavesNoFileOrThePreviousOne) {
    // A folder that does not exist: nothing is written, the engineer is told why.
    const QString missing = home.Path() + "/no/such/folder/params";
    dialogs.paths = {missing};
    EXPECT_FALSE(page.SaveSystemParameters(QString()));
    EXPECT_FALSE(QFile::exists(missing));
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages()[0].contains(missing));
    EXPECT_FALSE(page.LocalProblem().isEmpty());
    EXPECT_EQ(Logged().last(), "Failed");

    // Into a folder nothing is replaced: a file of the same name (read-only here) keeps its
    // content and the block goes beside it.
    const QString folder = home.Path() + "/kept/";
    QDir().mkpath(folder);
    const QString previous = Write("kept/VX41_ZS00123_20260307_0905", "old block");
    QFile::setPermissions(previous, QFile::ReadOwner);
    EXPECT_TRUE(page.SaveSystemParameters(folder));
    EXPECT_EQ(Read(previous), "old block");
    EXPECT_EQ(Read(folder + "VX41_ZS00123_20260307_0905-2"), block);
    EXPECT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList({"VX41_ZS00123_20260307_0905", "VX41_ZS00123_20260307_0905-2"}))
        << "no half-written file beside them";

    // A folder that takes no file: the cause is shown (the tool's own folder, not a backup).
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    const bool root = ::geteuid() == 0;  // permissions do not stop root
    if (!root) {
        EXPECT_FALSE(page.SaveSystemParameters(folder));
        ASSERT_EQ(dialogs.Messages().size(), 2);
        EXPECT_EQ(dialogs.Messages()[1],
                  "5, " + folder + "VX41_ZS00123_20260307_0905 could not be written");
        EXPECT_EQ(Logged().last(), "Failed");
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(SystemPageTest, PutSendsTheFileWholeAndRefusesOtherSizes) {
    struct Case {
        const char* name;
        int size;
        bool sent;
    } cases[] = {{"one byte", 1, true},           {"a block", 4096, true},
                 {"largest", 131072, true},       {"empty", 0, false},
                 {"one too many", 131073, false}, {"far too large", 400000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.ClearCalls();
        dialogs.shown.clear();
        const QByteArray bytes = Block(c.size);
        dialogs.answers = {true};
        dialogs.paths = {Write("put.bin", bytes)};
        EXPECT_EQ(page.PutSystemParameters(), c.sent);
        const auto puts = fake.CallsTo("PutSystemParameters");
        if (c.sent) {
            ASSERT_EQ(puts.size(), 1u);
            EXPECT_EQ(puts[0].data, bytes);
            EXPECT_EQ(puts[0].args, Args({c.size}));
            EXPECT_TRUE(dialogs.Messages().isEmpty());
        } else {
            EXPECT_TRUE(fake.Calls().empty()) << "nothing is sent, the printer is not reset";
            ASSERT_EQ(dialogs.Messages().size(), 1);
            EXPECT_TRUE(dialogs.Messages()[0].contains("put.bin"))
                << dialogs.Messages()[0].toStdString();
            EXPECT_EQ(Logged().last(), "Failed");
        }
    }
    // A file that cannot be opened.
    fake.ClearCalls();
    dialogs.shown.clear();
    dialogs.answers = {true};
    dialogs.paths = {home.Path() + "/absent.bin"};
    EXPECT_FALSE(page.PutSystemParameters());
    EXPECT_TRUE(fake.Calls().empty());
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages()[0].contains("absent.bin"));
}

// A put the printer does not confirm is judged by the store read back: applied (the serial
// restore and the reset follow, as after a confirmed put), not applied, or unknown.
TEST_F(SystemPageTest, UnconfirmedPutIsJudgedByTheStoreReadBack) {
    struct Row {
        const char* name;
        std::function<int(test::FakeIo&)> readBack;  // one GetSystemParameters
        bool result;
        PutOutcome outcome;
        int reads;
        QString said;
    };
    const QByteArray sent = Block(4096);
    const auto deliver = [](const QByteArray& bytes) {
        return [bytes](test::FakeIo& io) {
            std::copy(bytes.begin(), bytes.end(), io.buffer.begin());
            return int(bytes.size());
        };
    };
    int reads = 0;
    const Row rows[] = {
        {"the block is in the store", deliver(sent), true, PutOutcome::Applied, 1,
         "read back, they were applied."},
        {"applied once the printer answers again",
         [&](test::FakeIo& io) { return ++reads < 3 ? 0 : deliver(sent)(io); }, true,
         PutOutcome::Applied, 3, "read back, they were applied."},
        {"the old block is still there", deliver(Block(100)), false, PutOutcome::NotApplied, 1,
         "read back, they were not applied."},
        {"the store cannot be read", [](test::FakeIo&) { return 0; }, false, PutOutcome::Unknown,
         SystemPage::kReadBackTries, "whether they were applied is unknown."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        reads = 0;
        fake.ClearCalls();
        clock.sleeps.clear();
        fake.On("PutSystemParameters").Return(0);
        fake.On("GetSystemParameters").Do(r.readBack);
        dialogs.answers = {true};
        dialogs.paths = {Write("put.bin", sent)};
        mark = test::LoggedTexts(session.log()).size();
        EXPECT_EQ(page.PutSystemParameters(), r.result);
        EXPECT_EQ(page.LastPutOutcome(), r.outcome);
        EXPECT_EQ(fake.CountOf("GetSystemParameters"), r.reads);
        const QStringList logged = Logged();
        ASSERT_EQ(logged.size(), 3);
        EXPECT_TRUE(logged[1].endsWith(r.said)) << logged[1].toStdString();
        EXPECT_EQ(logged[2], r.result ? "Succeeded" : "Failed");
        EXPECT_EQ(fake.CountOf("ResetPrinter"), r.result ? 1 : 0)
            << "the reset follows only a block in the store";
        EXPECT_EQ(fake.CountOf("SetSerialNumber"), r.result ? 1 : 0);
        EXPECT_EQ(int(std::count(clock.sleeps.begin(), clock.sleeps.end(),
                                 SystemPage::kReadBackIntervalMs)),
                  r.reads - 1)
            << "a pause between the reads, none after the last";
    }
}

// The file is read once: the caller's bytes are the ones sent, with no second read and no
// file question; a FIFO or pipe is refused at once instead of waited on.
TEST_F(SystemPageTest, PutSendsTheBytesReadOnceAndRefusesPipes) {
    const QString path = Write("once.bin", Block(300));
    const ParameterFile file = ReadParameterFile(path);
    ASSERT_TRUE(file.problem.isEmpty()) << file.problem.toStdString();
    Write("once.bin", Block(10));  // changed after the check
    dialogs.answers = {true};
    ASSERT_TRUE(page.PutSystemParameters(file));
    ASSERT_EQ(fake.CallsTo("PutSystemParameters").size(), 1u);
    EXPECT_EQ(fake.CallsTo("PutSystemParameters")[0].data, Block(300));
    EXPECT_TRUE(dialogs.fileChoices.empty());

    const QString fifo = home.Path() + "/params.fifo";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const ParameterFile refused = ReadParameterFile(fifo);  // returns without a writer
    EXPECT_TRUE(refused.bytes.isEmpty());
    EXPECT_TRUE(refused.problem.contains("no regular file")) << refused.problem.toStdString();
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    ASSERT_EQ(::write(pipe[1], "VX41PARM", 8), 8);
    const ParameterFile piped = ReadParameterFile(QString("/dev/fd/%1").arg(pipe[0]));
    EXPECT_TRUE(piped.problem.contains("no regular file")) << piped.problem.toStdString();
    ::close(pipe[0]);
    ::close(pipe[1]);

    fake.ClearCalls();
    dialogs.answers = {true};
    dialogs.paths = {fifo};
    EXPECT_FALSE(page.PutSystemParameters());
    EXPECT_TRUE(fake.Calls().empty()) << "nothing reaches the printer";
    EXPECT_EQ(page.LastPutOutcome(), PutOutcome::None);
}

TEST_F(SystemPageTest, SerialRestoreWritesTheBytesAsReadOrAsksForOne) {
    const auto clear = [this] { return page.ClearSystemParameters(); };
    const auto format = [this] { return page.FormatSystemParameters(); };
    const auto put = [this] {
        dialogs.paths = {Write("p.bin", block)};
        return page.PutSystemParameters();
    };
    struct Case {
        const char* name;
        std::function<bool()> run;
        QByteArray serial;    // what GetSerialNumber delivers
        QByteArray restored;  // what SetSerialNumber gets; empty: the serial dialog opens instead
        QString lastBefore;   // the call before the restore
    } cases[] = {
        {"clear", clear, "ZS00123", "ZS00123", "ClearParametersStep4"},
        {"clear, blanks kept", clear, " AB12 ", " AB12 ", "ClearParametersStep4"},
        {"clear, text ends at its zero", clear, QByteArray("AB\0CDEFG", 8), "AB",
         "ClearParametersStep4"},
        {"clear, blank serial", clear, "   ", "", "ClearParametersStep4"},
        {"format, blank serial", format, " ", "", "FormatParametersStep2"},
        {"format, serial", format, "XMS0042", "XMS0042", "FormatParametersStep2"},
        {"put, serial", put, "ZS00123", "ZS00123", "GetSerialNumber"},
        {"put, blank serial", put, "\t", "", "GetSerialNumber"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.ClearCalls();
        serialDialogs = 0;
        serialDialogSawCalls.clear();
        fake.On("GetSerialNumber").Bytes(c.serial);
        dialogs.answers = {true};
        ASSERT_TRUE(c.run());
        const QStringList calls = fake.CallNames();
        const auto sets = fake.CallsTo("SetSerialNumber");
        EXPECT_EQ(calls.last(), "ResetPrinter");
        if (c.restored.isEmpty()) {
            EXPECT_TRUE(sets.empty());
            EXPECT_EQ(serialDialogs, 1);
            ASSERT_FALSE(serialDialogSawCalls.isEmpty());
            EXPECT_EQ(serialDialogSawCalls.last(), c.lastBefore)
                << "the dialog opens before the reset";
        } else {
            EXPECT_EQ(serialDialogs, 0);
            ASSERT_EQ(sets.size(), 1u);
            EXPECT_EQ(sets[0].data, c.restored);
            EXPECT_EQ(calls[calls.indexOf("SetSerialNumber") - 1], c.lastBefore);
        }
    }
}

TEST_F(SystemPageTest, FormatKeepsTheInkModeAndMarksTheInkFilled) {
    fake.On("GetInkMode").Return(0x206);
    dialogs.answers = {true};
    ASSERT_TRUE(page.FormatSystemParameters());
    EXPECT_EQ(fake.CallsTo("SetInkMode")[0].args, Args({0x206}));
    EXPECT_EQ(fake.CallsTo("SetInkStatus")[0].args, Args({3}));
    EXPECT_EQ(dialogs.shown[0].text, Msg(MsgId::AskFormatParameter));
}

TEST_F(SystemPageTest, QuestionsAreTheirMessages) {
    dialogs.answers = {false, false};
    page.PutSystemParameters();
    page.ClearSystemParameters();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "Do you want to put the parameter?");
    EXPECT_EQ(dialogs.shown[1].text, "Do you want to clear the parameter?");
}

TEST_F(SystemPageTest, WithoutAPrinterEveryHandlerStopsAfterItsStartMessage) {
    session.controller().Clear();
    fake.ClearCalls();  // the Release of letting go
    struct Case {
        const char* name;
        std::function<void()> run;
        QString start;  // empty: the serial button, which logs no start message
    } cases[] = {
        // First: a line equal to the one before is dropped, and this one has no start line.
        {"serial button", [this] { page.OpenSerialDialog(); }, ""},
        {"get", [this] { page.SaveSystemParameters(QString()); }, "Getting System Parameters"},
        {"backup", [this] { page.Backup(home.Path() + "/"); }, "Getting System Parameters"},
        {"put", [this] { page.PutSystemParameters(); }, "Setting System Parameters"},
        {"clear", [this] { page.ClearSystemParameters(); }, "Initializing System Parameters"},
        {"format", [this] { page.FormatSystemParameters(); }, "Start to format the parameter"},
        {"dip", [this] { page.ReadDipSwitches(); }, "Getting DIP Switch"},
        {"firmware", [this] { page.StartFirmwareInstallation(); }, "Start to Install Firmware"},
        {"serial get", [this] { SerialNumberDialog(session).Get(); }, "Getting Serial number"},
        {"serial set", [this] { SerialNumberDialog(session).Set("ZS00123"); },
         "Setting Serial number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mark = test::LoggedTexts(session.log()).size();
        dialogs.shown.clear();
        c.run();
        QStringList expected;
        if (!c.start.isEmpty()) expected << c.start;
        expected << Msg(MsgId::PrinterSettingNotCompleted);
        EXPECT_EQ(Logged(), expected);
        EXPECT_EQ(dialogs.Messages().size(), 1) << "the not-connected box, no question";
    }
    EXPECT_TRUE(fake.Calls().empty()) << fake.CallNames().join(' ').toStdString();
    EXPECT_EQ(serialDialogs, 0);
}

TEST_F(SystemPageTest, DipSwitchTable) {
    struct Case {
        int value;
        QString sw1, sw2;
        QString logged;
    } cases[] = {
        {0, "OFF", "OFF", "Succeeded DipSW1: OFF DipSW2: OFF"},
        {1, "OFF", "ON", "Succeeded DipSW1: OFF DipSW2: ON"},
        {2, "ON", "OFF", "Succeeded DipSW1: ON DipSW2: OFF"},
        {3, "ON", "ON", "Succeeded DipSW1: ON DipSW2: ON"},
        {7, "ON", "ON", "Succeeded DipSW1: ON DipSW2: ON"},  // unchanged from the row before
        {-1, "", "", "Failed"},
        {-5, "", "", "Succeeded DipSW1:  DipSW2: "},  // unchanged: still empty
    };
    int changes = 0;
    page.SetChangedListener([&] { ++changes; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        fake.On("GetDipSwitches").Return(c.value);
        mark = test::LoggedTexts(session.log()).size();
        page.ReadDipSwitches();
        EXPECT_EQ(page.Switch1Text(), c.sw1);
        EXPECT_EQ(page.Switch2Text(), c.sw2);
        EXPECT_EQ(Logged(), QStringList({"Getting DIP Switch", c.logged}));
    }
    EXPECT_EQ(changes, int(std::size(cases)));
    page.Destroyed();
    fake.On("GetDipSwitches").Return(3);
    page.ReadDipSwitches();
    page.Destroyed();
    EXPECT_TRUE(page.Switch1Text().isEmpty() && page.Switch2Text().isEmpty())
        << "a rebuilt page shows them empty again";
}

TEST_F(SystemPageTest, FirmwareStartChoosesTheFileAndRunsTheDialog) {
    QStringList ran;
    page.SetFirmwareDialog([&](const QString& path) {
        ran << path;
        return path.endsWith("ok.rfw");
    });
    struct Case {
        const char* name;
        std::optional<QString> path;
        bool result;
    } cases[] = {{"completed", "/fw/ok.rfw", true},
                 {"cancelled dialog", "/fw/bad.rfw", false},
                 {"no file", std::nullopt, false},
                 {"empty path", QString(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mark = test::LoggedTexts(session.log()).size();
        dialogs.paths = {c.path};
        EXPECT_EQ(page.StartFirmwareInstallation(), c.result);
        EXPECT_EQ(Logged(),
                  QStringList({"Start to Install Firmware", c.result ? "Succeeded" : "Failed"}));
    }
    EXPECT_EQ(ran, QStringList({"/fw/ok.rfw", "/fw/bad.rfw"}));
    EXPECT_EQ(dialogs.fileChoices[0].filters, QStringList{"Firmware (*.rfw)"});
    EXPECT_EQ(dialogs.fileChoices[0].defaultSuffix, "rfw");
}

TEST_F(SystemPageTest, SerialButtonOpensTheDialogWithoutALine) {
    page.OpenSerialDialog();
    EXPECT_EQ(serialDialogs, 1);
    EXPECT_TRUE(Logged().isEmpty());
    EXPECT_TRUE(fake.Calls().empty());
}

TEST(SerialNumberRule, SevenCharactersAndXmsWithFourDigits) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"ZS00123", true},  {"XMS0042", true},   {"xms00a2", true},  {"ABCDEFG", true},
        {"  12 4 ", true},  {"XM S123", true},   {"ZS0012", false},  {"ZS001234", false},
        {"", false},        {"XMS004A", false},  {"XMSA042", false}, {"XMS 042", false},
        {"XMS-042", false}, {"ZS\t0012", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidSerialNumber(QString::fromLatin1(c.text)), c.valid) << c.text;
    // A character the printer's one-byte buffer cannot hold.
    EXPECT_FALSE(IsValidSerialNumber(QStringLiteral("ZS0012\u00e9")));
    EXPECT_FALSE(IsValidSerialNumber(QStringLiteral("ZS0012\u30a2")));
}

TEST_F(SystemPageTest, SerialDialogGetAndSet) {
    SerialNumberDialog serial(session);
    fake.On("GetSerialNumber").Bytes("  ZS1 ");
    ASSERT_TRUE(serial.Get());
    EXPECT_EQ(serial.Text(), "ZS1");
    EXPECT_EQ(Logged(), QStringList({"Getting Serial number", "Succeeded ZS1"}));
    EXPECT_EQ(fake.CallsTo("GetSerialNumber")[0].args, Args({8}));

    fake.On("GetSerialNumber").Return(0);
    mark = test::LoggedTexts(session.log()).size();
    EXPECT_FALSE(serial.Get());
    EXPECT_EQ(Logged(), QStringList({"Getting Serial number", "Failed"}));

    struct Case {
        const char* text;
        int printer;  // SetSerialNumber's result
        bool set;
        QString logged;
    } cases[] = {
        {"ZS00124", 1, true, "Succeeded ZS00124"},
        {" S0012 ", 1, true, "Succeeded  S0012 "},  // as typed, not trimmed
        {"ZS0012", 1, false, "Failed"},
        {"XMS12A4", 1, false, "Failed"},
        {"XMS1234", 0, false, "Failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fake.ClearCalls();
        fake.On("SetSerialNumber").Return(c.printer);
        mark = test::LoggedTexts(session.log()).size();
        EXPECT_EQ(serial.Set(c.text), c.set);
        EXPECT_EQ(Logged(), QStringList({"Setting Serial number", c.logged}));
        const bool valid = IsValidSerialNumber(c.text);
        ASSERT_EQ(fake.CountOf("SetSerialNumber"), valid ? 1 : 0);
        if (valid) {
            EXPECT_EQ(fake.CallsTo("SetSerialNumber")[0].data, QByteArray(c.text));
        }
    }
}

}  // namespace
}  // namespace mendora
