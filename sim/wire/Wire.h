#pragma once
// The simulator's wire protocol between the stand-in controller library (or `vx41sim ctl`)
// and the daemon, over a Unix domain stream socket. Plain C++ so that the library needs
// nothing but the standard library and POSIX.
//
// Every message is one frame: a 32-bit little-endian payload length, then the payload.
//
//   request payload: u16 op, u16 int count n, u32 output capacity, u32 data length d,
//                    n x i32 arguments, d data bytes
//   reply payload:   i32 result, u16 int count n, u16 zero, u32 data length d,
//                    n x i32 output values, d data bytes
//
// All fields little-endian. `op` is the operation's slot number in the controller table
// (see Ops.h), or one of the simulator's own codes above 0xF000. The daemon answers every
// request with exactly one reply, in order. A frame that breaks any of these rules is
// malformed and ends the connection.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace vx41sim::wire {

constexpr uint32_t kMaxPayload = 4u << 20;  // largest reply: an event buffer of 1,000,000
constexpr uint16_t kMaxInts = 16;
constexpr size_t kRequestHeader = 12;
constexpr size_t kReplyHeader = 12;

struct Request {
    uint16_t op = 0;
    std::vector<int32_t> ints;
    uint32_t outCapacity = 0;  // bytes the caller can take back in the reply's data
    std::string data;
};

struct Reply {
    int32_t result = 0;
    std::vector<int32_t> ints;
    std::string data;
};

inline void PutU16(std::string& s, uint16_t v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char(v >> 8));
}
inline void PutU32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}
inline uint16_t GetU16(const unsigned char* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
inline uint32_t GetU32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

/// A whole frame (length prefix included).
inline std::string EncodeRequest(const Request& r) {
    std::string p;
    PutU16(p, r.op);
    PutU16(p, uint16_t(r.ints.size()));
    PutU32(p, r.outCapacity);
    PutU32(p, uint32_t(r.data.size()));
    for (int32_t v : r.ints) PutU32(p, uint32_t(v));
    p += r.data;
    std::string f;
    PutU32(f, uint32_t(p.size()));
    return f + p;
}

inline std::string EncodeReply(const Reply& r) {
    std::string p;
    PutU32(p, uint32_t(r.result));
    PutU16(p, uint16_t(r.ints.size()));
    PutU16(p, 0);
    PutU32(p, uint32_t(r.data.size()));
    for (int32_t v : r.ints) PutU32(p, uint32_t(v));
    p += r.data;
    std::string f;
    PutU32(f, uint32_t(p.size()));
    return f + p;
}

/// Decodes a payload (without its length prefix); nullopt when it is malformed.
inline std::optional<Request> DecodeRequest(const unsigned char* p, size_t n) {
    if (n < kRequestHeader) return std::nullopt;
    Request r;
    r.op = GetU16(p);
    const uint16_t count = GetU16(p + 2);
    r.outCapacity = GetU32(p + 4);
    const uint32_t d = GetU32(p + 8);
    if (count > kMaxInts || r.outCapacity > kMaxPayload) return std::nullopt;
    if (n != kRequestHeader + 4 * size_t(count) + d) return std::nullopt;
    for (uint16_t i = 0; i < count; ++i) r.ints.push_back(int32_t(GetU32(p + 12 + 4 * i)));
    r.data.assign(reinterpret_cast<const char*>(p) + 12 + 4 * count, d);
    return r;
}

inline std::optional<Reply> DecodeReply(const unsigned char* p, size_t n) {
    if (n < kReplyHeader) return std::nullopt;
    Reply r;
    r.result = int32_t(GetU32(p));
    const uint16_t count = GetU16(p + 4);
    const uint32_t d = GetU32(p + 8);
    if (count > kMaxInts || GetU16(p + 6) != 0) return std::nullopt;
    if (n != kReplyHeader + 4 * size_t(count) + d) return std::nullopt;
    for (uint16_t i = 0; i < count; ++i) r.ints.push_back(int32_t(GetU32(p + 12 + 4 * i)));
    r.data.assign(reinterpret_cast<const char*>(p) + 12 + 4 * count, d);
    return r;
}

}  // namespace vx41sim::wire
