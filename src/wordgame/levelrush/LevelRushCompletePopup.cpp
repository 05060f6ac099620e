/*
 * Presents the progress earned in a level rush as a timed sequence: the reward appears, is
 * collected by a tap or by itself, flies item by item to its target, and the popup closes. The
 * action decides at invocation whether there is anything to show, and marks the progress as viewed
 * at the close. Showing reads the lobby state once and schedules the entrance; collecting
 * schedules the flights, whose last step plays the exit and raises the event that hides the popup.
 * Timers and pooled items are shared by all these steps and are reset together before each show
 * and at each hide. A separate countdown closes the popup if the sequence does not finish.
 */
#include "wordgame/levelrush/LevelRushCompletePopup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "player/skus/SkuId.h"
#include "ui/items/SkuIconTable.h"
#include "ui/popups/PopupID.h"
#include "ui/widgets/AnimationTiming.h"
#include "ui/widgets/AnimationsUtils.h"
#include "ui/widgets/UISafeTool.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace Corvella::Tillora::Presentation {

using Widgets::UISafeTool;

LevelRushCompletePopupAction::LevelRushCompletePopupAction(
    std::shared_ptr<LevelRushCampaign> campaign, GameMode gameModeToShow, std::shared_ptr<Placement> placement,
    Popups::FunnelPtr funnel, std::shared_ptr<LevelRushLobbyState> lobby, std::function<GameMode()> currentMode)
    : PopupAction(Popups::PopupID::level_rush_complete_popup,
                  std::make_shared<LevelRushPopupInData>(std::move(campaign), funnel), std::move(placement), funnel,
                  false),
      gameModeToShow_(gameModeToShow), lobby_(lobby), currentMode_(std::move(currentMode)) {}

// The tests run when the action is invoked, not when it is queued, so progress viewed or a mode
// changed in between is taken into account. A missing lobby or currentMode_ counts as nothing to
// show, and the completed task returned then lets the caller go on without a popup.
Task<> LevelRushCompletePopupAction::InvokeAsync(CancellationToken cancellationToken) {
    const auto lobby = lobby_.lock();
    const bool unseen = lobby && lobby->UnseenProgress() > 0;
    if (!unseen || !currentMode_ || currentMode_() != gameModeToShow_) {
        return Task<>::CompletedTask();
    }
    return PopupAction::InvokeAsync(cancellationToken);
}

// The lobby is marked only at the close, cancelled or not, because the popup reads the unseen
// progress and reward from it while showing.
void LevelRushCompletePopupAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    PopupAction::OnPopupClosed(cancelled, std::move(outData));
    if (const auto lobby = lobby_.lock()) {
        lobby->SetShownInSession();
        lobby->SetProgressViewed();
    }
}

LevelRushCompletePopup::LevelRushCompletePopup(const LevelRushCompletePopup& other)
    : GenericPopup(other), _customItemValue(other._customItemValue), _itemName(other._itemName),
      _collectButton(other._collectButton), _skusOutPosition(other._skusOutPosition),
      _flyStartTransform(other._flyStartTransform), _skusPoolRoot(other._skusPoolRoot),
      _skusFlyPoolInstance(other._skusFlyPoolInstance), _title(other._title), _titleSlogan(other._titleSlogan),
      _tapToClaim(other._tapToClaim), _background(other._background), _sku(other._sku), _customItem(other._customItem),
      _mainAnimator(other._mainAnimator), _dataContainer(other._dataContainer), _clips(other._clips),
      lobby_(other.lobby_), icons_(other.icons_) {}

void LevelRushCompletePopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _customItemValue.Reset(map.Remap(_customItemValue.Get()));
    _itemName.Reset(map.Remap(_itemName.Get()));
    _collectButton.Reset(map.Remap(_collectButton.Get()));
    _skusOutPosition.Reset(map.Remap(_skusOutPosition.Get()));
    _flyStartTransform.Reset(map.Remap(_flyStartTransform.Get()));
    _skusPoolRoot.Reset(map.Remap(_skusPoolRoot.Get()));
    _skusFlyPoolInstance.Reset(map.Remap(_skusFlyPoolInstance.Get()));
    _title.Reset(map.Remap(_title.Get()));
    _titleSlogan.Reset(map.Remap(_titleSlogan.Get()));
    _tapToClaim.Reset(map.Remap(_tapToClaim.Get()));
    _background.Reset(map.Remap(_background.Get()));
    _sku.Reset(map.Remap(_sku.Get()));
    _customItem.Reset(map.Remap(_customItem.Get()));
    _headerRoot.Reset(map.Remap(_headerRoot.Get()));
    _customHeaderItem.Reset(map.Remap(_customHeaderItem.Get()));
    _customHeaderItemValue.Reset(map.Remap(_customHeaderItemValue.Get()));
    _mainAnimator.Reset(map.Remap(_mainAnimator.Get()));
}

void LevelRushCompletePopup::Awake() {
    GenericPopup::Awake();
    Engine::ObjectPtr<LevelRushCompletePopup> self(this);
    UISafeTool::AddListenerToButton(_collectButton.Get(), [self] {
        if (LevelRushCompletePopup* popup = self.Get()) {
            popup->OnCollect();
        }
    });
}

// Flights end first, so no timer or arrival callback is left pointing at widgets that are being
// torn down.
void LevelRushCompletePopup::OnDestroy() {
    EndFlights();
    UISafeTool::RemoveAllListenersFromButton(_collectButton.Get());
    GenericPopup::OnDestroy();
}

void LevelRushCompletePopup::Update() {
    GenericPopup::Update();
    Advance(Engine::Time::DeltaTime());
}

void LevelRushCompletePopup::OnShowing(std::shared_ptr<LevelRushPopupInData> inData,
                                       std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, std::move(completionAware));
    // Must come before the subscription below, since it also drops sequenceEnd_. It returns the
    // items, title, slogan and background of an earlier show to their starting state.
    EndFlights();
    autoHide_ = AutoHideSeconds;
    // The default target; a tournament icon or the header may replace it below.
    flyTarget_.Reset(_skusOutPosition.Get());
    count_ = 0;
    collected_ = false;
    skipCollect_ = false;
    sequenceEnded_ = false;
    Engine::ObjectPtr<LevelRushCompletePopup> self(this);
    // Closes the popup when the exit has played. autoHide_ is emptied before hiding, so Advance
    // does not try to close the same show again.
    sequenceEnd_ = RewardSequenceEnded.Subscribe([self] {
        if (LevelRushCompletePopup* popup = self.Get(); popup != nullptr && popup->IsShowing()) {
            popup->sequenceEnd_ = {};
            popup->autoHide_.reset();
            popup->Hide(false);
        }
    });
    // The button starts out usable for the early returns below: count_ is still 0 there, so a tap
    // makes OnCollect close at once, and without a tap autoHide_ does it.
    if (Engine::UI::Button* collect = _collectButton.Get()) {
        collect->GetGameObject()->SetActive(true);
        collect->SetInteractable(true);
    }
    const auto lobby = lobby_.lock();
    if (!inData || !inData->Campaign || !lobby) {
        return;
    }
    // Outside the farm a trophy rush's reward shows as in a level: the tournament's total beside it, nothing flies.
    skipCollect_ =
        inData->Campaign->Type() != LevelRushTypes::SKU && currentMode_ && currentMode_() != GameMode::Vistara;
    if (skipCollect_) {
        // The header gets the total as it was before this reward: a score of 120 with 50 unseen
        // gives 70. Without icons_ it gets 0.
        PrepareHeader(icons_ ? icons_->UnseenLobbyScore() - lobby->UnseenProgress() : 0);
    } else if (inData->Campaign->Type() == LevelRushTypes::TROPHY && icons_) {
        // The team tournament's icon, replaced by the solo one's when both run.
        for (Engine::Transform* icon : {icons_->TeamsTournamentIcon(), icons_->SoloTournamentIcon()}) {
            // The last icon found wins, so the solo one replaces the team one; with neither, the
            // target stays _skusOutPosition.
            if (icon != nullptr) {
                flyTarget_.Reset(icon);
            }
        }
    }
    if (Engine::UI::TextLabel* value = _customItemValue.Get()) {
        value->SetText("+" + std::to_string(lobby->UnseenProgress()));
    }
    if (Engine::UI::TextLabel* name = _itemName.Get()) {
        const auto& reward = lobby->UnseenSkuReward();
        // A SKU rush with no stored reward is also named coins; a SKU reward other than coins gets
        // no name.
        const bool coins = inData->Campaign->Type() == LevelRushTypes::SKU &&
                           (!reward || reward->Sku == static_cast<std::uint16_t>(SkuId::Coins));
        name->SetText(inData->Campaign->Type() == LevelRushTypes::TROPHY ? "trophies" : (coins ? "coins" : ""));
    }
    // What flies: a SKU rush's last reward, one item per unit earned, each showing it; another rush's items show
    // the count earned (the layout's picture).
    const bool sku = inData->Campaign->Type() == LevelRushTypes::SKU;
    const auto& reward = lobby->UnseenSkuReward();
    // Nothing is known to fly, so no timer starts and count_ stays 0.
    if (sku && !reward) {
        return;
    }
    // The number of items that will fly. A negative progress is raised to 0, which OnCollect
    // treats as nothing to fly.
    count_ = std::max<std::int32_t>(lobby->UnseenProgress(), 0);
    itemSprite_ = sku ? SkuIconTable::SpriteOf(static_cast<SkuId>(reward->Sku))
                      : _dataContainer.GetFeatureIcon(static_cast<std::int32_t>(inData->Campaign->Type()))
                            .value_or(std::string());
    // With a progress of 3 and a SKU reward of 50, three items fly and each shows 50; in a trophy
    // rush with the same progress each of the three shows 3.
    itemValue_ = sku ? reward->Amount : count_;
    // Kept as a float because the countdown in Flights tweens it from this value.
    countShown_ = static_cast<float>(count_);
    FillPool(count_);
    // Blocks taps until the entrance is over; the last timer of this method turns the button on
    // again. Without a tween manager that timer is not created, and autoHide_ is left to close the
    // popup.
    if (Engine::UI::Button* collect = _collectButton.Get()) {
        collect->SetInteractable(false);
    }
    ShowPicture(sku, itemSprite_);
    // A coin reward and a reward outside the farm are claimed by a tap; trophies in the farm by themselves.
    const bool tapped = sku || skipCollect_;
    // The whole row around the label is switched, so what stands beside the label goes with it.
    if (Engine::Transform* claim = _tapToClaim.Get()) {
        if (Engine::GameObject* row = claim->GetGameObject()->Parent()) {
            row->SetActive(tapped);
        }
    }
    if (Engine::UI::Image* background = _background.Get()) {
        background->GetGameObject()->SetActive(tapped);
    }
    PlayState("in");
    const float in = ClipSeconds("in");
    if (tapped) {
        FadeBackground(BackgroundAlpha);
        if (Engine::EngineTweens::IsInstalled()) {
            for (const auto& [shape, delay] :
                 {std::pair{_title.Get(), TitleInDelay}, std::pair{_titleSlogan.Get(), SloganInDelay}}) {
                if (shape != nullptr) {
                    // EndFlights left the title and slogan at full scale, so they are set to 0
                    // here; otherwise they would be visible during their delay and then pop in
                    // again.
                    shape->SetLocalScale({0, 0, 1});
                    Widgets::AnimationsUtils::PlayScalarShow(*shape, TitleSeconds, 1, delay);
                }
            }
        }
        // The label waits for the entrance clip and stays hidden if the reward has been collected
        // by then.
        Later(in, [](LevelRushCompletePopup& popup) {
            if (Engine::Transform* claim = popup._tapToClaim.Get(); claim != nullptr && !popup.collected_) {
                Widgets::AnimationsUtils::PlayScalarShow(*claim, TapToClaimSeconds, 1, TapToClaimDelay);
            }
        });
    }
    if (!tapped) {
        // With no tap expected, the timer collects in the player's place. The button is then
        // switched off altogether.
        Later(AutoCollectSeconds, [](LevelRushCompletePopup& popup) {
            popup.OnCollect();
            if (Engine::UI::Button* collect = popup._collectButton.Get()) {
                collect->GetGameObject()->SetActive(false);
            }
        });
    }
    // The sum is the moment the tap label reaches full size: the clip, then the label's delay,
    // then its own growth. Taps count from then on, unless the reward is already collected.
    Later(in + TapToClaimDelay + TapToClaimSeconds, [](LevelRushCompletePopup& popup) {
        if (Engine::UI::Button* collect = popup._collectButton.Get(); collect != nullptr && !popup.collected_) {
            collect->SetInteractable(true);
        }
    });
}

// Whatever closes the popup passes here, so flights still under way are cut off before the base
// class hides it.
void LevelRushCompletePopup::OnHiding() {
    EndFlights();
    GenericPopup::OnHiding();
}

float LevelRushCompletePopup::ClipSeconds(const std::string& name) const {
    return Widgets::AnimationTiming::GetClipAnimationTime(&_clips, name);
}

// The pace of the flights: one item leaves every half "react" clip, so a clip of 0.8 s gives a
// step of 0.4 s.
float LevelRushCompletePopup::ItemStep() const {
    return ClipSeconds("react") / 2;
}

// Fades from the alpha the image has now, so a fade out can follow a fade in that was cut short.
// The tween is kept in timers_ for EndFlights to kill, and its callbacks look the image up again
// in case it is gone.
void LevelRushCompletePopup::FadeBackground(float alpha) {
    Engine::UI::Image* background = _background.Get();
    if (background == nullptr || !Engine::EngineTweens::IsInstalled()) {
        return;
    }
    Engine::ObjectPtr<Engine::UI::Image> image(background);
    timers_.push_back(Engine::EngineTweens::Manager()
                          .To<float>([image] { return image ? image->GetColor().a : 0.0f; },
                                     [image](const float& value) {
                                         if (Engine::UI::Image* faded = image.Get()) {
                                             Engine::Color color = faded->GetColor();
                                             color.a = value;
                                             faded->SetColor(color);
                                         }
                                     },
                                     alpha, BackgroundFadeSeconds)
                          .SetUpdate(false));
}

// The SKU picture and the custom picture exclude each other: one is switched on with the sprite,
// the other off.
void LevelRushCompletePopup::ShowPicture(bool sku, const std::string& sprite) {
    if (Engine::UI::Image* item = _sku.Get()) {
        item->GetGameObject()->SetActive(sku);
        if (sku) {
            item->SetSprite(sprite);
        }
    }
    if (Engine::UI::Image* custom = _customItem.Get()) {
        custom->GetGameObject()->SetActive(!sku);
        if (!sku) {
            custom->SetSprite(sprite);
        }
    }
}

void LevelRushCompletePopup::PlayState(const std::string& state) {
    if (Engine::AnimatorComponent* animator = _mainAnimator.Get()) {
        animator->GetAnimator().Play(state);
    }
}

// Runs a step after a delay, unless EndFlights kills the timer or the popup is gone first. A
// negative delay counts as 0. The step receives the popup as an argument, so it need not capture a
// pointer that may have died. Without a tween manager the step is dropped, not run at once, so
// callers that must finish test for the manager themselves.
void LevelRushCompletePopup::Later(float seconds, std::function<void(LevelRushCompletePopup&)> step) {
    if (!Engine::EngineTweens::IsInstalled()) {
        return;
    }
    Engine::ObjectPtr<LevelRushCompletePopup> self(this);
    timers_.push_back(Engine::EngineTweens::Manager().DelayedCall(
        std::max(seconds, 0.0f),
        [self, step = std::move(step)] {
            if (LevelRushCompletePopup* popup = self.Get()) {
                step(*popup);
            }
        },
        false));
}

// Tops the pool up to the count and reuses what is there: with 3 free items and a count of 5, two
// are created. This relies on EndFlights having put the live items back in trailPool_ before the
// show.
void LevelRushCompletePopup::FillPool(std::int32_t count) {
    LevelRushRewardFlyItem* original = _skusFlyPoolInstance.Get();
    if (original == nullptr) {
        return;
    }
    Engine::GameObject* root = _skusPoolRoot ? _skusPoolRoot->GetGameObject() : GetGameObject();
    while (static_cast<std::int32_t>(trailPool_.size()) < count) {
        LevelRushRewardFlyItem* item = Engine::GameObject::Instantiate(*original, root);
        // Leaving here keeps the loop from running forever, as the pool would not grow; fewer
        // items then fly.
        if (item == nullptr) {
            return;
        }
        item->GetGameObject()->SetActive(false);
        item->GetGameObject()->GetTransform()->SetLocalScale({ItemScale, ItemScale, 1});
        // poolItems_ lists each created item for the clean-up, while trailPool_ holds the ones
        // free to fly; an item in flight is only in the first.
        poolItems_.emplace_back(item);
        trailPool_.emplace_back(item);
    }
}

void LevelRushCompletePopup::Flights() {
    const float r = ItemStep();
    for (std::int32_t i = 0; i < count_; ++i) {
        FlyOne(r * static_cast<float>(i + 1));
    }
    const float d = r * static_cast<float>(count_ + 1);
    // Starts with the first item's departure. The counter runs down to -1 rather than 0, because
    // ShowCount hides the label below 0. The easing is fast at first: from 3, the value passes 0
    // after about 37 percent of the tween.
    Later(r, [d](LevelRushCompletePopup& popup) {
        if (Engine::EngineTweens::IsInstalled()) {
            Engine::ObjectPtr<LevelRushCompletePopup> self(&popup);
            popup.timers_.push_back(Engine::EngineTweens::Manager()
                                        .To<float>([self] { return self ? self->countShown_ : 0.0f; },
                                                   [self](const float& value) {
                                                       if (LevelRushCompletePopup* shown = self.Get()) {
                                                           shown->ShowCount(value);
                                                       }
                                                   },
                                                   -1.0f, 1.5f * d)
                                        .SetEase(Engine::Ease::OutCubic)
                                        .SetUpdate(false));
        }
        popup.PlayState("react");
        popup.FadeBackground(0);
        if (Engine::Transform* title = popup._title.Get()) {
            Widgets::AnimationsUtils::PlayScalarHide(*title, TitleSeconds, TitleOutDelay);
        }
        if (Engine::Transform* slogan = popup._titleSlogan.Get()) {
            Widgets::AnimationsUtils::PlayScalarHide(*slogan, TitleSeconds, SloganOutDelay);
        }
    });
    Later(d, [](LevelRushCompletePopup& popup) { popup.PlayState("idle"); });
    Later(1.5f * d, [](LevelRushCompletePopup& popup) { popup.HideSequence(); });
}

// Takes a free item and prepares its flight at once; the delay is left to the effect and to the
// timer that makes the item visible. An empty pool means this item is skipped, while the rest of
// the schedule stays as it is.
void LevelRushCompletePopup::FlyOne(float delay) {
    if (trailPool_.empty()) {
        return;
    }
    Engine::ObjectPtr<LevelRushRewardFlyItem> item = trailPool_.front();
    trailPool_.pop_front();
    Effects::MoveByArcEffect* fx = item ? item->FX.Get() : nullptr;
    if (fx == nullptr) {
        return;
    }
    item->SetupCustomItem(itemSprite_, itemValue_);
    // The item appears slightly before it moves. If the lead is longer than the delay, Later turns
    // the negative time into 0.
    Later(delay - ItemLeadSeconds, [item](LevelRushCompletePopup&) {
        if (LevelRushRewardFlyItem* shown = item.Get()) {
            shown->SetTrailVisible(true);
            shown->GetGameObject()->GetTransform()->SetLocalScale({ItemScale, ItemScale, 1});
            shown->GetGameObject()->SetActive(true);
        }
    });
    Engine::Transform* moved = item->GetGameObject()->GetTransform();
    fx->SetAnimatedTransform(moved);
    // Without a start anchor or a target the item's own transform stands in, so the effect is not
    // handed a null.
    fx->SetStartAnchor(_flyStartTransform ? _flyStartTransform.Get() : moved);
    fx->SetTarget(flyTarget_ ? flyTarget_.Get() : moved);
    fx->SetDelay(delay);
    Engine::ObjectPtr<LevelRushCompletePopup> self(this);
    // On arrival the item goes back to the pool, then loses its trail, shrinks and is switched
    // off. The popup and the item are checked separately, since either may be gone by then.
    fx->SetOnCompleteAction([self, item] {
        LevelRushRewardFlyItem* landed = item.Get();
        if (landed == nullptr) {
            return;
        }
        if (LevelRushCompletePopup* popup = self.Get()) {
            popup->trailPool_.push_back(item);
        }
        landed->SetTrailVisible(false);
        Widgets::AnimationsUtils::PlayScalarHide(*landed->GetGameObject()->GetTransform(), ItemScaleOutSeconds, 0,
                                                 [item] {
                                                     if (LevelRushRewardFlyItem* out = item.Get()) {
                                                         out->GetGameObject()->SetActive(false);
                                                     }
                                                 });
    });
    fx->Play();
}

// Stores the value as well as showing it, because the tween reads countShown_ as its start. The
// label is rounded: 2.6 reads "+3", 0.4 reads "+0", and -0.1 hides it.
void LevelRushCompletePopup::ShowCount(float value) {
    countShown_ = value;
    Engine::UI::TextLabel* label = _customItemValue.Get();
    if (label == nullptr) {
        return;
    }
    const bool shown = value >= 0;
    label->GetGameObject()->SetActive(shown);
    if (shown) {
        label->SetText("+" + std::to_string(static_cast<std::int64_t>(std::lround(value))));
    }
}

void LevelRushCompletePopup::PrepareHeader(std::int64_t current) {
    headerCount_ = current;
    Engine::GameObject* header = _headerRoot.Get();
    if (header == nullptr) {
        return;
    }
    if (Engine::UI::TextLabel* total = _customHeaderItemValue.Get()) {
        total->SetText(std::to_string(current));
    }
    if (Engine::UI::Image* icon = _customHeaderItem.Get()) {
        icon->SetSprite(itemSprite_);
    }
    flyTarget_.Reset(header->GetTransform());
    // Popped in to 0.66 and hidden again in the same step: the header stands ready, unseen.
    header->SetActive(true);
    if (Engine::EngineTweens::IsInstalled()) {
        Widgets::AnimationsUtils::PlayScalarShow(*header->GetTransform(), HeaderSeconds, HeaderScale);
    }
    header->SetActive(false);
}

// Both the flights and a collection without flights end here. The popup is not hidden directly:
// the event raised after the "out" clip reaches the subscription made in OnShowing, which hides
// it.
void LevelRushCompletePopup::HideSequence() {
    if (Engine::GameObject* header = _headerRoot.Get();
        header != nullptr && header->ActiveSelf() && Engine::EngineTweens::IsInstalled()) {
        Widgets::AnimationsUtils::PlayScalarHide(*header->GetTransform(), HeaderSeconds);
    }
    PlayState("out");
    Later(ClipSeconds("out"), [](LevelRushCompletePopup& popup) {
        // Keeps the event to one per show, even if the exit is started twice.
        if (!popup.sequenceEnded_) {
            popup.sequenceEnded_ = true;
            popup.RewardSequenceEnded.Raise();
        }
    });
}

// Brings the popup back to its starting state from any point of the sequence, and may be called
// when nothing runs. Timers are killed first, so no pending step can act on what is reset below.
void LevelRushCompletePopup::EndFlights() {
    for (Engine::Tween& timer : timers_) {
        timer.Kill();
    }
    timers_.clear();
    sequenceEnd_ = {};
    // Rebuilt from poolItems_ below, so items caught in flight become free again and none is
    // listed twice; destroyed items are passed over.
    trailPool_.clear();
    for (const auto& item : poolItems_) {
        LevelRushRewardFlyItem* idle = item.Get();
        if (idle == nullptr) {
            continue;
        }
        if (Effects::MoveByArcEffect* fx = idle->FX.Get()) {
            // The arrival callback is removed before the effect is interrupted, because it would
            // add the item to trailPool_ a second time and start a scale-out.
            fx->SetOnCompleteAction(nullptr);
            fx->Interrupting();
        }
        idle->SetTrailVisible(false);
        idle->GetGameObject()->SetActive(false);
        Engine::Transform* transform = idle->GetGameObject()->GetTransform();
        // A scale-out still running from an arrival would switch the item off in the next show.
        if (Engine::EngineTweens::IsInstalled()) {
            Engine::TransformTweens::Kill(*transform);
        }
        transform->SetLocalScale({ItemScale, ItemScale, 1});
        trailPool_.push_back(item);
    }
    // The countdown in Flights may have switched the label off, and the next show only sets its
    // text.
    if (Engine::UI::TextLabel* label = _customItemValue.Get()) {
        label->GetGameObject()->SetActive(true);
    }
    // Title and slogan rest at full scale and the tap label at 0. Running tweens are killed before
    // the scale is set, or they would overwrite it on their next update.
    for (const auto& [shape, scale] :
         {std::pair{_title.Get(), 1.0f}, std::pair{_titleSlogan.Get(), 1.0f}, std::pair{_tapToClaim.Get(), 0.0f}}) {
        if (shape == nullptr) {
            continue;
        }
        if (Engine::EngineTweens::IsInstalled()) {
            Engine::TransformTweens::Kill(*shape);
        }
        shape->SetLocalScale({scale, scale, 1});
    }
    if (Engine::UI::Image* background = _background.Get()) {
        Engine::Color color = background->GetColor();
        // Fully transparent is where the next show's fade in begins.
        color.a = 0;
        background->SetColor(color);
    }
}

// Reached by a tap or by the automatic timer; collected_ lets the first one through and ignores
// the other. It then takes one of three ways: exit without flights, close at once, or fly.
void LevelRushCompletePopup::OnCollect() {
    if (!IsShowing() || IsInProcessOfHiding() || collected_) {
        return;
    }
    collected_ = true;
    if (Engine::UI::Button* collect = _collectButton.Get()) {
        collect->SetInteractable(false);
    }
    // A scale of 0 means the label has not appeared, so there is nothing to shrink.
    if (Engine::Transform* claim = _tapToClaim.Get();
        claim != nullptr && claim->LocalScale().x > 0 && Engine::EngineTweens::IsInstalled()) {
        Widgets::AnimationsUtils::PlayScalarHide(*claim, ItemScaleOutSeconds);
    }
    // The tween manager is part of the test because HideSequence closes through Later, which does
    // nothing without it. In that case control falls to the next test, which closes the popup
    // directly.
    if (skipCollect_ && Engine::EngineTweens::IsInstalled()) {
        // Nothing flies: the title and slogan go, and the hide sequence starts.
        if (Engine::Transform* title = _title.Get()) {
            Widgets::AnimationsUtils::PlayScalarHide(*title, TitleSeconds);
        }
        if (Engine::Transform* slogan = _titleSlogan.Get()) {
            Widgets::AnimationsUtils::PlayScalarHide(*slogan, TitleSeconds, TitleOutDelay);
        }
        HideSequence();
        return;
    }
    if (count_ <= 0 || poolItems_.empty() || !Engine::EngineTweens::IsInstalled()) {
        // Nothing to fly: collected, closed.
        autoHide_.reset();
        Hide(false);
        return;
    }
    Flights();
}

// Counts down the time limit set at the show; an empty autoHide_ means no limit is running.
// Collecting does not extend it, so it also covers a sequence that stalls halfway.
void LevelRushCompletePopup::Advance(float seconds) {
    if (!autoHide_) {
        return;
    }
    *autoHide_ -= seconds;
    if (*autoHide_ <= 0) {
        // Emptied before the close, so later frames do not repeat it. The state is tested as well,
        // because a close by another route can leave the countdown running.
        autoHide_.reset();
        // Closed whatever still flies.
        if (IsShowing() && !IsInProcessOfHiding()) {
            Hide(false);
        }
    }
}

} // namespace Corvella::Tillora::Presentation
