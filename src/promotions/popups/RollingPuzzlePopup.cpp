/*
 * Shows the rolling puzzle's offers as a row of item views and passes the player's presses on to a
 * RollingPuzzleRow. On showing, the popup builds the row from its item views and from callbacks
 * over RollingPuzzlePopupServices, then lets the row present the campaign. A click runs from the
 * item's button through Press, which drops it while the item is inactive, to the popup's
 * subscription, which looks up the item's present place and presses the row there. The installer's
 * services have to be set before the popup shows. Hiding drops the subscriptions and then
 * dismisses the row.
 */
#include "promotions/popups/RollingPuzzlePopup.h"

#include "promotions/popups/ThreePartedPromotionPanelView.h"

#include "ui/effects/EffectLayoutMembers.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupServices.h"

#include "store/pages/PaymentPageOption.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "platform/ui/Image.h"
#include "ui/effects/EffectSupport.h"
#include "ui/widgets/UISafeTool.h"

#include <initializer_list>

namespace Corvella::Tillora {

namespace {

void SetShown(const Engine::ObjectPtr<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get()) {
        go->SetActive(shown);
    }
}

// A null text hides the label and leaves its old words in place; an empty string still shows the
// label, only blank. That is why the text comes as a pointer and not as a reference.
void SetLabel(const Engine::ObjectPtr<Engine::UI::TextLabel>& label, const std::string* text) {
    if (Engine::UI::TextLabel* l = label.Get()) {
        if (text != nullptr) {
            l->SetText(*text);
        }
        if (Engine::GameObject* go = l->GetGameObject()) {
            go->SetActive(text != nullptr);
        }
    }
}

// A named state of an animator and the clip length it gets when the layout's animator has no such state.
struct RollingNamedState {
    const char* name;
    float seconds;
    bool loop = false;
};

// Only missing states are added, so a clip from the layout keeps its own length and a repeated
// call changes nothing. With "breaking" in the layout at 0.8 s, the 0.3 s given here is ignored.
void AddRollingStates(Engine::AnimatorComponent* animator, std::initializer_list<RollingNamedState> states) {
    if (animator == nullptr) {
        return;
    }
    Engine::Animator& states_ = animator->GetAnimator();
    for (const RollingNamedState& state : states) {
        if (!states_.HasState(state.name)) {
            states_.AddState({.name = state.name, .frameRate = 60, .length = state.seconds, .loop = state.loop});
        }
    }
}

// Plays the state and answers its clip's length in seconds (0 without the animator or the state).
float PlayRollingState(Engine::AnimatorComponent* animator, const std::string& state) {
    if (animator == nullptr || !animator->GetAnimator().Play(state)) {
        return 0;
    }
    // Read after Play, so that the length belongs to the state just started.
    return animator->GetAnimator().CurrentClipLength();
}

// A picture of the item's layout: the image's own loader.
void ReadRollingPicture(const Effects::LayoutMembers::Members& m, const char* key,
                        Engine::ObjectPtr<Presentation::ImageLoader>& field) {
    // The field is captured by reference and filled when the picture is handed over, so it has to
    // be a member of a component that stays at its address until then.
    ThreePartedPromotionPanelView::ReadPicture(m.go, m.c, key, m.later,
                                               [&field](Presentation::ImageLoader& picture) { field.Reset(&picture); });
}

} // namespace

// One instance for the whole program, created on the first call and returned by a changeable
// reference. The popup copies most callbacks into its row when it shows, so a change to those
// counts from the next showing, while TimerText is looked up at each refresh.
RollingPuzzlePopupServices& RollingPuzzlePopupServices::Current() {
    static RollingPuzzlePopupServices services;
    return services;
}

// Copies what the layout gave and leaves the running state at its defaults: no listeners bound,
// locked, inactive, no reward text, no tween. A new layout field has to be added here, in
// RegisterLayout and, if it points to an object, in OnCloned.
RollingPuzzlePopupItemView::RollingPuzzlePopupItemView(const RollingPuzzlePopupItemView& other)
    : UIBehaviour(other), IRollingPuzzleItem(other), _rewardText(other._rewardText),
      _backgroundImage(other._backgroundImage), _bundleImage(other._bundleImage), _chestSprite(other._chestSprite),
      _buyButton(other._buyButton), _applePayButtonHandler(other._applePayButtonHandler),
      _applePayButton(other._applePayButton), _applePayPriceText(other._applePayPriceText),
      _genericUISku(other._genericUISku), _oneItemReward(other._oneItemReward), _bundleReward(other._bundleReward),
      _genericPrizeTooltip(other._genericPrizeTooltip), _bundleTooltipButton(other._bundleTooltipButton),
      _hardFreeButtonText(other._hardFreeButtonText), _softButtonText(other._softButtonText),
      _rvButtonText(other._rvButtonText), _locker(other._locker), _coinIcon(other._coinIcon), _rvIcon(other._rvIcon),
      _normalButtonSprite(other._normalButtonSprite), _rvButtonSprite(other._rvButtonSprite),
      _mainItemAnimator(other._mainItemAnimator), _lockerItemAnimator(other._lockerItemAnimator),
      _activeCtaButtonObject(other._activeCtaButtonObject) {}

void RollingPuzzlePopupItemView::OnCloned(const Engine::CloneMap& map) {
    UIBehaviour::OnCloned(map);
    // After the copy these pointers still name the source's objects; without the remap a clone
    // would write its price and locker onto the item it was copied from. The sprite names are
    // plain strings and need none.
    Effects::Support::Remap(map, _rewardText, _backgroundImage, _bundleImage, _buyButton, _applePayButtonHandler,
                            _applePayButton, _applePayPriceText, _genericUISku, _oneItemReward, _bundleReward,
                            _genericPrizeTooltip, _bundleTooltipButton, _hardFreeButtonText, _softButtonText,
                            _rvButtonText, _locker, _coinIcon, _rvIcon, _mainItemAnimator, _lockerItemAnimator,
                            _activeCtaButtonObject);
    // The clone's buttons need listeners that call the clone, so its first Setup has to run Bind
    // again.
    bound_ = false;
}

void RollingPuzzlePopupItemView::OnDestroy() {
    // Stopped before the object goes, so that no scale tween keeps working on its transform.
    stateTween_.Kill();
    for (Engine::UI::Button* button : {_buyButton.Get(), _applePayButton.Get(), _bundleTooltipButton.Get()}) {
        if (button != nullptr) {
            button->OnClick().RemoveAllListeners();
        }
    }
    UIBehaviour::OnDestroy();
}

// Runs at the start of each Setup, but attaches the listeners only once. Without the bound_ check
// an item set up three times would raise three presses for one click.
void RollingPuzzlePopupItemView::Bind() {
    if (bound_) {
        return;
    }
    bound_ = true;
    // The listeners hold this handle and ask it on each click, so a click after the view is gone
    // does nothing.
    Engine::ObjectPtr<RollingPuzzlePopupItemView> self(this);
    for (Engine::UI::Button* button : {_buyButton.Get(), _applePayButton.Get()}) {
        if (button != nullptr) {
            button->OnClick().AddListener([self] {
                if (RollingPuzzlePopupItemView* view = self.Get()) {
                    view->Press();
                }
            });
        }
    }
    // The lengths matter beyond the animation: Play uses them as the duration of its tween, and a
    // length of 0 would give no movement.
    AddRollingStates(_mainItemAnimator.Get(),
                     {{BreakingState, 0.3f}, {ClaimedState, 0.5f}, {HideState, 0.02f}, {ShowState, 0.25f}});
    AddRollingStates(_lockerItemAnimator.Get(), {{PressedState, 0.3f}});
}

void RollingPuzzlePopupItemView::SetupBundleImage(const std::string& url) {
    Presentation::ImageLoader* picture = _bundleImage.Get();
    if (picture == nullptr) {
        return;
    }
    if (url.empty()) {
        if (!_chestSprite.empty()) {
            picture->SetSprite(_chestSprite);
        }
        return;
    }
    ThreePartedPromotionPanelView::ShowPicture(picture, url, bundleArrived_);
}

void RollingPuzzlePopupItemView::SetupReward(const SkuBundle& bundle) {
    GenericUISkuItem* one = _genericUISku.Get();
    if (one == nullptr) {
        return;
    }
    // A view is set up again for other offers, so the earlier tooltip listener goes first.
    // Otherwise a single reward could still open the tooltip of the last bundle, and a new bundle
    // would add a second listener.
    Engine::UI::Button* tooltipButton = _bundleTooltipButton.Get();
    if (tooltipButton != nullptr) {
        tooltipButton->OnClick().RemoveAllListeners();
    }
    Engine::GameObject* bundlePicture = _bundleImage ? _bundleImage->GetGameObject() : nullptr;
    if (bundle.Count() > 1) {
        if (tooltipButton != nullptr) {
            // The bundle is captured by value because the click comes after this call, when the
            // caller's reference may no longer hold.
            Engine::ObjectPtr<GenericPrizeTooltip> tooltip = _genericPrizeTooltip;
            tooltipButton->OnClick().AddListener([tooltip, bundle] {
                if (GenericPrizeTooltip* shown = tooltip.Get()) {
                    shown->SetSkuBundle(&bundle);
                    shown->ShowTooltip(true, true, GenericPrizeTooltip::CloseDelay);
                }
            });
        }
        if (RewardChestGrid* grid = _bundleReward.Get()) {
            grid->SetupSkus(bundle);
        }
        Widgets::UISafeTool::SetSceneItemActive(bundlePicture, true);
        one->GetGameObject()->SetActive(false);
        return;
    }
    // Reached with one item or none. For an empty bundle the widgets get whatever FirstOrDefault
    // answers, not a blank.
    Widgets::UISafeTool::SetSceneItemActive(bundlePicture, false);
    const SkuItem first = bundle.FirstOrDefault();
    one->GetGameObject()->SetActive(true);
    one->SetFromSkuAssets(static_cast<SkuId>(first.Sku), RewardSkuItem::CellAmount(first.Amount), nullptr);
    // This widget gets the same item as the one shown above, because it is the one PlayReward will
    // animate.
    if (RewardSkuItem* reward = _oneItemReward.Get()) {
        reward->SetFromSkuAssets(static_cast<SkuId>(first.Sku), RewardSkuItem::CellAmount(first.Amount), nullptr);
        reward->SetStartParams();
    }
}

// Clears what the previous offer left. The free and the store price share one label and the video
// way changes the sprite, so each way starts from this state and adds only its own parts.
void RollingPuzzlePopupItemView::ResetButton() {
    SetLabel(_hardFreeButtonText, nullptr);
    SetLabel(_rvButtonText, nullptr);
    SetLabel(_softButtonText, nullptr);
    SetShown(_rvIcon, false);
    SetShown(_coinIcon, false);
    SetShown(_applePayButtonHandler, false);
    Engine::UI::Button* button = _buyButton.Get();
    Widgets::UISafeTool::SetSceneItemActive(button, false);
    // Both names are required, as in the video case: with the video sprite alone the button could
    // be switched to it but never back.
    if (button != nullptr && !_normalButtonSprite.empty() && !_rvButtonSprite.empty()) {
        Widgets::UISafeTool::SetImageSprite(button->GetGameObject()->GetComponent<Engine::UI::Image>(),
                                            _normalButtonSprite);
    }
}

void RollingPuzzlePopupItemView::ShowBuyButton() {
    SetShown(_applePayButtonHandler, false);
    Engine::UI::Button* button = _buyButton.Get();
    Widgets::UISafeTool::SetSceneItemActive(button, true);
    // SetButtonActive shows and hides this object, so it has to be chosen before the buttons are
    // made active. Without a buy button it is cleared.
    _activeCtaButtonObject.Reset(button != nullptr ? button->GetGameObject() : nullptr);
}

// Uses the prices that Setup has stored; called alone, it shows those of the last offer, or 0
// coins and an empty price before the first one.
void RollingPuzzlePopupItemView::SetupOpenType(MultiPromotionOfferType type) {
    ResetButton();
    const auto& environment = Popups::PopupEnvironment::Current();
    switch (type) {
    case MultiPromotionOfferType::Free: {
        const std::string text = environment.Localized(FreeKey, "free");
        SetLabel(_hardFreeButtonText, &text);
        break;
    }
    case MultiPromotionOfferType::Soft: {
        const std::string text = std::to_string(offerCoinPrice_);
        SetLabel(_softButtonText, &text);
        SetShown(_coinIcon, true);
        break;
    }
    case MultiPromotionOfferType::Hard: {
        SetLabel(_hardFreeButtonText, &offerPrice_);
        if (Engine::UI::TextLabel* price = _applePayPriceText.Get()) {
            price->SetText(offerPrice_);
        }
        break;
    }
    case MultiPromotionOfferType::VideoReward: {
        const std::string text = environment.Localized(WatchKey, "watch");
        SetLabel(_rvButtonText, &text);
        SetShown(_rvIcon, true);
        if (Engine::UI::Button* button = _buyButton.Get();
            button != nullptr && !_normalButtonSprite.empty() && !_rvButtonSprite.empty()) {
            Widgets::UISafeTool::SetImageSprite(button->GetGameObject()->GetComponent<Engine::UI::Image>(),
                                                _rvButtonSprite);
        }
        break;
    }
    default:
        // Thrown after ResetButton, so the buy button stays hidden and active_ keeps its earlier
        // value.
        throw ArgumentOutOfRangeException("type");
    }
    ShowBuyButton();
    // Comes last and makes the item pressable whatever the earlier offer left. The lock is
    // separate and is not touched here.
    SetButtonActive(true);
}

std::string RollingPuzzlePopupItemView::ButtonSprite() const {
    const Engine::UI::Button* button = _buyButton.Get();
    const Engine::UI::Image* image = button ? button->GetGameObject()->GetComponent<Engine::UI::Image>() : nullptr;
    return image ? image->Sprite() : std::string();
}

void RollingPuzzlePopupItemView::Setup(const Rolling::RollingPuzzleOffer& offer, bool useFallback) {
    Bind();
    // The last clip may have left the item at scale 0 ("hide") or halfway through a tween. The
    // tween is stopped first, or it would go on to overwrite the size set on the next line.
    stateTween_.Kill();
    GetGameObject()->GetTransform()->SetLocalScale(Engine::Vector3{1, 1, 1});
    ThreePartedPromotionPanelView::ShowPicture(_backgroundImage.Get(), offer.BackgroundImageUrl(), backgroundArrived_);
    SetupBundleImage(offer.BundleIconUrl());
    SetupReward(offer.Reward());
    reward_.clear();
    for (const SkuItem item : offer.Reward()) {
        // The separator goes in only once there is text: items reading "50 Coins" and "2 Hammer"
        // give "50 Coins, 2 Hammer", and an empty reward gives an empty string.
        reward_ += (reward_.empty() ? "" : ", ") +
                   ThreePartedPromotionPanelView::ItemText(static_cast<SkuId>(item.Sku), item.Amount,
                                                           ThreePartedPromotionPanelView::TimerText());
    }
    if (Engine::UI::TextLabel* label = _rewardText.Get()) {
        label->SetText(reward_);
    }
    // Both prices have to be stored before SetupOpenType, which writes them on the button. An
    // offer without a store option, or whose option has no price string, gets an empty price.
    offerCoinPrice_ = offer.CoinPrice();
    offerPrice_ = offer.PpOption() ? offer.PpOption()->PriceString().value_or(std::string()) : std::string();
    SetupOpenType(offer.GetType(useFallback));
}

void RollingPuzzlePopupItemView::SetUnlocked(bool unlocked) {
    // Only the change from locked to unlocked plays the clip: the calls true, true, false, true on
    // a new item play it twice. Setup does not reset unlocked_, so a reused item remembers its
    // lock until this is called.
    if (unlocked && !unlocked_) {
        Play(BreakingState);
    }
    unlocked_ = unlocked;
    SetShown(_locker, !unlocked);
}

void RollingPuzzlePopupItemView::SetButtonActive(bool active) {
    // Press reads this flag, so a press made from code is held back just like a click on a button
    // that is not interactable.
    active_ = active;
    SetShown(_activeCtaButtonObject, active);
    for (Engine::UI::Button* button : {_buyButton.Get(), _applePayButton.Get()}) {
        if (button != nullptr) {
            button->SetInteractable(active);
        }
    }
}

// Each state plays on its animator and moves the item (or its locker) by a short tween over the state's clip:
// "breaking" a shake of the item, "claimed" a swell and back, "hide" down to nothing, "show" back to its size,
// "pressed" a shake of the locker.
void RollingPuzzlePopupItemView::Play(const std::string& clip) {
    // Noted before the animator is looked at, so Clips() also lists clips that could not play.
    clips_.push_back(clip);
    const bool locker = clip == PressedState;
    const float seconds = PlayRollingState(locker ? _lockerItemAnimator.Get() : _mainItemAnimator.Get(), clip);
    Engine::Transform* moved = locker ? (_locker ? _locker->GetTransform() : nullptr) : GetGameObject()->GetTransform();
    // Without the animator or the state the length is 0 and the item does not move; "hide" then
    // leaves it at its present size.
    if (moved == nullptr || seconds <= 0) {
        return;
    }
    auto& tweens = Engine::EngineTweens::Manager();
    if (clip == PressedState || clip == BreakingState) {
        // A shake turns the object and leaves its scale alone, so it is not kept in stateTween_
        // and does not stop a running "hide" or "show".
        Engine::TransformTweens::PunchRotation(tweens, *moved, 8, seconds);
        return;
    }
    // The three remaining states all drive the scale, so the earlier one is stopped to keep two
    // tweens from pulling at it together.
    stateTween_.Kill();
    if (clip == HideState) {
        stateTween_ = Engine::TransformTweens::ScaleTo(tweens, *moved, Engine::Vector3{0, 0, 1}, seconds);
    } else if (clip == ShowState) {
        stateTween_ = Engine::TransformTweens::ScaleTo(tweens, *moved, Engine::Vector3{1, 1, 1}, seconds);
    } else if (clip == ClaimedState) {
        Engine::ObjectPtr<Engine::Transform> held(moved);
        // Half the clip goes to the swell and half to the way back: with the default 0.5 s, 0.25 s
        // up to 1.1 and 0.25 s down to 1.
        stateTween_ = Engine::TransformTweens::ScaleTo(tweens, *moved, Engine::Vector3{1.1f, 1.1f, 1}, seconds / 2)
                          .OnComplete([held, seconds] {
                              if (Engine::Transform* back = held.Get()) {
                                  Engine::TransformTweens::ScaleTo(Engine::EngineTweens::Manager(), *back,
                                                                   Engine::Vector3{1, 1, 1}, seconds / 2);
                              }
                          });
    }
}

void RollingPuzzlePopupItemView::PlayReward() {
    // Noted among the clips though no animator state has this name; the movement comes from the
    // reward widgets themselves.
    clips_.push_back("reward");
    if (RewardChestGrid* grid = _bundleReward.Get()) {
        grid->PlayReward();
    }
    if (RewardSkuItem* reward = _oneItemReward.Get()) {
        reward->PlayReward();
    }
}

void RollingPuzzlePopupItemView::Press() {
    // Only active_ is asked, not unlocked_, so a press on a locked item also reaches the row,
    // which decides what it means.
    if (active_) {
        pressed_.Raise();
    }
}

// Relies on SetLabel switching each label's object along with its text: ResetButton hides all
// three and the way shows one, so the first active label is the button's.
Engine::UI::TextLabel* RollingPuzzlePopupItemView::ShownText() const {
    for (const auto* label : {&_hardFreeButtonText, &_softButtonText, &_rvButtonText}) {
        Engine::UI::TextLabel* l = label->Get();
        if (l != nullptr && l->GetGameObject() != nullptr && l->GetGameObject()->ActiveSelf()) {
            return l;
        }
    }
    return nullptr;
}

std::string RollingPuzzlePopupItemView::Text() const {
    std::string text = reward_;
    if (!unlocked_) {
        text += " locked";
    }
    // The button's words count only while the item is active. An inactive locked item reads "2
    // Hammer locked", without the price in brackets.
    if (const Engine::UI::TextLabel* label = ShownText(); label != nullptr && active_) {
        text += " [" + label->Text() + "]";
    }
    return text;
}

// The row, the campaign, the subscriptions and the pending settle call are not copied; a clone
// gets its own in OnShowing.
RollingPuzzlePopup::RollingPuzzlePopup(const RollingPuzzlePopup& other)
    : GenericPopup(other), _timerText(other._timerText), _headerImage(other._headerImage), _items(other._items),
      _itemPlacements(other._itemPlacements), _rollingPuzzlesAnimator(other._rollingPuzzlesAnimator) {}

void RollingPuzzlePopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    Effects::Support::Remap(map, _timerText, _headerImage, _rollingPuzzlesAnimator);
    // Lists are remapped entry by entry. A skipped entry would leave the clone's row moving the
    // items of the source popup.
    for (auto& item : _items) {
        item.Reset(map.Remap(item.Get()));
    }
    for (auto& place : _itemPlacements) {
        place.Reset(map.Remap(place.Get()));
    }
}

// The row is built and presented before anything is reported or subscribed, so a popup with
// nothing to offer leaves by Hide without sending its shown event or listening for presses.
// Missing data or a missing campaign throws after the base class has already run.
void RollingPuzzlePopup::OnShowing(std::shared_ptr<Rolling::RollingPuzzlePopupInData> inData,
                                   std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    if (!inData) {
        throw ArgumentNullException("inData");
    }
    if (!inData->Campaign) {
        throw ArgumentNullException("Campaign");
    }
    campaign_ = inData->Campaign;
    const auto& services = RollingPuzzlePopupServices::Current();
    // Held weakly, so the row's callbacks don't keep the feature alive; each one locks it for its
    // own call.
    std::weak_ptr<Rolling::RollingPuzzleFeature> feature = services.Feature ? services.Feature() : nullptr;
    RollingPuzzleRowServices rowServices;
    rowServices.CanShowVideo = services.CanShowVideo;
    rowServices.ShowVideo = services.ShowVideo;
    rowServices.Take = [feature](Rolling::RollingPuzzleOffer* offer, std::shared_ptr<const Funnel> funnel,
                                 bool useFallback) -> Task<> {
        const auto held = feature.lock();
        if (!held) {
            // With the feature gone the row gets a task that has already failed as cancelled, not
            // an exception out of the call itself.
            return Task<>::FromException(std::make_exception_ptr(OperationCanceledException()));
        }
        return held->BuyOfferAsync(offer, std::move(funnel), useFallback);
    };
    rowServices.ActiveCampaign = [feature]() -> std::shared_ptr<Rolling::RollingPuzzleCampaign> {
        const auto held = feature.lock();
        std::shared_ptr<Rolling::RollingPuzzleCampaign> campaign;
        return held && held->TryGetCampaign(campaign) ? campaign : nullptr;
    };
    rowServices.Delay = services.Delay;
    AddRollingStates(_rollingPuzzlesAnimator.Get(), {{RollingState, 0.5f}, {RollingIdleState, 1.0f, true}});
    // Answers the length of the clip, which the row waits for; without the animator it is 0.
    rowServices.PlayRolling = [animator = _rollingPuzzlesAnimator]() -> double {
        return PlayRollingState(animator.Get(), RollingState);
    };
    // The items follow the row: each goes under the row's own object (its animator's), "rolling_idle" plays, and a
    // moment later (SettleDelay) item i of the new order goes under the anchor of place i. Without the row's
    // animator they go under their anchors at once.
    rowServices.SettleItems =
        [placements = _itemPlacements, animator = _rollingPuzzlesAnimator,
         popup = Engine::ObjectPtr<RollingPuzzlePopup>(this)](const std::vector<IRollingPuzzleItem*>& order) {
            std::vector<Engine::ObjectPtr<Engine::GameObject>> items;
            for (IRollingPuzzleItem* item : order) {
                auto* view = dynamic_cast<RollingPuzzlePopupItemView*>(item);
                // An item that is no view still takes its entry, as null, so that the later ones
                // keep their numbers: in A, null, C the item C still goes to place 2.
                items.emplace_back(view ? view->GetGameObject() : nullptr);
            }
            // Captures copies because it may run after SettleItems has returned. It stops at the
            // shorter list, so surplus items stay where they are.
            const auto place = [placements, items] {
                for (std::size_t at = 0; at < items.size() && at < placements.size(); ++at) {
                    Engine::GameObject* anchor = placements[at].Get();
                    Engine::GameObject* item = items[at].Get();
                    if (anchor == nullptr || item == nullptr) {
                        continue;
                    }
                    item->GetTransform()->SetParent(anchor->GetTransform(), false);
                    item->GetTransform()->SetLocalPosition(Engine::Vector3{0, 0, 0});
                }
            };
            Engine::AnimatorComponent* row = animator.Get();
            RollingPuzzlePopup* held = popup.Get();
            if (row == nullptr || held == nullptr) {
                place();
                return;
            }
            for (const auto& item : items) {
                if (Engine::GameObject* go = item.Get()) {
                    go->GetTransform()->SetParent(row->GetTransform(), true);
                }
            }
            PlayRollingState(row, RollingIdleState);
            // A second roll within the delay replaces the waiting call; otherwise the older order
            // could be put in place after the newer one had begun.
            held->settle_.Kill();
            held->settle_ = Effects::Support::CallLater(*held, SettleDelay, [place](RollingPuzzlePopup&) { place(); });
        };
    std::vector<IRollingPuzzleItem*> items;
    // Dropped before the new subscriptions are made, since a second showing would otherwise turn
    // one click into two presses.
    pressed_.clear();
    for (auto& item : _items) {
        if (RollingPuzzlePopupItemView* view = item.Get()) {
            items.push_back(view);
        }
    }
    // A row from an earlier showing works on the same views, so it is dismissed before the new one
    // takes them over.
    if (row_) {
        row_->Dismiss();
    }
    row_ = std::make_shared<RollingPuzzleRow>(items, std::move(rowServices));
    if (!row_->Present(campaign_)) {
        Hide(true);
        return;
    }
    if (const auto held = feature.lock()) {
        held->SendPopupShown(campaign_.get(), inData->FromLobbyIcon, inData->Funnel);
    }
    ThreePartedPromotionPanelView::ShowPicture(_headerImage.Get(), campaign_->HeaderUrl(), headerArrived_);
    // The handlers, which sit in the items' events and in the inventory's, don't keep a replaced
    // row alive.
    std::weak_ptr<RollingPuzzleRow> weakRow = row_;
    for (IRollingPuzzleItem* item : items) {
        // The cast holds because the list was filled from _items alone.
        auto* view = static_cast<RollingPuzzlePopupItemView*>(item);
        pressed_.push_back(view->Pressed().Subscribe([weakRow, view] {
            const auto row = weakRow.lock();
            if (!row) {
                return;
            }
            // The place is looked up at the press, not when subscribing, because a roll changes
            // the order: the view subscribed first may by now stand at place 2.
            const auto order = row->Items();
            for (std::size_t place = 0; place < order.size(); ++place) {
                if (order[place] == view) {
                    row->Press(place);
                    return;
                }
            }
        }));
    }
    if (services.SubscribeOutOfCoins) {
        outOfCoins_ = services.SubscribeOutOfCoins([weakRow] {
            if (const auto row = weakRow.lock()) {
                row->OnOutOfCoins();
            }
        });
    }
    timerIn_ = 0;
    // Fills the label at once, so the popup doesn't open with the layout's text for a second.
    UpdateTimer();
}

void RollingPuzzlePopup::OnHiding() {
    GenericPopup::OnHiding();
    // The events are cut off before the row is dismissed, so neither a click nor the out-of-coins
    // event reaches it afterwards. row_ itself is kept, and ItemAt can still read its order.
    outOfCoins_.reset();
    pressed_.clear();
    if (row_) {
        row_->Dismiss();
    }
}

void RollingPuzzlePopup::Update() {
    GenericPopup::Update();
    if (!IsShowing()) {
        return;
    }
    timerIn_ -= Engine::Time::DeltaTime();
    if (timerIn_ <= 0) {
        UpdateTimer();
    }
}

void RollingPuzzlePopup::UpdateTimer() {
    // Set before the early return, so a popup without the label tries once a second and not in
    // each frame. The overshoot is dropped: with frames of 0.3 s the refresh comes after four of
    // them, at 1.2 s.
    timerIn_ = 1.0f;
    Engine::UI::TextLabel* label = _timerText.Get();
    if (label == nullptr || !campaign_) {
        return;
    }
    // The cast cuts toward zero, so 900 ms left already count as 0 and read as finished.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(campaign_->TimeLeft());
    if (left.count() <= 0) {
        label->SetText(Popups::PopupEnvironment::Current().Localized("rolling_puzzle.finished", "Finished"));
        return;
    }
    const auto& services = RollingPuzzlePopupServices::Current();
    // Without the service's format the plain seconds are shown: 90 seconds left give "90s".
    label->SetText(services.TimerText ? services.TimerText(left) : std::to_string(left.count()) + "s");
}

std::string RollingPuzzlePopup::TimerText() const {
    const Engine::UI::TextLabel* label = _timerText.Get();
    return label ? label->Text() : std::string();
}

// Answers by the row's present order, not by the index in _items, so after a roll the same place
// gives another view. Null before the first showing and past the row's end.
RollingPuzzlePopupItemView* RollingPuzzlePopup::ItemAt(std::size_t place) const {
    if (!row_) {
        return nullptr;
    }
    const auto order = row_->Items();
    return place < order.size() ? static_cast<RollingPuzzlePopupItemView*>(order[place]) : nullptr;
}

std::string RollingPuzzlePopup::ItemText(std::size_t place) const {
    const RollingPuzzlePopupItemView* item = ItemAt(place);
    return item ? item->Text() : std::string();
}

void RollingPuzzlePopup::Press(std::size_t place) {
    if (RollingPuzzlePopupItemView* item = ItemAt(place)) {
        // Takes the same way as a click, with its active_ check and the popup's subscription; once
        // the popup has hidden, the press no longer reaches the row.
        item->Press();
    }
}

void RollingPuzzlePopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("RollingPuzzlePopupItemView", [](Engine::GameObject& go, const nlohmann::json& c,
                                                              const Engine::UI::LayoutReaders::Later& later) {
        // _activeCtaButtonObject has no key below: ShowBuyButton chooses it at each Setup.
        auto* item = go.AddComponent<RollingPuzzlePopupItemView>();
        const Effects::LayoutMembers::Members m{go, c, go.Name() + ".RollingPuzzlePopupItemView", later};
        m.Reference("_rewardText", item->_rewardText);
        ReadRollingPicture(m, "_backgroundImage", item->_backgroundImage);
        ReadRollingPicture(m, "_bundleImage", item->_bundleImage);
        m.Text("_chestSprite", item->_chestSprite);
        m.Reference("_buyButton", item->_buyButton);
        m.Reference("_applePayButtonHandler", item->_applePayButtonHandler);
        m.Reference("_applePayButton", item->_applePayButton);
        m.Reference("_applePayPriceText", item->_applePayPriceText);
        m.Reference("_genericUISku", item->_genericUISku);
        m.Reference("_oneItemReward", item->_oneItemReward);
        m.Reference("_bundleReward", item->_bundleReward);
        m.Reference("_genericPrizeTooltip", item->_genericPrizeTooltip);
        m.Reference("_bundleTooltipButton", item->_bundleTooltipButton);
        m.Reference("_hardFreeButtonText", item->_hardFreeButtonText);
        m.Reference("_softButtonText", item->_softButtonText);
        m.Reference("_rvButtonText", item->_rvButtonText);
        m.Reference("_locker", item->_locker);
        m.Reference("_coinIcon", item->_coinIcon);
        m.Reference("_rvIcon", item->_rvIcon);
        m.Text("_normalButtonSprite", item->_normalButtonSprite);
        m.Text("_rvButtonSprite", item->_rvButtonSprite);
        m.Reference("_mainItemAnimator", item->_mainItemAnimator);
        m.Reference("_lockerItemAnimator", item->_lockerItemAnimator);
    });
    Popups::PopupLayouts::Register<RollingPuzzlePopup>(
        loader, "RollingPuzzlePopup",
        [](RollingPuzzlePopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const Popups::PopupLayouts::Later& later) {
            const Effects::LayoutMembers::Members m{go, c, go.Name() + ".RollingPuzzlePopup", later};
            m.References("_items", popup._items);
            m.References("_itemPlacements", popup._itemPlacements);
            m.Reference("_rollingPuzzlesAnimator", popup._rollingPuzzlesAnimator);
            ReadRollingPicture(m, "_headerImage", popup._headerImage);
            Popups::PopupLayouts::Reference(go, c, "_timerText", later, popup._timerText);
        });
}

} // namespace Corvella::Tillora
