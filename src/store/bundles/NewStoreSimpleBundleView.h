#pragma once

// The store card of a single coin option or a single no-ads option: one offer line. For no-ads (or no
// interstitials) the title shows the option's name and the line "No more ADS!" for endless no-ads, else the
// duration as the shared countdown text; for any other item the line shows " {count}". Main thread only.

#include "store/bundles/NewStoreBundleView.h"

namespace Corvella::Tillora {

class NewStoreSimpleBundleView : public NewStoreBundleView {
public:
    NewStoreSimpleBundleView() = default;
    NewStoreSimpleBundleView(const NewStoreSimpleBundleView& other)
        : NewStoreBundleView(other), _offerText(other._offerText) {}

    Engine::ObjectPtr<Engine::UI::TextLabel> _offerText;

    void Setup(std::shared_ptr<const PaymentPageOption> ppo, std::shared_ptr<const SkuBundle> customReward) override;
    void SetOfferText(const std::string& text);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
