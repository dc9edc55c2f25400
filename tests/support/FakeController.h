#pragma once
// A scripted controller for tests: a real in-process ControllerApi table whose operations
// record every call and answer from a per-test script, so tests exercise the real Controller
// wrapper (and its bounds checks) without a shared library or a simulator.
//
//   FakeController fake;
//   fake.On("GetStatus").Sequence({0x902, 0x902}).Return(0x2);  // busy twice, then ready
//   fake.On("GetSerialNumber").Bytes("ZS00123");                // buffer contents; count 7
//   fake.On("GetPosition").Out({5760, 57600});                  // out ints, in order
//   fake.On("CartridgeStatus::IsInserted").When(0, 1).When(2, 1);                 // by first
//   argument auto controller = fake.MakeController();
//   ... code under test ...
//   EXPECT_EQ(fake.CallNames(), QStringList({"GetStatus", "MoveCarriage"}));
//   EXPECT_EQ(fake.CallsTo("SetServoMode")[0].args, Args({2, 3}));
//
// An operation with no script answers the default result (0, see SetDefault) and writes
// nothing, except GetCartridgeStatus, which hands out the fake cartridge object unless it is
// scripted to return 0. Cartridge operations are recorded as "CartridgeStatus::IsInserted"
// and so on, and scripted under that name.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "printer/Controller.h"
#include "printer/ControllerApi.h"

namespace mendora::test {

using Args = std::vector<qint64>;

/// One recorded call.
struct FakeCall {
    QString name;
    /// Int arguments in order. Reads record the buffer size first (then the other ints, e.g.
    /// size, first, end); pair inputs record both values (MoveCarriage: feed, scan, speed);
    /// StepFlushPosition records the direction and the incoming position.
    Args args;
    QByteArray data;  ///< text or bytes passed in (SetSerialNumber, SetHeadRank, Put...)
};

/// What a scripted operation may touch while it answers.
struct FakeIo {
    const FakeCall& call;
    std::span<unsigned char> buffer;  ///< the read buffer the caller passed, if any
    std::vector<int*> outs;           ///< out ints in signature order, if any
};

class FakeController {
public:
    /// The script of one operation.
    class Answer {
    public:
        /// Result of every call once the sequence (if any) is used up.
        Answer& Return(int result);
        /// Results of the next calls, one per call; afterwards Return's value, or the last
        /// of these when Return was not given.
        Answer& Sequence(std::initializer_list<int> results);
        /// Result for calls whose first argument equals `arg` (before Sequence and Return).
        Answer& When(qint64 arg, int result);
        /// Bytes copied into the read buffer (at most its size). Unless Return or Sequence
        /// says otherwise, the result is bytes.size(), even when that exceeds the buffer.
        Answer& Bytes(QByteArray bytes);
        /// Values written to the out ints, in order (extra values are ignored).
        Answer& Out(std::initializer_list<int> values);
        /// Full control: runs after Bytes and Out; its return value is the result.
        Answer& Do(std::function<int(FakeIo&)> action);

    private:
        friend class FakeController;
        int Answer_(FakeIo& io, int fallback);
        std::optional<int> steady_;
        std::deque<int> sequence_;
        std::optional<int> last_;
        std::map<qint64, int> byArg_;
        std::optional<QByteArray> bytes_;
        std::vector<int> outs_;
        std::function<int(FakeIo&)> action_;
    };

    FakeController();
    ~FakeController();
    FakeController(const FakeController&) = delete;
    FakeController& operator=(const FakeController&) = delete;

    /// The script of `name` (created empty on first use).
    Answer& On(const QString& name);
    /// Result of operations without a script (0 unless set).
    void SetDefault(int result) { default_ = result; }

    /// The fake object; its table can be edited (e.g. a slot set to null) before use.
    ControllerApi* Api() { return &object_.api; }
    ControllerApiTable& Table() { return table_; }
    CartridgeStatusTable& CartridgeTable() { return cartridgeTable_; }
    /// A Controller that owns the fake object (Release is recorded, never frees anything).
    std::shared_ptr<Controller> MakeController() { return std::make_shared<Controller>(Api()); }

    const std::vector<FakeCall>& Calls() const { return calls_; }
    QStringList CallNames() const;
    std::vector<FakeCall> CallsTo(const QString& name) const;
    int CountOf(const QString& name) const;
    void ClearCalls() { calls_.clear(); }

    int Releases() const { return releases_; }
    /// Calls that arrived after Release (a correct caller makes none).
    int CallsAfterRelease() const { return callsAfterRelease_; }

    /// Records and answers one call (used by the table's functions).
    int Run(const char* name, Args args, std::span<unsigned char> buffer = {},
            std::vector<int*> outs = {}, QByteArray data = {});

private:
    struct Object {
        ControllerApi api;
        FakeController* owner;
    };
    struct Cartridge {
        CartridgeStatus status;
        FakeController* owner;
    };
    static FakeController& Of(ControllerApi* self);
    static FakeController& Of(CartridgeStatus* self);
    static std::span<unsigned char> Buffer(void* buffer, int size);
    static QByteArray Bytes(const unsigned char* data, int size);
    void FillTable();

    ControllerApiTable table_{};
    CartridgeStatusTable cartridgeTable_{};
    Object object_{};
    Cartridge cartridge_{};
    std::map<QString, Answer> script_;
    std::vector<FakeCall> calls_;
    int default_ = 0;
    int releases_ = 0;
    int callsAfterRelease_ = 0;
};

}  // namespace mendora::test
