#pragma once

// The Java side of a Play-services task (com.google.android.gms.tasks.Task) in our Java stand-in. Whoever
// runs it completes it once with SetResult, SetException or SetCanceled, on any thread; the listeners are
// called on that thread: complete listeners (onComplete with the task) for every outcome, success listeners
// (onSuccess with the result) and failure listeners (onFailure with the exception) for theirs. A listener
// added after completion is called at once on the adding thread. A listener that throws does not stop the
// others; its error is kept (ListenerErrors), as the Java side would only report it.
//
// Java methods: addOnCompleteListener, addOnSuccessListener, addOnFailureListener (each answers the task),
// isComplete, isSuccessful, isCanceled, getResult (the result; java.lang.IllegalStateException before
// completion, com.google.android.gms.tasks.RuntimeExecutionException after a failure) and getException (the
// exception or null).

#include "platform/android/JavaVm.h"

#include <exception>
#include <mutex>
#include <vector>

namespace Corvella::Engine {

class JavaGmsTask final : public JavaObject {
public:
    static constexpr const char* ClassNameText = "com.google.android.gms.tasks.Task";

    JavaGmsTask();

    // False when the task had already completed.
    bool SetResult(JavaValue result);
    bool SetException(JavaRef exception);
    bool SetCanceled();

    std::size_t ListenerCount() const;
    std::vector<std::exception_ptr> ListenerErrors() const;

    JavaValue Invoke(std::string_view name, JavaArgs args) override;

private:
    enum class State { Pending, Succeeded, Failed, Canceled };
    enum class Kind { Complete, Success, Failure };
    struct Listener {
        Kind kind;
        JavaRef target;
    };

    bool Complete(State state, JavaValue result, JavaRef exception);
    void Notify(const Listener& listener);
    JavaValue AddListener(Kind kind, JavaArgs args);

    mutable std::mutex mutex_;
    State state_ = State::Pending;
    JavaValue result_;
    JavaRef exception_;
    std::vector<Listener> listeners_;
    std::vector<std::exception_ptr> listenerErrors_;
};

} // namespace Corvella::Engine
