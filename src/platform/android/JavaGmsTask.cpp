/*
 * Holds one task outcome and delivers it to Java listeners. SetResult, SetException and
 * SetCanceled meet in Complete, which fixes the state once and notifies the listeners already
 * registered; AddListener handles those that come later. mutex_ guards the state and both lists,
 * and is released while listeners run.
 */
#include "platform/android/JavaGmsTask.h"

namespace Corvella::Engine {

JavaGmsTask::JavaGmsTask() : JavaObject(ClassNameText) {}

bool JavaGmsTask::SetResult(JavaValue result) {
    return Complete(State::Succeeded, std::move(result), nullptr);
}

bool JavaGmsTask::SetException(JavaRef exception) {
    return Complete(State::Failed, {}, std::move(exception));
}

bool JavaGmsTask::SetCanceled() {
    return Complete(State::Canceled, {}, nullptr);
}

std::size_t JavaGmsTask::ListenerCount() const {
    std::lock_guard lock(mutex_);
    return listeners_.size();
}

std::vector<std::exception_ptr> JavaGmsTask::ListenerErrors() const {
    std::lock_guard lock(mutex_);
    return listenerErrors_;
}

bool JavaGmsTask::Complete(State state, JavaValue result, JavaRef exception) {
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(mutex_);
        // The first completion wins; a later one changes nothing and calls nobody.
        if (state_ != State::Pending) {
            return false;
        }
        state_ = state;
        result_ = std::move(result);
        exception_ = std::move(exception);
        // Copied under the same lock that sets the state. A listener added earlier is in this
        // copy, and one added later sees a finished state in AddListener, so neither is missed or
        // called twice.
        listeners = listeners_;
    }
    for (const auto& listener : listeners) {
        Notify(listener);
    }
    return true;
}

void JavaGmsTask::Notify(const Listener& listener) {
    State state;
    JavaValue result;
    JavaRef exception;
    {
        // The outcome is copied so that the listener runs unlocked. One that calls back into
        // "isSuccessful" would otherwise lock mutex_ a second time on the same thread.
        std::lock_guard lock(mutex_);
        state = state_;
        result = result_;
        exception = exception_;
    }
    try {
        switch (listener.kind) {
        case Kind::Complete: {
            // The task must be owned by a shared_ptr, since it passes itself to the listener.
            const JavaValue task(shared_from_this());
            listener.target->Invoke("onComplete", {&task, 1});
            break;
        }
        case Kind::Success:
            if (state == State::Succeeded) {
                listener.target->Invoke("onSuccess", {&result, 1});
            }
            break;
        case Kind::Failure:
            if (state == State::Failed) {
                const JavaValue error(exception);
                listener.target->Invoke("onFailure", {&error, 1});
            }
            break;
        }
    } catch (...) {
        // The lock is taken only to store the error; the throw ends here, so the loop in Complete
        // goes on.
        std::lock_guard lock(mutex_);
        listenerErrors_.push_back(std::current_exception());
    }
}

JavaValue JavaGmsTask::AddListener(Kind kind, JavaArgs args) {
    const JavaRef* target = args.empty() ? nullptr : std::get_if<JavaRef>(&args[0]);
    if (!target || !*target) {
        Throw("java.lang.NullPointerException", "listener must not be null");
    }
    const Listener listener{kind, *target};
    bool completed;
    {
        std::lock_guard lock(mutex_);
        listeners_.push_back(listener);
        // Read in the same locked step as the insertion; splitting the two could lose or double a
        // call.
        completed = state_ != State::Pending;
    }
    if (completed) {
        Notify(listener);
    }
    return JavaValue(shared_from_this());
}

JavaValue JavaGmsTask::Invoke(std::string_view name, JavaArgs args) {
    if (name == "addOnCompleteListener") {
        return AddListener(Kind::Complete, args);
    }
    if (name == "addOnSuccessListener") {
        return AddListener(Kind::Success, args);
    }
    if (name == "addOnFailureListener") {
        return AddListener(Kind::Failure, args);
    }
    // Taken only after the add methods are dispatched, because AddListener locks mutex_ itself.
    std::lock_guard lock(mutex_);
    if (name == "isComplete") {
        return state_ != State::Pending;
    }
    if (name == "isSuccessful") {
        return state_ == State::Succeeded;
    }
    if (name == "isCanceled") {
        return state_ == State::Canceled;
    }
    if (name == "getException") {
        // Pending, succeeded and canceled tasks hold no exception and answer null.
        return exception_ ? JavaValue(exception_) : JavaValue();
    }
    if (name == "getResult") {
        if (state_ == State::Pending) {
            Throw("java.lang.IllegalStateException", "Task is not yet complete");
        }
        if (state_ == State::Failed) {
            // The cause goes into the message as text, such as "java.io.IOException: offline".
            Throw("com.google.android.gms.tasks.RuntimeExecutionException",
                  exception_ ? DescribeThrowable(*exception_) : std::string("failed"));
        }
        if (state_ == State::Canceled) {
            Throw("com.google.android.gms.tasks.RuntimeExecutionException", "Task is cancelled");
        }
        return result_;
    }
    return JavaObject::Invoke(name, args);
}

} // namespace Corvella::Engine
