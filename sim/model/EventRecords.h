#pragma once
// Machine event records as the printer delivers them: u32 number, s32 time stamp, u16 id,
// the parameter length and the parameters, all big-endian, back to back. The length is one
// byte below 0x80; otherwise two bytes, ((first & 0x7F) << 8) | second. The encoder and the
// count below both use RecordLayoutAt, so they cannot disagree on it.

#include <QByteArray>
#include <QList>

#include "sim/model/PrinterState.h"

namespace vx41sim {

// Event ids the simulated printer writes.
enum EventId : uint16_t {
    kEvServiceCall = 1,
    kEvMainPowerOn = 3,
    kEvSubPowerOn = 4,
    kEvSubPowerOff = 5,
    kEvPrintStart = 6,
    kEvPrintDone = 7,
    kEvSetUp = 8,
    kEvSetDate = 9,
    kEvStartCancel = 10,
    kEvCancelDone = 11,
    kEvSleepIn = 12,
    kEvSleepOut = 13,
    kEvTemperature = 14,
    kEvCleaning = 15,
    kEvFirmwareChange = 17,
    kEvCuttingStart = 19,
    kEvCuttingDone = 20,
    kEvInkCirculates = 23,
    kEvSelectedInkMode = 24,
    kEvChangeCartridge = 25,
    kEvJobStart = 26,
    kEvJobDone = 27,
    kEvChangeSystemSetting = 39,
    kEvPullCartridge = 45,
    kEvInsertDrain = 46,
    kEvPullDrain = 47,
    kEvInkEmpty = 48,
    kEvDrainFull = 49,
    kEvFlushing = 51,
    kEvFillingInk = 52,
    kEvHeadWashing = 53,
    kEvPumpingUp = 54,
};

/// The longest parameter block a record can say it has.
inline constexpr int kMaxEventParams = 0x7FFF;

/// Where the parameters of the record at `at` begin and how long they are; false when the
/// record (header or parameters) does not lie wholly within the `size` bytes.
bool RecordLayoutAt(const unsigned char* bytes, qsizetype size, qsizetype at, qsizetype& start,
                    qsizetype& length);

/// One record's bytes: the one-byte length up to 127 bytes of parameters, the two-byte form
/// above that; parameters beyond kMaxEventParams are cut.
QByteArray EncodeEvent(const Event& e);

/// Records with numbers in [first, end), oldest first, as many whole records as fit.
QByteArray EncodeEvents(const QList<Event>& events, uint32_t first, uint32_t end, int capacity);

/// The number of the last complete record in a raw buffer (0 when there is none).
uint32_t LastCompleteEventNumber(const QByteArray& raw);

// Parameter builders for the events with details.
QByteArray S32(int32_t v);
QByteArray U16(uint16_t v);
QByteArray Texts(const QList<QByteArray>& texts);  // each ended by a zero byte

/// Job start parameters for a test pattern or an external job.
QByteArray JobStartParams(bool testPattern, int headTemperature, int inkModeCode,
                          const QByteArray& jobName, const QByteArray& fileType,
                          const QByteArray& media);
/// Job done: printed width and height in mm, total ink (0.1 cc), eight ink values (0.01 cc).
QByteArray JobDoneParams(int widthMm, int heightMm, int totalInk);
/// Cartridge change: slot index, 8 id bytes, 32 data bytes.
QByteArray CartridgeChangeParams(int slot, const Cartridge& c);

}  // namespace vx41sim
