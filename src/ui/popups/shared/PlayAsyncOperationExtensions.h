#pragma once

// A step of the store's in-app review flow as a task: it ends with the step's result, fails with
// GooglePlayReviewException when the step failed (or with the error of taking its result), and is cancelled
// when `token` is cancelled first.

#include "account/GooglePlayReviewException.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/core/TaskCompletionSource.h"
#include "platform/android/InAppReview.h"

#include <exception>
#include <memory>

namespace Corvella::Tillora {

struct PlayAsyncOperationExtensions {
    template <typename T>
    static Task<T> AsTask(std::shared_ptr<PlayAsyncOperation<T>> operation, CancellationToken token = {}) {
        TaskCompletionSource<T> source;
        if (!operation) {
            source.TrySetException(std::make_exception_ptr(InvalidOperationException("There is no review operation.")));
            return source.Task();
        }
        if (token.IsCancellationRequested()) {
            source.TrySetCanceled(token);
            return source.Task();
        }
        auto registration = std::make_shared<CancellationTokenRegistration>(
            token.Register([source, token] { source.TrySetCanceled(token); }));
        std::weak_ptr<PlayAsyncOperation<T>> weak = operation;
        operation->OnCompleted([source, weak, registration] {
            std::shared_ptr<PlayAsyncOperation<T>> done = weak.lock();
            if (!done) {
                return;
            }
            if (done->IsSuccessful()) {
                try {
                    source.TrySetResult(done->GetResult());
                } catch (...) {
                    source.TrySetException(std::current_exception());
                }
            } else {
                source.TrySetException(
                    std::make_exception_ptr(GooglePlayReviewException(done->TypeName(), done->Error())));
            }
        });
        return source.Task();
    }
};

} // namespace Corvella::Tillora
