/*
 * Turns a callback into a disposable that fires at most once.
 */
#pragma once

#include "framework/core/IDisposable.h"

#include <functional>
#include <utility>

namespace Corvella {

// Runs one callback on the first Dispose.
class DisposableAction final : public IDisposable {
public:
    DisposableAction() = default;
    explicit DisposableAction(std::function<void()> callback) : callback_(std::move(callback)) {}

    void Dispose() override {
        // The field is emptied before the call, so a nested Dispose does nothing and a throwing
        // callback is not retried.
        if (auto callback = std::exchange(callback_, {})) {
            callback();
        }
    }

private:
    std::function<void()> callback_;
};

} // namespace Corvella
