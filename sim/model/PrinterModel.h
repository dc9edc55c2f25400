#pragma once
// The simulated VX-41: its state, the operations of the controller table acting on it,
// the procedures that take time, the jobs that arrive on the raw port and the live changes
// of `vx41sim ctl`. Single-threaded; time is read from the clock functions, so tests can
// drive it without waiting.

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <optional>

#include "sim/model/Motors.h"
#include "sim/model/PrinterState.h"
#include "sim/wire/Wire.h"

namespace vx41sim {

struct ReceivedJob {
    QString kind;      // "page", "firmware" or "raw"
    QString document;  // PJL job name
    std::optional<qint64> pattern, parameter;
    QByteArray bytes;
    qint64 size = 0;  // bytes that arrived; more than bytes.size() for a job over the limit
};

/// How a firmware image begins: "VX41FW:<firmware text>" and a line end. Anything else
/// received in update mode is a data error.
inline constexpr char kFirmwareImageMagic[] = "VX41FW:";

/// The commands of `vx41sim ctl`, as `vx41sim ctl help` lists them.
const char* ControlHelp();

/// What a page job's PJL header carries.
struct PjlHeader {
    bool present = false;
    QString jobName;
    QMap<QString, QString> settings;  // @PJL SET KEY=VALUE, keys upper-case
};
PjlHeader ParsePjl(const QByteArray& job);

class PrinterModel {
public:
    struct Clock {
        std::function<qint64()> steadyMs;  // monotonic, real milliseconds
        std::function<qint64()> wallSecs;  // seconds since 1970 (UTC)
    };
    static Clock SystemClock();

    PrinterModel(PrinterState state, Clock clock = SystemClock());

    /// One controller operation.
    wire::Reply Call(const wire::Request& r);
    /// One `vx41sim ctl` command; returns its text, sets `ok`.
    QString Control(const QStringList& args, bool* ok);
    /// The largest raw job the printer takes; a larger one is refused as a data error.
    static constexpr qint64 kMaxJobBytes = qint64(256) << 20;
    /// A job that arrived on the raw print port: the connection's bytes, and how many came
    /// in all (`size` above bytes.size(): the job was over kMaxJobBytes and cut; it is not
    /// installed nor printed, and an image sets the update's data-error phase).
    void ReceiveJob(const QByteArray& bytes, qint64 size = -1);

    /// Brings the procedures that ended by now to their end.
    void Advance();

    const PrinterState& State() const { return s_; }
    PrinterState& MutableState() { return s_; }
    const std::optional<ReceivedJob>& LastJob() const { return lastJob_; }
    /// True once something changed since the last call (the daemon then saves the state).
    bool TakeDirty();
    bool QuitRequested() const { return quit_; }
    int RawPort() const { return rawPort_; }
    void SetRawPort(int p) { rawPort_ = p; }

    // Read-outs, also used by the tests.
    int32_t StatusWord();
    uint32_t MachineClock() const;
    int PrintHeaterTenths();
    void AddEvent(uint16_t id, const QByteArray& params = {});
    void AddEventAt(qint64 simMs, uint16_t id, const QByteArray& params = {});
    /// The samples of the last scan current check (empty before the first).
    const std::vector<CurrentSample>& ScanSamples() const { return scanSamples_; }
    int AgingAxes() const { return agingAxes_; }

private:
    qint64 Now() const;  // simulated milliseconds
    qint64 Duration(qint64 realisticMs) const { return realisticMs; }
    void SetSpeed(double f);
    bool Fails(uint16_t op) const;
    /// True, once, for an operation `ctl fail OP once` or `ctl fail-once` named.
    bool FailsOnce(uint16_t op);
    QString CutterText();
    uint32_t EventCount() const;
    void Busy(qint64 ms, uint32_t bits = kBusy);
    bool IsBusy() const;
    void AddEventAtWall(qint64 simMs, uint16_t id, const QByteArray& params);
    void CheckErrors();
    void SetPower(bool on);
    /// The firmware restarts (a reset, or main power off and on): update mode and motions end.
    void Restart();
    void SetMedia(bool on);
    int InkModeBits() const;
    void ReportCartridgeChange(int slot);
    void MarkDirty() { dirty_ = true; }

    // The operations, by group: each group answers its own operations and nothing for the
    // others (Operations.cpp tries them in turn). Each group's file is named after it.
    wire::Reply Dispatch(const wire::Request& r);
    /// The reply of a change that was made (the state is to be saved).
    wire::Reply Accepted();
    /// Powered procedures run only with secondary power on and outside update mode.
    bool Powered() const { return s_.powerOn && updatePhase_ < 0; }

    PrinterState s_;
    Clock clock_;
    qint64 simBase_ = 0, steadyBase_ = 0;
    bool dirty_ = false;
    bool quit_ = false;
    int rawPort_ = 0;
    std::optional<ReceivedJob> lastJob_;
    // `ctl fail-once OP [SKIP]` (and `fail OP once`, SKIP 0): OP works SKIP more times, then
    // fails once; not kept in the state file.
    QMap<QString, int> failOnce_;
    // Procedures in progress (simulated milliseconds): the status word's busy bits.
    qint64 busyUntil_ = 0;
    uint32_t busyBits_ = 0;

    // Status: status word, error code, machine clock, sleep, modes, temperatures, sensors.
    std::optional<wire::Reply> StatusOp(const wire::Request& r);
    qint64 heaterChangedAt_ = 0;
    int heaterFrom_ = 400;  // 0.1 C at the last heater change

    // Firmware: version, update mode, reset.
    std::optional<wire::Reply> FirmwareOp(const wire::Request& r);
    // Firmware update: -1 not in update mode, else the phase; times in simulated ms.
    int updatePhase_ = -1;
    qint64 updateStart_ = 0;
    QByteArray updateImage_;

    // Parameters: serial number, system parameter block, clearing and formatting.
    std::optional<wire::Reply> ParameterOp(const wire::Request& r);
    int clearStep_ = 0, formatStep_ = 0;

    // Events: the event history and the report blocks.
    std::optional<wire::Reply> EventOp(const wire::Request& r);
    QByteArray RawBlock(const QString& name) const;

    // Heads: calibration, rank, bidirectional adjustment, flushing position, linear encoder,
    // head records.
    std::optional<wire::Reply> HeadOp(const wire::Request& r);
    bool flushAdjusting_ = false;
    int flushPosition_ = 0;  // while adjusting; the stored one is in the state
    qint64 encoderUntil_ = 0;
    bool encoderDone_ = false;
    int headHistoryStep_ = 0;

    // Cutter: tool pressures, tool down and up, cut adjustments (all in the state).
    std::optional<wire::Reply> CutterOp(const wire::Request& r);

    // Ink: cartridges, ink mode and status, drain tank, wiper, pumps, fill, pump-up, wash.
    std::optional<wire::Reply> InkOp(const wire::Request& r);
    void UpdateHeadWash();
    qint64 wiperUntil_ = 0, wiperCheckUntil_ = 0;
    bool wiperChecked_ = false;
    qint64 capPumpUntil_ = 0, circPumpUntil_ = 0;
    qint64 fillUntil_ = 0, pumpUpUntil_ = 0;
    int pumpUpStage_ = 0;
    int washChanges_ = -1;  // cartridge changes left in a head wash, -1 when none runs
    qint64 washMotionUntil_ = 0;
    bool washSlotsFull_ = true;
    bool drainClearPrepared_ = false;

    // Motion: carriage moves, aging, fan, servo and motion modes, scan current check, motor
    // hours.
    std::optional<wire::Reply> MotionOp(const wire::Request& r);
    void StartMove(int feed, int scan, int speed);
    void UpdatePosition();
    struct Move {
        int fromFeed, fromScan, toFeed, toScan;
        qint64 start, end;
    };
    std::optional<Move> move_;
    int agingAxes_ = 0;
    qint64 agingSince_ = 0;  // motor hours counted up to here
    qint64 agingStart_ = 0;  // the run's start, for the axes' paths
    int agingFromFeed_ = 0, agingFromScan_ = 0;
    qint64 scanCheckUntil_ = 0;
    bool scanChecked_ = false;
    std::vector<CurrentSample> scanSamples_;
    uint32_t scanRuns_ = 0;

    // Page jobs that arrived on the raw port (Jobs.cpp), printing until printUntil_.
    qint64 printUntil_ = 0;
    QByteArray pendingJobDone_;
};

/// The ink mode as the job start record's bit set (0x0F process colours, 0x100 white,
/// 0x400 metallic).
int InkModeBitSet(int inkMode);

}  // namespace vx41sim
