/*
 * Presents a wall's reward as item cells beside balance counters, then on the claim plays the
 * counting and the item moves and closes the popup by a timer. OnShowing makes a
 * CollectionCongratsPlan from the reward, fills the slots and grids from it and remembers the old
 * balances; Claim relies on those values. No balance is changed here, only shown. Timers belong to
 * one showing and are killed when the popup hides, is shown again or is destroyed.
 */
#include "events/adventure/views/PuzzleAdventureCollectionCongratsPopup.h"

#include "events/adventure/views/PuzzleAdventureViewServices.h"

#include "player/record/IPlayerInventory.h"
#include "player/skus/SkusExtensions.h"
#include "ui/items/rewards/FakeBalanceOverride.h"
#include "ui/popups/framework/PopupLayouts.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace Corvella::Tillora::Presentation {

namespace {

// Limits the amount to the 32-bit range instead of letting it wrap: 3,000,000,000 becomes
// 2,147,483,647.
std::int32_t NarrowedAmount(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The second row takes the fifth item on of six to eight, and the sixth on of nine or ten.
std::int32_t RowOf(std::int32_t boostersCount, std::int32_t h) {
    // `h` counts from 1 and leaves out coins and shovels, while boostersCount includes them. A
    // reward of coins, shovels and five others has a count of 7, so its fifth other item is the
    // first in row 1. With up to five items or more than ten, everything stays in row 0.
    const bool second =
        (boostersCount >= 6 && boostersCount <= 8 && h > 4) || (boostersCount >= 9 && boostersCount <= 10 && h > 5);
    return second ? 1 : 0;
}

void ShowPart(Engine::Behaviour* part, bool active) {
    if (part != nullptr) {
        part->GetGameObject()->SetActive(active);
    }
}

} // namespace

CollectionCongratsPlan CollectionCongratsPlan::Make(const SkuBundle& reward, const SkuAssetData_SO* assets,
                                                    float delayStartItem) {
    CollectionCongratsPlan plan;
    // An empty plan also protects OnShowing: its asset helper dereferences SkuAssets without a
    // test and is called only for items of the plan.
    if (assets == nullptr) {
        return plan;
    }
    std::vector<SkuItem> items;
    for (const SkuItem& item : reward) {
        // Items without an asset are dropped before counting, so they affect neither the rows nor
        // the closing time, and each SKU in the plan has a picture to dereference.
        if (assets->GetAsset(static_cast<SkuId>(item.Sku)) != nullptr) {
            items.push_back(item);
        }
    }
    plan.BoostersCount = static_cast<std::int32_t>(items.size());
    // A reward of shovels alone goes to the main slot, and the early return leaves Shovels empty
    // so it is not shown twice. Shovels next to any other item take the ordinary slot below.
    if (items.size() == 1 && static_cast<SkuId>(items.front().Sku) == SkuId::Shovel) {
        plan.MainShovels = NarrowedAmount(items.front().Amount);
        return plan;
    }
    std::int32_t h = 0;
    for (const SkuItem& item : items) {
        const auto sku = static_cast<SkuId>(item.Sku);
        const std::int32_t amount = NarrowedAmount(item.Amount);
        if (sku == SkuId::Coins) {
            // Repeated entries of one SKU add up in a single slot: coins of 100 and 50 show 150.
            // BoostersCount still counts them as two.
            plan.Coins = plan.Coins.value_or(0) + amount;
        } else if (sku == SkuId::Shovel) {
            plan.Shovels = plan.Shovels.value_or(0) + amount;
        } else {
            ++h;
            // `h` was raised first, so the first of these items already waits one step: with a
            // step of 0.2 s they start at 0.2, 0.4 and 0.6 s.
            plan.Others.push_back({sku, amount, RowOf(plan.BoostersCount, h), static_cast<float>(h) * delayStartItem});
        }
    }
    return plan;
}

float CollectionCongratsPlan::DurationMinusGoods(std::int32_t boostersCount, float delayStartItem) {
    // The last item starts one step fewer than there are items: four items at 0.1 s give 0.3 s.
    // Zero items are handled apart, as the formula would give a negative time.
    return boostersCount > 0 ? static_cast<float>(boostersCount - 1) * delayStartItem : 0.0f;
}

// Copies the layout's references and timings only. The plan, the timers and the click subscription
// belong to one instance and are not carried over to a clone.
PuzzleAdventureCollectionCongratsPopup::PuzzleAdventureCollectionCongratsPopup(
    const PuzzleAdventureCollectionCongratsPopup& other)
    : GenericPopup(other), _claimButton(other._claimButton), _coins(other._coins), _shovels(other._shovels),
      _mainItem(other._mainItem), _coinsTextAnimated(other._coinsTextAnimated),
      _shovelTextAnimated(other._shovelTextAnimated), _topGridController(other._topGridController),
      _targetItemGridController(other._targetItemGridController), _delayRealAmount(other._delayRealAmount),
      _delayStartItem(other._delayStartItem), _goodsDuration(other._goodsDuration) {}

// The copied pointers still name the parts of the source popup until they are remapped here. A new
// reference field has to be added to the copy constructor, to this list and to RegisterLayout, or
// a clone would lose it or act on the source's part.
void PuzzleAdventureCollectionCongratsPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    const auto remap = [&map](auto& ptr) { ptr.Reset(map.Remap(ptr.Get())); };
    remap(_claimButton);
    remap(_coins);
    remap(_shovels);
    remap(_mainItem);
    remap(_coinsTextAnimated);
    remap(_shovelTextAnimated);
    remap(_topGridController);
    remap(_targetItemGridController);
}

void PuzzleAdventureCollectionCongratsPopup::Awake() {
    GenericPopup::Awake();
    if (Engine::UI::Button* button = _claimButton.Get()) {
        Engine::ObjectPtr<PuzzleAdventureCollectionCongratsPopup> self(this);
        claim_ = button->OnClick().Subscribe([self] {
            // A click is ignored unless the popup is showing, so one that arrives during hiding
            // starts no claim.
            if (PuzzleAdventureCollectionCongratsPopup* popup = self.Get(); popup != nullptr && popup->IsShowing()) {
                popup->Claim();
            }
        });
    }
}

void PuzzleAdventureCollectionCongratsPopup::OnDestroy() {
    claim_.Dispose();
    // The timers are killed before the base class tears the popup down, so none of them is left
    // waiting for a destroyed popup.
    StopTimers();
    GenericPopup::OnDestroy();
}

void PuzzleAdventureCollectionCongratsPopup::StopTimers() {
    for (Engine::Tween& timer : timers_) {
        timer.Kill();
    }
    timers_.clear();
}

void PuzzleAdventureCollectionCongratsPopup::Later(
    float seconds, std::function<void(PuzzleAdventureCollectionCongratsPopup&)> action) {
    // Without an installed tween layer nothing is scheduled and the action never runs.
    if (!Engine::EngineTweens::IsInstalled()) {
        return;
    }
    Engine::ObjectPtr<PuzzleAdventureCollectionCongratsPopup> self(this);
    // The handle is kept so that StopTimers can cancel the call; the ObjectPtr covers a popup
    // destroyed in the meantime.
    timers_.push_back(Engine::EngineTweens::Manager().DelayedCall(seconds, [self, action = std::move(action)] {
        if (PuzzleAdventureCollectionCongratsPopup* popup = self.Get()) {
            action(*popup);
        }
    }));
}

void PuzzleAdventureCollectionCongratsPopup::OnShowing(std::shared_ptr<PuzzleAdventureCollectionCongratsInData> inData,
                                                       std::shared_ptr<ICompletionAware> completionAware) {
    // The same popup can be shown again. A closing timer left from the last showing would hide
    // this one early, and a claiming_ left true would make Claim return at once.
    StopTimers();
    claiming_ = false;
    GenericPopup::OnShowing(inData, std::move(completionAware));
    const PuzzleAdventureViewServices& services = PuzzleAdventureViewServices::Current();
    for (TargetItemGridController* grid : {_topGridController.Get(), _targetItemGridController.Get()}) {
        if (grid != nullptr) {
            // The grid gets its inventory before Initialise, so that it is available to whatever
            // the initialisation sets up.
            grid->inventory = services.Inventory;
            grid->Initialise();
        }
    }
    skuGrid_.clear();
    if (Engine::UI::Button* button = _claimButton.Get()) {
        button->SetInteractable(true);
    }
    // Missing in-data gives an empty reward: the popup still shows, with no item cells and with
    // counters at the present balances.
    const SkuBundle reward = inData ? inData->Reward.Filtered() : SkuBundle();
    funnel_ = inData && inData->Funnel ? inData->Funnel : Funnel::CreateDefault();
    // All three slots start hidden because the plan switches on only those it fills; one left from
    // the last reward would otherwise stay visible and be moved by Claim.
    ShowPart(_coins.Get(), false);
    ShowPart(_shovels.Get(), false);
    ShowPart(_mainItem.Get(), false);
    plan_ = CollectionCongratsPlan::Make(reward, services.SkuAssets.get(), _delayStartItem);

    const auto asset = [&services](SkuId sku) { return services.SkuAssets->GetAsset(sku); };
    const auto held = [&services](SkuId sku) -> std::int64_t {
        return services.Inventory ? services.Inventory->GetAmount(sku) : 0;
    };
    // Both counters read the balance the player had before the wall paid its reward (the reward is in the
    // balances already): the balance less the reward's amount of that SKU, the balance itself when the reward
    // has none. The claim counts them from there to the balance.
    const auto before = [&held](SkuId sku, std::int64_t rewarded) {
        // With 1,250 coins held and 200 rewarded the counter starts at 1,050. If part of the
        // reward was already spent and the balance is below it, the start is 0 and not negative.
        return std::max<std::int64_t>(held(sku) - rewarded, 0);
    };
    oldCoins_ = before(SkuId::Coins, plan_.Coins.value_or(0));
    // At most one of MainShovels and Shovels is set, so the amount is never subtracted twice.
    oldShovels_ = before(SkuId::Shovel, plan_.MainShovels ? *plan_.MainShovels : plan_.Shovels.value_or(0));
    if (Effects::UITextCounterEffect* counter = _coinsTextAnimated.Get()) {
        // The second value is the amount to count up, as in Claim; zero makes the counter stand at
        // the old balance.
        counter->SetValues(oldCoins_, 0);
    }
    if (Effects::UITextCounterEffect* counter = _shovelTextAnimated.Get()) {
        counter->SetValues(oldShovels_, 0);
    }
    // A slot of its own: the item shows its amount and starts its effect.
    const auto slot = [&](GenericSKUGridItem* cell, SkuId sku, std::int32_t amount) {
        if (cell != nullptr) {
            ShowPart(cell, true);
            cell->SetupItem(asset(sku), amount);
            cell->StartEffect(CollectionCongratsPlan::SlotStartDelay);
        }
    };
    Engine::GameObject* topGrid = _topGridController ? _topGridController->GetGameObject() : nullptr;
    if (plan_.MainShovels) {
        slot(_mainItem.Get(), SkuId::Shovel, *plan_.MainShovels);
    } else {
        if (topGrid != nullptr) {
            // The grid stays off while its cells are added, so they become active together when it
            // is switched on again below.
            topGrid->SetActive(false);
        }
        if (plan_.Coins) {
            slot(_coins.Get(), SkuId::Coins, *plan_.Coins);
        }
        if (plan_.Shovels) {
            slot(_shovels.Get(), SkuId::Shovel, *plan_.Shovels);
        }
        for (const CollectionCongratsPlan::Cell& other : plan_.Others) {
            const SkuAsset* picture = asset(other.Sku);
            Engine::Transform* cell = _topGridController
                                          ? _topGridController->AddTargetItemToGrid(*picture, other.Amount, other.Row)
                                          : nullptr;
            std::int32_t balance = 0;
            // The target's starting figure depends on the kind of SKU. A unique item shows its own
            // amount, a timer shows the seconds now held, and any other item shows the balance
            // before the reward: 7 held with 2 rewarded reads 5.
            if (SkusExtensions::IsUnique(other.Sku)) {
                balance = other.Amount;
            } else if (SkusExtensions::IsTimer(other.Sku)) {
                balance = services.Inventory ? NarrowedAmount(std::chrono::duration_cast<std::chrono::seconds>(
                                                                  services.Inventory->GetTimer(other.Sku))
                                                                  .count())
                                             : 0;
            } else {
                balance = NarrowedAmount(std::max<std::int64_t>(held(other.Sku) - other.Amount, 0));
            }
            Engine::Transform* target =
                _targetItemGridController ? _targetItemGridController->AddTargetItemToGrid(*picture, balance, other.Row)
                                          : nullptr;
            auto* item = cell != nullptr ? cell->GetGameObject()->GetComponent<GenericSKUGridItem>() : nullptr;
            // Only cells that carry a GenericSKUGridItem join skuGrid_, the list that later gets
            // the delays and the move animations.
            if (item != nullptr) {
                item->SetupTargetMove(target);
                item->StartEffect(other.StartDelay);
                skuGrid_.emplace_back(item);
            }
        }
    }
    // Has to come before the delay loop, which skips items that are not active in the hierarchy:
    // with the grid still off, no cell would get its delay.
    if (topGrid != nullptr) {
        topGrid->SetActive(true);
    }
    std::int32_t index = 0;
    for (const auto& entry : skuGrid_) {
        if (GenericSKUGridItem* item = entry.Get(); item != nullptr && item->GetGameObject()->ActiveInHierarchy()) {
            // The index rises only for active items, so the delays have no gaps. They begin at 0,
            // 1 and 2 steps, unlike StartDelay, whose first item already waits one step.
            item->SetDelay(static_cast<float>(index++) * _delayStartItem);
        }
    }
}

void PuzzleAdventureCollectionCongratsPopup::Claim() {
    // A claim runs once per showing: the flag stops a second call even where the layout has no
    // button to disable, and OnShowing clears it.
    if (claiming_) {
        return;
    }
    claiming_ = true;
    if (Engine::UI::Button* button = _claimButton.Get()) {
        button->SetInteractable(false);
    }
    const PuzzleAdventureViewServices& services = PuzzleAdventureViewServices::Current();
    const auto count = [&services](Effects::UITextCounterEffect* counter, SkuId sku, std::int64_t from) {
        if (counter == nullptr) {
            return;
        }
        // The balance is read again rather than taken from the plan, so the counter ends on what
        // the player holds now. From 1,050 to 1,250 it adds 200; if the balance has fallen below
        // the start, or there is no inventory, it adds nothing.
        const std::int64_t now = services.Inventory ? services.Inventory->GetAmount(sku) : from;
        counter->SetValues(from, std::max<std::int64_t>(now - from, 0));
        counter->Play();
    };
    count(_coinsTextAnimated.Get(), SkuId::Coins, oldCoins_);
    count(_shovelTextAnimated.Get(), SkuId::Shovel, oldShovels_);
    // The active state tells which slots the plan filled, so empty ones are passed over.
    for (GenericSKUGridItem* mover : {_coins.Get(), _shovels.Get(), _mainItem.Get()}) {
        if (mover != nullptr && mover->GetGameObject()->ActiveInHierarchy()) {
            mover->PlayMoveAnimation(nullptr);
        }
    }
    for (const auto& entry : skuGrid_) {
        if (GenericSKUGridItem* item = entry.Get(); item != nullptr && item->GetGameObject()->ActiveInHierarchy()) {
            item->PlayMoveAnimation(nullptr);
        }
    }
    if (services.PlayRewardSound) {
        services.PlayRewardSound();
    }
    // The target cells hold their starting figures until this delay has passed, and are then told
    // to show the real amounts, spaced by the item step.
    Later(_delayRealAmount, [](PuzzleAdventureCollectionCongratsPopup& popup) {
        if (popup._targetItemGridController) {
            popup._targetItemGridController->SetRealAmountBySku(popup._delayStartItem);
        }
    });
    // The popup stays until the last item has started and one goods duration has passed: four
    // items with a 0.1 s step and a 1.5 s duration close it after 1.8 s.
    const float closing =
        CollectionCongratsPlan::DurationMinusGoods(plan_.BoostersCount, _delayStartItem) + _goodsDuration;
    Later(closing, [](PuzzleAdventureCollectionCongratsPopup& popup) {
        // The services are fetched again because this runs long after Claim returned. The overlay
        // is asked for only now, and may be absent.
        const PuzzleAdventureViewServices& now = PuzzleAdventureViewServices::Current();
        if (FakeBalanceOverride* overlay = now.Overlay ? now.Overlay() : nullptr) {
            overlay->Hide(true);
        }
        if (popup.IsShowing()) {
            popup.Hide(true);
        }
    });
}

void PuzzleAdventureCollectionCongratsPopup::OnHiding() {
    // Hiding by any other way also cancels the pending closing, so it cannot reach the next
    // showing.
    StopTimers();
    GenericPopup::OnHiding();
}

void PuzzleAdventureCollectionCongratsPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    using Popups::PopupLayouts;
    // The layout keys are the field names themselves, so renaming a key here also needs the change
    // in the layout data.
    PopupLayouts::Register<PuzzleAdventureCollectionCongratsPopup>(
        loader, "PuzzleAdventureCollectionCongratsPopup",
        [](PuzzleAdventureCollectionCongratsPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_claimButton", later, popup._claimButton);
            PopupLayouts::Reference(go, c, "_coins", later, popup._coins);
            PopupLayouts::Reference(go, c, "_shovels", later, popup._shovels);
            PopupLayouts::Reference(go, c, "_mainItem", later, popup._mainItem);
            PopupLayouts::Reference(go, c, "_coinsTextAnimated", later, popup._coinsTextAnimated);
            PopupLayouts::Reference(go, c, "_shovelTextAnimated", later, popup._shovelTextAnimated);
            PopupLayouts::Reference(go, c, "_topGridController", later, popup._topGridController);
            PopupLayouts::Reference(go, c, "_targetItemGridController", later, popup._targetItemGridController);
            // The fallback passed in is the field's present value, so a missing key or a value
            // that is no number leaves it as it was. Both bounds are accepted: 0 and 10 are taken,
            // 12 is not.
            const auto seconds = [&c](const char* key, float fallback) {
                const auto found = c.find(key);
                // A delay outside [0, 10] s is no delay a player would wait for: the default stands.
                const float value = found != c.end() && found->is_number() ? found->get<float>() : fallback;
                return value >= 0.0f && value <= 10.0f ? value : fallback;
            };
            popup._delayRealAmount = seconds("_delayRealAmount", popup._delayRealAmount);
            popup._delayStartItem = seconds("_delayStartItem", popup._delayStartItem);
            popup._goodsDuration = seconds("_goodsDuration", popup._goodsDuration);
        });
}

} // namespace Corvella::Tillora::Presentation
