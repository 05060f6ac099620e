#pragma once

// The listener proxies through which Play-services tasks (and Android outcome receivers) report to us, and
// the templates of AndroidUtility::WrapGmsTask. Java may call a listener on a thread of its own; a completion
// source completed there runs its continuations there unless they captured a context. "First wins": a source
// already completed or cancelled ignores a later outcome. Every handle Java passes in is released before the
// call returns, also when the converter or the action fails (its error then goes back to Java).

#include "platform/android/AndroidUtility.h"

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Corvella {

namespace detail {

// Releases a handle at the end of the scope (a converter or an action must not keep it).
class JavaHandleRelease {
public:
    explicit JavaHandleRelease(Engine::AndroidJavaObjectPtr handle) : handle_(std::move(handle)) {}
    ~JavaHandleRelease() {
        if (handle_) {
            handle_->Dispose();
        }
    }
    JavaHandleRelease(const JavaHandleRelease&) = delete;
    JavaHandleRelease& operator=(const JavaHandleRelease&) = delete;

private:
    Engine::AndroidJavaObjectPtr handle_;
};

} // namespace detail

// onComplete(task) of com/google/android/gms/tasks/OnCompleteListener.
template <typename T> class AndroidGmsTaskCompleteProxy final : public Engine::AndroidJavaProxy {
public:
    using Converter = std::function<T(const Engine::AndroidJavaObjectPtr&)>;

    AndroidGmsTaskCompleteProxy(std::shared_ptr<TaskCompletionSource<T>> tcs, Converter successCallback)
        : AndroidJavaProxy("com/google/android/gms/tasks/OnCompleteListener"), tcs_(std::move(tcs)),
          successCallback_(std::move(successCallback)) {}

    Engine::JavaValue Invoke(std::string_view method, Engine::JavaArgs args) override {
        if (method == "onComplete") {
            onComplete(ObjectArg(args, 0));
            return {};
        }
        return AndroidJavaProxy::Invoke(method, args);
    }

    // Successful: the converted result; failed with an exception: GetException of it; without one (a
    // cancelled Java task): cancelled.
    void onComplete(const Engine::AndroidJavaObjectPtr& task) {
        detail::JavaHandleRelease releaseTask(task);
        if (!task) {
            return;
        }
        if (task->Call<bool>("isSuccessful")) {
            auto result = task->Call<Engine::AndroidJavaObjectPtr>("getResult");
            detail::JavaHandleRelease releaseResult(result);
            tcs_->TrySetResult(successCallback_(result));
            return;
        }
        auto exception = task->Call<Engine::AndroidJavaObjectPtr>("getException");
        detail::JavaHandleRelease releaseException(exception);
        if (exception) {
            tcs_->TrySetException(AndroidUtility::GetException(*exception));
        } else {
            tcs_->TrySetCanceled();
        }
    }

private:
    std::shared_ptr<TaskCompletionSource<T>> tcs_;
    Converter successCallback_;
};

// onSuccess(result) of com/google/android/gms/tasks/OnSuccessListener. The result reaches the action
// converted to T; when T is a handle, the handle belongs to the action (it is not released here, so that a
// result handed on stays usable).
template <typename T> class AndroidGmsTaskSuccessProxy final : public Engine::AndroidJavaProxy {
public:
    explicit AndroidGmsTaskSuccessProxy(std::function<void(T)> callback)
        : AndroidJavaProxy("com/google/android/gms/tasks/OnSuccessListener"), callback_(std::move(callback)) {}

    Engine::JavaValue Invoke(std::string_view method, Engine::JavaArgs args) override {
        if (method == "onSuccess") {
            onSuccess(args.empty() ? Engine::JavaValue() : args[0]);
            return {};
        }
        return AndroidJavaProxy::Invoke(method, args);
    }

    void onSuccess(const Engine::JavaValue& result) { callback_(Engine::AndroidJavaObject::FromJava<T>(result)); }

private:
    std::function<void(T)> callback_;
};

// onFailure(exception) of com/google/android/gms/tasks/OnFailureListener: the action gets GetException of it.
class AndroidGmsTaskFailureProxy final : public Engine::AndroidJavaProxy {
public:
    explicit AndroidGmsTaskFailureProxy(std::function<void(std::exception_ptr)> callback)
        : AndroidJavaProxy("com/google/android/gms/tasks/OnFailureListener"), callback_(std::move(callback)) {}

    Engine::JavaValue Invoke(std::string_view method, Engine::JavaArgs args) override {
        if (method == "onFailure") {
            onFailure(ObjectArg(args, 0));
            return {};
        }
        return AndroidJavaProxy::Invoke(method, args);
    }

    void onFailure(const Engine::AndroidJavaObjectPtr& exception) {
        detail::JavaHandleRelease release(exception);
        if (!exception) {
            callback_(std::make_exception_ptr(NullReferenceException("The task failed without an exception.")));
            return;
        }
        callback_(AndroidUtility::GetException(*exception));
    }

private:
    std::function<void(std::exception_ptr)> callback_;
};

// onResult(result) and onError(error) of android.os.OutcomeReceiver.
template <typename T> class AndroidOutcomeReceiverProxy final : public Engine::AndroidJavaProxy {
public:
    using Converter = std::function<T(const Engine::AndroidJavaObjectPtr&)>;

    AndroidOutcomeReceiverProxy(std::shared_ptr<TaskCompletionSource<T>> tcs, Converter successCallback)
        : AndroidJavaProxy("android.os.OutcomeReceiver"), tcs_(std::move(tcs)),
          successCallback_(std::move(successCallback)) {}

    Engine::JavaValue Invoke(std::string_view method, Engine::JavaArgs args) override {
        if (method == "onResult") {
            onResult(ObjectArg(args, 0));
            return {};
        }
        if (method == "onError") {
            onError(ObjectArg(args, 0));
            return {};
        }
        return AndroidJavaProxy::Invoke(method, args);
    }

    void onResult(const Engine::AndroidJavaObjectPtr& result) {
        detail::JavaHandleRelease release(result);
        tcs_->TrySetResult(successCallback_(result));
    }
    void onError(const Engine::AndroidJavaObjectPtr& error) {
        detail::JavaHandleRelease release(error);
        if (!error) {
            tcs_->TrySetException(
                std::make_exception_ptr(NullReferenceException("The outcome failed without an error.")));
            return;
        }
        tcs_->TrySetException(AndroidUtility::GetException(*error));
    }

private:
    std::shared_ptr<TaskCompletionSource<T>> tcs_;
    Converter successCallback_;
};

template <typename TResult>
Task<TResult> AndroidUtility::WrapGmsTask(Engine::AndroidJavaObjectPtr task,
                                          std::function<TResult(const Engine::AndroidJavaObjectPtr&)> successCallback,
                                          CancellationToken cancellationToken) {
    if (!task) {
        throw ArgumentNullException("task");
    }
    if (!successCallback) {
        throw ArgumentNullException("successCallback");
    }
    cancellationToken.ThrowIfCancellationRequested();
    auto tcs = std::make_shared<CancellableTcs<TResult>>(cancellationToken);
    auto proxy = std::make_shared<AndroidGmsTaskCompleteProxy<TResult>>(tcs, std::move(successCallback));
    Engine::AndroidJavaObjectPtr returned;
    std::optional<TResult> result;
    std::exception_ptr error;
    try {
        returned = task->Call<Engine::AndroidJavaObjectPtr>("addOnCompleteListener", proxy);
        auto wait = tcs->Task();
        result.emplace(co_await wait.ConfigureAwait(false));
    } catch (...) {
        error = std::current_exception();
    }
    if (returned) {
        returned->Dispose();
    }
    auto disposal = tcs->DisposeAsync();
    co_await disposal.ConfigureAwait(false);
    if (error) {
        std::rethrow_exception(error);
    }
    co_return std::move(*result);
}

template <typename TResult>
Task<TResult> AndroidUtility::WrapGmsTask(Engine::AndroidJavaObjectPtr task, CancellationToken cancellationToken) {
    if (!task) {
        throw ArgumentNullException("task");
    }
    cancellationToken.ThrowIfCancellationRequested();
    auto tcs = std::make_shared<CancellableTcs<TResult>>(cancellationToken);
    std::weak_ptr<CancellableTcs<TResult>> weakTcs = tcs;
    // The proxies may outlive the wait (Java keeps its listeners); a source gone by then ignores them.
    auto success = std::make_shared<AndroidGmsTaskSuccessProxy<TResult>>([weakTcs](TResult value) {
        if (auto source = weakTcs.lock()) {
            source->TrySetResult(std::move(value));
        }
    });
    auto failure = std::make_shared<AndroidGmsTaskFailureProxy>([weakTcs](std::exception_ptr exception) {
        if (auto source = weakTcs.lock()) {
            source->TrySetException(std::move(exception));
        }
    });
    Engine::AndroidJavaObjectPtr first;
    Engine::AndroidJavaObjectPtr second;
    std::optional<TResult> result;
    std::exception_ptr error;
    try {
        first = task->Call<Engine::AndroidJavaObjectPtr>("addOnSuccessListener", success);
        second = task->Call<Engine::AndroidJavaObjectPtr>("addOnFailureListener", failure);
        auto wait = tcs->Task();
        result.emplace(co_await wait.ConfigureAwait(false));
    } catch (...) {
        error = std::current_exception();
    }
    if (second) {
        second->Dispose();
    }
    if (first) {
        first->Dispose();
    }
    auto disposal = tcs->DisposeAsync();
    co_await disposal.ConfigureAwait(false);
    if (error) {
        std::rethrow_exception(error);
    }
    co_return std::move(*result);
}

} // namespace Corvella
