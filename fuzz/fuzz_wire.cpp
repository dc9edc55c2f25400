// Decodes any simulator wire payload as a request and as a reply. What decodes must encode
// back to the same payload (one meaning per byte string), and nothing is read past the end.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sim/wire/Wire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vx41sim::wire;
    // An exact-size copy, so any read past the payload is caught.
    const std::vector<unsigned char> payload(data, data + size);
    const std::string bytes(payload.begin(), payload.end());
    if (const auto r = DecodeRequest(payload.data(), payload.size())) {
        if (EncodeRequest(*r).substr(4) != bytes) std::abort();
    }
    if (const auto r = DecodeReply(payload.data(), payload.size())) {
        if (EncodeReply(*r).substr(4) != bytes) std::abort();
    }
    return 0;
}
