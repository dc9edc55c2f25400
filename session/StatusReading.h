#pragma once
// One status reading of the printer, as the status monitor or `mendora-cli status` makes it:
// raw values, each missing when its read failed or was not made.

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

namespace mendora {

struct StatusReading {
    static constexpr int kUnreachable = -1;  ///< the controller's status word for no answer
    int statusWord = kUnreachable;
    QString version, serial;  ///< firmware version before its ';', serial number
    int errorCode = 0;
    std::optional<std::array<unsigned char, 8>> sensors;  ///< GetSensorState's bytes
    std::optional<int> head;                              ///< head temperature, C
    std::optional<int> printHeater;                       ///< print heater, 0.1 C
    std::optional<int> feed, scan;                        ///< positions, 1/5760 inch
    std::optional<quint32> lastEvent;                     ///< the newest machine event's number
    QDateTime readAt;                                     ///< when it was read (wall clock)
};

}  // namespace mendora
