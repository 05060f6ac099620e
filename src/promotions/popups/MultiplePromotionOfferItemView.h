#pragma once

// One offer of a multiple or puzzle promotion as its popup shows it: its reward, its stages and its state
// ("Free: 50 Coins", "Hammer 3/3 locked", "$4.99 claimed"), and the button that pays for it by its kind ("Claim",
// the coin price, "Watch", the store option's price). The kind is fixed when the panel is set up: a video offer
// sells as its fallback kind while no rewarded video can show. A press while the panel is clickable pays: a free
// or coin claim is handed on at once (the popup takes the coins with the stage and the reward in one change of
// the player), a video once it paid (one stage per watched video; watched while the popup closed, the feature
// grants it itself), a store purchase with the payload "<promotion id>, <offer id>" once the store granted it.
// Paid, the panel stops being clickable and raises `ClaimSKUAction` with the reward and the offer.
//
// The panel also carries the effects its popup plays on it (each skipped when the scene sets none). Layout
// component "MultiplePromotionOfferItemView" (the puzzle's piece: "PuzzlePromotionOfferItemView"): the members
// below by their names, paths relative to the panel's object. Main thread only.

#include "promotions/MultiplePromotionAnalytics.h"
#include "promotions/MultiplePromotionLadder.h"

#include "ui/effects/BaseEffect.h"

#include "backend/images/IImageLoader.h"

#include "framework/core/Event.h"
#include "platform/engine/Color.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutReaders.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UILayoutLoader.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class PaymentPageOption;
class PlacementCollection;

// What the promotion popups need of the game, set by the game's composition.
struct MultiplePromotionPopupServices {
    std::function<std::shared_ptr<MultiplePromotionFeature>()> Feature;
    std::shared_ptr<IPurchasingApi> Purchasing;
    // The store option of a Hard offer's option group on the Promotion page (none: no price, not payable).
    std::function<std::shared_ptr<const PaymentPageOption>(std::int32_t groupId)> Option;
    // A rewarded video can show for the placement "MultiplePromotion"; and showing one for the showing's purchase
    // funnel: `rewarded` once it paid, `ended` once its flow is over, watched or not (after `rewarded`).
    std::function<bool()> CanShowVideo;
    std::function<void(const std::string& purchaseFunnelId, std::function<void()> rewarded,
                       std::function<void()> ended)>
        ShowVideo;
    // The time left as the player reads it.
    std::function<std::string(std::chrono::seconds)> TimerText;
    std::shared_ptr<PlacementCollection> Placements;
    // The popups' analytics (none: nothing is sent) and the game's funnel id they carry.
    std::shared_ptr<Analytics::IAnalyticsEventLogger> Analytics;
    std::function<std::string()> GameFunnelId;
    // The remote pictures of a promotion (none: the built-in ones stay).
    std::shared_ptr<Assets::IImageLoader> Images;

    static MultiplePromotionPopupServices& Current();
    // "Ends in 23h 59m" while the selected promotion has time left; none otherwise (the label keeps its text).
    static std::optional<std::string> EndsInText();
};

class MultiplePromotionOfferItemView : public Engine::UI::UIBehaviour {
public:
    MultiplePromotionOfferItemView() = default;
    MultiplePromotionOfferItemView(const MultiplePromotionOfferItemView& other);
    ~MultiplePromotionOfferItemView() override = default;

    // Widgets: the panel's text (reward, stages, state), its tinted background, the pay button and its label.
    Engine::ObjectPtr<Engine::UI::TextLabel> _availableItemText;
    Engine::ObjectPtr<Engine::UI::Image> _coloredImage;
    Engine::ObjectPtr<Engine::UI::Button> _claimButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _buttontText;
    // Effects.
    Engine::ObjectPtr<Effects::BaseEffect> _lockBreakeEffect;
    Engine::ObjectPtr<Effects::BaseEffect> _lockInstantEffect;
    Engine::ObjectPtr<Effects::BaseEffect> _claimBoolEffectDynamic;
    Engine::ObjectPtr<Effects::BaseEffect> _claimBoolEffectStatic;
    Engine::ObjectPtr<Effects::BaseEffect> _lockedPressed;
    Engine::ObjectPtr<Effects::BaseEffect> _createEffect;
    Engine::ObjectPtr<Effects::BaseEffect> _destroyEffect;
    Engine::ObjectPtr<Effects::BaseEffect> _show;
    Engine::ObjectPtr<Effects::BaseEffect> _hide;

    using Clicked = std::function<void(MultiplePromotionOfferItemView& panel)>;

    // Fills the panel with the offer as the ladder holds it (its state and stages left), the popup's purchase
    // funnel and the popup's click callback (its analytics); the panel is not clickable until the popup says so.
    void Setup(const LadderPanel& panel, std::shared_ptr<const Funnel> purchaseFunnel, Clicked clicked);
    // The state and stages after a claim; redraws.
    void SetPanel(const LadderPanel& panel);
    // Raised once the offer has been paid: the reward and the offer.
    Event<const SkuBundle&, const MultiplePromotionOfferData&>& ClaimSKUAction() { return claimed_; }
    // Presses pay only while set; the popups set it.
    bool IsClickable() const noexcept { return clickable_; }
    void SetClickable(bool clickable);
    // The popup that shows the panel is still showing (a video watched after it closed is granted by the feature).
    void SetOwnerShowing(std::function<bool()> showing) { ownerShowing_ = std::move(showing); }
    void SetPurchaseFunnel(std::shared_ptr<const Funnel> funnel) { purchaseFunnel_ = std::move(funnel); }

    // The press on the pay button: pays while clickable, else plays the locked feedback.
    void HandlePressItem();
    // The panel's text and its button's ("" when hidden), as the player reads them.
    std::string Text() const;

    const MultiplePromotionOfferData& GetPromotionOfferData() const noexcept { return panel_.Offer; }
    const LadderPanel& Panel() const noexcept { return panel_; }
    // The kind after the video fallback.
    MultiPromotionOfferType GetOfferPriceType() const noexcept { return kind_; }
    const std::shared_ptr<SkuBundle>& GetSkuBundle() const noexcept { return bundle_; }
    // What the analytics tell of the panel.
    PromotionOfferReport Report() const;
    const std::string& Sender() const noexcept { return sender_; }

    // Effects.
    virtual void Show(float delay);
    virtual void Hide(float delay);
    void SetLocked(bool locked);
    void ClaimedState(bool claimed, bool forced);
    void UnlockNext();
    // Tweens the background to `color` in 0.4 s.
    void SetPanelColor(Engine::Color color);
    Engine::Color PanelColor() const;
    void PlayAwardAnimation();
    // Stages left - 1, and the label that shows them.
    void DecreaseOfferAvailableCount();
    void UpdateAvailableOffersTextView();

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDestroy() override;
    // Reads the members every panel has; the puzzle's piece reads its own after them.
    static void ReadMembers(MultiplePromotionOfferItemView& panel, Engine::GameObject& go,
                            const nlohmann::json& component, const std::string& what,
                            const Engine::UI::LayoutReaders::Later& later);
    static void Play(const Engine::ObjectPtr<Effects::BaseEffect>& effect);
    static void Play(const Engine::ObjectPtr<Effects::BaseEffect>& effect, bool value);
    static void PlayAfter(const Engine::ObjectPtr<Effects::BaseEffect>& effect, float delay);

    std::string sender_ = MultiplePromotionFeature::BonusType;

private:
    void Render();
    void Pay();
    void RaiseClaim();
    void BuyInStore();

    LadderPanel panel_;
    MultiPromotionOfferType kind_ = MultiPromotionOfferType::Free;
    std::shared_ptr<SkuBundle> bundle_;
    std::shared_ptr<const PaymentPageOption> option_;
    std::shared_ptr<const Funnel> purchaseFunnel_;
    std::int32_t purchasedAtSetup_ = 0;
    Clicked clicked_;
    std::function<bool()> ownerShowing_;
    Event<const SkuBundle&, const MultiplePromotionOfferData&> claimed_;
    EventSubscription click_;
    Engine::Tween tint_;
    bool clickable_ = false;
    bool purchasing_ = false;
    // A video runs for the panel: it pays once, and the panel takes no press meanwhile.
    bool watching_ = false;
};

} // namespace Corvella::Tillora
