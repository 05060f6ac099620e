/*
 * Plays the Java sign-in wrapper class, and the activity method that receives it, with answers
 * supplied by native code. A caller creates the wrapper, calls init, and then signIn or
 * signInSilent with a callbacks proxy. Such a request takes the oldest queued answer or waits
 * until AnswerWaiting delivers one. The shared data sits in State under one mutex; the registered
 * handlers hold State weakly, and the callbacks run with the mutex released.
 */
#include "platform/cloud/ScriptedGoogleSignIn.h"

namespace Corvella::Android {

struct ScriptedGoogleSignIn::State {
    mutable std::mutex mutex;
    std::deque<Answer> answers;
    std::vector<std::string> calls;
    std::optional<std::string> serverClientId;
    // `waiting` is the request still without an answer, one at most. `last` stays set after its
    // answer, so RepeatLast can call the same proxy again.
    std::shared_ptr<JavaProxy> waiting;
    std::shared_ptr<JavaProxy> last;

    void Record(std::string call) {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
    }

    // Takes no lock, so a callback may start another sign-in on the same State. Cancellation and
    // failure pass the message first and the code second.
    static void Deliver(const std::shared_ptr<JavaProxy>& callbacks, const Answer& answer) {
        JavaArgs args;
        switch (answer.Kind) {
        case AnswerKind::Success:
            args = {answer.SignedIn.UserId, answer.SignedIn.DisplayName, answer.SignedIn.Email,
                    answer.SignedIn.IdToken, answer.SignedIn.AuthCode};
            callbacks->Invoke("onSignInSuccess", args);
            return;
        case AnswerKind::Canceled:
            args = {answer.Message, answer.Code};
            callbacks->Invoke("onSignInCanceled", args);
            return;
        case AnswerKind::Failed:
            args = {answer.Message, answer.Code};
            callbacks->Invoke("onSignInFailed", args);
            return;
        }
    }

    JavaValue SignIn(const std::string& method, JavaArgs& args) {
        const auto* callbacks = args.size() == 1 ? std::get_if<std::shared_ptr<JavaProxy>>(&args[0]) : nullptr;
        if (!callbacks || !*callbacks || (*callbacks)->InterfaceName() != CallbacksInterface) {
            throw JavaException("java.lang.IllegalArgumentException: " + method + " needs IGoogleSignInCallbacks");
        }
        std::optional<Answer> answer;
        {
            std::lock_guard lock(mutex);
            // Recorded before the init check, so a call made too early appears in Calls() even
            // though it throws.
            calls.push_back(method);
            if (!serverClientId) {
                throw JavaException("java.lang.IllegalStateException: init was not called");
            }
            last = *callbacks;
            // With two answers queued, the first two requests use them in order and the third one
            // waits. A fourth would take the third one's place in `waiting`.
            if (answers.empty()) {
                waiting = *callbacks;
            } else {
                answer = answers.front();
                answers.pop_front();
            }
        }
        // Delivered only after the lock above has ended, because the callback may come back into
        // SignIn.
        if (answer) {
            Deliver(*callbacks, *answer);
        }
        return std::monostate{};
    }
};

ScriptedGoogleSignIn::ScriptedGoogleSignIn(AndroidRuntime& runtime) : state_(std::make_shared<State>()) {
    // The runtime keeps the handlers registered below; a strong pointer in them would keep State
    // alive after this object is destroyed.
    std::weak_ptr<State> weak = state_;
    runtime.RegisterClass(WrapperClassName, [weak](JavaArgs& args) -> std::shared_ptr<JavaInstance> {
        auto state = weak.lock();
        if (!state || !args.empty()) {
            throw JavaException("java.lang.NoSuchMethodError: GoogleSignInWrapper()");
        }
        state->Record("new");
        auto wrapper = std::make_shared<ScriptedJavaInstance>(WrapperClassName);
        wrapper->On("init", [weak](JavaArgs& initArgs) -> JavaValue {
            auto self = weak.lock();
            const auto* id = initArgs.size() == 2 ? std::get_if<std::string>(&initArgs[1]) : nullptr;
            if (!self || !id || !std::holds_alternative<std::shared_ptr<JavaObject>>(initArgs[0])) {
                throw JavaException("java.lang.IllegalArgumentException: init(activity, serverClientId)");
            }
            std::lock_guard lock(self->mutex);
            self->calls.push_back("init");
            // A repeated init replaces the earlier id; once set, it is not cleared again.
            self->serverClientId = *id;
            return std::monostate{};
        });
        for (const char* method : {"signIn", "signInSilent"}) {
            // `method` points to a string literal, so the copy in the handler stays valid after
            // the loop ends.
            wrapper->On(method, [weak, method](JavaArgs& signInArgs) -> JavaValue {
                auto self = weak.lock();
                if (!self) {
                    throw JavaException("java.lang.IllegalStateException: the plug-in is gone");
                }
                return self->SignIn(method, signInArgs);
            });
        }
        return wrapper;
    });
    runtime.Activity().On("setGoogleSignIn", [weak](JavaArgs& args) -> JavaValue {
        auto state = weak.lock();
        const auto* wrapper = args.size() == 1 ? std::get_if<std::shared_ptr<JavaObject>>(&args[0]) : nullptr;
        if (!state || !wrapper || !*wrapper || (*wrapper)->ClassName() != WrapperClassName) {
            throw JavaException("java.lang.IllegalArgumentException: setGoogleSignIn(GoogleSignInWrapper)");
        }
        state->Record("setGoogleSignIn");
        return std::monostate{};
    });
}

void ScriptedGoogleSignIn::Enqueue(Answer answer) {
    std::lock_guard lock(state_->mutex);
    state_->answers.push_back(std::move(answer));
}

bool ScriptedGoogleSignIn::AnswerWaiting(const Answer& answer) {
    std::shared_ptr<JavaProxy> callbacks;
    {
        std::lock_guard lock(state_->mutex);
        // The swap takes the request and clears it in one step, so a second AnswerWaiting returns
        // false unless a new request has come in.
        callbacks.swap(state_->waiting);
    }
    if (!callbacks) {
        return false;
    }
    State::Deliver(callbacks, answer);
    return true;
}

bool ScriptedGoogleSignIn::RepeatLast(const Answer& answer) {
    std::shared_ptr<JavaProxy> callbacks;
    {
        std::lock_guard lock(state_->mutex);
        // Copied rather than taken, so the answer can be repeated. If the last request is still
        // waiting, it also stays in `waiting` after this call.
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

} // namespace Corvella::Android
