/*
 * Shows a bundle of rewards, plays their flight into the balances when collected, then closes
 * itself. OnShowing resets the previous showing, sorts the bundle and splits it: coins, lives and
 * shovels go to fixed slots, the other SKUs to a reward grid and a matching target grid. A press
 * or the auto-collect timer leads to CollectAndHide, which starts the animations and schedules
 * Hide for when they should be over. Delayed steps and fades share one timer list, which is
 * emptied at showing, hiding and destruction.
 */
#include "rewards/popups/WelcomeBackGiftPopup.h"

#include "player/skus/SkusExtensions.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>

namespace Corvella::Tillora::Presentation {

namespace {

// The SKUs with a slot of their own; lives and unlimited lives share one. The booster count and
// DurationMinusGoods rely on this test, so it has to agree with the branches in OnShowing.
bool IsSlotSku(SkuId sku) {
    return sku == SkuId::Coins || sku == SkuId::Lives || sku == SkuId::LivesUnlimited || sku == SkuId::Shovel;
}

// A lives amount in minutes: the infinite amount is the largest, other negative amounts none.
std::int32_t LivesMinutes(std::int64_t amount) {
    if (amount >= 0) {
        return static_cast<std::int32_t>(amount);
    }
    return amount == SkuItem::InfiniteAmount ? std::numeric_limits<std::int32_t>::max() : 0;
}

// Switches the part's whole game object, not just the component; a null part is ignored.
void Activate(Engine::Behaviour* part, bool active) {
    if (part != nullptr) {
        part->GetGameObject()->SetActive(active);
    }
}

// Clamps instead of cutting off the high bits: 3,000,000,000 becomes 2,147,483,647, where a plain
// cast would give a negative balance.
std::int32_t Narrowed(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// Copies the references, tuning values and services, but not the state of a showing: the timers,
// the click subscription, the shown data and the filled grid list are left out, so a copy doesn't
// share the source's running timers. A new configuration field has to be added to this list by
// hand.
WelcomeBackGiftPopup::WelcomeBackGiftPopup(const WelcomeBackGiftPopup& other)
    : GenericPopup(other), _headerText(other._headerText), _bodyText(other._bodyText), _buttonText(other._buttonText),
      _buttonStoredString(other._buttonStoredString), _collectButton(other._collectButton),
      _backgroundCanvasGroup(other._backgroundCanvasGroup), _baseCanvasGroup(other._baseCanvasGroup),
      _collectTextGo(other._collectTextGo), _coins(other._coins), _lives(other._lives), _shovels(other._shovels),
      _itemCoinBalance(other._itemCoinBalance), _itemLivesBalance(other._itemLivesBalance),
      _itemShovelsBalance(other._itemShovelsBalance), _topGridController(other._topGridController),
      _targetItemGridController(other._targetItemGridController), _gridHandler(other._gridHandler),
      _delayStartItem(other._delayStartItem), _goodsDuration(other._goodsDuration),
      _delayRealAmount(other._delayRealAmount), services(other.services) {}

// After the copy constructor the pointers still name the source's objects, so each one is replaced
// by what the clone map gives for it. A new object reference needs a line here as well as in the
// constructor.
void WelcomeBackGiftPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    const auto remap = [&map](auto& ptr) { ptr.Reset(map.Remap(ptr.Get())); };
    remap(_headerText);
    remap(_bodyText);
    remap(_buttonText);
    remap(_collectButton);
    remap(_backgroundCanvasGroup);
    remap(_baseCanvasGroup);
    remap(_collectTextGo);
    remap(_coins);
    remap(_lives);
    remap(_shovels);
    remap(_itemCoinBalance);
    remap(_itemLivesBalance);
    remap(_itemShovelsBalance);
    remap(_topGridController);
    remap(_targetItemGridController);
    remap(_gridHandler);
}

void WelcomeBackGiftPopup::Awake() {
    GenericPopup::Awake();
    if (Engine::UI::Button* button = _collectButton.Get()) {
        // The handler holds an ObjectPtr rather than this, and checks it at each press. A press
        // while the popup isn't showing is ignored.
        Engine::ObjectPtr<WelcomeBackGiftPopup> self(this);
        collectClick_ = button->OnClick().Subscribe([self] {
            if (WelcomeBackGiftPopup* popup = self.Get(); popup != nullptr && popup->IsShowing()) {
                popup->CollectAndHide();
            }
        });
    }
}

void WelcomeBackGiftPopup::OnDestroy() {
    // The subscription and the timers end before the base class tears down, so neither can call
    // into a popup that is partly destroyed.
    collectClick_.Dispose();
    StopTimers();
    GenericPopup::OnDestroy();
}

// Ends delayed calls and fades alike, as both are kept in timers_. Finished tweens also stay in
// the list until this runs.
void WelcomeBackGiftPopup::StopTimers() {
    for (Engine::Tween& timer : timers_) {
        timer.Kill();
    }
    timers_.clear();
}

// Runs the action on the popup after the given seconds, unless the popup is gone by then or
// StopTimers came first. Without an installed tween manager nothing is scheduled and the returned
// tween is empty.
Engine::Tween WelcomeBackGiftPopup::Later(float seconds, std::function<void(WelcomeBackGiftPopup&)> action) {
    if (!Engine::EngineTweens::IsInstalled()) {
        return {};
    }
    Engine::ObjectPtr<WelcomeBackGiftPopup> self(this);
    Engine::Tween timer = Engine::EngineTweens::Manager().DelayedCall(seconds, [self, action = std::move(action)] {
        if (WelcomeBackGiftPopup* popup = self.Get()) {
            action(*popup);
        }
    });
    timers_.push_back(timer);
    return timer;
}

void WelcomeBackGiftPopup::OnShowing(std::shared_ptr<WelcomeBackGiftPopupInData> inData,
                                     std::shared_ptr<ICompletionAware> completionAware) {
    // A timer left from an earlier showing could otherwise collect or hide this one.
    StopTimers();
    collecting_ = false;
    if (Engine::UI::Button* button = _collectButton.Get()) {
        button->SetInteractable(true);
        button->GetGameObject()->SetActive(true);
    }
    if (Engine::UI::CanvasGroup* dim = _backgroundCanvasGroup.Get()) {
        dim->SetAlpha(inData && inData->HiddenBackground ? 0.0f : 1.0f);
    }
    if (Engine::UI::RectTransform* grid = _gridHandler.Get()) {
        grid->SetAnchoredPosition({0, inData && inData->GripPositionToBottom ? GridBottomOffset : 0.0f});
    } else if (services.Logger) {
        services.Logger->LogError("_gridHandler is null in {0}", GetGameObject()->Name());
    }
    for (TargetItemGridController* grid : {_topGridController.Get(), _targetItemGridController.Get()}) {
        if (grid != nullptr) {
            grid->inventory = services.Inventory;
            grid->Initialise();
        }
    }
    _skuGrid.clear();
    rows_.clear();
    overlayData_ = {};
    if (Engine::UI::CanvasGroup* group = _baseCanvasGroup.Get()) {
        // A kept instance comes back with the window its last hide faded out.
        group->SetAlpha(1);
    }
    // A custom duration applies to both directions: Hide reads reverseAnimDuration for its fade.
    // It is set before the base class handles the showing.
    if (inData && inData->CustomFadeDuration > 0) {
        animDuration = inData->CustomFadeDuration;
        reverseAnimDuration = inData->CustomFadeDuration;
        if (Engine::UI::CanvasGroup* group = _baseCanvasGroup.Get(); group && Engine::EngineTweens::IsInstalled()) {
            // Starting at 0 keeps the window from appearing at full strength before the tween's
            // first step. The tween goes into timers_, so Hide stops it before starting the
            // opposite fade.
            group->SetAlpha(0);
            Engine::ObjectPtr<Engine::UI::CanvasGroup> fading(group);
            // If the group disappears while fading, the getter reports the end value and the
            // setter does nothing.
            timers_.push_back(Engine::EngineTweens::Manager()
                                  .To([fading] { return fading ? fading->Alpha() : 1.0f; },
                                      [fading](float alpha) {
                                          if (fading) {
                                              fading->SetAlpha(alpha);
                                          }
                                      },
                                      1.0f, inData->CustomFadeDuration)
                                  .SetEase(Engine::Ease::Linear));
        }
    }
    GenericPopup::OnShowing(inData, completionAware);

    // Cleared first, because empty texts in the data are skipped below and would otherwise leave
    // the previous showing's words.
    for (Engine::UI::TextLabel* label : {_headerText.Get(), _bodyText.Get()}) {
        if (label != nullptr) {
            label->SetText({});
        }
    }
    if (Engine::GameObject* hint = _collectTextGo.Get()) {
        hint->SetActive(true);
    }
    Activate(_coins.Get(), false);
    Activate(_lives.Get(), false);
    Activate(_shovels.Get(), false);
    // Dropped before the check for missing data, so that a showing without data gives an empty
    // InDataBundle instead of the last bundle.
    shown_.reset();
    boostersCount_ = 0;
    if (!inData) {
        return;
    }
    if (_headerText && !inData->HeaderText.empty()) {
        _headerText->SetText(inData->HeaderText);
    }
    if (_bodyText && !inData->BodyText.empty()) {
        _bodyText->SetText(inData->BodyText);
    }
    if (_buttonText && !_buttonStoredString.empty()) {
        // Without a localizer the default text is used; with an empty key the label keeps what it
        // had.
        _buttonText->SetText(services.Localize ? services.Localize(_buttonStoredString, DefaultButtonText)
                                               : std::string(DefaultButtonText));
    }
    if (inData->AutoCollect) {
        if (_buttonText) {
            _buttonText->SetText({});
        }
        if (_collectButton) {
            // A button without a label is no button to a player.
            _collectButton->SetInteractable(false);
            _collectButton->GetGameObject()->SetActive(false);
        }
    }

    shown_ = inData;
    // Gives null both without an asset source and for a SKU that has no asset. Such items are
    // neither counted nor placed.
    const auto asset = [this](SkuId sku) -> const SkuAsset* {
        return services.Assets ? services.Assets->GetAsset(sku) : nullptr;
    };
    // Sorting works on a copy, so the caller's bundle keeps its order. Items are placed by
    // ascending SKU value, and entries of the same SKU stay in bundle order.
    std::vector<SkuItem> items;
    for (const SkuItem& item : inData->Bundle) {
        items.push_back(item);
    }
    std::stable_sort(items.begin(), items.end(), [](const SkuItem& a, const SkuItem& b) { return a.Sku < b.Sku; });
    // Counted in a pass of its own, because the row of an item depends on the total, which must be
    // known before the first one is placed.
    for (const SkuItem& item : items) {
        const auto sku = static_cast<SkuId>(item.Sku);
        if (!IsSlotSku(sku) && asset(sku) != nullptr) {
            ++boostersCount_;
        }
    }
    const auto held = [this](SkuId sku) -> std::int64_t {
        return services.Inventory ? services.Inventory->GetAmount(sku) : 0;
    };
    std::int32_t placed = 0;
    for (const SkuItem& item : items) {
        const auto sku = static_cast<SkuId>(item.Sku);
        const SkuAsset* picture = asset(sku);
        if (picture == nullptr) {
            continue;
        }
        const std::int32_t m = static_cast<std::int32_t>(item.Amount);
        if (sku == SkuId::Coins) {
            if (GenericSKUGridItem* slot = _coins.Get()) {
                Activate(slot, true);
                slot->SetupItem(picture, m);
                slot->StartEffect(0.1f);
            }
            if (_itemCoinBalance) {
                _itemCoinBalance->SetValues(m, -m);
            }
            // The held amount is taken to include the reward already: with 150 coins held and 50
            // rewarded, the overlay gets 100 as the old value and 50 as the addition.
            overlayData_.coin_old_value = Narrowed(held(SkuId::Coins) - m);
            overlayData_.coin_add_value = m;
        } else if (sku == SkuId::Lives || sku == SkuId::LivesUnlimited) {
            const std::int32_t minutes = LivesMinutes(item.Amount);
            if (GenericSKUGridItem* slot = _lives.Get()) {
                Activate(slot, true);
                slot->SetupItem(picture, minutes);
                slot->StartEffect(0.2f);
            }
            if (_itemLivesBalance) {
                _itemLivesBalance->SetValues(minutes, -static_cast<std::int64_t>(minutes));
            }
            // The rewarded SKU's own balance (lives or unlimited lives).
            overlayData_.lives_old_value = Narrowed(held(sku) - minutes);
            overlayData_.lives_add_value = minutes;
        } else if (sku == SkuId::Shovel) {
            if (GenericSKUGridItem* slot = _shovels.Get()) {
                Activate(slot, true);
                slot->SetupItem(picture, m);
                slot->StartEffect(0.3f);
            }
            if (_itemShovelsBalance) {
                _itemShovelsBalance->SetValues(m, -m);
            }
            overlayData_.shovels_old_value = Narrowed(held(SkuId::Shovel) - m);
            overlayData_.shovels_add_value = m;
        } else {
            // With 7 to 12 boosters the first six go to row 0 and the others to row 1, so 8 split
            // into 6 and 2. With any other count all stay in row 0.
            const std::int32_t row = boostersCount_ >= 7 && boostersCount_ <= 12 && placed >= 6 ? 1 : 0;
            rows_.push_back(row);
            Engine::Transform* reward =
                _topGridController ? _topGridController->AddTargetItemToGrid(*picture, m, row) : nullptr;
            // The amount the target grid starts with: the reward itself for a unique SKU, the
            // seconds left for a timer, otherwise the held amount before the reward. The last is
            // floored at 0, so holding 2 with a reward of 3 gives 0.
            std::int32_t holding = 0;
            if (SkusExtensions::IsUnique(sku)) {
                holding = m;
            } else if (SkusExtensions::IsTimer(sku)) {
                holding =
                    services.Inventory
                        ? Narrowed(std::chrono::duration_cast<std::chrono::seconds>(services.Inventory->GetTimer(sku))
                                       .count())
                        : 0;
            } else {
                holding = Narrowed(std::max<std::int64_t>(held(sku) - m, 0));
            }
            Engine::Transform* target = _targetItemGridController
                                            ? _targetItemGridController->AddTargetItemToGrid(*picture, holding, row)
                                            : nullptr;
            if (reward != nullptr) {
                auto* rewardItem = reward->GetGameObject()->GetComponent<GenericSKUGridItem>();
                if (rewardItem != nullptr) {
                    rewardItem->SetupTargetMove(target);
                    // Effects are staggered by position: the third booster has placed = 2 and
                    // starts after 0.3 seconds.
                    rewardItem->StartEffect(static_cast<float>(placed + 1) * 0.1f);
                    _skuGrid.emplace_back(rewardItem);
                }
            }
            // Advances even when no grid item was made, so rows and delays depend on the bundle
            // alone.
            ++placed;
        }
    }
    // Comes after the loop, since the old and added values are complete only then.
    if (FakeBalanceOverride* overlay = Overlay()) {
        overlay->OnShowing(&overlayData_);
    }
    // Only active items advance the index, so an inactive one leaves no gap in the sequence of
    // delays.
    std::int32_t index = 0;
    for (const auto& entry : _skuGrid) {
        if (GenericSKUGridItem* item = entry.Get(); item != nullptr && item->GetGameObject()->ActiveInHierarchy()) {
            item->SetDelay(static_cast<float>(index++) * _delayStartItem);
        }
    }
    if (inData->AutoCollect) {
        // Zero or a negative delay means the default one. The timer checks IsShowing again when it
        // fires, as the popup may have closed in the meantime.
        const float delay =
            inData->DelayBeforeAutocollect > 0 ? inData->DelayBeforeAutocollect : DefaultAutoCollectDelay;
        Later(delay, [](WelcomeBackGiftPopup& popup) {
            if (popup.IsShowing()) {
                popup.CollectAndHide();
            }
        });
    }
}

// Returns a shared empty bundle when there is no data, so callers can loop without a check. The
// reference into the shown data holds only as long as shown_ keeps that data.
const SkuBundle& WelcomeBackGiftPopup::InDataBundle() const noexcept {
    static const SkuBundle empty;
    return shown_ ? shown_->Bundle : empty;
}

// Despite the name, the result includes _goodsDuration, once, if the bundle has any slot SKU.
// Boosters add one start delay for each after the first. With a goods duration of 1 second and a
// start delay of 0.1, coins and three boosters give 1 + 0.1 * 2 = 1.2 seconds.
float WelcomeBackGiftPopup::DurationMinusGoods() const {
    bool goods = false;
    std::int32_t others = 0;
    for (const SkuItem& item : InDataBundle()) {
        const auto sku = static_cast<SkuId>(item.Sku);
        // Skips the same items as OnShowing, so that items without a picture don't lengthen the
        // wait.
        if (services.Assets == nullptr || services.Assets->GetAsset(sku) == nullptr) {
            continue;
        }
        if (IsSlotSku(sku)) {
            goods = true;
        } else {
            ++others;
        }
    }
    const float g = goods ? _goodsDuration : 0.0f;
    return others >= 1 ? g + _delayStartItem * static_cast<float>(others - 1) : g;
}

void WelcomeBackGiftPopup::CollectAndHide() {
    // A press and the auto-collect timer can both arrive here; the flag lets one collection run
    // per showing and is cleared by OnShowing.
    if (collecting_) {
        return;
    }
    collecting_ = true;
    if (Engine::GameObject* hint = _collectTextGo.Get()) {
        hint->SetActive(false);
    }
    if (Engine::UI::Button* button = _collectButton.Get()) {
        button->SetInteractable(false);
    }
    // The boosters are all started here; their stagger is the delay each one got in OnShowing.
    for (const auto& entry : _skuGrid) {
        if (GenericSKUGridItem* item = entry.Get(); item != nullptr && item->GetGameObject()->ActiveInHierarchy()) {
            item->PlayMoveAnimation(nullptr);
        }
    }
    const float beforeGoods = DurationMinusGoods();
    if (_coins && _coins->GetGameObject()->ActiveInHierarchy()) {
        // Coins start only after beforeGoods, while shovels and lives start at once. The action
        // checks its pointers again, because the objects may be gone when it runs.
        Later(beforeGoods, [](WelcomeBackGiftPopup& popup) {
            if (popup._coins) {
                popup._coins->CustomPlay();
            }
            if (FakeBalanceOverride* overlay = popup.Overlay()) {
                overlay->PlayCoinBalance(OverlayCounterDelay, OverlayCounterDuration);
            }
            if (popup._itemCoinBalance) {
                popup._itemCoinBalance->Play();
            }
        });
    }
    if (_shovels && _shovels->GetGameObject()->ActiveInHierarchy()) {
        if (FakeBalanceOverride* overlay = Overlay()) {
            overlay->PlayShovelsBalance(OverlayCounterDelay, OverlayCounterDuration);
        }
        _shovels->PlayMoveAnimation(nullptr);
    }
    if (_lives && _lives->GetGameObject()->ActiveInHierarchy()) {
        _lives->PlayMoveAnimation(nullptr);
    }
    if (services.PlayRewardSound) {
        services.PlayRewardSound();
    }
    // Counts from the press and doesn't wait for beforeGoods.
    Later(_delayRealAmount, [](WelcomeBackGiftPopup& popup) {
        if (popup._targetItemGridController) {
            popup._targetItemGridController->SetRealAmountBySku(popup._delayStartItem);
        }
    });
    // Leaves the coins one _goodsDuration to play after they start: with beforeGoods at 1.2 and a
    // goods duration of 1 second, closing comes at 2.2 seconds. The overlay is hidden even if the
    // popup has stopped showing by then.
    Later(beforeGoods + _goodsDuration, [](WelcomeBackGiftPopup& popup) {
        if (FakeBalanceOverride* overlay = popup.Overlay()) {
            overlay->Hide(true);
        }
        if (popup.IsShowing()) {
            popup.Hide(true);
        }
    });
}

void WelcomeBackGiftPopup::Hide(bool cancelled) {
    // Has to come before the fade below is added, or it would kill that too. It also cancels
    // collection steps still pending and a showing fade, which would work against this one.
    StopTimers();
    if (Engine::UI::CanvasGroup* group = _baseCanvasGroup.Get()) {
        group->SetAlpha(1);
        // The reverse duration wins when it is set; otherwise the showing duration is used. If
        // both are zero there is no fade and the alpha stays at 1.
        const float duration = reverseAnimDuration > 0 ? reverseAnimDuration : animDuration;
        if (Engine::EngineTweens::IsInstalled() && duration > 0) {
            Engine::ObjectPtr<Engine::UI::CanvasGroup> fading(group);
            timers_.push_back(Engine::EngineTweens::Manager()
                                  .To([fading] { return fading ? fading->Alpha() : 0.0f; },
                                      [fading](float alpha) {
                                          if (fading) {
                                              fading->SetAlpha(alpha);
                                          }
                                      },
                                      0.0f, duration)
                                  .SetEase(Engine::Ease::Linear));
        }
    }
    if (FakeBalanceOverride* overlay = Overlay()) {
        overlay->Hide(cancelled);
    }
    // The base class hides last, once the fade has been set up and the overlay told to go.
    GenericPopup::Hide(cancelled);
}

} // namespace Corvella::Tillora::Presentation
