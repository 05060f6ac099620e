#pragma once

// Play services tasks of the device as awaitable tasks: WrapGmsTask attaches a completion listener to the
// device's task and completes with the mapping applied to its result (on the thread that completed the
// device's task), fails with its error (a JavaException with the device's message) or ends cancelled when the
// device cancelled it. A token already cancelled fails at once; a token cancelled later ends the wait with a
// cancellation, the device's task goes on unobserved. The task handle stays the caller's to release; the
// handle the listener receives is released here.

#include "platform/cloud/AndroidBridge.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TaskExtensions.h"

#include <functional>
#include <memory>

namespace Corvella::SignIn {

namespace detail {

template <typename T> class GmsCompleteListener final : public Android::JavaProxy {
public:
    GmsCompleteListener(TaskCompletionSource<T> source, std::function<T(const Android::JavaValue&)> mapping)
        : JavaProxy("com.google.android.gms.tasks.OnCompleteListener"), source_(std::move(source)),
          mapping_(std::move(mapping)) {}

    Android::JavaValue Invoke(const std::string& method, Android::JavaArgs& args) override {
        if (method != "onComplete") {
            throw Android::JavaException("java.lang.AbstractMethodError: " + method);
        }
        std::shared_ptr<Android::JavaObject> task;
        if (!args.empty()) {
            if (const auto* object = std::get_if<std::shared_ptr<Android::JavaObject>>(&args[0])) {
                task = *object;
            }
        }
        try {
            if (!task) {
                throw Android::JavaException("onComplete without a task");
            }
            if (task->CallBool("isSuccessful")) {
                source_.TrySetResult(mapping_(task->Call("getResult")));
            } else if (task->CallBool("isCanceled")) {
                source_.TrySetCanceled();
            } else {
                auto error = task->CallObject("getException");
                std::string message = error ? error->CallString("getMessage") : std::string("The task failed");
                if (error) {
                    error->Release();
                }
                throw Android::JavaException(message);
            }
        } catch (...) {
            source_.TrySetException(std::current_exception());
        }
        if (task) {
            task->Release();
        }
        return std::monostate{};
    }

private:
    TaskCompletionSource<T> source_;
    std::function<T(const Android::JavaValue&)> mapping_;
};

} // namespace detail

struct AndroidUtility {
    template <typename T>
    static Task<T> WrapGmsTask(const std::shared_ptr<Android::JavaObject>& task,
                               std::function<T(const Android::JavaValue&)> mapping,
                               const CancellationToken& cancellationToken) {
        if (cancellationToken.IsCancellationRequested()) {
            return Task<T>::FromCanceled(cancellationToken);
        }
        if (!task) {
            throw ArgumentNullException("task");
        }
        if (!mapping) {
            throw ArgumentNullException("mapping");
        }
        TaskCompletionSource<T> source;
        auto listener = std::make_shared<detail::GmsCompleteListener<T>>(source, std::move(mapping));
        task->CallVoid("addOnCompleteListener", {listener});
        return TaskExtensions::WithCancellation(source.Task(), cancellationToken);
    }

    // The task's own result; an object result is a new handle for the caller to release.
    static Task<Android::JavaValue> WrapGmsTask(const std::shared_ptr<Android::JavaObject>& task,
                                                const CancellationToken& cancellationToken) {
        return WrapGmsTask<Android::JavaValue>(
            task, [](const Android::JavaValue& value) { return value; }, cancellationToken);
    }
};

} // namespace Corvella::SignIn
