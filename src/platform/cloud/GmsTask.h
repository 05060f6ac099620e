#pragma once

// A task object of the device's Play services ("com.google.android.gms.tasks.Task"), as the Java side of the
// bridge offers it: "addOnCompleteListener" with a proxy of "com.google.android.gms.tasks.OnCompleteListener"
// (whose "onComplete" receives a new handle of the task, on the completing thread, at once when the task has
// already completed), "isComplete", "isSuccessful", "isCanceled", "getResult" (a value or a new object
// handle) and "getException" (an object with "getMessage", or null). The scripted device completes it.

#include "platform/cloud/AndroidBridge.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Android {

class GmsTask final : public JavaInstance, public std::enable_shared_from_this<GmsTask> {
public:
    static constexpr const char* ClassName = "com.google.android.gms.tasks.Task";
    static constexpr const char* ListenerInterface = "com.google.android.gms.tasks.OnCompleteListener";

    explicit GmsTask(std::shared_ptr<HandleTracker> tracker);

    // The first completion wins; the listeners run on this thread.
    void Succeed(JavaValue result);
    void Fail(std::string message);
    void Cancel();
    bool IsComplete() const;

    JavaValue Invoke(const std::string& method, JavaArgs& args) override;

private:
    enum class State { Pending, Succeeded, Failed, Canceled };
    void Complete(State state, JavaValue result, std::string message);
    void Notify(const std::shared_ptr<JavaProxy>& listener);

    std::shared_ptr<HandleTracker> tracker_;
    mutable std::mutex mutex_;
    State state_ = State::Pending;
    JavaValue result_;
    std::string message_;
    std::vector<std::shared_ptr<JavaProxy>> listeners_;
};

} // namespace Corvella::Android
