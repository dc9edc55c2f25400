// While the printer works the window stays live and holds only what would start a second
// operation: during a page operation the starting controls are disabled (and given back as
// they were), the tabs switch; while a wait on the printer is under way, clicks and keys on
// push buttons are refused, now and later, but never those of a question box or a dialog's
// Cancel that only closes it.
#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "ById.h"
#include "FakeClock.h"
#include "FakeController.h"
#include "FirstFrame.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "app/CMendoraDlg.h"
#include "app/OperationLock.h"
#include "base/Waiting.h"
#include "log/MessageTable.h"
#include "res/ControlIds.h"

namespace mendora {
namespace {

using test::ById;

QAction* MenuItem(QMenuBar* menu, int command) {
    for (QAction* a : menu->findChildren<QAction*>())
        if (a->data().toInt() == command) return a;
    return nullptr;
}

TEST(OperationLock, AnOperationHoldsItsStartingControlsAndGivesThemBackAsTheyWere) {
    MessageTable::SetLanguage(Language::English);
    test::TempHome home;
    test::FakeClock clock;
    test::ScriptedDialogs dialogs;
    test::FakeController fake;
    fake.SetDefault(1);
    fake.On("GetStatus").Return(0x2);
    Session session(clock, dialogs);
    CMendoraDlg window(session);
    window.SetPrinterSelection([&](QString& model, QString& serial) {
        session.controller().Set(fake.MakeController());
        model = "Orvane VX-41";
        serial = "ZS001234";
    });
    window.show();
    // The connection, once the window has painted its first frame.
    ASSERT_TRUE(test::RunUntil([&] { return session.ConnectionComplete(); }));

    QWidget* inkPage = window.page(1);
    const QList<QPushButton*> buttons = inkPage->findChildren<QPushButton*>();
    ASSERT_GT(buttons.size(), 5);
    std::vector<bool> before;
    for (QPushButton* b : buttons) before.push_back(b->isEnabled());
    ASSERT_NE(std::count(before.begin(), before.end(), false), 0)
        << "the page has buttons of its own disabled (Fill Ink, PumpUp)";
    auto* setting = ById<QPushButton>(window.statusMonitor(), ctl::kPrinterSettingButton);
    QAction* printerSetting = MenuItem(window.menu(), 32772);
    QAction* exit = MenuItem(window.menu(), 32771);
    QAction* openReport = window.menu()->findChild<QAction*>("openReport");
    ASSERT_TRUE(setting && printerSetting && exit && openReport);

    int looks = 0;
    clock.onSleep = [&](int) {
        if (looks++) return;
        for (QPushButton* b : buttons) EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        EXPECT_FALSE(setting->isEnabled());
        EXPECT_FALSE(printerSetting->isEnabled());
        EXPECT_FALSE(openReport->isEnabled()) << "it would replace what the report page holds";
        EXPECT_TRUE(exit->isEnabled()) << "closing waits for the end instead";
        EXPECT_TRUE(window.tabs()->isEnabled());
        window.tabs()->setCurrentIndex(7);
        EXPECT_TRUE(window.page(7)->isVisible()) << "tabs switch while it runs";
        // A control the page enables before its operation ends stays held until the end.
        buttons[0]->setEnabled(true);
        EXPECT_FALSE(buttons[0]->isEnabled());
        // Closing waits for the operation (and its hand-back) to end.
        window.reject();
        EXPECT_TRUE(window.isVisible());
    };
    ById<QPushButton>(inkPage, ctl::kWiperCheckButton)->click();
    ASSERT_GT(looks, 0) << "the operation waited";
    EXPECT_FALSE(session.OperationRunning());
    for (qsizetype i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->isEnabled(), before[size_t(i)]) << buttons[i]->text().toStdString();
    EXPECT_TRUE(setting->isEnabled());
    EXPECT_TRUE(printerSetting->isEnabled());
    EXPECT_TRUE(openReport->isEnabled());
    QElapsedTimer waited;
    waited.start();
    while (window.isVisible() && waited.elapsed() < 5000) QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible()) << "the close asked for during the operation came after it";
}

TEST(OperationLock, DuringAWaitButtonsRefuseInputExceptAQuestionsOwn) {
    test::FakeClock clock;
    test::ScriptedDialogs dialogs;
    Session session(clock, dialogs);
    QWidget page;
    auto* button = new QPushButton("Go", &page);
    page.show();
    QMenu menu;
    QAction* setting = menu.addAction("&Printer Setting");
    QAction* exit = menu.addAction("E&xit");
    OperationLock lock(session, [&] { return std::vector<QWidget*>{&page}; }, {setting});
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    {
        const WaitingScope waiting;
        QTest::mouseClick(button, Qt::LeftButton);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_EQ(clicks, 0);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 0) << "nothing arrives later either";
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1) << "taken again once the wait is over";

    // A dialog's Cancel that only closes it answers during a wait (the ink procedure's).
    auto* cancel = new QPushButton("Cancel", &page);
    cancel->setProperty(kAnswersAtOnce, true);
    int cancels = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancels; });
    {
        const WaitingScope waiting;
        QTest::mouseClick(cancel, Qt::LeftButton);
    }
    EXPECT_EQ(cancels, 1);

    // A menu item that starts something is refused by click and by its letter; others not.
    int settings = 0, exits = 0;
    QObject::connect(setting, &QAction::triggered, [&] { ++settings; });
    QObject::connect(exit, &QAction::triggered, [&] { ++exits; });
    {
        const WaitingScope waiting;
        menu.popup(QPoint(10, 10));
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(setting).center());
        QTest::keyClick(&menu, Qt::Key_P);
        EXPECT_EQ(settings, 0);
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(exit).center());
        EXPECT_EQ(exits, 1);
    }
    menu.popup(QPoint(10, 10));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(setting).center());
    EXPECT_EQ(settings, 1) << "taken once the wait is over";

    QMessageBox box;
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    box.show();
    {
        const WaitingScope waiting;
        QTest::mouseClick(yes, Qt::LeftButton);
    }
    EXPECT_EQ(box.clickedButton(), yes);
}

}  // namespace
}  // namespace mendora
