#pragma once
// The ink system page's work ("I/S"): wiper check and move, cap and circulation pump drives,
// ink circulation with an optional discharge through the cap pump, reading and setting the
// ink type, the three guided procedures (ink fill, pump-up, head wash), pump history and
// drain count clearing, and marking the ink as filled or not.
//
// Each handler takes the engineer's list selections as item indexes (-1: nothing selected;
// typed text is no selection) and runs to its end; the order of controller calls and log
// lines is the one the page has always had. Every motion wait ends when the printer answers
// -1 and after kLongestWaitMs at the latest; the handler then logs "Failed" and stops. A pump
// wait that sees the pumps stopped reads the status word once more: a printer that no longer
// answers reads as stopped pumps, and then the handler ends the same way.

#include <QString>
#include <array>
#include <functional>

#include "pages/frame/Page.h"

namespace mendora {

class Controller;
class Session;
enum class WaitEnd;

/// The lists' fixed items, in their order (the texts the log lines name).
inline constexpr std::array<const char*, 3> kWiperPositions{"Origin", "Wiper", "Felt"};
inline constexpr std::array<const char*, 2> kPumps{"Cap", "Circulation"};
inline constexpr std::array<const char*, 2> kCirculationModes{"Circulation",
                                                              "Circulation+Discharge"};
inline constexpr std::array<const char*, 5> kInkTypes{"Kalvex CMYK", "Kalvex CMYKMt",
                                                      "Kalvex CMYKW", "PIGMENT CMYK", "UNKNOWN"};
inline constexpr std::array<const char*, 2> kPumpHistories{"Cap Pump", "Circulation"};

/// The ink mode code of each ink type item (GetInkMode, SetInkMode, the system report).
inline constexpr std::array<int, 5> kInkModeCodes{0x202, 0x203, 0x206, 0x103, 0};
/// The ink type item of an ink mode code, -1 for a code outside the table.
int InkTypeIndexOf(int code);

/// Pump selectors of DrivePump.
inline constexpr int kCapPump = 1;
inline constexpr int kCirculationPump = 16;
inline constexpr int kBothPumps = 17;

/// The guided procedures, as CInkFillDlg's mode.
enum class InkProcedureMode { InkFill = 0, PumpUp = 1, HeadWash = 2 };

class InkSystemPage final : public Page {
public:
    /// Every wait that has no poll count of its own (a motion, the cap pump before a
    /// discharge) ends after this long at the latest.
    static constexpr int kLongestWaitMs = 10 * 60 * 1000;
    static constexpr int kWiperPolls = 100;
    static constexpr int kPumpPolls = 100;
    static constexpr int kCirculationPolls = 300;
    static constexpr int kDischargePolls = 200;

    explicit InkSystemPage(Session& session) : session_(session) {}

    /// Check (1069): StartWiperCheck, the wiper wait, the check's result.
    void CheckWiper();
    /// Move (1031) to `position` (kWiperPositions; -1: message box 2011).
    void MoveWiper(int position);
    /// Suction (1072) and Release (1073) of `pump` (kPumps; -1: message box 2011 and 2002).
    void PumpSuction(int pump) { RunPump(pump, 0); }
    void PumpRelease(int pump) { RunPump(pump, 1); }
    /// Start (1075) with `mode` (kCirculationModes; -1: message box 2011).
    void Circulate(int mode);
    /// Get (1135): logs the ink type the printer holds; the list's selection stays.
    void ReadInkType();
    /// Set (1102) to `inkType` (kInkTypes), after the 2209 question.
    void SetInkType(int inkType);
    /// Fill Ink (1137), PumpUp (1136) and head wash Start (1116). `runDialog` shows the
    /// procedure dialog modally and returns true when it ended with OK.
    void StartProcedure(InkProcedureMode mode,
                        const std::function<bool(InkProcedureMode)>& runDialog);
    /// Clear (1205) of `history` (kPumpHistories; -1: log line 2011).
    void ClearPumpHistory(int history);
    /// Clear (1219): the drain cartridge's ink count, then a printer reset.
    void ClearDrainCount();
    /// InkFilled (1222) and NoFilled (1122).
    void MarkInkFilled() { SetFillStatus(3, "SetInkStatus -> Filled"); }
    void MarkInkNotFilled() { SetFillStatus(0, "SetInkStatus -> No-Filled"); }

private:
    void RunPump(int pump, int direction);
    bool PumpSteps(Controller& c, int pump, int direction);
    /// The cap pump check's hand-back: the carriage home from the cap; once that move is
    /// accepted, its motion awaited, the scan axis back to mode 1 and the motion mode off.
    /// False when the motion was not seen to its end.
    bool PumpHandBack(Controller& c);
    /// The discharge's hand-back: the carriage home from the cap (awaited when accepted),
    /// then the scan axis back to mode 1 and the motion mode off whether or not it was.
    bool DischargeHandBack(Controller& c);
    /// The drive after a suction or a circulation; the pump wait follows an accepted drive,
    /// and a refused one too with `waitWhenRefused`.
    bool SettleDrive(Controller& c, int pump, bool waitWhenRefused);
    bool WaitForPumps(Controller& c, int polls, const QString& step);
    bool WaitForPump(Controller& c, bool (Controller::*running)(), int polls, int intervalMs,
                     int boundMs, const QString& step);
    void WaitForWiper(Controller& c);
    /// The motion wait: true when the busy bits cleared, otherwise the cause goes to the
    /// daily file and the caller stops.
    bool WaitForMotion(Controller& c, const QString& step);
    bool Finished(WaitEnd end, const QString& step);
    void SetFillStatus(int status, const char* line);

    Session& session_;
};

}  // namespace mendora
