#pragma once
// The style's standard icons, read only when one is first drawn. The menu bar asks for its
// overflow button's icon as it is made; reading that picture at once has Qt's image reader
// load every image-format plugin to ask which one knows it, before the first frame, for a
// button that shows only when the menu does not fit.

#include <QProxyStyle>

namespace mendora {

class DeferredIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

/// Puts the application's own style behind DeferredIconStyle.
void DeferStandardIcons();

}  // namespace mendora
