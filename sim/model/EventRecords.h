#pragma once
// Machine event records as the printer delivers them: u32 number, s32 time stamp, u16 id,
// a parameter length byte and the parameters, all big-endian, back to back.

#include <QByteArray>
#include <QList>

#include "sim/model/PrinterState.h"

namespace vx41sim {

// Event ids the simulated printer writes.
enum EventId : uint16_t {
    kEvServiceCall = 1, kEvMainPowerOn = 3, kEvSubPowerOn = 4, kEvSubPowerOff = 5,
    kEvPrintStart = 6, kEvPrintDone = 7, kEvSetUp = 8, kEvSetDate = 9, kEvStartCancel = 10,
    kEvCancelDone = 11, kEvSleepIn = 12, kEvSleepOut = 13, kEvTemperature = 14,
    kEvCleaning = 15, kEvFirmwareChange = 17, kEvCuttingStart = 19, kEvCuttingDone = 20,
    kEvInkCirculates = 23, kEvSelectedInkMode = 24, kEvChangeCartridge = 25, kEvJobStart = 26,
    kEvJobDone = 27, kEvChangeSystemSetting = 39, kEvPullCartridge = 45, kEvInsertDrain = 46,
    kEvPullDrain = 47, kEvInkEmpty = 48, kEvDrainFull = 49, kEvFlushing = 51,
    kEvFillingInk = 52, kEvHeadWashing = 53, kEvPumpingUp = 54,
};

/// One record's bytes. Parameters longer than 127 bytes are cut to 127: the one-byte length
/// form is the one every reader agrees on.
QByteArray EncodeEvent(const Event& e);

/// Records with numbers in [first, end), oldest first, as many whole records as fit.
QByteArray EncodeEvents(const QList<Event>& events, uint32_t first, uint32_t end,
                        int capacity);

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
