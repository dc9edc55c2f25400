#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include "base/QtDialogs.h"

namespace mendora {
namespace {

// A name typed without an ending takes the ending of the type chosen in the list; a name
// with one keeps it, whatever type is chosen.
TEST(QtDialogs, SaveChoiceTakesTheChosenTypesEnding) {
    QTemporaryDir dir;
    struct Case {
        const char* typed;
        const char* filter;
        const char* expected;
    } cases[] = {{"report", "QelXml File (*.xml.qel)", "report.xml.qel"},
                 {"report", "Text File (*.txt)", "report.txt"},
                 {"r.xml", "Qell Report File(*.qel)", "r.xml"}};
    for (const auto& c : cases) {
        QtDialogs dialogs;
        FileChoice choice;
        choice.folder = dir.path();
        choice.filters = {"Qell Report File(*.qel)", "Text File (*.txt)", "Xml File (*.xml)",
                          "QelXml File (*.xml.qel)"};
        choice.fileName = "proposed";
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            dlg->selectNameFilter(c.filter);
            dlg->selectFile(c.typed);
            QMetaObject::invokeMethod(dlg, "accept");
        });
        const std::optional<QString> path = dialogs.ChooseSaveFile(choice);
        ASSERT_TRUE(path) << c.typed;
        EXPECT_EQ(QFileInfo(*path).fileName(), c.expected) << c.typed << " " << c.filter;
    }
}

}  // namespace
}  // namespace mendora
