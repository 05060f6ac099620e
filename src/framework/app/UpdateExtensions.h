#pragma once

// Shortcuts for subscribing to an update provider.
//
//   subscription_ = UpdateExtensions::Subscribe(provider, [this] { Tick(); });
//   poll_ = UpdateExtensions::Subscribe(provider, [this] { Poll(); }, std::chrono::seconds(1));

#include "framework/app/IUpdateProvider.h"

#include <chrono>
#include <functional>
#include <memory>

namespace Corvella {

struct UpdateExtensions {
    // An updatable that invokes one callback.
    class ActionUpdatable final : public IUpdatable {
    public:
        explicit ActionUpdatable(std::function<void()> action) : action_(std::move(action)) {}
        void Update() override { action_(); }

    private:
        std::function<void()> action_;
    };

    // Every frame.
    static std::shared_ptr<IDisposable> Subscribe(IUpdateProvider& provider, std::shared_ptr<IUpdatable> updatable);
    // Every frame; ArgumentNullException "action" for an empty callback.
    static std::shared_ptr<IDisposable> Subscribe(IUpdateProvider& provider, std::function<void()> action);
    static std::shared_ptr<IDisposable> Subscribe(IUpdateProvider& provider, std::function<void()> action,
                                                  std::chrono::nanoseconds interval);
};

} // namespace Corvella
