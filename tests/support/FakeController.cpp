/*
 * Answers printer operations inside the test process. FillTable puts small functions into two
 * tables; each one finds the fake that owns the object it was called on and hands its arguments to
 * Run. Run stores the call first, then asks the script entry of that name for a result, or gives
 * the default when there is none. Sequences are used up as calls arrive, and the fake has to
 * outlive the controllers made from it, because they work on its members.
 */
#include "support/FakeController.h"

#include <algorithm>
#include <cstring>

namespace mendora::test {

FakeController::Answer& FakeController::Answer::Return(int result) {
    steady_ = result;
    return *this;
}

// Appends, so a second Sequence call queues its results behind those not yet used.
FakeController::Answer& FakeController::Answer::Sequence(std::initializer_list<int> results) {
    sequence_.insert(sequence_.end(), results.begin(), results.end());
    return *this;
}

FakeController::Answer& FakeController::Answer::When(qint64 arg, int result) {
    byArg_[arg] = result;
    return *this;
}

FakeController::Answer& FakeController::Answer::Bytes(QByteArray bytes) {
    bytes_ = std::move(bytes);
    return *this;
}

FakeController::Answer& FakeController::Answer::Out(std::initializer_list<int> values) {
    outs_.assign(values.begin(), values.end());
    return *this;
}

FakeController::Answer& FakeController::Answer::Do(std::function<int(FakeIo&)> action) {
    action_ = std::move(action);
    return *this;
}

// Later steps override earlier ones: fallback, byte count, last sequence result, Return, next
// sequence result, When, and finally Do. With Sequence({5, 6}) three calls give 5, 6, 6; adding
// Return(2) makes them 5, 6, 2.
int FakeController::Answer::Answer_(FakeIo& io, int fallback) {
    int result = fallback;
    if (bytes_) result = int(bytes_->size());
    if (last_) result = *last_;
    if (steady_) result = *steady_;
    if (!sequence_.empty()) {
        result = sequence_.front();
        last_ = result;
        sequence_.pop_front();
    }
    // The sequence has already moved on here, so a call answered by When still uses up one of its
    // results. For reads the first argument is the buffer size.
    if (!io.call.args.empty()) {
        auto it = byArg_.find(io.call.args.front());
        if (it != byArg_.end()) result = it->second;
    }
    // The copy stops at the shorter length but the result keeps the full count: seven bytes into a
    // buffer of four copy four and still return 7.
    if (bytes_ && !io.buffer.empty())
        std::memcpy(io.buffer.data(), bytes_->constData(),
                    std::min(io.buffer.size(), size_t(bytes_->size())));
    // Out ints without a scripted value keep what the caller had in them.
    for (size_t i = 0; i < outs_.size() && i < io.outs.size(); ++i)
        if (io.outs[i]) *io.outs[i] = outs_[i];
    if (action_) result = action_(io);
    return result;
}

FakeController::FakeController() {
    FillTable();
    object_ = {{&table_}, this};
    cartridge_ = {{&cartridgeTable_}, this};
}

FakeController::~FakeController() = default;

// Map entries do not move, so a reference kept from here stays good while other names are
// scripted.
FakeController::Answer& FakeController::On(const QString& name) {
    return script_[name];
}

QStringList FakeController::CallNames() const {
    QStringList names;
    for (const auto& c : calls_) names << c.name;
    return names;
}

std::vector<FakeCall> FakeController::CallsTo(const QString& name) const {
    std::vector<FakeCall> out;
    for (const auto& c : calls_)
        if (c.name == name) out.push_back(c);
    return out;
}

int FakeController::CountOf(const QString& name) const {
    return int(std::count_if(calls_.begin(), calls_.end(),
                             [&](const FakeCall& c) { return c.name == name; }));
}

int FakeController::Run(const char* name, Args args, std::span<unsigned char> buffer,
                        std::vector<int*> outs, QByteArray data) {
    // Release raises the count after its own Run returns, so the first Release is not counted here
    // but a second one is.
    if (releases_ > 0) ++callsAfterRelease_;
    calls_.push_back({QString::fromLatin1(name), std::move(args), std::move(data)});
    FakeIo io{calls_.back(), buffer, std::move(outs)};
    // Uses find instead of On, because an entry created here would make later GetCartridgeStatus
    // calls look scripted, and they would hand out null for a default of 0.
    auto it = script_.find(calls_.back().name);
    return it == script_.end() ? default_ : it->second.Answer_(io, default_);
}

// The cast holds because api is the first member of Object and so shares its address; self must be
// the pointer that Api() gave out.
FakeController& FakeController::Of(ControllerApi* self) {
    return *reinterpret_cast<Object*>(self)->owner;
}

FakeController& FakeController::Of(CartridgeStatus* self) {
    return *reinterpret_cast<Cartridge*>(self)->owner;
}

// A negative size would become a huge size_t, so it gives an empty span, as null does, and Answer_
// then copies nothing.
std::span<unsigned char> FakeController::Buffer(void* buffer, int size) {
    if (!buffer || size <= 0) return {};
    return {static_cast<unsigned char*>(buffer), size_t(size)};
}

// Copies the bytes, so the record stays valid after the caller's buffer is gone.
QByteArray FakeController::Bytes(const unsigned char* data, int size) {
    if (!data || size <= 0) return {};
    return QByteArray(reinterpret_cast<const char*>(data), size);
}

// Every listed slot dispatches to Run under its own name; reserved slots stay null. What a
// call records follows from its kind (see FakeCall::args and printer/ControllerOps.h).
#define MENDORA_FAKE_NONE(S, name) [](S* s) { return Of(s).Run(#name, {}); }
// The lambdas capture nothing, which lets them convert to the plain function pointers the tables
// hold.
#define MENDORA_FAKE_INT(S, name) [](S* s, int a) { return Of(s).Run(#name, {a}); }
#define MENDORA_FAKE_INT_INT(S, name) [](S* s, int a, int b) { return Of(s).Run(#name, {a, b}); }
#define MENDORA_FAKE_INT4(S, name) \
    [](S* s, int a, int b, int c, int d) { return Of(s).Run(#name, {a, b, c, d}); }
#define MENDORA_FAKE_TEXT_READ(S, name) \
    [](S* s, char* buffer, int size) { return Of(s).Run(#name, {size}, Buffer(buffer, size)); }
#define MENDORA_FAKE_BYTES_READ(S, name)                       \
    [](S* s, unsigned char* buffer, int size) {                \
        return Of(s).Run(#name, {size}, Buffer(buffer, size)); \
    }
#define MENDORA_FAKE_TEXT_WRITE(S, name) \
    [](S* s, const char* text) { return Of(s).Run(#name, {}, {}, {}, QByteArray(text)); }
#define MENDORA_FAKE_BYTES_WRITE(S, name)                           \
    [](S* s, const unsigned char* data, int size) {                 \
        return Of(s).Run(#name, {size}, {}, {}, Bytes(data, size)); \
    }
#define MENDORA_FAKE_OUT(S, name) [](S* s, int* value) { return Of(s).Run(#name, {}, {}, {value}); }
#define MENDORA_FAKE_OUT_OUT(S, name) \
    [](S* s, int* a, int* b) { return Of(s).Run(#name, {}, {}, {a, b}); }
#define MENDORA_FAKE_PAIR_OUT(S, name) \
    [](S* s, int* pair) { return Of(s).Run(#name, {}, {}, {pair, pair + 1}); }
#define MENDORA_FAKE_PAIR_IN(S, name) \
    [](S* s, const int* pair) { return Of(s).Run(#name, {pair[0], pair[1]}); }
#define MENDORA_FAKE_PAIR_IN_INT(S, name) \
    [](S* s, const int* pair, int v) { return Of(s).Run(#name, {pair[0], pair[1], v}); }
#define MENDORA_FAKE_COUNT_OUT(S, name)                                   \
    [](S* s, unsigned int* count) {                                       \
        return Of(s).Run(#name, {}, {}, {reinterpret_cast<int*>(count)}); \
    }
// The bounds are stored as qint64, so values above the int range stay positive in the record.
#define MENDORA_FAKE_RANGE_READ(S, name)                                              \
    [](S* s, unsigned char* buffer, int size, unsigned int first, unsigned int end) { \
        return Of(s).Run(#name, {size, first, end}, Buffer(buffer, size));            \
    }
// The incoming value is read into the arguments before Run can overwrite it: direction 1 at 1500
// records {1, 1500}.
#define MENDORA_FAKE_INT_INOUT(S, name) \
    [](S* s, int a, int* inout) { return Of(s).Run(#name, {a, *inout}, {}, {inout}); }
// The one operation without a result is Release: recorded, counted, nothing freed.
#define MENDORA_FAKE_VOID(S, name) \
    [](S* s) {                     \
        FakeController& f = Of(s); \
        f.Run(#name, {});          \
        ++f.releases_;             \
    }
// GetCartridgeStatus hands out the fake cartridge object unless scripted to return 0.
#define MENDORA_FAKE_OBJECT(S, name)                                             \
    [](S* s) -> CartridgeStatus* {                                               \
        FakeController& f = Of(s);                                               \
        const bool scripted = f.script_.count(#name) > 0;                        \
        const int result = f.Run(#name, {});                                     \
        return (scripted ? result != 0 : true) ? &f.cartridge_.status : nullptr; \
    }

void FakeController::FillTable() {
// The kind is pasted into the macro name, so an entry of kind INT uses MENDORA_FAKE_INT; a new
// kind in the list needs a macro of that name above.
#define MENDORA_FAKE_SLOT(name, slot, kind) table_.name = MENDORA_FAKE_##kind(ControllerApi, name);
    VX41_CONTROLLER_OPS(MENDORA_FAKE_SLOT)
#undef MENDORA_FAKE_SLOT
#define MENDORA_FAKE_SLOT(name, slot, kind) \
    cartridgeTable_.name = MENDORA_FAKE_##kind(CartridgeStatus, CartridgeStatus::name);
    VX41_CARTRIDGE_OPS(MENDORA_FAKE_SLOT)
#undef MENDORA_FAKE_SLOT
}

}  // namespace mendora::test
