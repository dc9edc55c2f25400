#include "session/SettingsCodec.h"

#include <climits>
#include <cstdlib>

namespace mendora {

namespace {

struct Span {
    qsizetype start = -1, length = -1;
};

// First <child> inside the first <parent> element, its content up to the matching </child>.
// Looking for whole tags (not bare names) keeps a value that happens to contain another key's
// name, or a longer name such as "ModelInfo", from moving the search.
Span Locate(const QByteArray& text, const QByteArray& parent, const QByteArray& child) {
    const QByteArray parentOpen = '<' + parent + '>', parentClose = "</" + parent + '>';
    const QByteArray childOpen = '<' + child + '>', childClose = "</" + child + '>';
    const qsizetype p = text.indexOf(parentOpen);
    if (p < 0) return {};
    const qsizetype inner = p + parentOpen.size();
    const qsizetype pEnd = text.indexOf(parentClose, inner);
    if (pEnd < 0) return {};
    const qsizetype c = text.indexOf(childOpen, inner);
    if (c < 0 || c >= pEnd) return {};
    const qsizetype start = c + childOpen.size();
    const qsizetype cEnd = text.indexOf(childClose, start);
    if (cEnd < 0 || cEnd + childClose.size() > pEnd) return {};
    return {start, cEnd - start};
}

}  // namespace

QByteArray ReadTagValue(const QByteArray& text, const QByteArray& parent, const QByteArray& child) {
    const Span s = Locate(text, parent, child);
    return s.start < 0 ? QByteArray() : text.mid(s.start, s.length);
}

int ReadTagInt(const QByteArray& text, const QByteArray& parent, const QByteArray& child) {
    const QByteArray value = ReadTagValue(text, parent, child);
    const long long v = std::strtoll(value.constData(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

bool WriteTagValue(QByteArray& text, const QByteArray& parent, const QByteArray& child,
                   const QByteArray& value) {
    const Span s = Locate(text, parent, child);
    if (s.start < 0) return false;
    text.replace(s.start, s.length, value);
    return true;
}

}  // namespace mendora
