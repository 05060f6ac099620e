#pragma once

// The device's native Google sign-in plug-in, scripted on a Java stand-in VM: it defines the class
// "com.corvella.onetap.GoogleSignInWrapper" (constructed without arguments; "init" with the activity and the
// server client id; "signIn" and "signInSilent" with an "com.corvella.onetap.IGoogleSignInCallbacks" object)
// and the activity's "setGoogleSignIn", and answers each sign-in request with the next scripted answer:
// "onSignInSuccess" (user id, display name, e-mail, identity token, authorization code), "onSignInCanceled"
// or "onSignInFailed" (message, code). A request without an answer waits until the test answers it.
//
//   auto vm = SimulatedAndroidDevice::CreateVm({});
//   ScriptedGoogleSignIn plugIn(*vm);                    // before the VM is installed or used
//   JavaVmScope scope(vm);

#include "platform/android/JavaVm.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Engine {

class ScriptedGoogleSignIn {
public:
    static constexpr const char* WrapperClassName = "com.corvella.onetap.GoogleSignInWrapper";
    static constexpr const char* CallbacksInterface = "com.corvella.onetap.IGoogleSignInCallbacks";

    struct Account {
        std::string UserId;
        std::string DisplayName;
        std::string Email;
        std::string IdToken;
        std::string AuthCode;
    };

    enum class AnswerKind { Success, Canceled, Failed };

    struct Answer {
        AnswerKind Kind = AnswerKind::Success;
        Account SignedIn;
        std::string Message;
        std::int32_t Code = 0;

        static Answer Success(Account account) { return {AnswerKind::Success, std::move(account), {}, 0}; }
        static Answer Canceled(std::string message, std::int32_t code) {
            return {AnswerKind::Canceled, {}, std::move(message), code};
        }
        static Answer Failed(std::string message, std::int32_t code) {
            return {AnswerKind::Failed, {}, std::move(message), code};
        }
    };

    // Installs the plug-in on the VM (a simulated device: the activity is its AndroidEngine::PlayerClass
    // "currentActivity").
    explicit ScriptedGoogleSignIn(JavaVm& vm);

    // The answer to a coming request, in order.
    void Enqueue(Answer answer);
    // Answers the waiting request; false when none waits.
    bool AnswerWaiting(const Answer& answer);
    // Calls the callbacks of the last request once more (a late or repeated callback of the plug-in).
    bool RepeatLast(const Answer& answer);

    // "new", "setGoogleSignIn", "init", "signIn", "signInSilent" as they happened.
    std::vector<std::string> Calls() const;
    std::optional<std::string> ServerClientId() const;
    bool HasWaitingRequest() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace Corvella::Engine
