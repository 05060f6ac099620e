#pragma once

// The offline indicator of a view: shown while the device has no connection. The game's stand-in is always
// online (it shows nothing) until the connection state is watched.

namespace Corvella::Tillora {

class NoInternetConnectionView {
public:
    virtual ~NoInternetConnectionView() = default;
    virtual bool Offline() const = 0;
    // Shows (true) or hides the indicator.
    virtual void SetOffline(bool offline) = 0;
};

// Remembers the state and shows nothing.
class OnlineConnectionView final : public NoInternetConnectionView {
public:
    bool Offline() const override { return offline_; }
    void SetOffline(bool offline) override { offline_ = offline; }

private:
    bool offline_ = false;
};

} // namespace Corvella::Tillora
