#pragma once

// Addressable operations as tasks. ToTask gives the outcome of an operation handle as a task that can be
// awaited with a cancellation token:
//   - an invalid handle raises InvalidOperationException "AsyncOperationHandle is invalid" at once;
//   - a finished one gives a finished task (its result, or its innermost error, or the general error
//     "AsyncOperationHandle <name> has failed" when it failed without one; <name> is the given debug name, or
//     the handle's own when none is given);
//   - a token already cancelled gives a cancelled task;
//   - otherwise the task ends when the operation does, or with an OperationCanceledException carrying the
//     token when that comes first (the operation goes on; its later completion changes nothing).
// LoadAssetAsync loads the asset of an asset reference, straight or as an action of a queue; a reference that
// already holds its asset answers it at once.

#include "backend/assets/AssetReferences.h"
#include "framework/app/IAsyncActionQueue.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Task.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TaskExtensions.h"
#include "platform/assets/AddressableAssets.h"
#include "platform/assets/AsyncOperationHandle.h"
#include "platform/assets/engine/EngineAssets.h"

#include <exception>
#include <memory>
#include <string>
#include <variant>

namespace Corvella::Assets {

template <typename T> class AddressableLoadAssetReferenceAction;

struct AddressableExtensions {
    template <typename T>
    static Task<T> ToTask(const Engine::AsyncOperationHandle<T>& handle, std::string debugName,
                          CancellationToken cancellation);
    template <typename T>
    static Task<T> ToTask(const Engine::AsyncOperationHandle<T>& handle, CancellationToken cancellation) {
        return ToTask<T>(handle, std::string(), std::move(cancellation));
    }
    // The untyped form: the operation's outcome without its result.
    static Task<> ToTask(const Engine::AsyncOperationHandle<>& handle, std::string debugName,
                         CancellationToken cancellation);

    template <typename T>
    static Task<std::shared_ptr<const T>> LoadAssetAsync(Engine::AssetReference& assetReference,
                                                         CancellationToken cancellation);
    template <typename T>
    static Task<std::shared_ptr<const T>> LoadAssetAsync(Engine::AssetReference& assetReference,
                                                         IAsyncActionQueue& queue, std::string assetName,
                                                         CancellationToken cancellation);

    // The general error "AsyncOperationHandle <debugName> has failed".
    static std::exception_ptr GetDefaultException(const std::string& debugName);
    // The innermost error of a chain of inner errors.
    static std::exception_ptr GetBaseException(std::exception_ptr error);

private:
    template <typename T>
    static std::exception_ptr FailureOf(const Engine::AsyncOperationHandle<T>& handle, const std::string& debugName) {
        if (auto error = handle.OperationException()) {
            return GetBaseException(std::move(error));
        }
        return GetDefaultException(debugName.empty() ? handle.DebugName() : debugName);
    }
    template <typename T>
    static Task<T> ToTaskCore(Engine::AsyncOperationHandle<T> handle, std::string debugName,
                              CancellationToken cancellation);
};

template <typename T>
Task<T> AddressableExtensions::ToTask(const Engine::AsyncOperationHandle<T>& handle, std::string debugName,
                                      CancellationToken cancellation) {
    if (!handle.IsValid()) {
        throw InvalidOperationException("AsyncOperationHandle is invalid");
    }
    switch (handle.Status()) {
    case Engine::AsyncOperationStatus::Succeeded:
        return Task<T>::FromResult(handle.Result());
    case Engine::AsyncOperationStatus::Failed:
        return Task<T>::FromException(FailureOf(handle, debugName));
    case Engine::AsyncOperationStatus::None:
        break;
    }
    if (cancellation.IsCancellationRequested()) {
        return Task<T>::FromCanceled(cancellation);
    }
    return ToTaskCore<T>(handle, std::move(debugName), std::move(cancellation));
}

template <typename T>
Task<T> AddressableExtensions::ToTaskCore(Engine::AsyncOperationHandle<T> handle, std::string debugName,
                                          CancellationToken cancellation) {
    const TaskCompletionSource<T> completion;
    EventSubscription subscription =
        handle.Completed([completion, debugName](const Engine::AsyncOperationHandle<T>& done) {
            if (done.Status() == Engine::AsyncOperationStatus::Succeeded) {
                completion.TrySetResult(done.Result());
            } else {
                completion.TrySetException(FailureOf(done, debugName));
            }
        });
    const Task<T> operation = completion.Task();
    if (!cancellation.CanBeCanceled()) {
        co_return co_await operation.ConfigureAwait(false);
    }
    std::exception_ptr failure;
    try {
        Task<T> wait = TaskExtensions::WithCancellation(operation, cancellation);
        co_await wait.ConfigureAwait(false);
    } catch (const OperationCanceledException&) {
        if (!operation.IsCompleted()) {
            failure = std::current_exception();
        }
    } catch (...) {
    }
    if (failure) {
        subscription.Dispose();
        throw OperationCanceledException(cancellation);
    }
    co_return co_await operation.ConfigureAwait(false);
}

template <typename T>
Task<std::shared_ptr<const T>> AddressableExtensions::LoadAssetAsync(Engine::AssetReference& assetReference,
                                                                     CancellationToken cancellation) {
    if (auto held = AssetReferences::HeldAsset<T>(assetReference)) {
        return Task<std::shared_ptr<const T>>::FromResult(std::move(held));
    }
    auto handle = Engine::EngineAssets::Addressables().LoadAssetAsync<T>(assetReference);
    return ToTask<std::shared_ptr<const T>>(handle, std::move(cancellation));
}

template <typename T>
Task<std::shared_ptr<const T>> AddressableExtensions::LoadAssetAsync(Engine::AssetReference& assetReference,
                                                                     IAsyncActionQueue& queue, std::string assetName,
                                                                     CancellationToken cancellation) {
    if (auto held = AssetReferences::HeldAsset<T>(assetReference)) {
        return Task<std::shared_ptr<const T>>::FromResult(std::move(held));
    }
    auto action = std::make_shared<AddressableLoadAssetReferenceAction<T>>(assetReference, std::move(assetName));
    return queue.InvokeAsync(std::move(action), std::move(cancellation));
}

} // namespace Corvella::Assets

#include "backend/assets/AddressableLoadAssetReferenceAction.h"
