#pragma once

// A view controller that shows one feature: the feature is made on first use by InitFeature, the view is
// refreshed through UpdateState when it loads, when the controller is enabled, when the feature says it
// changed, and, once an update interval is set, about once a second while the view is there.
//
// The refresh threshold is one second whatever the interval; the interval only switches the refresh on and
// places the first one at a random point of it, so that many controllers made in one frame do not all
// refresh in the same later frame. Main thread only.

#include "framework/app/INotifyChanged.h"
#include "framework/core/Event.h"
#include "framework/views/TilloraViewController.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

#include <memory>

namespace Corvella::Tillora {

template <typename TFeature, typename TView> class FeatureController : public ViewController<TView> {
public:
    // The feature, made by InitFeature on first use; null when it gives none.
    const std::shared_ptr<TFeature>& Feature() {
        if (!feature_ && !featureMade_) {
            featureMade_ = true;
            feature_ = InitFeature();
        }
        return feature_;
    }

    // False when InitFeature gives nothing, else whether the feature is initialized and enabled.
    bool IsFeatureEnabled() {
        const auto& feature = Feature();
        return feature && feature->IsInitializedAndEnabled();
    }

    // A negative interval switches the timed refresh off (the default).
    void SetUpdateInterval(float seconds) { updateInterval_ = seconds; }
    float UpdateInterval() const noexcept { return updateInterval_; }

protected:
    FeatureController() = default;
    FeatureController(const FeatureController& other)
        : ViewController<TView>(other), updateInterval_(other.updateInterval_) {}

    virtual std::shared_ptr<TFeature> InitFeature() = 0;
    virtual void UpdateState() = 0;
    virtual void OnFeatureChanged() {
        if (this->IsViewLoaded()) {
            UpdateState();
        }
    }

    void Awake() override {
        ViewController<TView>::Awake();
        if (auto* notifier = dynamic_cast<INotifyChanged*>(Feature().get())) {
            changed_ = notifier->Changed().Subscribe([this] { OnFeatureChanged(); });
        }
        if (updateInterval_ > 0.0f) {
            updateStateTimer_ = Engine::Random::Range(0.0f, updateInterval_);
        }
    }

    void OnViewLoaded() override { UpdateState(); }

    void OnEnable() override {
        if (this->IsViewLoaded()) {
            UpdateState();
        }
    }

    void Update() override {
        if (updateInterval_ < 0.0f || !this->IsViewLoaded()) {
            return;
        }
        updateStateTimer_ += Engine::Time::DeltaTime();
        if (updateStateTimer_ > 1.0f) {
            updateStateTimer_ = 0.0f;
            UpdateState();
        }
    }

    void OnDestroy() override { changed_.Dispose(); }

    float UpdateStateTimer() const noexcept { return updateStateTimer_; }

private:
    float updateInterval_ = -1.0f;
    float updateStateTimer_ = 0.0f;
    std::shared_ptr<TFeature> feature_;
    bool featureMade_ = false;
    EventSubscription changed_;
};

} // namespace Corvella::Tillora
