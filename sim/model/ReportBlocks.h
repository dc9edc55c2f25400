#pragma once
// The five system report blocks as the printer delivers them: every number big-endian at
// its fixed offset, built from the printer's state and counters.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "sim/model/PrinterState.h"

namespace vx41sim {

enum class Block { SysStatus, SvStatus, RtStatus, UserSet, SysSet };

/// "SYS_STATUS", "SV_STATUS", "RT_STATUS", "USER_SET", "SYS_SET".
QString BlockName(Block b);
/// Delivered length of each block.
int BlockLength(Block b);

/// Names of the counter fields (the keys of PrinterState::counters) and where they lie.
struct CounterField {
    Block block;
    const char* name;
    int offset;
    int width;  // 1, 2 or 4
};
const QList<CounterField>& CounterFields();
bool IsCounter(const QString& name);

/// The block's bytes for the state at machine clock `machineSeconds` (seconds since
/// 2000-01-01 local time) with the given temperatures.
QByteArray EncodeBlock(Block b, const PrinterState& s, uint32_t machineSeconds, int headTemperature,
                       int printHeaterTenths);

/// Writes v big-endian into `width` bytes at `offset`.
void PutBigEndian(QByteArray& out, int offset, int width, qint64 v);

}  // namespace vx41sim
