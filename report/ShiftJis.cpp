#include "report/ShiftJis.h"

#include <iconv.h>

#include <QList>
#include <QtEndian>

#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
                const int cause = errno;  // EILSEQ or EINVAL (incomplete), for the caller
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
                errno = cause;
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
        case 0xFF5E:
            return 0x301C;  // fullwidth tilde -> wave dash
        case 0xFF0D:
            return 0x2212;  // fullwidth hyphen-minus -> minus sign
        case 0x2225:
            return 0x2016;  // parallel to -> double vertical line
        case 0xFFE0:
            return 0x00A2;  // fullwidth cent
        case 0xFFE1:
            return 0x00A3;  // fullwidth pound
        case 0xFFE2:
            return 0x00AC;  // fullwidth not sign
        default:
            return 0;
    }
}

bool IsLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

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

namespace {

// The decoding of every byte and every two-byte sequence, read once from the converter, so
// that display decodes exactly as the converter would, byte by byte, without calling it.
class DecodeTable {
public:
    static constexpr char16_t kLead = 0xFFFF;  // starts a two-byte sequence
    static constexpr char16_t kBad = 0xFFFD;

    DecodeTable() {
        Converter conv("UTF-16LE", "SHIFT_JIS");
        for (int b = 0; b < 0x80; ++b) single_[b] = char16_t(b);  // 0x5C and 0x7E as written
        int rows = 0;
        for (int b = 0x80; b < 0x100; ++b) {
            const char one[] = {char(b)};
            const int r = conv.ok() ? Decode(conv, one, 1) : -2;
            if (r == -1 && rows < kMaxRows) {
                single_[b] = kLead;
                row_[b] = quint8(rows);
                for (int t = 0; t < 0x100; ++t) {
                    const char two[] = {char(b), char(t)};
                    const int c = Decode(conv, two, 2);
                    pair_[rows][t] = c >= 0 ? Shown(char16_t(c)) : 0;
                }
                ++rows;
            } else {
                single_[b] = r >= 0 ? Shown(char16_t(r)) : kBad;
            }
        }
    }

    char16_t Single(unsigned char b) const { return single_[b]; }
    /// The character of a lead byte and its trail, or 0 when they make none.
    char16_t Pair(unsigned char lead, unsigned char trail) const {
        return pair_[row_[lead]][trail];
    }

private:
    static constexpr int kMaxRows = 128;

    // The one UTF-16 unit `size` bytes decode to; -1 when they are the start of a longer
    // sequence, -2 when they start no character or make more than one.
    static int Decode(Converter& conv, const char* bytes, size_t size) {
        QByteArray out;
        const char* in = bytes;
        size_t left = size;
        const bool ok = conv.Run(in, left, out);
        if (ok && left == 0 && out.size() == 2) return quint8(out[0]) | (quint8(out[1]) << 8);
        if (!ok && errno == EINVAL && in == bytes && size == 1) return -1;
        return -2;
    }
    static char16_t Shown(char16_t c) {
        if (c == 0x00A5) return u'\\';  // only byte 0x5C decodes to these two
        if (c == 0x203E) return u'~';
        return c;
    }

    char16_t single_[256] = {};
    quint8 row_[256] = {};
    char16_t pair_[kMaxRows][256] = {};
};

const DecodeTable& Table() {
    static const DecodeTable table;
    return table;
}

// The end of the run of ASCII bytes that starts at `p`, many bytes at a time.
const unsigned char* AsciiRunEnd(const unsigned char* p, const unsigned char* end) {
    constexpr quint64 kHigh = 0x8080808080808080ull;
#if defined(__SSE2__)
    while (end - p >= 64) {
        const auto* v = reinterpret_cast<const __m128i*>(p);
        const __m128i any =
            _mm_or_si128(_mm_or_si128(_mm_loadu_si128(v), _mm_loadu_si128(v + 1)),
                         _mm_or_si128(_mm_loadu_si128(v + 2), _mm_loadu_si128(v + 3)));
        if (_mm_movemask_epi8(any) != 0) break;
        p += 64;
    }
#endif
    while (end - p >= 32) {
        quint64 w[4];
        std::memcpy(w, p, sizeof w);
        if (((w[0] | w[1] | w[2] | w[3]) & kHigh) != 0) break;
        p += 32;
    }
    while (end - p >= 8) {
        quint64 w;
        std::memcpy(&w, p, sizeof w);
        if ((w & kHigh) != 0) break;
        p += 8;
    }
    while (p < end && *p < 0x80) ++p;
    return p;
}

}  // namespace

// ASCII runs go straight across; the other bytes through the table.
QString FromShiftJis(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* end = p + bytes.size();
    const unsigned char* run = AsciiRunEnd(p, end);
    if (run == end) return QString::fromLatin1(bytes);
    const DecodeTable& table = Table();
    QString out;
    out.reserve(bytes.size());
    while (p < end) {
        out.append(QLatin1StringView(reinterpret_cast<const char*>(p), run - p));
        p = run;
        while (p < end && *p >= 0x80) {
            char16_t c = table.Single(*p);
            if (c == DecodeTable::kLead) {
                c = p + 1 < end ? table.Pair(p[0], p[1]) : 0;
                if (c) {
                    out.append(QChar(c));
                    p += 2;
                    continue;
                }
                c = DecodeTable::kBad;
            }
            out.append(QChar(c));
            ++p;
        }
        run = AsciiRunEnd(p, end);
    }
    return out;
}

void AppendXmlEscaped(QByteArray& out, const char* data, qsizetype size) {
    qsizetype plain = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char* escape = nullptr;
        switch (data[i]) {
            case '&':
                escape = "&amp;";
                break;
            case '<':
                escape = "&lt;";
                break;
            case '>':
                escape = "&gt;";
                break;
            default:
                continue;
        }
        out.append(data + plain, i - plain);
        out.append(escape);
        plain = i + 1;
    }
    out.append(data + plain, size - plain);
}

QByteArray XmlValue(const QByteArray& bytes) {
    QByteArray out;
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
        const DecodeTable& table = Table();
        const bool pair = IsLeadByte(b) && i + 1 < n;
        const char16_t c =
            pair ? (table.Single(b) == DecodeTable::kLead ? table.Pair(b, p[i + 1]) : 0)
                 : table.Single(b);
        if (c != 0 && c != DecodeTable::kLead && c != DecodeTable::kBad) {
            out.append(reinterpret_cast<const char*>(p + i), pair ? 2 : 1);
            i += pair ? 1 : 0;
        } else {
            out += '?';
        }
    }
    return out;
}

}  // namespace mendora::report
