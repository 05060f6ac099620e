#pragma once

// FeatureController<TFeature, TView>: a view controller bound to one feature. At creation it takes the
// feature registered for TFeature in its service provider (an object registered as another type counts as
// none), else the one InitializeFeature supplies; a controller that needs no registered feature must
// override it, the base fails with a not-implemented error (which the engine logs at creation). A feature
// that announces changes (INotifyChanged) refreshes the view on each change while the view is loaded. The
// controller refreshes at least once per second: an update interval of 0 or less becomes 1 second.
//
//   class DailyChaseController final : public FeatureController<DailyChaseFeature, DailyChaseView> {
//       void OnUpdateState() override { View()->SetTimeLeft(Feature()->TimeLeft()); }
//   };
//
// Main thread only.

#include "framework/app/INotifyChanged.h"
#include "framework/app/ServiceProviderExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/views/MvcViewController.h"

#include <memory>
#include <type_traits>

namespace Corvella::Features {

template <typename TFeature, typename TView> class FeatureController : public Mvc::ViewController<TView> {
    using Base = Mvc::ViewController<TView>;

public:
    const std::shared_ptr<TFeature>& Feature() const noexcept { return feature_; }

protected:
    FeatureController() = default;
    // A copy binds again when it wakes.
    FeatureController(const FeatureController& other) : Base(other) {}

    // The feature when the service provider has none.
    virtual std::shared_ptr<TFeature> InitializeFeature() { throw NotImplementedException(); }

    void OnInitialize(IServiceProvider& serviceProvider) override {
        feature_ = ServiceProviderExtensions::GetService<TFeature>(serviceProvider);
        if (!feature_) {
            feature_ = InitializeFeature();
        }
    }

    void Awake() override {
        Base::Awake();
        if (auto* notify = AsNotifyChanged()) {
            Engine::ObjectPtr<FeatureController> self(this);
            changed_ = notify->Changed().Subscribe([self] {
                if (FeatureController* controller = self.Get(); controller && controller->IsViewLoaded()) {
                    controller->OnUpdateState();
                }
            });
        }
        if (this->UpdateInterval() <= 0.0f) {
            this->SetUpdateInterval(1.0f);
        }
    }

    void OnDestroy() override {
        changed_.Dispose();
        Base::OnDestroy();
    }

private:
    INotifyChanged* AsNotifyChanged() const {
        if constexpr (std::is_base_of_v<INotifyChanged, TFeature>) {
            return feature_.get();
        } else if constexpr (std::is_polymorphic_v<TFeature>) {
            return dynamic_cast<INotifyChanged*>(feature_.get());
        } else {
            return nullptr;
        }
    }

    std::shared_ptr<TFeature> feature_;
    EventSubscription changed_;
};

} // namespace Corvella::Features
