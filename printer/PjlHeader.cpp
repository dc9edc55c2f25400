/*
 * Writes a page job by joining its lines and reads one back with a cursor. The parser consumes
 * header lines one at a time, storing the values it recognises, and the first text that isn't a
 * PJL line begins the page. The views passed in are not kept: the result owns copies of its name
 * and page.
 */
#include "printer/PjlHeader.h"

namespace mendora {

namespace {

constexpr QByteArrayView kUel{"\x1B%-12345X"};

QByteArray QuotableName(QByteArray name) {
    // Each replacement is one byte for one byte, so the length stays the same. The unsigned
    // comparison keeps UTF-8 bytes from 0x80 up from being taken for control bytes.
    for (char& c : name) {
        if (c == '"')
            c = '\'';
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    }
    return name;
}

std::optional<quint32> ParseU32(QByteArrayView digits) {
    // Ten digits are enough for 4294967295 and keep the sum far from overflowing 64 bits. Longer
    // input is refused, even if it is only padded with zeros.
    if (digits.isEmpty() || digits.size() > 10) return std::nullopt;
    quint64 v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + quint64(c - '0');
    }
    if (v > 0xFFFFFFFFull) return std::nullopt;
    return quint32(v);
}

bool StartsWithNoCase(QByteArrayView text, QByteArrayView prefix) {
    return text.size() >= prefix.size() &&
           text.first(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

}  // namespace

QByteArray BuildPjlPageJob(const QByteArray& documentName, quint32 pattern, quint32 parameter) {
    const QByteArray name = QuotableName(documentName);
    QByteArray out;
    out += kUel.toByteArray() + "@PJL\r\n";
    out += "@PJL JOB NAME=\"" + name + "\"\r\n";
    out += "@PJL SET VX41PATTERN=" + QByteArray::number(pattern) + "\r\n";
    out += "@PJL SET VX41PARAMETER=" + QByteArray::number(parameter) + "\r\n";
    out += '\f';
    out += kUel.toByteArray() + "@PJL EOJ NAME=\"" + name + "\"\r\n";
    out += kUel.toByteArray();
    return out;
}

bool StartsWithPjl(QByteArrayView bytes) {
    return bytes.startsWith(kUel);
}

std::optional<PjlPageJob> ParsePjlPageJob(QByteArrayView bytes) {
    if (!bytes.startsWith(kUel)) return std::nullopt;
    qsizetype pos = kUel.size();
    std::optional<QByteArray> name;
    std::optional<quint32> pattern, parameter;

    // Header lines: each begins with "@PJL" and ends with LF; the first other byte starts
    // the page.
    while (StartsWithNoCase(bytes.sliced(pos), "@PJL")) {
        const qsizetype lf = bytes.indexOf('\n', pos);
        // A header line without an LF means the job was cut short.
        if (lf < 0) return std::nullopt;
        QByteArrayView line = bytes.sliced(pos, lf - pos);
        if (line.endsWith('\r')) line.chop(1);
        pos = lf + 1;
        QByteArrayView rest = line.sliced(4).trimmed();
        if (StartsWithNoCase(rest, "JOB")) {
            rest = rest.sliced(3).trimmed();
            // A JOB line without NAME is skipped, but once NAME is there a malformed value rejects
            // the whole job.
            if (!StartsWithNoCase(rest, "NAME")) continue;
            rest = rest.sliced(4).trimmed();
            if (!rest.startsWith('=')) return std::nullopt;
            rest = rest.sliced(1).trimmed();
            if (rest.size() < 2 || !rest.startsWith('"')) return std::nullopt;
            // The search starts after the opening quote. For "" it finds index 1, which gives an
            // empty but present name.
            const qsizetype close = rest.indexOf('"', 1);
            if (close < 0) return std::nullopt;
            name = rest.sliced(1, close - 1).toByteArray();
        } else if (StartsWithNoCase(rest, "SET")) {
            rest = rest.sliced(3).trimmed();
            const qsizetype eq = rest.indexOf('=');
            if (eq < 0) continue;
            const QByteArrayView key = rest.first(eq).trimmed();
            const bool isPattern = key.compare("VX41PATTERN", Qt::CaseInsensitive) == 0;
            const bool isParameter = key.compare("VX41PARAMETER", Qt::CaseInsensitive) == 0;
            if (!isPattern && !isParameter) continue;
            const auto value = ParseU32(rest.sliced(eq + 1).trimmed());
            // A bad value for either known key rejects the job, while unknown keys were skipped
            // before their values were looked at.
            if (!value) return std::nullopt;
            (isPattern ? pattern : parameter) = *value;
        }
    }
    // Optionals tell a missing value from a zero, so pattern 0 is accepted.
    if (!name || !pattern || !parameter) return std::nullopt;

    // The page runs up to the next UEL; for a job from BuildPjlPageJob it is the single form feed.
    const qsizetype trailer = bytes.indexOf(kUel, pos);
    if (trailer < 0) return std::nullopt;
    PjlPageJob job;
    job.documentName = *name;
    job.pattern = *pattern;
    job.parameter = *parameter;
    job.page = bytes.sliced(pos, trailer - pos).toByteArray();
    return job;
}

}  // namespace mendora
