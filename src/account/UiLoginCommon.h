#pragma once

// The sign-in object of the popups that offer a reward for signing in: which sign-in buttons to offer, and the
// sign-in itself. The game has no cloud sign-in yet, so its stand-in offers no button (the reward buttons stay
// hidden) and a sign-in started anyway only runs its callback.

#include <functional>

namespace Corvella::Tillora {

// The sign-in buttons to offer now.
struct LoginButtonStates {
    bool first = false;
    bool second = false;
    bool apple = false;
    bool google = false;
};

class IUiLoginCommon {
public:
    virtual ~IUiLoginCommon() = default;
    // With a network and a player signed in with neither Apple nor Google: Apple on iOS, Google on Android;
    // otherwise none.
    virtual LoginButtonStates GetLoginButtonStates() = 0;
    // Signs in, then runs `onFinally` whatever the outcome.
    virtual void OnAppleLogin(std::function<void()> onFinally) = 0;
    virtual void OnGoogleLogin(std::function<void()> onFinally) = 0;
};

// No cloud sign-in: nothing to offer; a sign-in finishes at once.
class NoSignInLoginCommon final : public IUiLoginCommon {
public:
    LoginButtonStates GetLoginButtonStates() override { return {}; }
    void OnAppleLogin(std::function<void()> onFinally) override { Finish(onFinally); }
    void OnGoogleLogin(std::function<void()> onFinally) override { Finish(onFinally); }

private:
    static void Finish(const std::function<void()>& onFinally) {
        if (onFinally) {
            onFinally();
        }
    }
};

} // namespace Corvella::Tillora
