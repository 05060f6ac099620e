#include "platform/android/ScriptedGoogleSignIn.h"

#include "platform/android/AndroidJava.h"
#include "platform/android/SimulatedAndroidDevice.h"

#include <array>
#include <deque>
#include <mutex>

namespace Corvella::Engine {

struct ScriptedGoogleSignIn::State {
    mutable std::mutex mutex;
    std::deque<Answer> answers;
    std::vector<std::string> calls;
    std::optional<std::string> serverClientId;
    JavaRef waiting;
    JavaRef last;

    void Record(std::string call) {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
    }

    static void Deliver(const JavaRef& callbacks, const Answer& answer) {
        switch (answer.Kind) {
        case AnswerKind::Success: {
            const std::array<JavaValue, 5> args{answer.SignedIn.UserId, answer.SignedIn.DisplayName,
                                                answer.SignedIn.Email, answer.SignedIn.IdToken,
                                                answer.SignedIn.AuthCode};
            callbacks->Invoke("onSignInSuccess", args);
            return;
        }
        case AnswerKind::Canceled: {
            const std::array<JavaValue, 2> args{answer.Message, answer.Code};
            callbacks->Invoke("onSignInCanceled", args);
            return;
        }
        case AnswerKind::Failed: {
            const std::array<JavaValue, 2> args{answer.Message, answer.Code};
            callbacks->Invoke("onSignInFailed", args);
            return;
        }
        }
    }

    JavaValue SignIn(const std::string& method, JavaArgs args) {
        const auto* callbacks = args.size() == 1 ? std::get_if<JavaRef>(&args[0]) : nullptr;
        if (!callbacks || !*callbacks || (*callbacks)->ClassName() != CallbacksInterface) {
            JavaObject::Throw("java.lang.IllegalArgumentException", method + " needs IGoogleSignInCallbacks");
        }
        std::optional<Answer> answer;
        {
            std::lock_guard lock(mutex);
            calls.push_back(method);
            if (!serverClientId) {
                JavaObject::Throw("java.lang.IllegalStateException", "init was not called");
            }
            last = *callbacks;
            if (answers.empty()) {
                waiting = *callbacks;
            } else {
                answer = answers.front();
                answers.pop_front();
            }
        }
        if (answer) {
            Deliver(*callbacks, *answer);
        }
        return {};
    }
};

ScriptedGoogleSignIn::ScriptedGoogleSignIn(JavaVm& vm) : state_(std::make_shared<State>()) {
    std::weak_ptr<State> weak = state_;
    vm.DefineClass(WrapperClassName).DefineMethod("<init>", [weak](JavaObject&, JavaArgs args) -> JavaValue {
        auto state = weak.lock();
        if (!state || !args.empty()) {
            JavaObject::Throw("java.lang.NoSuchMethodError", "GoogleSignInWrapper()");
        }
        state->Record("new");
        auto wrapper = std::make_shared<JavaObject>(WrapperClassName);
        wrapper->DefineMethod("init", [weak](JavaObject&, JavaArgs initArgs) -> JavaValue {
            auto self = weak.lock();
            const auto* activity = initArgs.size() == 2 ? std::get_if<JavaRef>(&initArgs[0]) : nullptr;
            const auto* id = initArgs.size() == 2 ? std::get_if<std::string>(&initArgs[1]) : nullptr;
            if (!self || !activity || !*activity || !id) {
                JavaObject::Throw("java.lang.IllegalArgumentException", "init(activity, serverClientId)");
            }
            std::lock_guard lock(self->mutex);
            self->calls.push_back("init");
            self->serverClientId = *id;
            return {};
        });
        for (const char* method : {"signIn", "signInSilent"}) {
            wrapper->DefineMethod(method, [weak, method](JavaObject&, JavaArgs signInArgs) -> JavaValue {
                auto self = weak.lock();
                if (!self) {
                    JavaObject::Throw("java.lang.IllegalStateException", "the plug-in is gone");
                }
                return self->SignIn(method, signInArgs);
            });
        }
        return JavaRef(std::move(wrapper));
    });

    SimulatedAndroidDevice::Activity(vm)->DefineMethod(
        "setGoogleSignIn", [weak](JavaObject&, JavaArgs args) -> JavaValue {
            auto state = weak.lock();
            const auto* wrapper = args.size() == 1 ? std::get_if<JavaRef>(&args[0]) : nullptr;
            if (!state || !wrapper || !*wrapper || (*wrapper)->ClassName() != WrapperClassName) {
                JavaObject::Throw("java.lang.IllegalArgumentException", "setGoogleSignIn(GoogleSignInWrapper)");
            }
            state->Record("setGoogleSignIn");
            return {};
        });
}

void ScriptedGoogleSignIn::Enqueue(Answer answer) {
    std::lock_guard lock(state_->mutex);
    state_->answers.push_back(std::move(answer));
}

bool ScriptedGoogleSignIn::AnswerWaiting(const Answer& answer) {
    JavaRef callbacks;
    {
        std::lock_guard lock(state_->mutex);
        callbacks.swap(state_->waiting);
    }
    if (!callbacks) {
        return false;
    }
    State::Deliver(callbacks, answer);
    return true;
}

bool ScriptedGoogleSignIn::RepeatLast(const Answer& answer) {
    JavaRef callbacks;
    {
        std::lock_guard lock(state_->mutex);
        callbacks = state_->last;
    }
    if (!callbacks) {
        return false;
    }
    State::Deliver(callbacks, answer);
    return true;
}

std::vector<std::string> ScriptedGoogleSignIn::Calls() const {
    std::lock_guard lock(state_->mutex);
    return state_->calls;
}

std::optional<std::string> ScriptedGoogleSignIn::ServerClientId() const {
    std::lock_guard lock(state_->mutex);
    return state_->serverClientId;
}

bool ScriptedGoogleSignIn::HasWaitingRequest() const {
    std::lock_guard lock(state_->mutex);
    return state_->waiting != nullptr;
}

} // namespace Corvella::Engine
