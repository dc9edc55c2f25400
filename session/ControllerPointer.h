#pragma once
// The program's controller pointer: null means not connected. The printer selection sets and
// clears it; pages read it at each use and never keep the object. Clearing does not release
// by itself: the object is released when its last owner (this pointer, the loader's last
// object) lets go, or at once through Controller::Release.

#include <memory>

namespace mendora {

class Controller;

class ControllerPointer {
public:
    Controller* Get() const { return current_.get(); }
    const std::shared_ptr<Controller>& Shared() const { return current_; }
    bool IsConnected() const { return current_ != nullptr; }
    void Set(std::shared_ptr<Controller> controller) { current_ = std::move(controller); }
    void Clear() { current_.reset(); }

private:
    std::shared_ptr<Controller> current_;
};

}  // namespace mendora
