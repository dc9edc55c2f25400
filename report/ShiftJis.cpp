#include "report/ShiftJis.h"

#include <iconv.h>

#include <QList>
#include <QtEndian>

#include <cerrno>
#include <optional>

namespace mendora::report {

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    /// Converts as much as it can; `in`/`inLeft` advance past what was converted. Returns
    /// false at an invalid or incomplete sequence.
    bool Run(const char*& in, size_t& inLeft, QByteArray& out) {
        char buf[512];
        while (inLeft > 0) {
            char* o = buf;
            size_t oLeft = sizeof buf;
            char* i = const_cast<char*>(in);
            const size_t r = iconv(cd_, &i, &inLeft, &o, &oLeft);
            in = i;
            out.append(buf, o - buf);
            if (r == static_cast<size_t>(-1) && errno != E2BIG) {
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
                return false;
            }
        }
        return true;
    }

private:
    iconv_t cd_;
};

char32_t StrictEquivalent(char32_t c) {
    switch (c) {
        case 0xFF5E: return 0x301C;  // fullwidth tilde -> wave dash
        case 0xFF0D: return 0x2212;  // fullwidth hyphen-minus -> minus sign
        case 0x2225: return 0x2016;  // parallel to -> double vertical line
        case 0xFFE0: return 0x00A2;  // fullwidth cent
        case 0xFFE1: return 0x00A3;  // fullwidth pound
        case 0xFFE2: return 0x00AC;  // fullwidth not sign
        default: return 0;
    }
}

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

QByteArray ToShiftJis(const QString& text) {
    Converter conv("SHIFT_JIS", "UTF-32LE");
    QByteArray out;
    if (!conv.ok()) {
        for (QChar c : text) out += c.unicode() < 0x80 ? char(c.unicode()) : '?';
        return out;
    }
    for (char32_t c : text.toUcs4()) {
        bool written = false;
        for (char32_t candidate : {c, StrictEquivalent(c)}) {
            if (candidate == 0 && c != 0) break;
            const char32_t le = qToLittleEndian(candidate);
            const char* in = reinterpret_cast<const char*>(&le);
            size_t left = sizeof le;
            const qsizetype before = out.size();
            if ((written = conv.Run(in, left, out))) break;
            out.truncate(before);
        }
        if (!written) out += '?';
    }
    return out;
}

QString FromShiftJis(const QByteArray& bytes) {
    Converter conv("UTF-16LE", "SHIFT_JIS");
    if (!conv.ok()) return QString::fromLatin1(bytes);
    QByteArray utf16;
    const char* in = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    while (!conv.Run(in, left, utf16)) {
        const char16_t bad = 0xFFFD;
        utf16.append(reinterpret_cast<const char*>(&bad), 2);
        ++in;
        --left;
    }
    QString out(reinterpret_cast<const QChar*>(utf16.constData()), utf16.size() / 2);
    out.replace(QChar(0x00A5), QChar('\\'));  // only byte 0x5C decodes to these two
    out.replace(QChar(0x203E), QChar('~'));
    return out;
}

void AppendXmlEscaped(QByteArray& out, const char* data, qsizetype size) {
    qsizetype plain = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char* escape = nullptr;
        switch (data[i]) {
            case '&': escape = "&amp;"; break;
            case '<': escape = "&lt;"; break;
            case '>': escape = "&gt;"; break;
            default: continue;
        }
        out.append(data + plain, i - plain);
        out.append(escape);
        plain = i + 1;
    }
    out.append(data + plain, size - plain);
}

QByteArray XmlValue(const QByteArray& bytes) {
    std::optional<Converter> check;  // opened only for a value with non-ASCII bytes
    QByteArray out;
    QByteArray scratch;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') {
                out += '?';
            } else {
                AppendXmlEscaped(out, reinterpret_cast<const char*>(p + i), 1);
            }
            continue;
        }
        const size_t width = IsLeadByte(b) && i + 1 < n ? 2 : 1;
        const char* in = reinterpret_cast<const char*>(p + i);
        size_t left = width;
        scratch.clear();
        if (!check) check.emplace("UTF-16LE", "SHIFT_JIS");
        if (check->ok() && check->Run(in, left, scratch)) {
            out.append(reinterpret_cast<const char*>(p + i), width);
            i += width - 1;
        } else {
            out += '?';
        }
    }
    return out;
}

}  // namespace mendora::report
