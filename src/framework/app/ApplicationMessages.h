#pragma once

// The lifecycle messages the application root sends with its session funnel: focus and pause on every
// change, low memory on each notice of the engine, quit once when the root is destroyed.

#include "framework/app/Message.h"

#include <string>

namespace Corvella {

// Text form "OnApplicationFocusMessage(True)".
class OnApplicationFocusMessage final : public Message {
public:
    OnApplicationFocusMessage(bool focus, std::shared_ptr<const Corvella::Funnel> funnel)
        : Message(std::move(funnel)), focus_(focus) {}
    // True when the application gained focus.
    bool Focus() const noexcept { return focus_; }
    std::string ToString() const override;

private:
    bool focus_;
};

// Text form "OnApplicationPauseMessage(True)".
class OnApplicationPauseMessage final : public Message {
public:
    OnApplicationPauseMessage(bool pause, std::shared_ptr<const Corvella::Funnel> funnel)
        : Message(std::move(funnel)), pause_(pause) {}
    // True when the application was paused.
    bool Pause() const noexcept { return pause_; }
    std::string ToString() const override;

private:
    bool pause_;
};

class OnApplicationQuitMessage final : public Message {
public:
    explicit OnApplicationQuitMessage(std::shared_ptr<const Corvella::Funnel> funnel) : Message(std::move(funnel)) {}
};

class LowMemoryMessage final : public Message {
public:
    explicit LowMemoryMessage(std::shared_ptr<const Corvella::Funnel> funnel) : Message(std::move(funnel)) {}
};

} // namespace Corvella
