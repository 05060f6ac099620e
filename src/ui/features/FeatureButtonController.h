#pragma once

// FeatureButtonController<TFeature, TCampaign, TView>: a feature controller whose view is a feature button
// (IFeatureButtonView). Each refresh asks for the campaign to show: with one the button is enabled (and
// OnUpdateState(campaign) may do more), without one it is disabled. A press acts on the campaign offered at
// that moment (OnButtonPressed); a press while there is none does nothing. The campaign comes from the
// feature's TryGetCampaign (the single-campaign form's selection) unless TryGetCampaign is overridden.
//
// Main thread only.

#include "ui/features/FeatureController.h"
#include "ui/widgets/IFeatureButtonView.h"

#include <concepts>
#include <memory>

namespace Corvella::Features {

template <typename TFeature, typename TCampaign, typename TView>
requires std::derived_from<TView, Widgets::IFeatureButtonView>
class FeatureButtonController : public FeatureController<TFeature, TView> {
    using Base = FeatureController<TFeature, TView>;

public:
    using CampaignPtr = std::shared_ptr<TCampaign>;

protected:
    FeatureButtonController() = default;
    FeatureButtonController(const FeatureButtonController& other) : Base(other) {}

    virtual void OnButtonPressed(const CampaignPtr& campaign) = 0;
    // The view shows a campaign; base: the button is enabled.
    virtual void OnUpdateState(const CampaignPtr& campaign) {
        (void)campaign;
        ButtonView().SetEnabled(true);
    }
    // The campaign the button stands for; base: the feature's.
    virtual bool TryGetCampaign(CampaignPtr& campaign) {
        const auto& feature = this->Feature();
        return feature && feature->TryGetCampaign(campaign);
    }

    void OnViewLoaded() override {
        Base::OnViewLoaded();
        Engine::ObjectPtr<FeatureButtonController> self(this);
        pressed_ = ButtonView().Pressed().Subscribe([self](Widgets::IFeatureButtonView*) {
            if (FeatureButtonController* controller = self.Get()) {
                controller->OnPressed();
            }
        });
    }

    void OnUpdateState() override {
        CampaignPtr campaign;
        if (TryGetCampaign(campaign) && campaign) {
            OnUpdateState(campaign);
        } else {
            ButtonView().SetEnabled(false);
        }
    }

    void OnDestroy() override {
        // Safe also when the view went first: the subscription outlives its event harmlessly.
        pressed_.Dispose();
        Base::OnDestroy();
    }

private:
    Widgets::IFeatureButtonView& ButtonView() const { return *this->View(); }

    void OnPressed() {
        CampaignPtr campaign;
        if (TryGetCampaign(campaign) && campaign) {
            OnButtonPressed(campaign);
        }
    }

    EventSubscription pressed_;
};

} // namespace Corvella::Features
