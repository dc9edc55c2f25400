/*
 * Packs report bytes into a container and unpacks them again. Building appends a check byte,
 * run-length encodes, adds the key, rotates the bit planes and ends with the flag byte;
 * UnscrambleReport undoes these steps in reverse and stops at the first that does not hold. Both
 * directions share ScrambleKey and ScrambleOffsets, so a change to a step on one side needs its
 * inverse on the other.
 */
#include "report/ScrambleReport.h"

#include <cstring>
#include <new>
#include <vector>

namespace mendora {

// Chosen once; never change it, or existing readers can no longer open our containers.
const char ScrambleKey[501] =
    "d%8I``R7&WIKJlImH/QO~%2gG0v0/I0qtNn9N!4Sna]!KqnBB5=])&'u|_r)ZZ8HA+Rbd#|79/:F_>y8"
    "+Rep0#e4:+n*Db4lDLa4#u<<<D!;,{eaXP}P!rb_z#1M*<_WYLa6TsQG@<4A%.}mo2l@f1|$H)$Mo4>k"
    "%Av*X49.g7uM`u|:S7!*`Ax[^A)x/8g-EKMeG*3Hy`w!'[hoig!El*bz&EBG7[[D8h($Ezr&-j=t|b!X"
    "=Ak)HSrH*NI<_Jb,R-BU=Ne.=ZiMsUr;[OMWXR`djt]HX[70|cH7CFQxHeBCrG|n46*gZ;@VM27@YV$b"
    "C.>hU:sm5NgOT{fcI:1M5e~}7s4_J^dw#LIi%d;+5p(N!>&~Wn;a/ht<%!Y,Ixr{g*5qK0^,dx'r_n<p"
    ";(fX0)+9@b34*xKS={ayO+v^YCVhN^^7B_US(F>&(G@*2Kir~<VLHns3UB;IpVo5a]+2v7*efzyTRpT@"
    "N{wd[HGv.x;I[Tnp)&2,";
// The terminating zero belongs to the key: both key loops wrap at 501, so stream byte 500 has zero
// added and byte 501 starts over.
static_assert(sizeof(ScrambleKey) == 501);

void ScrambleOffsets(qint64 m, qint64 offsets[8]) {
    // For m = 100 the offsets are 5, 11, 17, 23, 29, 35, 41 and 47. Since j + 1 is at most 8 and
    // the divisor larger, each stays below m and a rotation wraps at most once.
    for (int j = 0; j < 8; ++j) offsets[j] = (j + 1) * m / kScrambleDivisor;
}

namespace {

// The input is the content followed by the check byte; `at` reads it without copying.
struct CheckedInput {
    const unsigned char* content;
    qint64 n;
    unsigned char check;
    qint64 size() const { return n + 1; }
    unsigned char at(qint64 i) const { return i < n ? content[i] : check; }
};

// PackBits. Returns the encoded length, or -1 when it would exceed `capacity`.
qint64 Encode(const CheckedInput& in, unsigned char* out, qint64 capacity) {
    const qint64 size = in.size();
    qint64 s = 0, m = 0;
    while (s < size) {
        if (s + 1 == size) {
            if (m + 2 > capacity) return -1;
            out[m++] = 0x00;
            out[m++] = in.at(s);
            break;
        }
        const unsigned char b = in.at(s);
        if (in.at(s + 1) == b) {
            // The cap of 128 makes the lowest header 1 - 128 = -127 (0x81), so 0x80, which the
            // reader refuses, is not written. A run of 3 gets 0xFE.
            qint64 run = 2;
            while (run < 128 && s + run < size && in.at(s + run) == b) ++run;
            if (m + 2 > capacity) return -1;
            out[m++] = static_cast<unsigned char>(1 - run);
            out[m++] = b;
            s += run;
            continue;
        }
        // Literal: up to the first equal pair after s, the end, or 128 bytes.
        qint64 len = 1;
        // Stopping before an equal pair leaves it to the run branch: "ABCC" gives a literal of 2,
        // then a run starting at the first C.
        while (len < 128 && s + len < size &&
               !(s + len + 1 < size && in.at(s + len) == in.at(s + len + 1)))
            ++len;
        if (m + 1 + len > capacity) return -1;
        out[m++] = static_cast<unsigned char>(len - 1);
        // The check byte does not lie behind the content in memory, so a literal that includes it
        // is copied through `at`.
        if (s + len <= in.n) {
            std::memcpy(out + m, in.content + s, len);
        } else {
            for (qint64 i = 0; i < len; ++i) out[m + i] = in.at(s + i);
        }
        m += len;
        s += len;
    }
    return m;
}

}  // namespace

// The two buffers must not overlap, since encoded bytes are written while content is still being
// read.
qint64 ScrambleReport(const char* content, qint64 n, char* output, qint64 capacity) {
    if (n < 0 || capacity < 0) return -1;
    const auto* bytes = reinterpret_cast<const unsigned char*>(content);
    unsigned char sum = 0;
    for (qint64 i = 0; i < n; ++i) sum += bytes[i];
    // For "AB" the sum is 131 and the check byte 252; together 383, which is 127 modulo 256.
    const CheckedInput in{bytes, n, static_cast<unsigned char>(127 - sum)};

    auto* out = reinterpret_cast<unsigned char*>(output);
    const qint64 m = Encode(in, out, capacity);
    if (m < 0) return -1;
    quint8 flags = kScrambleFlagRle;

    for (qint64 i = 0, k = 0; i < m; ++i) {
        out[i] = static_cast<unsigned char>(out[i] + static_cast<unsigned char>(ScrambleKey[k]));
        if (++k == 501) k = 0;
    }
    flags |= kScrambleFlagKey;

    // The rotation reads bytes from all over the stream, so it needs a copy; `out` is then cleared
    // because the planes are ORed in.
    std::vector<unsigned char> work;
    try {
        work.assign(out, out + m);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    qint64 offsets[8];
    ScrambleOffsets(m, offsets);
    std::memset(out, 0, m);
    // Plane by plane: bit j of output byte i is bit j of work[(i + o_j) mod m].
    for (int j = 0; j < 8; ++j) {
        const unsigned char mask = static_cast<unsigned char>(1u << j);
        const qint64 o = offsets[j];
        const unsigned char* src = work.data();
        // With m = 100 and o = 5, bytes 0 to 94 read from 5 to 99, and the second loop fills 95 to
        // 99 from 0 to 4.
        for (qint64 i = 0; i < m - o; ++i) out[i] |= src[i + o] & mask;
        for (qint64 i = m - o; i < m; ++i) out[i] |= src[i + o - m] & mask;
    }
    flags |= kScrambleFlagInterleave;

    out[m] = flags;
    return m + 1;
}

std::optional<QByteArray> UnscrambleReport(const QByteArray& container, qint64 limit,
                                           QString& error) {
    const qint64 m = container.size() - 1;
    if (m < 1) {
        error = QStringLiteral("flag byte: the container holds %1 byte(s), no stream").arg(m + 1);
        return std::nullopt;
    }
    const auto flags = static_cast<quint8>(container.back());
    if (flags != (kScrambleFlagRle | kScrambleFlagKey | kScrambleFlagInterleave)) {
        error = QStringLiteral("flag byte: 0x%1, not 0x07 (all three stages)")
                    .arg(flags, 2, 16, QLatin1Char('0'));
        return std::nullopt;
    }

    // Interleave: bit j of stream byte k sits in container byte (k - o_j) mod m.
    const auto* in = reinterpret_cast<const unsigned char*>(container.constData());
    std::vector<unsigned char> stream(static_cast<size_t>(m), 0);
    qint64 offsets[8];
    ScrambleOffsets(m, offsets);
    for (int j = 0; j < 8; ++j) {
        const unsigned char mask = static_cast<unsigned char>(1u << j);
        const qint64 o = offsets[j];
        for (qint64 k = o; k < m; ++k) stream[k] |= in[k - o] & mask;
        for (qint64 k = 0; k < o; ++k) stream[k] |= in[k - o + m] & mask;
    }
    // Key stream.
    for (qint64 i = 0, k = 0; i < m; ++i) {
        stream[i] =
            static_cast<unsigned char>(stream[i] - static_cast<unsigned char>(ScrambleKey[k]));
        if (++k == 501) k = 0;
    }

    // Run-length stream (PackBits).
    QByteArray plain;
    for (qint64 s = 0; s < m;) {
        const qint64 at = s;
        const auto h = static_cast<signed char>(stream[s++]);
        const qint64 count = h >= 0 ? h + 1 : 1 - h;
        if (h == -128) {
            error = QStringLiteral("run-length stream: header 0x80 at byte %1").arg(at);
            return std::nullopt;
        }
        // A literal needs `count` more bytes, a run just the one it repeats.
        if (h >= 0 ? s + count > m : s >= m) {
            error = QStringLiteral("run-length stream: the %1 at byte %2 runs past the end")
                        .arg(h >= 0 ? QStringLiteral("literal") : QStringLiteral("run"))
                        .arg(at);
            return std::nullopt;
        }
        // The extra byte leaves room for the check byte, still part of `plain` here. Testing
        // before the append keeps the memory bounded.
        if (plain.size() + count > limit + 1) {
            error =
                QStringLiteral("run-length stream: the content grows beyond %1 bytes").arg(limit);
            return std::nullopt;
        }
        if (h >= 0) {
            plain.append(reinterpret_cast<const char*>(stream.data() + s), count);
            s += count;
        } else {
            plain.append(count, static_cast<char>(stream[s++]));
        }
    }

    unsigned char sum = 0;
    for (char c : plain) sum += static_cast<unsigned char>(c);
    if (sum != 127) {
        error = QStringLiteral("check byte: the bytes sum to 0x%1 modulo 256, not 0x7f")
                    .arg(sum, 2, 16, QLatin1Char('0'));
        return std::nullopt;
    }
    // There is a byte to drop, as an empty `plain` would sum to 0. A stream of the check byte
    // alone gives an empty array, not nullopt.
    plain.chop(1);
    return plain;
}

QByteArray ScrambleReport(const QByteArray& content) {
    QByteArray out(2 * content.size() + 1, Qt::Uninitialized);
    const qint64 len =
        ScrambleReport(content.constData(), content.size(), out.data(), 2 * content.size());
    // One content byte never equals its check byte, as their sum 127 is odd, so it needs a literal
    // of 3 bytes where the capacity is 2.
    if (len < 0) return {};
    out.truncate(len);
    return out;
}

}  // namespace mendora
