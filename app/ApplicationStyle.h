#pragma once
// The application's style: the platform's own (Fusion here) behind a proxy that keeps the
// style's pictures from costing the start.
//  - Standard icons are read only when one is first drawn. The menu bar asks for its overflow
//    button's icon as it is made; reading that picture at once has Qt's image reader load
//    every image-format plugin to ask which one knows it, before the first frame, for a
//    button that shows only when the menu does not fit.
//  - Fusion paints a group box's frame from a PNG of its own, read by file name with the
//    same plugin probe at the first group box painted, and stretched smoothly. The proxy draws
//    that frame itself from the same picture, read by the built-in PNG reader and stretched
//    without smoothing: no plugins, no thread pool, and pixels within one level of Fusion's.

#include <QProxyStyle>

namespace mendora {

class ApplicationStyle : public QProxyStyle {
public:
    explicit ApplicationStyle(QStyle* base);
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    bool fusion_ = false;  ///< the base is Fusion, whose group-box frame is drawn here
};

/// Puts the application's own style behind ApplicationStyle.
void UseApplicationStyle();

}  // namespace mendora
