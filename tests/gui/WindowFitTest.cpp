// The window on an engineer's laptop screen (1366x768), at the default scale and at
// QT_SCALE_FACTOR=2 (the suite runs this binary both ways): every page's controls and plots
// lie within the page's own scrolling area, a page shows whole at the default scale, and the
// status column with its Printer Setting button stays in view, also with an error shown.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include "ById.h"
#include "FakeClock.h"
#include "FakeController.h"
#include "FirstFrame.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "app/CMendoraApp.h"
#include "app/CMendoraDlg.h"
#include "log/CLogDlg.h"
#include "log/MessageTable.h"
#include "pages/frame/LinePlot.h"
#include "pages/monitor/CBasicInfoDlg.h"
#include "res/ControlIds.h"

namespace mendora {
namespace {

using test::ById;

// The ratio is 1 at the default scale and 2 when scaled, so any limit between them tells the two
// runs apart.
bool ScaledTwice() {
    return qApp->devicePixelRatio() > 1.5;
}

// Gives a widget's rectangle in the window's coordinates, so widgets with different parents can be
// compared. w has to lie inside window, as mapTo requires.
QRect InWindow(const QWidget* w, const QWidget* window) {
    return {w->mapTo(window, QPoint(0, 0)), w->size()};
}

// What the engineer works with on a page: buttons, fields, lists, plots, tables.
QList<QWidget*> Controls(QWidget* page) {
    // Collects the visible controls at any depth below the page, leaving out those that are merely
    // parts of another control.
    QList<QWidget*> out;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show if the page did, so the answer does not
        // depend on the page being on screen.
        if (!w->isVisibleTo(page)) continue;
        // A widget directly inside a line edit, combo box or scroll area belongs to that control,
        // such as the edit field of an editable combo box or the corner button of a table. Its
        // owner is measured instead.
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
            qobject_cast<QComboBox*>(w) || qobject_cast<LinePlot*>(w) ||
            qobject_cast<QAbstractItemView*>(w) || qobject_cast<QPlainTextEdit*>(w))
            if (!qobject_cast<QLineEdit*>(w->parentWidget()) &&
                !qobject_cast<QComboBox*>(w->parentWidget()) &&
                !qobject_cast<QAbstractScrollArea*>(w->parentWidget()))
                out << w;
    }
    return out;
}

// Each test runs once per language, because the length of the texts decides how much room the
// controls need.
class WindowFit : public ::testing::TestWithParam<Language> {
protected:
    // The language is set before any window exists, so that its texts are in that language from
    // the start.
    WindowFit() {
        MessageTable::SetLanguage(GetParam());
        UseLanguageOfTheInterface();
    }
    // Both settings reach beyond this fixture, so English is restored after each test.
    ~WindowFit() override {
        MessageTable::SetLanguage(Language::English);
        UseLanguageOfTheInterface();
    }
    // Shows the window and returns once the session is connected to the fake printer. The callback
    // uses the fixture's members, so the window must be destroyed before the fixture, as it is
    // when a test keeps it in a local variable.
    std::unique_ptr<CMendoraDlg> Open() {
        auto w = std::make_unique<CMendoraDlg>(session);
        w->SetPrinterSelection([this](QString& model, QString& serial) {
            // The fake is prepared before the session gets its controller, so the first status
            // query already finds these answers.
            fake.SetDefault(1);
            fake.On("GetStatus").Return(0x1002);
            fake.On("GetErrorCode").Return(176);  // "Error Drain Full"
            session.controller().Set(fake.MakeController());
            model = "Orvane VX-41";
            serial = "ZS001234";
        });
        // Showing the window only starts the connection; the event loop has to run for it to be
        // completed.
        w->show();
        // The printer selection opens once the first frame is painted, then connects.
        EXPECT_TRUE(test::RunUntil([&] { return session.ConnectionComplete(); }));
        return w;
    }

    // The fake controller is declared before the session, so it is still there while the session
    // is being destroyed.
    test::TempHome home;
    test::FakeClock clock;
    test::ScriptedDialogs dialogs;
    test::FakeController fake;
    Session session{clock, dialogs};
};

TEST_P(WindowFit, EveryPageLiesWithinItsOwnAreaAndShowsWholeAtTheDefaultScale) {
    auto w = Open();
    // Qt reports sizes in logical pixels, so at scale 2 the same screen is 1366 / 2 = 683 wide and
    // 768 / 2 = 384 high.
    ASSERT_EQ(w->screen()->size(), ScaledTwice() ? QSize(683, 384) : QSize(1366, 768));
    const QRect window = w->rect();
    // The column and the log pane are measured once, ahead of the loop, and serve as fixed borders
    // for every page.
    const QRect column = InWindow(w->statusMonitor(), w.get());
    const QRect pane = InWindow(w->logPane(), w.get());
    for (int i = 0; i < w->tabs()->count(); ++i) {
        SCOPED_TRACE(w->tabs()->tabText(i).toStdString());
        w->tabs()->setCurrentIndex(i);
        // Lets the layout of the newly chosen page settle before anything is measured.
        QCoreApplication::processEvents();
        QWidget* page = w->page(i);
        // The direct parent of a widget in a scroll area is the viewport; the area itself is one
        // step further up.
        auto* area = qobject_cast<QScrollArea*>(page->parentWidget()->parentWidget());
        ASSERT_NE(area, nullptr) << "each page scrolls in an area of its own";
        ASSERT_TRUE(area->isVisible());
        const QRect view = InWindow(area->viewport(), w.get());
        EXPECT_TRUE(window.contains(view));
        EXPECT_FALSE(view.intersects(column)) << "beside the status column";
        // QRect::bottom() is top + height - 1, so a viewport ending directly above the pane has a
        // bottom one less than the pane's top.
        EXPECT_LE(view.bottom(), pane.top()) << "above the log pane";
        const QList<QWidget*> controls = Controls(page);
        EXPECT_FALSE(controls.isEmpty());
        for (QWidget* c : controls) {
            // Measured against the page and not the window, so a control that is scrolled out of
            // sight still counts as lying within its page.
            const QRect r(c->mapTo(page, QPoint(0, 0)), c->size());
            EXPECT_TRUE(page->rect().contains(r))
                << c->metaObject()->className() << " " << c->property("controlId").toInt()
                << " reaches out of its page";
            // A layout short of room can squeeze a control below the height its content needs;
            // this catches that even when the control is inside the page.
            EXPECT_GE(c->height(), c->minimumSizeHint().height()) << c->metaObject()->className();
            if (qobject_cast<LinePlot*>(c)) {
                EXPECT_GE(c->height(), c->minimumHeight()) << "a plot keeps its minimum height";
            }
        }
        // At the default scale no page may need scrolling. At scale 2 a page may be taller than
        // its viewport, but the scroll bar must then be there to reach the rest.
        if (!ScaledTwice()) {
            EXPECT_LE(page->height(), area->viewport()->height()) << "shows whole, no scrolling";
            EXPECT_LE(page->width(), area->viewport()->width()) << "shows whole, no scrolling";
        } else if (page->height() > area->viewport()->height()) {
            EXPECT_TRUE(area->verticalScrollBar()->isVisible()) << "the page scrolls";
        }
    }
}

TEST_P(WindowFit, StatusColumnKeepsPrinterSettingInViewWithAnErrorShown) {
    auto w = Open();
    auto* monitor = qobject_cast<CBasicInfoDlg*>(w->statusMonitor());
    ASSERT_NE(monitor, nullptr);
    // The timer's method is called directly so that the error code of the fake controller is read
    // now, without waiting for the timer. Processing events then lays out the column with the
    // error text.
    monitor->OnTimer();
    QCoreApplication::processEvents();
    auto* error = monitor->findChild<QLabel*>("errorText");
    ASSERT_TRUE(error->isVisible());
    ASSERT_FALSE(error->text().isEmpty());
    const QRect pane = InWindow(w->logPane(), w.get());
    const QRect column = InWindow(monitor, w.get());
    EXPECT_TRUE(w->rect().contains(column));
    EXPECT_LE(column.bottom(), pane.top());
    // Looked up by control id, so the check does not depend on the button's text in either
    // language.
    QWidget* setting = ById(monitor, ctl::kPrinterSettingButton);
    ASSERT_NE(setting, nullptr);
    ASSERT_TRUE(setting->isVisible());
    const QRect button = InWindow(setting, w.get());
    EXPECT_TRUE(column.contains(button)) << "Printer Setting stays in view";
    EXPECT_LE(button.bottom(), pane.top());
    // The error text wraps within the column; the rows never scroll sideways.
    EXPECT_LE(InWindow(error, w.get()).right(), column.right());
    // Rows no wider than their viewport leave nothing to scroll sideways.
    auto* rows = monitor->findChild<QScrollArea*>("statusScroll");
    ASSERT_NE(rows, nullptr);
    EXPECT_LE(rows->widget()->width(), rows->viewport()->width());
    // A long error text wraps rather than widening the column.
    error->setText(QString(12, QChar(' ')).replace(" ", error->text() + " "));
    QCoreApplication::processEvents();
    EXPECT_LE(InWindow(error, w.get()).right(), column.right());
    // More than two lines of height proves that the text was wrapped and not cut off at the
    // border.
    EXPECT_GT(error->height(), error->fontMetrics().height() * 2);
    // The column rectangle is the one measured before the text grew, so the button must still lie
    // within the original column.
    EXPECT_TRUE(column.contains(InWindow(setting, w.get())));
    if (rows->widget()->height() > rows->viewport()->height()) {
        EXPECT_TRUE(rows->verticalScrollBar()->isVisible()) << "the rows scroll on their own";
    }
}

TEST_P(WindowFit, TheLineUnderThePagesWrapsWithinThePages) {
    auto w = Open();
    auto* line = w->findChild<QLabel*>("runningOperation");
    ASSERT_NE(line, nullptr);
    // Twenty copies of the sentence make an outcome far wider than the window, so the line has to
    // wrap to pass.
    session.ReportOutcome(QString(20, 'x').replace("x", "Tool pressure test failed "), true);
    QCoreApplication::processEvents();
    EXPECT_LE(InWindow(line, w.get()).right(), w->rect().right());
    EXPECT_LE(InWindow(line, w.get()).bottom(), InWindow(w->logPane(), w.get()).top());
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowFit,
                         ::testing::Values(Language::English, Language::Japanese),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             // The language becomes part of the test name, so a failure tells
                             // which one it concerns. GoogleTest requires these names to be unique
                             // and to hold no spaces.
                             return info.param == Language::English ? std::string("English")
                                                                    : std::string("Japanese");
                         });

}  // namespace
}  // namespace mendora

// The laptop screen for every case (before the application starts); the scale comes from
// QT_SCALE_FACTOR as the suite sets it.
int main(int argc, char** argv) {
    // Qt picks its platform when the application object is built, so setting this later would have
    // no effect. LAPTOP_SCREEN must be a string literal, since it is joined to the text before it
    // at compile time.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" LAPTOP_SCREEN);
    // The widgets need an application object for as long as the tests run, which is why this
    // program has a main of its own.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The result becomes the exit code, so the suite sees a failure.
    return RUN_ALL_TESTS();
}
