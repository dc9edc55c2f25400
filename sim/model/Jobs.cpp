// Jobs that arrive on the raw print port: firmware images in update mode, page jobs with
// their PJL header, and any other raw data.

#include <QRegularExpression>

#include "sim/model/EventRecords.h"
#include "sim/model/PrinterModel.h"

namespace vx41sim {

PjlHeader ParsePjl(const QByteArray& job) {
    PjlHeader h;
    // The header is text lines before the page data; look at its first few kilobytes.
    const QByteArray head = job.left(4096);
    static const QRegularExpression kJob(R"re(^@PJL\s+JOB\s+NAME\s*=\s*(?:"([^"\r\n]*)"|(\S*)))re",
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kSet(R"(^@PJL\s+SET\s+([A-Za-z0-9_]+)\s*=\s*(\S*))",
                                         QRegularExpression::CaseInsensitiveOption);
    for (QByteArray line : head.split('\n')) {
        if (line.startsWith("\x1B%-12345X")) line = line.mid(9);
        line = line.trimmed();
        if (!line.startsWith("@PJL")) continue;
        h.present = true;
        const QString text = QString::fromLatin1(line);
        if (const auto m = kJob.match(text); m.hasMatch() && h.jobName.isEmpty()) {
            h.jobName = m.captured(1).isNull() ? m.captured(2) : m.captured(1);
        } else if (const auto s = kSet.match(text); s.hasMatch()) {
            h.settings[s.captured(1).toUpper()] = s.captured(2);
        }
    }
    return h;
}

namespace {

// A 32-bit value as the job carries it: signed decimal, or unsigned for the same bits.
std::optional<qint64> Value32(const QString& text) {
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (!ok || v < INT32_MIN || v > UINT32_MAX) return std::nullopt;
    return qint64(int32_t(uint32_t(v)));
}

}  // namespace

void PrinterModel::ReceiveJob(const QByteArray& bytes, qint64 size) {
    Advance();
    ReceivedJob job;
    job.bytes = bytes;
    job.size = qMax<qint64>(size, bytes.size());
    const bool cut = job.size > bytes.size() || job.size > kMaxJobBytes;
    if (updatePhase_ == VX41_UPDATE_PHASE_WAITING) {
        job.kind = "firmware";
        if (cut) {
            // Not the whole image: never installed as if it were.
            job.bytes.clear();
            updateImage_.clear();
            updatePhase_ = VX41_UPDATE_PHASE_DATA_ERROR;
            lastJob_ = job;
            MarkDirty();
            return;
        }
        updateImage_ = bytes;
        updateStart_ = Now();
        // As the printer does: an image that does not begin like one is a data error at once.
        updatePhase_ = bytes.startsWith(kFirmwareImageMagic) ? VX41_UPDATE_PHASE_RECEIVING
                                                             : VX41_UPDATE_PHASE_DATA_ERROR;
        lastJob_ = job;
        MarkDirty();
        return;
    }
    const PjlHeader pjl = ParsePjl(bytes);
    job.kind = pjl.present ? "page" : "raw";
    job.document = pjl.jobName;
    if (pjl.settings.contains("VX41PATTERN")) job.pattern = Value32(pjl.settings["VX41PATTERN"]);
    if (pjl.settings.contains("VX41PARAMETER"))
        job.parameter = Value32(pjl.settings["VX41PARAMETER"]);
    lastJob_ = job;
    if (s_.offline || updatePhase_ >= 0 || cut) return;  // nobody to print it, or not whole

    AddEvent(kEvPrintStart);
    AddEvent(kEvJobStart,
             JobStartParams(job.pattern.has_value(), s_.headTemperature, InkModeBitSet(s_.inkMode),
                            job.document.toLatin1(), pjl.present ? "PJL" : "RAW", "Media"));
    // A test pattern takes some 20 seconds on the media.
    pendingJobDone_ = JobDoneParams(1600, 150, 12);
    printUntil_ = Now() + 20000;
    MarkDirty();
}

}  // namespace vx41sim
