// Layout of the parameter block: "VX41PARM", layout 1, block size, then the settings.
#include "sim/model/ParameterBlock.h"

#include <QtEndian>

namespace vx41sim {

namespace {

constexpr char kMark[] = "VX41PARM";
constexpr int kMarkSize = 8;
constexpr quint32 kLayout = 1;
constexpr int kSerialAt = 16, kSerialSize = 8;
constexpr int kInkModeAt = 24, kInkStatusAt = 28, kBiDirAt = 32, kFeedCalibrationAt = 36,
              kCropCutAt = 44, kPrintCutAt = 52, kToolAt = 60, kFlushAt = 68, kSysSwitchesAt = 72,
              kHeadRankAt = 76, kHeadRankSize = 24;
// The last setting, the head rank, ends at byte 100, so bytes 100 to 127 stay zero in a default
// block.
constexpr int kSettingsEnd = 128;  // the filler starts here

// The four bytes from at must lie inside the block. Calling data() detaches a shared array first,
// so writing into a copy leaves the caller's stored block as it was.
void PutInt(QByteArray& b, int at, qint32 v) {
    qToBigEndian(v, b.data() + at);
}
qint32 GetInt(const QByteArray& b, int at) {
    return qFromBigEndian<qint32>(b.constData() + at);
}

// Cutting and padding to exactly size bytes keeps the block's length; a shorter or longer
// replacement would shift all the settings behind it.
void PutText(QByteArray& b, int at, int size, const QByteArray& text) {
    b.replace(at, size, text.left(size).leftJustified(size, '\0'));
}
// A text that fills its field has no zero byte after it, so the whole field is returned; "AB" in
// an eight-byte field comes back as two characters.
QByteArray GetText(const QByteArray& b, int at, int size) {
    const QByteArray t = b.mid(at, size);
    const int z = t.indexOf('\0');
    return z < 0 ? t : t.left(z);
}

// The minimum length covers the fixed offsets, so the reads and writes of settings stay inside a
// block that passed this check.
bool HasLayout(const QByteArray& b) {
    return b.size() >= kSettingsEnd && b.startsWith(kMark);
}

}  // namespace

QByteArray DefaultParameterBlock() {
    QByteArray p(kParameterBlockSize, '\0');
    p.replace(0, kMarkSize, kMark);
    PutInt(p, 8, qint32(kLayout));
    PutInt(p, 12, kParameterBlockSize);
    // The pattern depends on the position alone, so default blocks are identical. At i = 128 the
    // sum is 4747, whose low byte is 0x8B.
    for (int i = kSettingsEnd; i < p.size(); ++i) p[i] = char((i * 37 + 11) & 0xFF);
    return p;
}

QByteArray EncodeParameters(const PrinterState& s, const QByteArray& stored) {
    QByteArray p = stored.isEmpty() ? DefaultParameterBlock() : stored;
    if (!HasLayout(p)) return p;
    PutText(p, kSerialAt, kSerialSize, s.serial.toLatin1());
    PutInt(p, kInkModeAt, s.inkMode);
    PutInt(p, kInkStatusAt, s.inkStatus);
    PutInt(p, kBiDirAt, s.biDir);
    PutInt(p, kFeedCalibrationAt, s.feedCalibration[0]);
    PutInt(p, kFeedCalibrationAt + 4, s.feedCalibration[1]);
    PutInt(p, kCropCutAt, s.cropCut[0]);
    PutInt(p, kCropCutAt + 4, s.cropCut[1]);
    PutInt(p, kPrintCutAt, s.printCut[0]);
    PutInt(p, kPrintCutAt + 4, s.printCut[1]);
    PutInt(p, kToolAt, s.toolLow);
    PutInt(p, kToolAt + 4, s.toolHigh);
    PutInt(p, kFlushAt, s.flushPosition);
    PutText(p, kSysSwitchesAt, 4, s.sysSwitches.leftJustified(4, '\0', true));
    PutText(p, kHeadRankAt, kHeadRankSize, s.headRank.toLatin1());
    return p;
}

bool DecodeParameters(const QByteArray& p, PrinterState& s) {
    if (!HasLayout(p)) return false;
    s.serial = QString::fromLatin1(GetText(p, kSerialAt, kSerialSize));
    s.inkMode = GetInt(p, kInkModeAt);
    s.inkStatus = GetInt(p, kInkStatusAt);
    s.biDir = GetInt(p, kBiDirAt);
    s.feedCalibration = {GetInt(p, kFeedCalibrationAt), GetInt(p, kFeedCalibrationAt + 4)};
    s.cropCut = {GetInt(p, kCropCutAt), GetInt(p, kCropCutAt + 4)};
    s.printCut = {GetInt(p, kPrintCutAt), GetInt(p, kPrintCutAt + 4)};
    s.toolLow = GetInt(p, kToolAt);
    s.toolHigh = GetInt(p, kToolAt + 4);
    s.flushPosition = GetInt(p, kFlushAt);
    // Switches are raw bytes and may be zero, so the four are taken whole; GetText would stop at
    // the first zero.
    s.sysSwitches = p.mid(kSysSwitchesAt, 4);
    s.headRank = QString::fromLatin1(GetText(p, kHeadRankAt, kHeadRankSize));
    return true;
}

}  // namespace vx41sim
