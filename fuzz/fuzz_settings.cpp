// Reads and writes tag values in any settings text. Input: one byte splitting the rest into
// the text and a value to write. Reads must stay inside the text; a write that succeeds must
// read back as written (for a value without "<") and leave the text before the element alone.
#include <cstdint>
#include <cstdlib>

#include "session/SettingsCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace mendora;
    if (size < 1) return 0;
    const size_t split = size > 1 ? data[0] % size : 0;
    const QByteArray text(reinterpret_cast<const char*>(data + 1),
                          qsizetype(split ? split - 1 : size - 1));
    const QByteArray value = QByteArray(reinterpret_cast<const char*>(data + 1 + text.size()),
                                        qsizetype(size - 1 - size_t(text.size())))
                                 .replace('<', '_');
    static const std::pair<const char*, const char*> tags[] = {
        {"Environment", "AutoBackup"}, {"Environment", "AutoHeaterOff"},
        {"Model", "ModelName"},        {"", ""},
        {"Environment", ""},           {"A", "A"}};
    for (const auto& [parent, child] : tags) {
        const QByteArray read = ReadTagValue(text, parent, child);
        if (read.size() > text.size()) std::abort();
        (void)ReadTagInt(text, parent, child);
        QByteArray written = text;
        if (WriteTagValue(written, parent, child, value)) {
            if (*parent && *child && ReadTagValue(written, parent, child) != value) std::abort();
        } else if (written != text) {
            std::abort();  // a failed write leaves the text as it was
        }
    }
    return 0;
}
