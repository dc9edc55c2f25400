// The program's icon is the picture the package installs, at each of its sizes.
#include <gtest/gtest.h>

#include <QImage>

#include "app/ProgramIcon.h"

namespace mendora {
namespace {

TEST(ProgramIcon, HoldsTheInstalledPicturesAndScalesForSmallSizes) {
    const QIcon icon = ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {48, 64, 128}) {
        SCOPED_TRACE(size);
        const QString file = qEnvironmentVariable("MENDORA_SOURCE_DIR") +
                             QStringLiteral("/res/icons/%1x%1/mendora.png").arg(size);
        const QImage installed = QImage(file).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(installed.isNull()) << file.toStdString();
        const QImage shown =
            icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown, installed);
    }
    // A window manager's small icon comes from the smallest picture, not from nothing.
    const QImage small = icon.pixmap(16, 16).toImage();
    EXPECT_EQ(small.size(), QSize(16, 16));
    EXPECT_NE(small.pixelColor(8, 8).alpha(), 0);
}

}  // namespace
}  // namespace mendora
