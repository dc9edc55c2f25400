/*
 * Drives the printer selection dialog the way a user would, by selecting rows, clicking buttons
 * and pressing Enter, and reads the outcome back from its fields. The dialog works on a
 * PrinterSelection that is given a fixed list of queues and controllers made by one scripted fake.
 * A connection made in the dialog therefore shows up in the session's controller and log as well,
 * and the tests check both sides.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>

#include <QTest>

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "ById.h"
#include "FakeClock.h"
#include "FakeController.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "log/MessageTable.h"
#include "printer/CPrinterSettingDlg.h"
#include "printer/PrinterSelection.h"
#include "res/ControlIds.h"
#include "session/Session.h"

namespace mendora {

using test::ById;
namespace {

class SelectionDialog : public ::testing::Test {
protected:
    SelectionDialog() {
        MessageTable::SetLanguage(Language::English);
        session.Start("/opt/mendora/mendora");
        // Calls with no script of their own answer 1, which is enough for a row to read "ready"
        // and for Connect to succeed. A test makes one step fail by scripting that call alone, as
        // RefreshProbesAgain does with Open.
        fake.SetDefault(1);
        fake.On("GetSerialNumber").Bytes("ZS0012");
        fake.On("GetFirmwareVersion").Bytes("1.31;B2.00");
    }
    PrinterSelection selection{
        session, [this] { return fake.MakeController(); },
        [] {
            // The list is built to show filtering and sorting: "laser" gets no row, the model
            // matches in either letter case, and vx41_a comes out as row 0 although vx41_b is
            // given first.
            return std::optional<std::vector<PrinterQueue>>(
                {{"vx41_b", "Orvane VX-41"}, {"vx41_a", "ORVANE VX-41"}, {"laser", "Laser"}});
        }};

    test::TempHome home;
    test::FakeClock clock;
    test::ScriptedDialogs dialogs;
    test::FakeController fake;
    Session session{clock, dialogs};
};

TEST_F(SelectionDialog, ListsProbesConnectsAndCloses) {
    CPrinterSettingDlg dlg(selection);
    dlg.show();
    QTreeWidget* list = dlg.list();
    EXPECT_EQ(list->property("controlId").toInt(), ctl::kPrinterList);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->headerItem()->text(0), "PrinterName");
    EXPECT_EQ(list->topLevelItem(0)->text(0), "vx41_a");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "ready");
    EXPECT_EQ(list->topLevelItem(1)->text(2), "USB");
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0)) << "the first item is selected";

    // Moving off the preselected row proves that Connect takes the current item: row 1 is vx41_b,
    // the name expected from the selection below.
    list->setCurrentItem(list->topLevelItem(1));
    ById<QPushButton>(&dlg, ctl::kConnectButton)->click();
    EXPECT_EQ(list->topLevelItem(1)->text(1), "Connected");
    EXPECT_EQ(ById<QLineEdit>(&dlg, ctl::kSelectedModelBox)->text(), "Orvane VX-41");
    EXPECT_EQ(ById<QLineEdit>(&dlg, ctl::kSerialBox)->text(), "ZS0012");
    EXPECT_EQ(ById<QLineEdit>(&dlg, ctl::kStatusBox)->text(), "Connected");
    EXPECT_EQ(selection.PrinterName(), "vx41_b");

    ById<QPushButton>(&dlg, ctl::kOk)->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(session.controller().IsConnected());
}

TEST_F(SelectionDialog, ColumnsAreAsWideAsTheirContents) {
    CPrinterSettingDlg dlg(selection);
    dlg.show();
    QTreeWidget* list = dlg.list();
    // Lets pending layout work run, so that the widths measured are the final ones.
    QCoreApplication::processEvents();
    for (int c = 0; c < list->columnCount(); ++c) {
        // Strictly greater, because a column exactly as wide as its text would leave no room for
        // the cell's margins and the text would be cut short.
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            EXPECT_GT(list->columnWidth(c),
                      list->fontMetrics().horizontalAdvance(list->topLevelItem(row)->text(c)))
                << c;
        EXPECT_GE(list->columnWidth(c), list->header()->sectionSizeHint(c)) << c;
    }
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << "the Model column shows whole";
}

TEST_F(SelectionDialog, OkWithoutAConnectionStaysOpenAndCancelDisconnects) {
    CPrinterSettingDlg dlg(selection);
    dlg.show();
    ById<QPushButton>(&dlg, ctl::kOk)->click();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dialogs.Messages(), QStringList{"Failed to connect"});

    ById<QPushButton>(&dlg, ctl::kConnectButton)->click();
    ASSERT_TRUE(session.controller().IsConnected());
    // Counted after connecting, so that releases made while probing or connecting don't matter;
    // Cancel must add exactly one.
    const int released = fake.Releases();
    ById<QPushButton>(&dlg, ctl::kCancel)->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(session.controller().IsConnected());
    EXPECT_EQ(fake.Releases(), released + 1);
}

TEST_F(SelectionDialog, EnterConnectsAndNeverPressesOkFirst) {
    CPrinterSettingDlg dlg(selection);
    dlg.show();
    // The key goes to the dialog and not to a button, so the dialog's default button decides what
    // Enter does.
    QTest::keyClick(&dlg, Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << "no 'Failed to connect' box from an early OK";
    EXPECT_TRUE(session.controller().IsConnected()) << "Enter is Connect";
}

TEST_F(SelectionDialog, RefreshProbesAgain) {
    CPrinterSettingDlg dlg(selection);
    // Scripted once the dialog exists, so a status kept from building it could not read "offline";
    // Refresh has to open the printer again.
    fake.On("Open").Return(0);
    ById<QPushButton>(&dlg, ctl::kRefreshButton)->click();
    EXPECT_EQ(dlg.list()->topLevelItem(0)->text(1), "offline");
    ById<QPushButton>(&dlg, ctl::kConnectButton)->click();
    EXPECT_FALSE(session.controller().IsConnected());
    // A failed Connect is reported in the log pane and in the status box, where the reason follows
    // the colon.
    EXPECT_TRUE(session.log().PaneText().contains("Failed to connect"));
    EXPECT_TRUE(ById<QLineEdit>(&dlg, ctl::kStatusBox)->text().startsWith("Failed to connect: "))
        << "the dialog itself says why";
}

}  // namespace
}  // namespace mendora
