// Where the window's file choosers open: by the kind of file, the folder last chosen for it;
// the first time the folder the program names; a choice's own folder always.
#include <gtest/gtest.h>

#include "base/FileFolders.h"

namespace mendora {
namespace {

// An empty folder means the choice names none of its own, so the remembered or first folder
// decides.
FileChoice Kind(const char* kind, QString folder = {}) {
    FileChoice c;
    c.kind = QString::fromLatin1(kind);
    c.folder = std::move(folder);
    return c;
}

TEST(FileFolders, EachKindOpensWhereItsLastFileWasChosen) {
    FileFolders folders;
    int firstAsked = 0;
    // A callback rather than a fixed path: the count shows it is not asked at registration but at
    // the first StartFolder that has nothing remembered.
    folders.SetFirstFolder([&] {
        ++firstAsked;
        return QStringLiteral("/data/backup/");
    });
    EXPECT_EQ(folders.StartFolder(Kind("report")), "/data/backup/") << "the first time";
    EXPECT_EQ(firstAsked, 1) << "read when needed";
    folders.Chosen(Kind("report"), "/media/usb/reports/ZS001234.qel");
    folders.Chosen(Kind("parameters"), "/home/eng/params/block.bin");
    // A remembered folder is the chosen file's path without its name and final slash; the first
    // folder comes back as given.
    EXPECT_EQ(folders.StartFolder(Kind("report")), "/media/usb/reports");
    EXPECT_EQ(folders.StartFolder(Kind("parameters")), "/home/eng/params");
    EXPECT_EQ(folders.StartFolder(Kind("firmware")), "/data/backup/") << "not chosen yet";
    // The choice's own folder wins over the remembered "/media/usb/reports".
    EXPECT_EQ(folders.StartFolder(Kind("report", "/opt/x")), "/opt/x") << "its own folder";
    folders.Chosen(Kind("report"), "/tmp/again.txt");
    EXPECT_EQ(folders.StartFolder(Kind("report")), "/tmp") << "the last choice counts";
    // An empty path must not overwrite the remembered "/tmp".
    folders.Chosen(Kind("report"), QString());  // cancelled
    EXPECT_EQ(folders.StartFolder(Kind("report")), "/tmp");
}

TEST(FileFolders, ChoicesWithoutAKindAreToldApartByTheirFilters) {
    FileFolders folders;
    FileChoice csv, text;
    // Both kinds are empty, so a memory keyed by kind alone would open the text choice in "/a"
    // too.
    csv.filters = {"CSV (*.csv)"};
    text.filters = {"Text (*.txt)"};
    folders.Chosen(csv, "/a/one.csv");
    EXPECT_EQ(folders.StartFolder(csv), "/a");
    EXPECT_EQ(folders.StartFolder(text), "") << "no first folder named: the chooser's own";
}

}  // namespace
}  // namespace mendora
