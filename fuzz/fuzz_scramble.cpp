// Scrambles any content and reads it back: the container must be built for every content of
// two bytes or more, stay within 2n + 1 bytes, end in 0x07 and give the content back.
#include <cstdint>
#include <cstdlib>

#include "report/ScrambleReader.h"
#include "report/ScrambleReport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QByteArray out(2 * content.size() + 1, '\0');
    const qint64 len =
        mendora::ScrambleReport(content.constData(), content.size(), out.data(), 2 * size);
    if (size < 2) {
        if (len != -1) std::abort();
        return 0;
    }
    if (len < 2 || len > static_cast<qint64>(2 * size + 1)) std::abort();
    out.truncate(len);
    if (quint8(out.back()) != 0x07) std::abort();
    const auto back = mendora::test::UnscrambleReport(out);
    if (!back || *back != content) std::abort();
    return 0;
}
