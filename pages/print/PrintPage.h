#pragma once
// The print adjustment page's work: head rank, the bias, bi-directional, calibration, fill
// and nozzle test prints, the bi-directional adjustment, the linear encoder set-up, the feed
// correction from a measured pattern length, the head history clear and the flushing
// position adjustment. Each handler runs through the page runner (start message, guard,
// steps, outcome) over the values the page shows; the view copies its controls into
// `values()` before a handler and shows them afterwards.

#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "pages/frame/Page.h"
#include "res/MessageIds.h"

namespace mendora {

class Session;

/// What the page shows and the engineer edits (all texts start empty).
struct PrintValues {
    std::array<QString, 3> headRank;  ///< edits 1032, 1033, 1034: 8 characters each
    QString currentFeed;              ///< edit 1105: last read or stored correction, "%1.2f" %
    QString measuredLength;           ///< edit 1063: the pattern's measured length in mm
    QString newFeed;                  ///< edit 1141: the correction the last Set computed
    QString currentBiDir;             ///< edit 1196: value read or stored, "%d"
    int biDirIndex = 40;              ///< list 1195: index i stands for the value i - 40
};

/// The nominal feed calibration pattern is 400.00 mm; lengths from 392.00 to 408.00 mm are
/// taken. The correction in 0.01 % units for a measured length (leading number of the text),
/// or nothing when the length is outside that window.
std::optional<int> FeedCorrectionFor(const QString& measuredLength);
/// A correction in 0.01 % units as the page shows it: 101 -> "1.01".
QString FeedCorrectionText(int correction);
/// The leading decimal number of `text` (0 when it has none), as C's atof reads it.
double LeadingNumber(const QString& text);

class PrintPage final : public Page {
public:
    /// Sends one test-pattern job; true when the spooler took it.
    using PatternPrinter =
        std::function<bool(const QString& documentName, int pattern, int parameter)>;
    /// Runs the flushing position adjustment dialog; true for its OK result.
    using FlushDialog = std::function<bool()>;

    static constexpr int kBiDirItems = 81;
    static constexpr int kBiDirOffset = 40;
    /// The longest the linear encoder set-up may keep the printer busy.
    static constexpr int kEncoderBoundMs = 5 * 60 * 1000;
    /// The pause between the end of the set-up motion and asking for its result.
    static constexpr int kEncoderSettleMs = 500;

    /// Test prints go through the spooler of the moment (PrintTestPattern).
    explicit PrintPage(Session& session);
    PrintPage(Session& session, PatternPrinter printer);

    PrintValues& values() { return values_; }
    const PrintValues& values() const { return values_; }

    // The buttons' handlers: Head Rank Get and Set, the Bias and Bi-Dir. test prints, Bi-Dir.
    // Get and Set, Linear Encoder Set up, the calibration print, Feed Calibration Get and Set,
    // the Fill and Nozzle patterns, Clear Head History, and Flushing Position Adjust Start.
    void GetHeadRank();
    void SetHeadRank();
    void TestPrintBias();
    void TestPrintBiDir();
    void GetBiDir();
    void SetBiDir();
    void SetUpLinearEncoder();
    void TestPrintCalibration();
    void GetFeedCorrection();
    void SetFeedCorrection();
    void TestPrintFill();
    void TestPrintNozzle();
    void ClearHeadHistory();
    void AdjustFlushingPosition(const FlushDialog& runDialog);

private:
    void TestPrint(MsgId startMessage, const QString& documentName, int pattern, int parameter);

    Session& session_;
    PatternPrinter printer_;
    PrintValues values_;
};

}  // namespace mendora
