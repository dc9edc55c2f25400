/*
 * Drives the printer selection and its firmware check against a scripted controller, print queue
 * list and dialogs. Opening the selection drops the current connection and probes each listed
 * printer through an object that is released again; connecting then opens the chosen row, reads
 * serial and firmware text, and leaves the controller in the session or releases it on failure.
 * The fake keeps counting through a whole test, so the tests clear its calls or compare with a
 * count taken earlier. Probes run inline except in the last test, which puts them on the
 * controller thread and has to pump events to receive their answers.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSemaphore>

#include <atomic>

#include "FakeClock.h"
#include "FakeController.h"
#include "LoggedTexts.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "log/MessageTable.h"
#include "printer/CallGate.h"
#include "printer/PrinterSelection.h"
#include "session/Session.h"
#include "session/SettingsCodec.h"

namespace mendora {
namespace {

using test::Args;

class Selection : public ::testing::Test {
protected:
    Selection() {
        MessageTable::SetLanguage(Language::English);
        session.Start("/opt/mendora/mendora");
        fake.SetDefault(1);
        fake.On("GetSerialNumber").Bytes(" ZS0012 ");
        fake.On("GetFirmwareVersion").Bytes("1.31;B2.00");
        // The order and spelling matter: vx41_b comes before vx41_a, so arrival order and the
        // sorted display order differ. The lower-case model must still match, and the office queue
        // must drop out.
        queues = {{"vx41_b", "Orvane VX-41"}, {"office", "Laser 9000"}, {"vx41_a", "orvane vx-41"}};
    }
    PrinterSelection Make() {
        return PrinterSelection(
            session,
            [this]() -> std::shared_ptr<Controller> {
                // Counted before the usability check, so an attempt that yields no object counts
                // as well.
                ++loads;
                return libraryUsable ? fake.MakeController() : nullptr;
            },
            [this]() -> std::optional<std::vector<PrinterQueue>> {
                // No answer is distinct from an empty list: EnumeratePrinters reports it as -1.
                if (!spoolerAnswers) return std::nullopt;
                return queues;
            },
            [this](Controller& c, const QString& printer) {
                // The install must get the printer picked as display row 0, while its controller
                // is still the session's connection.
                installs++;
                EXPECT_EQ(printer, "vx41_a");
                EXPECT_EQ(&c, session.controller().Get());
            });
    }
    void SetPort(const char* port) {
        QByteArray text = session.log().GetSettingsText();
        ASSERT_TRUE(WriteTagValue(text, "Model", "Port", port));
        session.log().SetSettingsText(text);
    }
    QStringList Logged() const { return test::LoggedTexts(session.log()); }
    static QStringList Names(const std::vector<PrinterRow>& rows) {
        QStringList out;
        for (const auto& r : rows) out << r.name + "|" + r.status + "|" + r.port + "|" + r.model;
        return out;
    }

    test::TempHome home;
    test::FakeClock clock;
    test::ScriptedDialogs dialogs;
    test::FakeController fake;
    // Built after clock, dialogs and fake and destroyed before them, so they still exist when the
    // session drops a controller it holds.
    Session session{clock, dialogs};
    std::vector<PrinterQueue> queues;
    bool libraryUsable = true, spoolerAnswers = true;
    int loads = 0, installs = 0;
};

TEST_F(Selection, OpeningWhileConnectedRestoresNormalModesAndDisconnects) {
    session.controller().Set(fake.MakeController());
    PrinterSelection s = Make();
    s.OnInitDialog();
    // Both modes have to go out before Release, since afterwards no printer is there to take them.
    // Only the first three calls are compared because the probes add their own.
    EXPECT_EQ(fake.CallNames().mid(0, 3),
              QStringList({"SetSystemMode", "SetHeaterMode", "Release"}));
    EXPECT_EQ(fake.CallsTo("SetSystemMode")[0].args, Args({0}));
    EXPECT_EQ(fake.CallsTo("SetHeaterMode")[0].args, Args({2}));
    EXPECT_EQ(Logged().mid(0, 3),
              QStringList({"Succeeded Emergency Stop is off", "Off changed to On",
                           "Select a Printer to connect"}));
    EXPECT_FALSE(session.controller().IsConnected());
    s.OnCancel();
    EXPECT_FALSE(session.controller().IsConnected());
}

TEST_F(Selection, RowsAreTheModelsQueuesAndTheConfiguredPrinter) {
    PrinterSelection s = Make();
    s.OnInitDialog();
    EXPECT_EQ(s.SupportedModels(), QStringList{"Orvane VX-41"});
    EXPECT_EQ(Names(s.DisplayRows()),
              QStringList({"vx41_a|ready|USB|Orvane VX-41", "vx41_b|ready|USB|Orvane VX-41"}));
    SetPort("COM1");
    s.OnInitDialog();
    EXPECT_EQ(Names(s.Rows()).first(), "VX-41|ready|COM1|Orvane VX-41") << "first in row order";
    EXPECT_EQ(s.Rows().size(), 3u);
    // Probing never leaves a printer connected, and every probed object is released.
    EXPECT_FALSE(session.controller().IsConnected());
    // Two probes in the first pass and three in the second, with the configured printer, make five
    // of each.
    EXPECT_EQ(fake.Releases(), loads);
}

TEST_F(Selection, ProbeStatuses) {
    PrinterSelection s = Make();
    fake.On("Open").Return(0);
    s.OnInitDialog();
    EXPECT_EQ(s.Rows()[0].status, "offline");
    libraryUsable = false;
    s.OnRefresh();
    EXPECT_EQ(s.Rows()[0].status, "no access");
    spoolerAnswers = false;
    EXPECT_EQ(s.EnumeratePrinters("Orvane VX-41"), -1);
    EXPECT_EQ(s.RebuildPrinterRows(), 0);
    // A load that yields no object is neither opened nor released, so the counts match even after
    // the no access pass.
    EXPECT_EQ(fake.Releases(), fake.CountOf("Open"));
}

TEST_F(Selection, ConnectUsesTheFirstItemAndReadsTheSerial) {
    PrinterSelection s = Make();
    s.OnInitDialog();
    // Drops the probes' calls, so the list compared below holds the connection's own calls only.
    fake.ClearCalls();
    // The index refers to the display rows: 0 is vx41_a, although vx41_b came first from the
    // queues.
    ASSERT_EQ(s.OnConnect(0), PrinterSelection::Outcome::Connected);
    ASSERT_TRUE(session.controller().IsConnected());
    EXPECT_EQ(s.Serial(), "ZS0012");
    EXPECT_EQ(s.SerialBox(), "ZS0012");
    EXPECT_EQ(s.ModelBox(), "Orvane VX-41");
    EXPECT_EQ(s.PrinterName(), "vx41_a");
    EXPECT_EQ(s.StatusBox(), "Connected");
    EXPECT_EQ(s.DisplayRows()[0].status, "Connected");
    EXPECT_EQ(Logged().last(), "Connected to Orvane VX-41 Printer");
    EXPECT_EQ(fake.CallNames(), QStringList({"Open", "GetSerialNumber", "GetFirmwareVersion"}));
    EXPECT_TRUE(s.OnOK());
}

TEST_F(Selection, ConnectFailures) {
    PrinterSelection s = Make();
    s.OnInitDialog();
    EXPECT_EQ(s.OnConnect(std::nullopt), PrinterSelection::Outcome::None);
    EXPECT_EQ(dialogs.Messages(), QStringList{"Retry Printer Setting"});

    // Taken after the probes, so that the difference below belongs to the failed connection alone.
    const int releasedBefore = fake.Releases();
    fake.On("Open").Return(0);
    EXPECT_EQ(s.OnConnect(0), PrinterSelection::Outcome::None);
    EXPECT_FALSE(session.controller().IsConnected());
    EXPECT_EQ(Logged().last(), "Failed to connect");
    EXPECT_EQ(s.StatusBox(), "Failed to connect: Open returned 0") << "the dialog says why";
    EXPECT_EQ(fake.Releases(), releasedBefore + 1) << "the failed connection is released";

    libraryUsable = false;
    EXPECT_EQ(s.OnConnect(0), PrinterSelection::Outcome::None);
    EXPECT_EQ(dialogs.Messages().size(), 2);

    EXPECT_FALSE(s.OnOK()) << "ready rows alone are no connection";
    EXPECT_EQ(dialogs.Messages().last(), "Failed to connect");
}

TEST(FirmwareText, ReleaseNumberFromTheTextBeforeTheSemicolon) {
    struct Case {
        const char* text;
        bool compatible;
    } cases[] = {{"1.31;B1", true}, {"1.30;B1", false}, {"2.00;B1", true},
                 {"1.4;B1", false}, {"1.31", false},    {"-1.00;x", true}};
    for (const auto& c : cases) EXPECT_EQ(IsFirmwareTextCompatible(c.text), c.compatible) << c.text;
}

TEST_F(Selection, OldFirmwareAsksForTheUpdate) {
    struct Case {
        const char* firmware;
        const char* serial;
        bool asks;
    } cases[] = {{"1.30;B1.00", "ZS0012", true},
                 {"1.30;B1.00", "XMS0001", false},
                 {"1.31;B1.00", "ZS0012", false},
                 {"1.30;", "ZS0012", false}};  // fewer than six bytes: not judged
    for (const auto& c : cases) {
        fake.On("GetFirmwareVersion").Bytes(c.firmware);
        fake.On("GetSerialNumber").Bytes(c.serial);
        dialogs.shown.clear();
        // The scripted answer is used up only if a question is asked, so an empty list afterwards
        // proves that it was.
        dialogs.answers = {false};
        PrinterSelection s = Make();
        s.OnInitDialog();
        const auto outcome = s.OnConnect(0);
        EXPECT_EQ(outcome == PrinterSelection::Outcome::CloseCancelled, c.asks)
            << c.firmware << c.serial;
        EXPECT_EQ(dialogs.answers.empty(), c.asks) << c.firmware << c.serial;
        s.OnCancel();
    }
}

TEST_F(Selection, FirmwareYesInstallsThenClosesAndNoDropsTheConnection) {
    fake.On("GetFirmwareVersion").Bytes("1.30;B1.00");
    // The yes round has to come first: it brings installs to 1, and the no round must leave it
    // there.
    for (bool yes : {true, false}) {
        PrinterSelection s = Make();
        s.OnInitDialog();
        const int before = fake.Releases();
        dialogs.answers = {yes};
        EXPECT_EQ(s.OnConnect(0), PrinterSelection::Outcome::CloseCancelled);
        EXPECT_EQ(installs, 1) << yes;
        EXPECT_FALSE(session.controller().IsConnected());
        EXPECT_EQ(fake.Releases(), before + 1) << "released exactly once";
        EXPECT_EQ(Logged().last(), "Retry Printer Setting");
        if (!yes) {
            EXPECT_TRUE(Logged().contains("Failed to connect"));
        }
    }
}

TEST_F(Selection, CancelAndReconnectReleaseWhatTheyDrop) {
    PrinterSelection s = Make();
    s.OnInitDialog();
    ASSERT_EQ(s.OnConnect(0), PrinterSelection::Outcome::Connected);
    const int before = fake.Releases();
    // Connecting again without a cancel must release the first connection; the cancel below then
    // releases the second.
    ASSERT_EQ(s.OnConnect(1), PrinterSelection::Outcome::Connected);
    EXPECT_EQ(fake.Releases(), before + 1);
    s.OnCancel();
    EXPECT_EQ(fake.Releases(), before + 2);
    EXPECT_FALSE(session.controller().IsConnected());
}

}  // namespace
}  // namespace mendora

namespace mendora {
namespace {

// With the window's controller thread the probes do not hold the dialog: the rows are there
// at once as "checking", each fills in when its probe answers, and a Refresh drops the
// answers still due for the rows it replaced.
TEST_F(Selection, ProbesFillTheListAsTheyAnswer) {
    CallGate::UseControllerThread(true);
    const auto stop = qScopeGuard([] { CallGate::UseControllerThread(false); });
    QSemaphore answer;
    std::atomic<int> opened{0};
    fake.On("Open").Do([&](test::FakeIo&) {
        // Holds each probe in Open until the test hands out a permit; the bound keeps a failure
        // from hanging the thread.
        EXPECT_TRUE(answer.tryAcquire(1, 10000));
        // Calls run one at a time in order, so the first Open belongs to vx41_b, which is
        // Rows()[0] but second in the display.
        return ++opened == 1 ? 1 : 0;  // the first answers, the second is off-line
    });
    PrinterSelection s = Make();
    int changes = 0;
    s.SetRowsChanged([&] { ++changes; });
    s.OnInitDialog();
    EXPECT_EQ(Names(s.DisplayRows()),
              QStringList({"vx41_a|checking|USB|Orvane VX-41", "vx41_b|checking|USB|Orvane VX-41"}))
        << "listed before any probe answered";
    EXPECT_EQ(s.ProbesOut(), 2);
    answer.release(2);
    // Answers are applied on this thread, so they arrive only while events are processed; the time
    // limit ends the loop if one stays away.
    QElapsedTimer waited;
    waited.start();
    while (s.ProbesOut() > 0 && waited.elapsed() < 10000) QCoreApplication::processEvents();
    EXPECT_EQ(changes, 2);
    // The rows in the order the queues came (vx41_b first), each with its own answer.
    EXPECT_EQ(s.Rows()[0].status, "ready");
    EXPECT_EQ(s.Rows()[1].status, "offline");

    // A Refresh while probes are out: the old answers never land in the new rows.
    fake.On("Open").Do([&](test::FakeIo&) {
        EXPECT_TRUE(answer.tryAcquire(1, 10000));
        return 1;
    });
    s.OnRefresh();
    s.OnRefresh();
    EXPECT_EQ(s.ProbesOut(), 2);
    // The two dropped probes still run, and ahead of the current ones, so they need permits too;
    // with two permits the current probes would wait in vain.
    answer.release(4);
    waited.restart();
    while (s.ProbesOut() > 0 && waited.elapsed() < 10000) QCoreApplication::processEvents();
    EXPECT_EQ(changes, 4) << "only the last rebuild's two answers";
    EXPECT_EQ(s.Rows()[0].status, "ready");
    CallGate::UseControllerThread(false);  // the dropped probes have run as well
    // Two from opening the dialog and two from each Refresh, the dropped ones included.
    EXPECT_EQ(fake.CountOf("Release"), 6) << "every probe released its object";
}

}  // namespace
}  // namespace mendora
