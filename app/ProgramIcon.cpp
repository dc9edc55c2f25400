/*
 * Paints the icon with QPainter instead of loading an image, once for each of five pixel sizes,
 * with dimensions given as fractions of the size so the proportions hold.
 */
#include "app/ProgramIcon.h"

#include <QPainter>
#include <QPixmap>

namespace mendora {

namespace {
QPixmap Draw(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x4e, 0x8c));
    p.drawRoundedRect(QRectF(0, 0, size, size), size * 0.18, size * 0.18);
    // Four ink drops: cyan, magenta, yellow, black.
    const QColor inks[] = {QColor(0, 174, 239), QColor(236, 0, 140), QColor(255, 222, 0),
                           QColor(30, 30, 30)};
    const qreal d = size * 0.16;
    // The drops start 0.2 of the size apart, so the last one ends at 0.12 + 0.6 + 0.16 = 0.88,
    // leaving equal margins of 0.12 left and right.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(inks[i]);
        p.drawEllipse(QRectF(size * 0.12 + i * (d + size * 0.04), size * 0.12, d, d));
    }
    p.setPen(Qt::white);
    QFont font;
    font.setBold(true);
    font.setPixelSize(int(size * 0.42));
    p.setFont(font);
    p.drawText(QRectF(0, size * 0.3, size, size * 0.65), Qt::AlignCenter, QStringLiteral("VX"));
    return pixmap;
}
}  // namespace

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128}) icon.addPixmap(Draw(size));
    return icon;
}

}  // namespace mendora
