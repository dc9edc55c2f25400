// The application's style draws what Fusion draws (within one level where a frame's parts
// meet), without the image plugins and the thread pool Fusion's own group-box frame costs.
#include <gtest/gtest.h>

#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QStyleFactory>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/ApplicationStyle.h"

namespace mendora {
namespace {

// The window drawn at `scale` device pixels to a pixel (2: a high-density screen).
QImage Render(QStyle* style, const QString& title, bool checkable, qreal scale = 1) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QGroupBox(title);
    box->setCheckable(checkable);
    auto* inner = new QVBoxLayout(box);
    inner->addWidget(new QPushButton(QStringLiteral("Execute")));
    layout->addWidget(box);
    window.setStyle(style);
    for (QWidget* w : window.findChildren<QWidget*>()) w->setStyle(style);
    window.resize(220, 130);
    layout->activate();
    QImage image(window.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    window.render(&image);
    return image;
}

// The largest difference of one channel of one pixel between two pictures of one size.
int LargestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

bool ImagePluginMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

TEST(ApplicationStyle, PaintsAGroupBoxWithoutLoadingImagePlugins) {
    if (ImagePluginMapped()) GTEST_SKIP() << "an earlier test in this process loaded them";
    ApplicationStyle style(QStyleFactory::create(QStringLiteral("fusion")));
    const QImage shown = Render(&style, QStringLiteral("Head"), false);
    EXPECT_FALSE(shown.isNull());
    EXPECT_FALSE(ImagePluginMapped());
}

TEST(ApplicationStyle, GroupBoxesLookAsFusionDrawsThem) {
    ApplicationStyle ours(QStyleFactory::create(QStringLiteral("fusion")));
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    const struct {
        const char* title;
        bool checkable;
    } cases[] = {{"Head", false}, {"", false}, {"", true}, {"Cutter", true}};
    for (const qreal scale : {1.0, 2.0})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string("title '") + c.title + "' checkable " +
                         (c.checkable ? "yes" : "no") + " scale " + std::to_string(scale));
            const QString title = QString::fromLatin1(c.title);
            const QImage drawn = Render(&ours, title, c.checkable, scale);
            const QImage reference = Render(fusion.get(), title, c.checkable, scale);
            ASSERT_EQ(drawn.size(), reference.size());
            // Scaled up, the frame is smoothed as Fusion smooths it: the same pixels.
            EXPECT_LE(LargestDifference(drawn, reference), scale == 1 ? 1 : 0);
        }
}

}  // namespace
}  // namespace mendora
