#pragma once
// What the operation groups of the printer model (the *Ops.cpp files) share: reading a
// request's arguments and shaping its reply.

#include <QByteArray>
#include <cstdint>
#include <vector>

#include "sim/wire/Wire.h"

namespace vx41sim {

inline wire::Reply Ok(int32_t result = 1, std::vector<int32_t> ints = {}, QByteArray data = {}) {
    return wire::Reply{result, std::move(ints), data.toStdString()};
}

inline int Arg(const wire::Request& r, size_t i) {
    return i < r.ints.size() ? r.ints[i] : 0;
}

// Text handed over by the caller: up to its first zero byte.
inline QByteArray TextArg(const wire::Request& r) {
    QByteArray t = QByteArray::fromStdString(r.data);
    const int z = t.indexOf('\0');
    return z < 0 ? t : t.left(z);
}

// A zero-terminated text clipped to the caller's buffer; the result counts what was
// delivered, the zero byte included.
inline wire::Reply TextReply(const QByteArray& text, uint32_t capacity) {
    const QByteArray d = (text + '\0').left(int(capacity));
    if (d.isEmpty()) return Ok(0);
    return Ok(int32_t(d.size()), {}, d);
}

inline wire::Reply BytesReply(const QByteArray& bytes, uint32_t capacity) {
    const QByteArray d = bytes.left(int(capacity));
    return Ok(int32_t(d.size()), {}, d);
}

}  // namespace vx41sim
