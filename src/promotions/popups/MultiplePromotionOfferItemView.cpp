/*
 * Runs one offer panel of a promotion popup, from filling it to paying for it. Setup fixes the
 * offer's kind, reward and store option, and Render derives the text and the pay button from that
 * state after each change. A press goes through HandlePressItem to Pay, which claims at once,
 * shows a video or buys in the store; a payment that succeeds while the panel is there to take it
 * ends in RaiseClaim. Video and store answers can come after the panel is gone, so their callbacks
 * look the panel up again. The popup must call Setup first and then SetClickable, as Setup leaves
 * the panel not clickable.
 */
#include "promotions/popups/MultiplePromotionOfferItemView.h"

#include "features/config/schema/StoreConfigs.h"
#include "player/skus/SkuBundle.h"
#include "player/skus/SkuBundleExtensions.h"
#include "player/skus/SkuId.h"
#include "store/engine/PurchaseEvents.h"
#include "store/pages/PaymentPageOption.h"
#include "ui/effects/EffectLayoutMembers.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/UISafeTool.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"

#include <utility>

namespace Corvella::Tillora {

namespace {

// "50 Coins", "Hammer", "2 Hose": the reward as the panel reads.
std::string RewardText(const SkuBundle& reward) {
    std::string text;
    for (const SkuItem item : reward) {
        if (!text.empty()) {
            text += ", ";
        }
        const std::string name = ToString(static_cast<SkuId>(item.Sku));
        // Coins keep their number even for one, while other items drop it: one hammer reads
        // "Hammer", two read "2 Hammer", and one coin reads "1 Coins".
        text += item.Amount == 1 && item.Sku != static_cast<std::uint16_t>(SkuId::Coins)
                    ? name
                    : std::to_string(item.Amount) + " " + name;
    }
    return text;
}

constexpr float TintSeconds = 0.4f;

} // namespace

// The one instance is created on the first call and returned by mutable reference, so the
// composition fills it in place and every panel reads the same services.
MultiplePromotionPopupServices& MultiplePromotionPopupServices::Current() {
    static MultiplePromotionPopupServices services;
    return services;
}

std::optional<std::string> MultiplePromotionPopupServices::EndsInText() {
    const MultiplePromotionPopupServices& services = Current();
    const auto feature = services.Feature ? services.Feature() : nullptr;
    if (!feature || feature->TimeLeft().count() <= 0) {
        return std::nullopt;
    }
    // Without a TimerText function the raw seconds are shown, so 90 seconds left reads "Ends in
    // 90s" when the label is not localized.
    const std::string left = services.TimerText ? services.TimerText(feature->TimeLeft())
                                                : std::to_string(feature->TimeLeft().count()) + "s";
    return Popups::PopupEnvironment::Current().Localized("three_parted_promo.ends_in", "Ends in") + " " + left;
}

// Copies the widget and effect references and the sender only. The offer, callbacks, press
// subscription and running tint stay with the source, so a copy needs its own Setup before it can
// show or sell an offer.
MultiplePromotionOfferItemView::MultiplePromotionOfferItemView(const MultiplePromotionOfferItemView& other)
    : UIBehaviour(other), _availableItemText(other._availableItemText), _coloredImage(other._coloredImage),
      _claimButton(other._claimButton), _buttontText(other._buttontText), _lockBreakeEffect(other._lockBreakeEffect),
      _lockInstantEffect(other._lockInstantEffect), _claimBoolEffectDynamic(other._claimBoolEffectDynamic),
      _claimBoolEffectStatic(other._claimBoolEffectStatic), _lockedPressed(other._lockedPressed),
      _createEffect(other._createEffect), _destroyEffect(other._destroyEffect), _show(other._show), _hide(other._hide),
      sender_(other.sender_) {}

// The copy constructor leaves the references pointing at the source's widgets and effects. Each is
// passed through the clone map here; a new reference member has to be added both there and here,
// or the clone would drive the source's object.
void MultiplePromotionOfferItemView::OnCloned(const Engine::CloneMap& map) {
    UIBehaviour::OnCloned(map);
    _availableItemText.Reset(map.Remap(_availableItemText.Get()));
    _coloredImage.Reset(map.Remap(_coloredImage.Get()));
    _claimButton.Reset(map.Remap(_claimButton.Get()));
    _buttontText.Reset(map.Remap(_buttontText.Get()));
    for (auto* effect : {&_lockBreakeEffect, &_lockInstantEffect, &_claimBoolEffectDynamic, &_claimBoolEffectStatic,
                         &_lockedPressed, &_createEffect, &_destroyEffect, &_show, &_hide}) {
        effect->Reset(map.Remap(effect->Get()));
    }
}

// The press subscription and the tint are ended before the base class tears the component down.
void MultiplePromotionOfferItemView::OnDestroy() {
    click_.Dispose();
    tint_.Kill();
    UIBehaviour::OnDestroy();
}

void MultiplePromotionOfferItemView::Setup(const LadderPanel& panel, std::shared_ptr<const Funnel> purchaseFunnel,
                                           Clicked clicked) {
    const MultiplePromotionPopupServices& services = MultiplePromotionPopupServices::Current();
    panel_ = panel;
    purchaseFunnel_ = std::move(purchaseFunnel);
    clicked_ = std::move(clicked);
    clickable_ = false;
    purchasing_ = false;
    watching_ = false;
    // Stages already taken when the panel is filled: 3 available with 2 left gives 1. Report keeps
    // giving this number even after a later claim changes the stages left.
    purchasedAtSetup_ = panel.Offer.Available - panel.StagesLeft;
    kind_ = panel.Offer.Type;
    // A missing CanShowVideo counts as no video. The choice is made once per Setup, and the rest
    // of the class goes by kind_ instead of the offer's own type, so a video offer may be sold as
    // a Hard one from here on.
    if (kind_ == MultiPromotionOfferType::VideoReward && !(services.CanShowVideo && services.CanShowVideo())) {
        kind_ = panel.Offer.VideoRewardFallbackType;
    }
    bundle_ = SkuBundleExtensions::ToBundle(panel.Offer.Reward, true);
    option_ = nullptr;
    // A store offer takes its reward from the store option, replacing the one built from the
    // offer. With no option both stay null, and Render then shows no price and hides the button.
    if (kind_ == MultiPromotionOfferType::Hard) {
        option_ = services.Option ? services.Option(panel.Offer.BundleId) : nullptr;
        bundle_ = option_ && option_->Bundle() ? option_->Bundle() : nullptr;
    }
    // Setup may run again on the same panel. Dropping the earlier subscription first keeps one
    // press from being handled twice.
    click_.Dispose();
    if (Engine::UI::Button* button = _claimButton.Get()) {
        Engine::ObjectPtr<MultiplePromotionOfferItemView> self(this);
        click_ = button->OnClick().Subscribe([self] {
            if (MultiplePromotionOfferItemView* view = self.Get()) {
                view->HandlePressItem();
            }
        });
    }
    Render();
}

// Only the ladder's data changes. The kind, reward and store option chosen by Setup stay, so a
// different offer needs Setup, not this.
void MultiplePromotionOfferItemView::SetPanel(const LadderPanel& panel) {
    panel_ = panel;
    Render();
}

void MultiplePromotionOfferItemView::SetClickable(bool clickable) {
    clickable_ = clickable;
    Render();
}

// Changes the number only; the label shows the old count until the next redraw, which
// UpdateAvailableOffersTextView gives.
void MultiplePromotionOfferItemView::DecreaseOfferAvailableCount() {
    panel_.StagesLeft -= 1;
}

void MultiplePromotionOfferItemView::UpdateAvailableOffersTextView() {
    Render();
}

// Rebuilds everything from the fields, so it can be called after any change. A free offer of 50
// coins with 2 of 3 stages left, still locked, reads "Free: 50 Coins 2/3 locked", and its button
// is hidden.
void MultiplePromotionOfferItemView::Render() {
    const auto option = option_;
    std::string price;
    std::string button;
    switch (kind_) {
    case MultiPromotionOfferType::Free:
        price = Popups::PopupEnvironment::Current().Localized("puzzle_promotion.puzzle_item.free", "Free") + ": ";
        button = "Claim";
        break;
    case MultiPromotionOfferType::Soft:
        button = std::to_string(panel_.Offer.Price);
        break;
    case MultiPromotionOfferType::VideoReward:
        button = "Watch";
        break;
    case MultiPromotionOfferType::Hard:
        price = option ? option->PriceString().value_or("") : std::string();
        button = price;
        break;
    }
    // A store offer shows its price here in place of the reward; a coin offer shows its reward
    // here and its price on the button only.
    std::string text =
        kind_ == MultiPromotionOfferType::Hard ? price : price + (bundle_ ? RewardText(*bundle_) : std::string());
    // A claimed offer shows no stages.
    if (panel_.Offer.Available > 1 && panel_.State != LadderPanelState::Claimed) {
        text += " " + std::to_string(panel_.StagesLeft) + "/" + std::to_string(panel_.Offer.Available);
    }
    if (panel_.State == LadderPanelState::Locked) {
        text += " locked";
    } else if (panel_.State == LadderPanelState::Claimed) {
        text += " claimed";
    }
    // The button shows only when a press could pay: the popup allows it, the panel is open and no
    // video is running. A store offer also needs its option and no purchase under way.
    const bool payable = clickable_ && panel_.State == LadderPanelState::Open && !watching_ &&
                         (kind_ != MultiPromotionOfferType::Hard || (option && !purchasing_));
    Widgets::UISafeTool::SetText(_availableItemText.Get(), text);
    Widgets::UISafeTool::SetText(_buttontText.Get(), button);
    if (Engine::UI::Button* widget = _claimButton.Get()) {
        widget->GetGameObject()->SetActive(payable);
    }
}

// The button's label is added in brackets only while its object is active, as in "Free: Hammer 2/3
// [Claim]".
std::string MultiplePromotionOfferItemView::Text() const {
    std::string text;
    if (const Engine::UI::TextLabel* label = _availableItemText.Get()) {
        text = label->Text();
    }
    const Engine::UI::Button* button = _claimButton.Get();
    const Engine::UI::TextLabel* buttonText = _buttontText.Get();
    if (button != nullptr && buttonText != nullptr && button->GetGameObject()->ActiveSelf()) {
        text += " [" + buttonText->Text() + "]";
    }
    return text;
}

// Pay runs before the click callback, so for a free or coin offer the claim has already been
// raised, and the panel made not clickable, when clicked_ is called.
void MultiplePromotionOfferItemView::HandlePressItem() {
    if (!clickable_ || panel_.State != LadderPanelState::Open) {
        Play(_lockedPressed);
        return;
    }
    Pay();
    if (clicked_) {
        clicked_(*this);
    }
}

// The panel stops being clickable before the event is raised, so a listener cannot lead to a
// second claim through another press. The reward and offer are copied first because a listener may
// call SetPanel or Setup, which replace the fields they come from.
void MultiplePromotionOfferItemView::RaiseClaim() {
    clickable_ = false;
    Render();
    const SkuBundle reward = bundle_ ? *bundle_ : SkuBundle();
    const MultiplePromotionOfferData offer = panel_.Offer;
    claimed_.Raise(reward, offer);
}

void MultiplePromotionOfferItemView::Pay() {
    const MultiplePromotionPopupServices& services = MultiplePromotionPopupServices::Current();
    switch (kind_) {
    case MultiPromotionOfferType::Free:
    case MultiPromotionOfferType::Soft:
        // The coins of a Soft offer are taken by the popup's claim, with its stage and its reward.
        RaiseClaim();
        return;
    case MultiPromotionOfferType::VideoReward: {
        if (!services.ShowVideo || watching_) {
            return;
        }
        Engine::ObjectPtr<MultiplePromotionOfferItemView> self(this);
        // The video's flow may answer late or twice; the stage is paid by the first answer only.
        auto paid = std::make_shared<bool>(false);
        // Set before ShowVideo is called: a callback that answers within the call clears the flag,
        // and setting it afterwards would leave the panel waiting for a video that is over.
        watching_ = true;
        Render();
        // Held weakly so that a pending video does not keep the feature alive. The offer, reward
        // and funnel are copied beside it, since the panel may be gone when the answer comes.
        std::weak_ptr<MultiplePromotionFeature> feature = services.Feature ? services.Feature() : nullptr;
        const MultiplePromotionOfferData offer = panel_.Offer;
        const SkuBundle granted = bundle_ ? *bundle_ : SkuBundle();
        const std::shared_ptr<const Funnel> funnel = purchaseFunnel_;
        services.ShowVideo(
            purchaseFunnel_ ? purchaseFunnel_->Id().value_or("") : std::string(),
            [self, paid, feature, offer, granted, funnel] {
                // The exchange returns the old value: false on the first answer, which goes on,
                // and true on any later one, which stops here.
                if (std::exchange(*paid, true)) {
                    return;
                }
                MultiplePromotionOfferItemView* view = self.Get();
                // With no ownerShowing_ function set, the popup counts as closed and the feature
                // grants the stage.
                if (view != nullptr && view->ownerShowing_ && view->ownerShowing_()) {
                    view->watching_ = false;
                    view->RaiseClaim();
                } else if (const auto held = feature.lock()) {
                    // Closed meanwhile: the watched video still pays its stage.
                    held->ClaimOffer(offer, MultiPromotionOfferType::VideoReward, granted, funnel);
                }
            },
            [self] {
                // After a paid video watching_ is already false, so this does nothing. It matters
                // for a video that was not watched to its reward: the button comes back and the
                // offer can be tried again.
                if (MultiplePromotionOfferItemView* view = self.Get(); view != nullptr && view->watching_) {
                    view->watching_ = false;
                    view->Render();
                }
            });
        return;
    }
    case MultiPromotionOfferType::Hard:
        BuyInStore();
        return;
    }
}

void MultiplePromotionOfferItemView::BuyInStore() {
    const MultiplePromotionPopupServices& services = MultiplePromotionPopupServices::Current();
    const auto feature = services.Feature ? services.Feature() : nullptr;
    const MultiplePromotionData* promotion = feature ? feature->GetSelectedPromotionData() : nullptr;
    // A purchase needs the store option, the purchasing service and a selected promotion, whose id
    // goes into the payload. The purchasing_ check keeps a second press from starting another
    // purchase before the first is answered.
    if (!option_ || !services.Purchasing || promotion == nullptr || purchasing_) {
        return;
    }
    if (!services.Purchasing->IsInitialized() || services.Purchasing->IsBusy()) {
        Engine::Debug::Log("[MultiplePromotion] The store cannot take a purchase now");
        return;
    }
    const MultiplePromotionPayload payload{promotion->Id, panel_.Offer.Id};
    Engine::ObjectPtr<MultiplePromotionOfferItemView> self(this);
    // Set ahead of the call, because the answer or an exception resets it. The redraw hides the
    // button while the store works.
    purchasing_ = true;
    Render();
    try {
        services.Purchasing->Purchase(option_,
                                      Funnel::CreateExplicit(purchaseFunnel_ ? purchaseFunnel_->Id() : std::nullopt,
                                                             std::nullopt, std::nullopt, std::nullopt),
                                      std::any(payload.ToText()), [self](const PurchaseCompletedEventArgs& args) {
                                          MultiplePromotionOfferItemView* view = self.Get();
                                          // With the panel gone there is nothing to redraw or
                                          // raise, so the answer is dropped.
                                          if (view == nullptr) {
                                              return;
                                          }
                                          view->purchasing_ = false;
                                          if (args.Succeeded()) {
                                              // Granted, with its stage, by the feature's purchase consumer before this
                                              // answer.
                                              view->RaiseClaim();
                                          } else {
                                              // A purchase that did not succeed raises no claim;
                                              // the redraw shows the button again if the panel is
                                              // still clickable and open.
                                              view->Render();
                                          }
                                      });
    } catch (const std::exception& error) {
        purchasing_ = false;
        Engine::Debug::LogWarning(std::string("[MultiplePromotion] The purchase could not start: ") + error.what());
        Render();
    }
}

// Describes the panel by the kind it was really sold as. Only coin and store offers fill in a
// cost, the first from the offer's price and the second from the option's dollar price; other
// kinds, and a store offer without an option, keep the report's defaults.
PromotionOfferReport MultiplePromotionOfferItemView::Report() const {
    PromotionOfferReport report;
    report.Offer = panel_.Offer;
    report.Kind = kind_;
    report.Purchased = purchasedAtSetup_;
    report.Claimed = panel_.State == LadderPanelState::Claimed;
    report.Reward = bundle_;
    switch (kind_) {
    case MultiPromotionOfferType::Soft:
        report.Cost = static_cast<float>(panel_.Offer.Price);
        break;
    case MultiPromotionOfferType::Hard:
        if (option_) {
            report.HasPaymentOption = true;
            report.ProductId = option_->ProductId();
            report.PaymentCode = option_->MarketingCode();
            report.PriceUsd = option_->PriceUsd().ToDouble();
            report.Cost = static_cast<float>(report.PriceUsd);
        }
        break;
    default:
        break;
    }
    return report;
}

// --- effects

void MultiplePromotionOfferItemView::Play(const Engine::ObjectPtr<Effects::BaseEffect>& effect) {
    if (Effects::BaseEffect* played = effect.Get()) {
        played->Play();
    }
}

void MultiplePromotionOfferItemView::Play(const Engine::ObjectPtr<Effects::BaseEffect>& effect, bool value) {
    if (Effects::BaseEffect* played = effect.Get()) {
        played->Play(value);
    }
}

void MultiplePromotionOfferItemView::PlayAfter(const Engine::ObjectPtr<Effects::BaseEffect>& effect, float delay) {
    if (Effects::BaseEffect* played = effect.Get()) {
        played->SetDelay(delay);
        played->Play();
    }
}

// The delay is ignored here, unlike in Hide; the method is virtual, so a derived panel can make
// use of it.
void MultiplePromotionOfferItemView::Show(float) {
    Play(_show);
}

void MultiplePromotionOfferItemView::Hide(float delay) {
    PlayAfter(_hide, delay);
}

void MultiplePromotionOfferItemView::SetLocked(bool locked) {
    Play(_lockInstantEffect, locked);
}

// A forced change plays the static effect and any other the dynamic one; both receive the claimed
// flag, so the same effect serves either direction.
void MultiplePromotionOfferItemView::ClaimedState(bool claimed, bool forced) {
    Play(forced ? _claimBoolEffectStatic : _claimBoolEffectDynamic, claimed);
}

void MultiplePromotionOfferItemView::UnlockNext() {
    Play(_lockBreakeEffect);
}

void MultiplePromotionOfferItemView::SetPanelColor(Engine::Color color) {
    Engine::UI::Image* image = _coloredImage.Get();
    if (image == nullptr) {
        return;
    }
    // The running tint is stopped first, or two tweens would write the same image's colour. The
    // new one starts from the colour the image has at that point.
    tint_.Kill();
    // The tween can outlast the image, so both of its callbacks test this pointer before they use
    // it.
    Engine::ObjectPtr<Engine::UI::Image> weak(image);
    tint_ =
        Effects::BaseEffect::Tweens().To<Engine::Color>([weak] { return weak ? weak->GetColor() : Engine::Color{}; },
                                                        [weak](const Engine::Color& value) {
                                                            if (weak) {
                                                                weak->SetColor(value);
                                                            }
                                                        },
                                                        color, TintSeconds);
}

// Gives a default colour when the panel has no background image. During a tint it returns the
// colour reached so far, not the target.
Engine::Color MultiplePromotionOfferItemView::PanelColor() const {
    const Engine::UI::Image* image = _coloredImage.Get();
    return image ? image->GetColor() : Engine::Color{};
}

void MultiplePromotionOfferItemView::PlayAwardAnimation() {
    // The reward shows in the panel's text; its cells have no animation of their own here.
}

// Each name must match the layout's key exactly, unusual spellings such as "_buttontText"
// included. A new reference member needs a line here to be read from the layout.
void MultiplePromotionOfferItemView::ReadMembers(MultiplePromotionOfferItemView& panel, Engine::GameObject& go,
                                                 const nlohmann::json& component, const std::string& what,
                                                 const Engine::UI::LayoutReaders::Later& later) {
    const Effects::LayoutMembers::Members m{go, component, what, later};
    m.Reference("_availableItemText", panel._availableItemText);
    m.Reference("_coloredImage", panel._coloredImage);
    m.Reference("_claimButton", panel._claimButton);
    m.Reference("_buttontText", panel._buttontText);
    m.Reference("_lockBreakeEffect", panel._lockBreakeEffect);
    m.Reference("_lockInstantEffect", panel._lockInstantEffect);
    m.Reference("_claimBoolEffectDynamic", panel._claimBoolEffectDynamic);
    m.Reference("_claimBoolEffectStatic", panel._claimBoolEffectStatic);
    m.Reference("_lockedPressed", panel._lockedPressed);
    m.Reference("_createEffect", panel._createEffect);
    m.Reference("_destroyEffect", panel._destroyEffect);
    m.Reference("_show", panel._show);
    m.Reference("_hide", panel._hide);
}

void MultiplePromotionOfferItemView::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("MultiplePromotionOfferItemView", [](Engine::GameObject& go, const nlohmann::json& c,
                                                                  const Engine::UI::LayoutReaders::Later& later) {
        // The component is added first so that its members exist to be filled. The label passed
        // along joins the object and component names: an object "Offer1" gives
        // "Offer1.MultiplePromotionOfferItemView".
        auto* panel = go.AddComponent<MultiplePromotionOfferItemView>();
        ReadMembers(*panel, go, c, go.Name() + ".MultiplePromotionOfferItemView", later);
    });
}

} // namespace Corvella::Tillora
