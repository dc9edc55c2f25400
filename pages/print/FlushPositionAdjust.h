#pragma once
// The flushing position adjustment without its dialog: the printer starts the adjustment and
// reports its stored setting, moves the head's flushing position one step at a time, and ends
// the adjustment keeping (Set) or discarding (Cancel) the new position. Positions are in
// 1/1000 mm.

namespace mendora {

class Session;

class FlushPositionAdjust {
public:
    /// How the dialog ends: OK when the printer ended the adjustment as asked.
    enum class Result { Ok, Cancel };
    /// `StepFlushPosition` directions.
    static constexpr int kLeft = 1;
    static constexpr int kRight = 0;

    explicit FlushPositionAdjust(Session& session) : session_(session) {}

    /// Starts the adjustment; the position starts at the stored setting. False (after logging
    /// "Failed") when the printer refuses or none is connected: the dialog then ends with
    /// Cancel.
    bool Start();
    /// One step ("<" or the left-arrow key: kLeft). Without a printer ReportNotConnected,
    /// with the secondary power off the check's message; nothing is sent then.
    void Step(int direction);
    /// Set: the printer keeps the position; OK (and "Succeeded") when it ended.
    Result Set();
    /// Cancel, Escape or the close box: the printer discards the position; OK when it ended.
    Result Cancel();

    int setting() const { return setting_; }
    int position() const { return position_; }

private:
    Session& session_;
    int setting_ = 0;
    int position_ = 0;
};

}  // namespace mendora
