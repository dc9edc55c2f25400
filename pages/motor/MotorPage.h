#pragma once
// The motor page's work: aging runs of the scan axis, the feed axis or both, freeing and
// locking both servos, clearing one motor's running hours, and the scan motor load current
// check, whose samples are saved as a CSV file and kept for the page's plot.
//
// Every handler logs at level 3 in the order the page has always logged: a missing list
// selection is a 2011 line (never a box); aging start and the servo buttons add 2002 after a
// failed readiness check, the other handlers only the check's own line.

#include <QByteArray>
#include <QString>
#include <span>
#include <vector>

#include "pages/frame/Page.h"

namespace mendora {

class Session;

/// One scan current record: the command and the scan motor current it drew.
struct ScanCurrentSample {
    int command = 0;
    int current = 0;
    bool operator==(const ScanCurrentSample&) const = default;
};

/// The records of GetScanCurrentData: 4 bytes each from offset 0, a signed big-endian 16-bit
/// command and current. A trailing incomplete record is dropped.
std::vector<ScanCurrentSample> DecodeScanCurrent(std::span<const char> bytes);

/// "Command,ScanMotorCurrent" and one "%d,%d" line per sample, every line ending in CR LF.
QByteArray ScanCurrentCsv(const std::vector<ScanCurrentSample>& samples);

/// The samples of one command value, in the order they came, for the plot.
struct CurrentCurve {
    int command = 0;
    std::vector<int> currents;
};
/// The most curves one plot shows; data with more command values is shown as one curve.
inline constexpr size_t kMaxCurrentCurves = 12;
/// One curve per command value, in the order the values first appear. With more than
/// kMaxCurrentCurves values: one curve of all samples (its command is that of the first).
std::vector<CurrentCurve> CurrentCurves(const std::vector<ScanCurrentSample>& samples);

/// The model code of the current file's name.
inline constexpr char kScanCurrentModelCode[] = "VX41";

class MotorPage final : public Page {
public:
    /// The entries of the two lists, in their order.
    enum class Axes { Scan = 1, Feed = 2, Both = 3 };
    enum class Motor { Scan = 0, Feed = 1 };

    explicit MotorPage(Session& session) : session_(session) {}

    /// `selection`: the aging list's selected entry (-1 none, 0 "Scan", 1 "Feed", 2 "Both");
    /// `fieldText`: what the list's field shows (logged with 2501). Locks both axes and starts
    /// the run; it goes on until StopAging.
    bool StartAging(int selection, const QString& fieldText);
    /// Stops the run, waits up to 100 polls for the motion to end, hands both axes back to
    /// mode 1 (axis 2 first).
    bool StopAging();
    /// Both servos free (mode 0) or locked (mode 3), axis 1 first.
    bool SetServoFree() { return SetServo(false); }
    bool SetServoLock() { return SetServo(true); }
    /// `selection`: -1 none, 0 "Scan", 1 "Feed". Asks before clearing.
    bool ClearMotorHours(int selection);
    /// Runs the check, fetches the samples and saves them as the CSV file the engineer
    /// chooses. True when the file was written.
    bool CheckScanCurrent();

    /// The samples of the last check that delivered any (for the plot).
    const std::vector<ScanCurrentSample>& Samples() const { return samples_; }

private:
    bool SetServo(bool lock);
    QString CurrentFileName();

    Session& session_;
    std::vector<ScanCurrentSample> samples_;
};

}  // namespace mendora
