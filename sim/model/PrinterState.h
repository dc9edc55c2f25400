#pragma once
// Everything the simulated VX-41 remembers. The scenario file and the state file are both
// this structure in JSON (Scenario.h), so a saved state can be used as a scenario.

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <array>
#include <cstdint>

#include "printer/ControllerApi.h"

namespace vx41sim {

/// The largest time speed-up: a simulated day in about a second, while simulated
/// milliseconds still fit 64 bits for millennia.
inline constexpr double kMaxSpeed = 100000;

// Status word bits, as the program reads them (printer/ControllerApi.h).
constexpr uint32_t kPowerOn = VX41_STATUS_POWER_ON;    // secondary power on, no media
constexpr uint32_t kMediaSet = VX41_STATUS_MEDIA_SET;  // media set up (both bits: printing)
constexpr uint32_t kPause = VX41_STATUS_PAUSE;
constexpr uint32_t kCommand = VX41_STATUS_COMMAND;  // command processing
constexpr uint32_t kCanceling = VX41_STATUS_CANCELING;
constexpr uint32_t kMotor = VX41_STATUS_MOTOR;        // motor moving
constexpr uint32_t kError = VX41_STATUS_ERROR_BIT12;  // an error code is set
constexpr uint32_t kSleeping = VX41_STATUS_SLEEPING;
constexpr uint32_t kBusy = VX41_STATUS_BUSY;

// Ink status (what SetInkStatus takes and the cartridge status' GetFillState reports).
constexpr int kInkNotFilled = 0, kInkFilling = 1, kInkPumpedUp = 2, kInkFilled = 3;

struct Cartridge {
    bool inserted = true;
    bool empty = false;
    bool chip = true;
    uint8_t ink = 80;          // ink code (80 KVX-K, 81 KVX-C, ...)
    QByteArray serial;         // 8 bytes
    uint16_t capacity = 440;   // cc
    QByteArray lot;            // 4 bytes as the report carries them
    uint32_t consumption = 0;  // 0.001 cc
    uint32_t usingTime = 0;    // seconds
    uint16_t inserts = 1;
    uint8_t flag = 0;
};

// A KVX CMYK set in use for a while, so that the levels differ from slot to slot.
inline std::array<Cartridge, 5> PartUsedCartridges() {
    std::array<Cartridge, 5> set;
    const uint8_t inks[] = {80, 81, 82, 83, 80};
    const uint32_t used[] = {96'500, 201'250, 310'000, 412'800, 12'000};  // 0.001 cc
    for (size_t i = 0; i < set.size(); ++i) {
        set[i].ink = inks[i];
        set[i].consumption = used[i];
    }
    return set;
}

struct Event {
    uint32_t number = 0;
    int32_t stamp = 0;  // seconds since 2000-01-01 00:00:00 local time
    uint16_t id = 0;
    QByteArray params;
};

struct PrinterState {
    // Identity.
    QString model = "VX-41";
    QString serial = "VX10234";
    QString firmware = "1.31;VX41 MAIN";  // text before ';' is the version
    QString booter = "1.0";

    // Power, media and errors.
    bool powerOn = true;
    bool media = true;
    bool sleeping = false;
    bool offline = false;
    bool offlineAccepted = false;
    uint32_t extraStatus = 0;  // further status bits a scenario sets (pause, canceling, ...)
    int errorCode = 0;
    uint16_t sensors = VX41_SENSOR_FRONT_COVER_CLOSED | VX41_SENSOR_MAINTE_COVER_CLOSED |
                       VX41_SENSOR_PINCH_DOWN | VX41_SENSOR_PINCH_POSITION |
                       VX41_SENSOR_PAPER_FRONT | VX41_SENSOR_PAPER_REAR |
                       VX41_SENSOR_DRAIN_INSERTED | VX41_SENSOR_WIPER_ORIGIN;

    // Modes and settings.
    int systemMode = VX41_SYSTEM_MODE_NORMAL;  // or VX41_SYSTEM_MODE_SERVICE
    int heaterMode = VX41_HEATER_MODE_NORMAL;  // or VX41_HEATER_MODE_OFF
    int motionMode = 0;
    std::array<int, 3> servo{1, 1, 1};  // by axis 1 and 2 (index 0 unused)
    int dipSwitches = 0;
    QByteArray sysSwitches = QByteArray(4, '\0');
    QString headRank = "A1B2C3D4E5F6G7H8J9K1L2M3";
    int biDir = 0;
    std::array<int, 2> feedCalibration{0, 0};  // 0.01 %, second value kept as given
    std::array<int, 2> cropCut{0, 0};          // feed, scan in 1/1000 mm
    std::array<int, 2> printCut{0, 0};
    int toolLow = 50, toolHigh = 250;  // gf
    // The cutting tool: lowered with a force in gf, or raised (force 0). Not kept in the
    // state file: the printer raises the tool when it starts.
    bool toolDown = false;
    int toolForce = 0;
    int flushPosition = 0;  // 1/1000 mm
    int fanPower = 0;
    // A load bump on the scan axis that the current check shows: where along the travel
    // (percent) and how much current it adds (0: none).
    int scanLoadPosition = 0, scanLoadHeight = 0;
    bool buzzer = false;
    int32_t clockOffset = 0;  // machine clock minus PC clock, seconds

    // Temperatures and positions.
    int headTemperature = 26;  // C
    int ambient = 250;         // 0.1 C, print heater when off
    int feed = 0, scan = 0;    // 1/5760 inch

    // Ink system.
    int inkMode = 0x202;
    int inkStatus = kInkFilled;
    std::array<Cartridge, 5> cartridges = PartUsedCartridges();
    int drainCapacity = 1000;  // cc
    int drainLevel = 0;        // cc

    // Counters that the report blocks carry, by field name.
    QMap<QString, qint64> counters;

    // History and stored blocks.
    QList<Event> events;
    QByteArray parameters;

    // Simulation.
    QSet<QString> failing;                 // operation names made to fail
    double speed = 1.0;                    // time speed-up factor for procedures, up to kMaxSpeed
    QMap<QString, QString> rawBlockFiles;  // block name -> absolute path
    QString rawEventFile;
};

}  // namespace vx41sim
