#pragma once

// The team gift popup (`three_po_team_gift_popup`, 212) for a TeamGift campaign: one panel per offer not yet
// claimed, in the campaign's order (TeamsGiftBundleLayout::OffersToShow), the other panels hidden, and the time
// left (a panel with a TeamsGiftCompositeBundleView shows its bundle in the composite look), over
// ThreePartedPromotionController's claim flow (the feature's BuyOfferAsync; the teammates' gift is sent
// by the feature from the purchase's grant, not from here). The panels take no press while a claim runs. A claim
// closes the popup with its reward; the opening's action shows the reward and opens the popup again, which then
// lacks the bought panel. A campaign of another variant, none, or one with every offer claimed hides the popup at
// once as cancelled. A panel's info button shows the teammates' bundle in the prize hint at the button's height,
// closing itself after two seconds; hiding plays the animator's "out" clip. Layout component "TeamsGiftOfferPopup"
// (besides the shared popup members): `_panels` (list of paths to ThreePartedPromotionPanelView), `_timerText`,
// `_prizeBundleHint` (a GenericPrizeTooltip) and `clips` (the animator's states, "out" among them); template
// resources/layouts/three_po_team_gift_popup.json. Main thread only.

#include "promotions/popups/ThreePartedPromotionController.h"
#include "promotions/popups/ThreePartedPromotionPanelView.h"

#include "ui/items/tooltips/GenericPrizeTooltip.h"
#include "ui/popups/framework/GenericPopup.h"

#include "framework/core/Event.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Transform.h"

#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class TeamsGiftOfferPopup final : public Popups::GenericPopup<ThreePartedPromotionInData, ThreePartedPromotionOutData> {
public:
    static constexpr const char* LayoutKey = "three_po_team_gift_popup";

    TeamsGiftOfferPopup() = default;
    TeamsGiftOfferPopup(const TeamsGiftOfferPopup& other);

    std::vector<Engine::ObjectPtr<ThreePartedPromotionPanelView>> _panels;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    Engine::ObjectPtr<GenericPrizeTooltip> _prizeBundleHint;
    Engine::ObjectPtr<Engine::AnimatorComponent> _mainAnimator;

    // The panels of this showing, in the offers' order.
    std::vector<ThreePartedPromotionPanelView*> ShownPanels() const;
    void SetInteractable(bool interactable);
    const std::shared_ptr<ThreePartedPromotionController>& Controller() const noexcept { return controller_; }
    // The prize hint at the height of `trs` (its x and depth kept, its scale 1) with `bundle`, closing after 2 s.
    void ShowBundleHint(const Engine::Transform& trs, const SkuBundle& bundle);

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void Awake() override;
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<ThreePartedPromotionInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    void EnsureController();
    void RefreshTimer();

    std::shared_ptr<ThreePartedPromotionController> controller_;
    std::vector<EventSubscription> hintClicks_;
    std::size_t shownCount_ = 0;
    float timerIn_ = 0.0f;
};

} // namespace Corvella::Tillora
