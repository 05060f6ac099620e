#pragma once

// A plain action handed over where a completion notice is expected: every SetCompleted runs it (nothing
// without one), so repeated notices are harmless to whoever counts on them.

#include "framework/core/ICompletionAware.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora {

class GenericICompletion final : public ICompletionAware {
public:
    explicit GenericICompletion(std::function<void()> callback = {}) : callback_(std::move(callback)) {}
    static std::shared_ptr<GenericICompletion> Create(std::function<void()> callback) {
        return std::make_shared<GenericICompletion>(std::move(callback));
    }

    void SetCompleted() override {
        if (callback_) {
            callback_();
        }
    }

private:
    std::function<void()> callback_;
};

} // namespace Corvella::Tillora
