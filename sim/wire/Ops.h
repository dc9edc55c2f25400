#pragma once
// Operation codes of the wire protocol: the controller table's slot numbers, by name (the
// list in printer/ControllerOps.h), plus the simulator's own control codes. The names are the
// ones a scenario uses to make an operation fail ("fail": ["GetSerialNumber"]).

#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "printer/ControllerOps.h"

namespace vx41sim {

enum class Op : uint16_t {
#define VX41SIM_ENUM(name, slot, kind) name = slot,
    VX41_CONTROLLER_OPS(VX41SIM_ENUM)
#undef VX41SIM_ENUM
    // The simulator's own codes (never controller slots).
    Control = 0xF001,  ///< `vx41sim ctl`: data = arguments separated by zero bytes
};

/// The operation's name, or empty for a code that names none.
inline std::string_view OpName(uint16_t code) {
    switch (code) {
#define VX41SIM_NAME(name, slot, kind) \
    case slot:                         \
        return #name;
        VX41_CONTROLLER_OPS(VX41SIM_NAME)
#undef VX41SIM_NAME
    }
    return {};
}

/// The slot of a named operation, or -1.
inline int OpByName(std::string_view n) {
#define VX41SIM_FIND(name, slot, kind) \
    if (n == #name) return slot;
    VX41_CONTROLLER_OPS(VX41SIM_FIND)
#undef VX41SIM_FIND
    return -1;
}

constexpr int kDefaultRawPort = 9141;

/// The folder of the socket when there is no runtime folder: vx41sim-UID in $TMPDIR (else
/// /tmp), which the daemon makes private (0700) and refuses unless it is the user's own and
/// private.
inline std::string PrivateSocketFolder() {
    const char* t = std::getenv("TMPDIR");
    return std::string(t && *t ? t : "/tmp") + "/vx41sim-" + std::to_string(getuid());
}

/// Where the daemon listens and the library and `ctl` connect: $VX41SIM_SOCKET, else
/// vx41sim.sock in the user's runtime folder, else in the private folder above. The library
/// also checks that the daemon runs as the same user (SO_PEERCRED).
inline std::string DefaultSocketPath() {
    if (const char* s = std::getenv("VX41SIM_SOCKET"); s && *s) return s;
    if (const char* r = std::getenv("XDG_RUNTIME_DIR"); r && *r)
        return std::string(r) + "/vx41sim.sock";
    return PrivateSocketFolder() + "/vx41sim.sock";
}

}  // namespace vx41sim
