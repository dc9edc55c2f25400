#pragma once
// The one typed wrapper over the controller library's C table (printer/ControllerApi.h).
//
// Every controller call of the program goes through `Controller`. It turns raw results into
// plain values (an int result whose low byte is nonzero means success; read operations return
// a byte count, below 1 meaning failure), hands the library buffers of the sizes the program
// uses, and never reads past them, even when the library reports more bytes than the buffer
// holds or leaves a text without its zero. A missing slot in the library's table, or a call
// after Release, fails cleanly instead of crashing. The cause of the last failure is kept for
// the log.
//
// Ownership: a Controller owns its object and calls the library's Release exactly once, on
// Release() or when the last shared owner lets go. `ControllerPointer` is the program's
// "controller pointer": null means not connected; pages read it at each use.

#include <QByteArray>
#include <QString>

#include <array>
#include <atomic>
#include <memory>
#include <span>

#include "printer/ControllerApi.h"
#include "session/ControllerPointer.h"

namespace mendora {

/// Feed and scan values of one axis pair (positions, cut corrections).
struct FeedScan {
    int feed = 0;
    int scan = 0;
    bool operator==(const FeedScan&) const = default;
};

/// A text read into a fixed buffer.
struct TextResult {
    bool ok = false;  ///< success as the operation reads it
    int result = 0;   ///< the library's result; a count above the buffer size is cut to it
    QByteArray text;  ///< the buffer's bytes up to the first zero, at most the buffer size
};

/// The eight sensor bytes of GetSensorState: byte 0 the low, byte 1 the high sensor byte.
using SensorBytes = std::array<unsigned char, 8>;

class Controller;

/// The library-owned cartridge state that GetCartridgeStatus returns; valid until the next
/// GetCartridgeStatus or the controller's Release, and never beyond its Controller (use it at
/// once, as a fresh fetch per query). Empty (false) when the library gave none.
class CartridgeView {
public:
    CartridgeView() = default;
    explicit operator bool() const { return status_ != nullptr; }

    int GetFillState();             ///< 1 while an ink fill runs; -1 when it cannot be asked
    bool IsInserted(int slot);      ///< slot 0-4
    bool IsEmpty(int slot);         ///< slot 0-4
    bool IsChipDetected(int slot);  ///< slot 0-4

private:
    friend class Controller;
    CartridgeView(Controller* owner, CartridgeStatus* status) : owner_(owner), status_(status) {}
    template <typename F>
    F Lookup(const char* name, F CartridgeStatusTable::*slot);
    Controller* owner_ = nullptr;
    CartridgeStatus* status_ = nullptr;
};

class Controller {
public:
    /// Buffer sizes the program hands to the library.
    static constexpr int kSerialNumberSize = 8;
    static constexpr int kFirmwareVersionSize = 20;
    static constexpr int kHeadRankSize = 25;
    static constexpr int kSensorStateSize = 8;
    static constexpr int kSysStatusSize = 1000;
    static constexpr int kSvStatusSize = 10000;
    static constexpr int kRtStatusSize = 1000;
    static constexpr int kUserSetSize = 1000;
    static constexpr int kSysSetSize = 1000;
    static constexpr int kEventHistorySize = 1000000;
    static constexpr int kSystemParametersSize = 131072;
    static constexpr int kScanCurrentDataSize = 100000;

    /// Takes ownership of `api` (may be null: every call then fails).
    explicit Controller(ControllerApi* api);
    ~Controller();
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    /// Calls the library's Release once; later calls of any operation fail cleanly.
    void Release();
    bool IsReleased() const { return api_.load() == nullptr; }
    /// The raw object (for identity checks in tests); null after Release.
    ControllerApi* Raw() const { return api_.load(); }

    /// Why the last failing call failed, naming the operation (for the log); empty if none.
    /// Calls made on the controller thread for a timer tick's reads (CallGate::Post) leave it
    /// as it is, so an operation always reads the cause of its own last failure.
    const QString& LastFailure() const { return lastFailure_; }
    /// Starts an operation's calls with no failure recorded.
    void ForgetLastFailure() { lastFailure_.clear(); }

    // Operations returning bool: true when the int result's low byte is nonzero. A false from a
    // query (Is..., CheckDrainSpace, GetWiperCheckResult, IsOfflineAccepted) is an answer, not
    // a failure. Value operations return the library's int unchanged; -1 when the call cannot
    // be made.

    // State.
    bool Open();
    bool IsOfflineAccepted();
    TextResult GetFirmwareVersion();  ///< 20-byte buffer; ok = count >= 1
    int GetStatus();                  ///< -1 also when the call cannot be made
    CartridgeView GetCartridgeStatus();
    TextResult GetSerialNumber();                    ///< 8-byte buffer; ok = count >= 1
    bool SetSerialNumber(const QByteArray& serial);  ///< sent zero-terminated
    int GetErrorCode();
    bool GetPosition(int& feed, int& scan);
    bool EnterUpdateMode(int value1, int value2);
    bool ResetPrinter();
    bool SetMachineClock(int seconds);
    int GetMachineClock();
    bool WakeUp();
    int GetDipSwitches();
    int GetSystemMode();
    bool SetSystemMode(int mode);
    bool SetHeaterMode(int mode);
    int GetPrintHeaterTemperature();
    int GetHeadTemperature();

    // Reports. Block reads use the whole span as the buffer and return the byte count,
    // cut to the span's size; below 1 is failure.
    bool GetEventCount(quint32& newest);  ///< newest keeps whatever the library wrote
    int GetEventHistory(std::span<char> buffer, quint32 first, quint32 end);
    int GetSysStatus(std::span<char> buffer);
    int GetSvStatus(std::span<char> buffer);
    int GetRtStatus(std::span<char> buffer);
    int GetUserSet(std::span<char> buffer);
    int GetSysSet(std::span<char> buffer);

    // Parameters.
    int GetSystemParameters(std::span<char> buffer);
    bool PutSystemParameters(std::span<const char> data);
    bool ClearParametersStep1();
    bool ClearParametersStep2();
    bool ClearParametersStep3();
    bool ClearParametersStep4();
    bool FormatParametersStep1();
    bool FormatParametersStep2();

    // Head.
    bool GetFeedCalibration(std::array<int, 2>& calibration);
    bool SetFeedCalibration(const std::array<int, 2>& calibration);
    TextResult GetHeadRank();                  ///< 25-byte buffer; ok = nonzero low byte
    bool SetHeadRank(const QByteArray& rank);  ///< sent zero-terminated
    bool GetBiDirAdjust(int& value);
    bool SetBiDirAdjust(int value);
    bool StartFlushPositionAdjust(int& setting);
    bool StepFlushPosition(int direction, int& position);
    bool EndFlushPositionAdjust(int save);
    bool StartLinearEncoderSetup();
    int GetLinearEncoderSetupResult();  ///< 1 = success
    bool ClearHeadHistoryStep1(int value);
    bool ClearHeadHistoryStep2();
    bool ClearHeadHistoryStep3();
    bool ClearHeadHistoryStep4();
    bool ClearHeadRecordA(int head);
    bool ClearHeadRecordB(int head);

    // Cutting.
    bool GetToolPressure(int& low, int& high);
    bool SetToolPressure(int low, int high);
    bool StartToolPressureTestLow();
    bool StartToolPressureTestHigh();
    bool ToolDown(int pressure);
    bool ToolUp();
    bool GetCropCutAdjust(FeedScan& adjust);
    bool SetCropCutAdjust(const FeedScan& adjust);
    bool GetPrintCutAdjust(FeedScan& adjust);
    bool SetPrintCutAdjust(const FeedScan& adjust);

    // Ink.
    int GetInkMode();  ///< -1 = failed read
    bool SetInkMode(int mode);
    bool ClearDrainInkCount();
    bool MoveWiper(int position);
    bool StartHeadWash(int slots);
    bool StartInkFill();
    int GetHeadStatus(int head);
    bool CheckDrainSpace();
    bool StartPumpUp(int phase);
    bool IsPumpUpRunning();
    bool PrepareDrainInkCountClear();
    bool StartWiperCheck();
    bool GetWiperCheckResult();
    bool DrivePump(int pump, int amount, int speed, int direction);
    bool SetInkStatus(int status);
    bool IsWiperBusy();
    bool IsCapPumpRunning();
    bool IsCirculationPumpRunning();
    bool ClearCapPumpHistory(int value);
    bool ClearCirculationPumpHistory(int value);

    // Motion.
    bool MoveCarriage(const FeedScan& position, int speed);
    bool GetSensorState(SensorBytes& sensors);  ///< sensors unchanged on failure
    bool StopBuzzer(int mode);
    bool SetAging(int axes);
    bool SetVacuumFan(int power);
    bool SetServoMode(int axis, int mode);
    bool SetMotionMode(int mode);
    bool StartBuzzer(int mode, int duration);
    bool StartScanCurrentCheck();
    int GetScanCurrentData(std::span<char> buffer);
    bool ClearFeedMotorHours();
    bool ClearScanMotorHours();

private:
    friend class CartridgeView;
    template <typename F>
    F Lookup(const char* name, F ControllerApiTable::*slot, ControllerApi*& api);
    template <typename F, typename... A>
    bool CallOk(const char* name, F ControllerApiTable::*slot, A&&... args);
    template <typename F, typename... A>
    bool CallFlag(const char* name, F ControllerApiTable::*slot, A&&... args);
    template <typename F, typename... A>
    int CallValue(const char* name, F ControllerApiTable::*slot, A&&... args);
    template <typename F, typename... A>
    int CallCount(const char* name, F ControllerApiTable::*slot, std::span<char> buffer,
                  A&&... args);
    bool Ok(const char* name, int result);
    int Count(const char* name, int result, qsizetype size);
    template <typename F>
    TextResult ReadText(const char* name, F ControllerApiTable::*slot, char* buffer, int size,
                        bool countResult);
    void Fail(QString cause);

    std::atomic<ControllerApi*> api_ = nullptr;
    QString lastFailure_;
};

}  // namespace mendora
