/*
 * Plays a Java task that native code completes and bridge callers query by method name through
 * Invoke. Succeed, Fail and Cancel lead to Complete, which leaves Pending once and tells the
 * listeners collected so far; a listener added later is told straight from Invoke. One mutex
 * guards the state, result, message and listeners, and it is released before a listener is called.
 */
#include "platform/cloud/GmsTask.h"

namespace Corvella::Android {

GmsTask::GmsTask(std::shared_ptr<HandleTracker> tracker) : JavaInstance(ClassName), tracker_(std::move(tracker)) {}

void GmsTask::Succeed(JavaValue result) {
    Complete(State::Succeeded, std::move(result), {});
}

void GmsTask::Fail(std::string message) {
    Complete(State::Failed, std::monostate{}, std::move(message));
}

void GmsTask::Cancel() {
    Complete(State::Canceled, std::monostate{}, {});
}

bool GmsTask::IsComplete() const {
    std::lock_guard lock(mutex_);
    return state_ != State::Pending;
}

void GmsTask::Complete(State state, JavaValue result, std::string message) {
    std::vector<std::shared_ptr<JavaProxy>> listeners;
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::Pending) {
            return;
        }
        state_ = state;
        result_ = std::move(result);
        message_ = std::move(message);
        listeners.swap(listeners_);
    }
    for (const auto& listener : listeners) {
        Notify(listener);
    }
}

void GmsTask::Notify(const std::shared_ptr<JavaProxy>& listener) {
    // shared_from_this needs a task owned by a shared_ptr; on any other task it throws
    // std::bad_weak_ptr.
    JavaArgs args{std::make_shared<JavaObject>(shared_from_this(), tracker_)};
    listener->Invoke("onComplete", args);
}

JavaValue GmsTask::Invoke(const std::string& method, JavaArgs& args) {
    if (method == "addOnCompleteListener") {
        const auto* listener = args.size() == 1 ? std::get_if<std::shared_ptr<JavaProxy>>(&args[0]) : nullptr;
        if (!listener || !*listener || (*listener)->InterfaceName() != ListenerInterface) {
            throw JavaException("java.lang.IllegalArgumentException: addOnCompleteListener needs an OnCompleteListener");
        }
        {
            // Testing the state and storing the listener under one lock keeps a completion on
            // another thread from slipping in between and leaving the listener untold. Notify runs
            // after this lock, since the listener may call getResult on this same task.
            std::lock_guard lock(mutex_);
            if (state_ == State::Pending) {
                listeners_.push_back(*listener);
                return std::monostate{};
            }
        }
        Notify(*listener);
        return std::monostate{};
    }
    std::lock_guard lock(mutex_);
    if (method == "isComplete") {
        return state_ != State::Pending;
    }
    if (method == "isSuccessful") {
        return state_ == State::Succeeded;
    }
    if (method == "isCanceled") {
        return state_ == State::Canceled;
    }
    if (method == "getResult") {
        // Pending and canceled tasks throw here as well as failed ones.
        if (state_ != State::Succeeded) {
            throw JavaException("com.google.android.gms.tasks.RuntimeExecutionException: " + message_);
        }
        return result_;
    }
    if (method == "getException") {
        if (state_ != State::Failed) {
            return std::monostate{};
        }
        auto error = std::make_shared<ScriptedJavaInstance>("java.lang.Exception");
        // The message is copied into the handler, so the exception object does not depend on the
        // task.
        error->On("getMessage", [message = message_](JavaArgs&) -> JavaValue { return message; });
        return std::shared_ptr<JavaInstance>(error);
    }
    throw JavaException("java.lang.NoSuchMethodError: no method " + method + " in class " + ClassName);
}

} // namespace Corvella::Android
