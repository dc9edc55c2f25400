#include "base/TerminalText.h"

namespace mendora {

namespace {

// The length of the valid UTF-8 character starting at `at`, or 0 when the byte starts none
// (a lone continuation byte, an overlong form, a surrogate, beyond U+10FFFF, cut short).
qsizetype Utf8Length(const QByteArray& b, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(b[i]); };
    const unsigned char lead = byte(at);
    qsizetype n = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + n > b.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (qsizetype i = 2; i < n; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    // U+0080..U+009F, the C1 controls, are C2 80..C2 9F.
    if (lead == 0xC2 && byte(at + 1) <= 0x9F) return 0;
    return n;
}

void AppendEscaped(QByteArray& out, unsigned char b) {
    static const char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
}

}  // namespace

QByteArray TerminalSafe(const QByteArray& bytes, TerminalShape shape) {
    if (shape == TerminalShape::Json) {
        // Valid UTF-8 from the JSON writer: only DEL and the C1 controls (C2 80..C2 9F) need a
        // form of their own, and inside a JSON string \u00XX is that form.
        static const char kHex[] = "0123456789ABCDEF";
        QByteArray out;
        out.reserve(bytes.size());
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            const auto next = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
            const int code = b == 0x7F                                     ? 0x7F
                             : (b == 0xC2 && next >= 0x80 && next <= 0x9F) ? next
                                                                           : -1;
            if (code < 0) {
                out += char(b);
                continue;
            }
            out += "\\u00";
            out += kHex[code >> 4];
            out += kHex[code & 0xF];
            if (code != 0x7F) ++i;
        }
        return out;
    }
    const bool lines = shape == TerminalShape::Lines;
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80) {
            const qsizetype n = Utf8Length(bytes, i);
            if (n == 0) {
                AppendEscaped(out, b);
                ++i;
            } else {
                out.append(bytes.data() + i, n);
                i += n;
            }
            continue;
        }
        const bool lineEnd =
            b == '\n' || b == '\t' || (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n');
        if ((b < 0x20 && !(lines && lineEnd)) || b == 0x7F)
            AppendEscaped(out, b);
        else if (b == '\\' && !lines)
            out += "\\\\";
        else
            out += char(b);
        ++i;
    }
    return out;
}

QString TerminalSafe(const QString& text, TerminalShape shape) {
    const bool lines = shape == TerminalShape::Lines;
    static const char kHex[] = "0123456789ABCDEF";
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        const bool lineEnd = u == '\n' || u == '\t' ||
                             (u == '\r' && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'));
        if ((u < 0x20 && !(lines && lineEnd)) || (u >= 0x7F && u <= 0x9F)) {
            out += QLatin1String("\\x");
            out += QLatin1Char(kHex[u >> 4]);
            out += QLatin1Char(kHex[u & 0xF]);
        } else if (u == '\\' && !lines) {
            out += QLatin1String("\\\\");
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace mendora
