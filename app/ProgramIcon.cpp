#include "app/ProgramIcon.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>

#include <cstddef>

namespace mendora::res {
extern const unsigned char icon_48[];
extern const std::size_t icon_48_size;
extern const unsigned char icon_64[];
extern const std::size_t icon_64_size;
extern const unsigned char icon_128[];
extern const std::size_t icon_128_size;
}  // namespace mendora::res

namespace mendora {

// The icon files the package installs (res/icons), embedded: decoding them costs far less at
// start than drawing the picture and its lettering, which was the window's first use of a
// font. Smaller sizes are scaled from the 48-pixel one.
QIcon ProgramIcon() {
    const struct {
        const unsigned char* bytes;
        std::size_t size;
    } files[] = {{res::icon_48, res::icon_48_size},
                 {res::icon_64, res::icon_64_size},
                 {res::icon_128, res::icon_128_size}};
    QIcon icon;
    for (const auto& f : files) {
        QByteArray bytes =
            QByteArray::fromRawData(reinterpret_cast<const char*>(f.bytes), qsizetype(f.size));
        QBuffer buffer(&bytes);
        // Known to be PNG: no asking every image-format plugin whether it knows the bytes.
        QImageReader reader(&buffer, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace mendora
