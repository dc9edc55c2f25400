#pragma once
// The simulated printer's system parameter store as GetSystemParameters delivers it: one
// block of 131,072 bytes that holds the settings the printer model keeps (serial, ink mode and
// status, adjustments, cut corrections, tool pressures, flushing position, system switches,
// head rank) at fixed offsets, big-endian, and filler after them. A block put back restores
// those settings; a block without the layout's mark is kept and delivered as it came.

#include <QByteArray>

#include "sim/model/PrinterState.h"

namespace vx41sim {

constexpr int kParameterBlockSize = 131072;

/// A freshly cleared store: the mark, the layout, zero settings, the filler.
QByteArray DefaultParameterBlock();

/// The store as delivered: `stored` (the default block when empty) with the settings of `s`
/// written into it. A stored block without the mark comes back unchanged.
QByteArray EncodeParameters(const PrinterState& s, const QByteArray& stored);

/// Takes the settings of a block of this layout into `s`; false (and `s` untouched) for any
/// other bytes.
bool DecodeParameters(const QByteArray& block, PrinterState& s);

}  // namespace vx41sim
