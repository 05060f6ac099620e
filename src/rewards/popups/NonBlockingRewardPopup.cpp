/*
 * Turns a bundle into one tween sequence: OnShowing sorts the items, copies a template for each,
 * places the copy and inserts its flight at a growing delay. flights_ is the shared record of a
 * showing, and an item's index in it ties the end of its flight to Release, which lets the HUD
 * counter catch up. A new showing, hiding and destruction all go through EndShowing, so it has to
 * work when nothing is running too. Tween callbacks reach the popup through an ObjectPtr, since it
 * may be gone when they fire.
 */
#include "rewards/popups/NonBlockingRewardPopup.h"

#include "puzzle/plugins/LiveOpsMessages.h"

#include "framework/app/MessengerExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"

#include <algorithm>
#include <utility>

namespace Corvella::Tillora::Presentation {

// Copies the settings only. The sequence, flights, delays, chosen grid and sender stay empty in
// the copy; with copied flights, its EndShowing would destroy the items of the popup it was copied
// from.
NonBlockingRewardPopup::NonBlockingRewardPopup(const NonBlockingRewardPopup& other)
    : GenericPopup(other), _delayBetweenSKUShows(other._delayBetweenSKUShows), _skuPriorities(other._skuPriorities),
      _defaultGrid(other._defaultGrid), _gridVariants(other._gridVariants),
      _skuPositionOverrides(other._skuPositionOverrides), _universalSkuItemPrefab(other._universalSkuItemPrefab),
      _skuPrefabOverrides(other._skuPrefabOverrides), _skuTarget(other._skuTarget), services(other.services) {}

// The copied pointers still name the source popup's objects until they are remapped here, so a new
// scene reference needs a line both in the copy constructor and here.
void NonBlockingRewardPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _defaultGrid.Reset(map.Remap(_defaultGrid.Get()));
    for (CustomGridVariant& variant : _gridVariants) {
        variant.Grid.Reset(map.Remap(variant.Grid.Get()));
    }
    for (SkuPositionOverride& entry : _skuPositionOverrides) {
        entry.Transform.Reset(map.Remap(entry.Transform.Get()));
    }
    _universalSkuItemPrefab.Reset(map.Remap(_universalSkuItemPrefab.Get()));
    for (SkuPrefabOverride& entry : _skuPrefabOverrides) {
        entry.PrefabOverride.Reset(map.Remap(entry.PrefabOverride.Get()));
    }
    _skuTarget.Reset(map.Remap(_skuTarget.Get()));
}

// Items already destroyed are left out, so the result can be shorter than StartDelays and the two
// then no longer match by index.
std::vector<SimpleSKUGridItem*> NonBlockingRewardPopup::Items() const {
    std::vector<SimpleSKUGridItem*> items;
    for (const Flight& flight : flights_) {
        if (SimpleSKUGridItem* item = flight.item.Get()) {
            items.push_back(item);
        }
    }
    return items;
}

// The first variant listing the count wins: with variants {1, 2} and {2, 3}, a count of 2 takes
// the first and 4 falls through to the default grid.
CustomGrid* NonBlockingRewardPopup::ChooseGrid(std::size_t count) const {
    for (const CustomGridVariant& variant : _gridVariants) {
        const auto& sizes = variant.SupportedCollectionSizes;
        if (std::find(sizes.begin(), sizes.end(), static_cast<std::int32_t>(count)) != sizes.end()) {
            return variant.Grid.Get();
        }
    }
    return _defaultGrid.Get();
}

SimpleSKUGridItem* NonBlockingRewardPopup::TemplateFor(SkuId sku, const NonBlockingRewardPopupInData& inData) const {
    // The in-data's template stands in for the popup's own for this showing only.
    if (inData.PrefabOverride && inData.PrefabOverride->SkuType == sku) {
        // The in-data's template counts only for a SKU that the popup's own overrides list as
        // well; otherwise the search goes on below as if none had been given.
        const bool listed = std::any_of(_skuPrefabOverrides.begin(), _skuPrefabOverrides.end(),
                                        [sku](const SkuPrefabOverride& entry) { return entry.SkuType == sku; });
        if (SimpleSKUGridItem* shown = inData.PrefabOverride->PrefabOverride.Get(); listed && shown != nullptr) {
            return shown;
        }
    }
    for (const SkuPrefabOverride& entry : _skuPrefabOverrides) {
        if (entry.SkuType == sku && entry.PrefabOverride) {
            return entry.PrefabOverride.Get();
        }
    }
    return _universalSkuItemPrefab.Get();
}

ISKUFlyTargetUI* NonBlockingRewardPopup::TargetFor(SkuId sku, const NonBlockingRewardPopupInData& inData,
                                                   Engine::ObjectPtr<Engine::Behaviour>& alive) const {
    if (inData.OverrideTargets) {
        // Searched from the back, so of several entries for one SKU the last one decides. If its
        // object is no fly target, earlier entries are not tried and the registry is asked
        // instead.
        for (auto entry = inData.OverrideTargets->rbegin(); entry != inData.OverrideTargets->rend(); ++entry) {
            if (entry->SkuType != sku) {
                continue;
            }
            if (auto* target = dynamic_cast<ISKUFlyTargetUI*>(entry->TargetUI.Get())) {
                alive = entry->TargetUI;
                return target;
            }
            break;
        }
    } else if (!inData.OverrideTransforms && services.InLevel && services.InLevel()) {
        if (SKUFlyTargetUI* target = _skuTarget.Get()) {
            alive.Reset(target);
            return target;
        }
    }
    if (SKUFlyTargetUI* target = SKUFlyTargetUI::Find(sku)) {
        alive.Reset(target);
        return target;
    }
    return nullptr;
}

void NonBlockingRewardPopup::OnShowing(std::shared_ptr<NonBlockingRewardPopupInData> inData,
                                       std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // Runs before sender_ is replaced, so counts still held back from the previous showing are
    // released under the sender they belong to.
    EndShowing();
    if (!inData) {
        return;
    }
    if (Engine::UI::Image* dim = background.Get()) {
        dim->SetRaycastTarget(inData->BlockInput);
    }
    if (inData->Bundle.IsEmpty() || !Engine::EngineTweens::IsInstalled()) {
        return;
    }
    sender_ = inData->Sender;

    std::vector<SkuItem> items;
    for (const SkuItem& item : inData->Bundle) {
        items.push_back(item);
    }
    // Two stable sorts: the first orders by SKU id, the second by priority, and ties in the second
    // keep the id order. With priorities Shovel, Coins, Lives the ranks are 0, 1 and 2, and every
    // unlisted SKU gets 3, so those follow in id order.
    std::stable_sort(items.begin(), items.end(), [](const SkuItem& a, const SkuItem& b) { return a.Sku < b.Sku; });
    const auto rank = [this](const SkuItem& item) {
        const auto found = std::find(_skuPriorities.begin(), _skuPriorities.end(), static_cast<SkuId>(item.Sku));
        return static_cast<std::size_t>(found - _skuPriorities.begin());
    };
    std::stable_sort(items.begin(), items.end(),
                     [&rank](const SkuItem& a, const SkuItem& b) { return rank(a) < rank(b); });
    CustomGrid* grid = ChooseGrid(items.size());
    chosenGrid_.Reset(grid);

    Engine::TweenManager& tweens = Engine::EngineTweens::Manager();
    sequence_ = tweens.CreateSequence();
    Engine::ObjectPtr<NonBlockingRewardPopup> self(this);
    float delay = 0;
    for (const SkuItem& item : items) {
        const auto sku = static_cast<SkuId>(item.Sku);
        const SkuAsset* asset = services.Assets ? services.Assets->GetAsset(sku) : nullptr;
        SimpleSKUGridItem* prefab = TemplateFor(sku, *inData);
        if (asset == nullptr || prefab == nullptr) {
            // A skipped item takes no delay and no entry in flights_, though it was counted when
            // the grid was chosen.
            continue;
        }
        auto* shown = Engine::GameObject::Instantiate(*prefab, GetGameObject());
        Engine::GameObject* object = shown->GetGameObject();
        object->SetName(std::string(GetName(sku)));
        object->SetActive(true);
        if (services.Logger) {
            // The callback holds its own share of the logger, so it does not depend on the popup
            // being alive.
            std::shared_ptr<Logging::ILogger> logger = services.Logger;
            shown->warn = [logger](const std::string& text) { logger->LogWarning(text); };
        }
        shown->SetupItem(*asset, static_cast<std::int32_t>(item.Amount));

        Engine::Transform* placed = object->GetTransform();
        const auto anchor = std::find_if(_skuPositionOverrides.begin(), _skuPositionOverrides.end(),
                                         [sku](const SkuPositionOverride& entry) { return entry.SkuType == sku; });
        // The in-data's positions only move an existing anchor. An item whose SKU has no usable
        // anchor goes to the grid even if a position was given for it.
        if (anchor != _skuPositionOverrides.end() && anchor->Transform) {
            Engine::Transform* anchorTransform = anchor->Transform.Get();
            for (const SkuPositionOverride& moved :
                 inData->OverrideTransforms.value_or(std::vector<SkuPositionOverride>{})) {
                if (moved.SkuType == sku && moved.Transform) {
                    anchorTransform->SetPosition(moved.Transform->Position());
                }
            }
            placed->SetParent(anchorTransform, false);
            placed->SetLocalPosition({0, 0, 0});
            placed->SetLocalScale({1, 1, 1});
        } else if (grid != nullptr) {
            grid->Add(placed);
        }

        Engine::ObjectPtr<Engine::Behaviour> alive;
        ISKUFlyTargetUI* target = TargetFor(sku, *inData, alive);
        // The callback below keeps this index and not a pointer to the entry, because flights_ may
        // reallocate as further items are added.
        const std::size_t index = flights_.size();
        flights_.push_back({Engine::ObjectPtr<SimpleSKUGridItem>(shown), sku, false});
        std::function<void(SkuItem)> onFlyEnd;
        // Without a target, or with one that has no target point, the item flies to its own
        // transform and so stays in place.
        Engine::Transform* point = placed;
        if (target != nullptr) {
            point = target->TargetPoint();
            onFlyEnd = [alive, target](SkuItem landed) {
                // A target gone before the item lands is skipped.
                if (alive) {
                    target->OnReached(landed);
                }
            };
            target->FlyStarted(item);
        }
        Engine::Sequence flight = tweens.CreateSequence();
        flight.Append(shown->FlyTo(point != nullptr ? point : placed, item, std::move(onFlyEnd)));
        // Appended behind the flight, so the counter update is sent only after the item has
        // finished flying.
        flight.AppendCallback([self, index] {
            if (NonBlockingRewardPopup* popup = self.Get()) {
                popup->Release(index);
            }
        });
        // Inserted at an absolute time, so flights overlap. With the default 0.1 s step three
        // items start at 0, 0.1 and 0.2 s.
        sequence_.Insert(delay, flight);
        delays_.push_back(delay);
        delay += _delayBetweenSKUShows;
    }
    // Counted from the end of the whole sequence. If the last flight ends at 1.2 s the popup
    // completes at 1.7 s; if every item was skipped, it completes after 0.5 s.
    sequence_.AppendInterval(CloseAfterSeconds);
    sequence_.OnComplete([self] {
        NonBlockingRewardPopup* popup = self.Get();
        if (popup == nullptr) {
            return;
        }
        // The finished sequence is dropped before Hide, so the EndShowing that hiding leads to has
        // no completing sequence to kill.
        popup->sequence_ = Engine::Sequence();
        if (CustomGrid* chosen = popup->chosenGrid_.Get()) {
            chosen->Clear();
        }
        if (popup->IsShowing()) {
            popup->Hide(true);
        }
    });
}

// Sends the counter update at most once per flight, whether the item lands or the showing ends
// first. The flag is set before sending, so a nested call for the same flight returns at once.
void NonBlockingRewardPopup::Release(std::size_t flight) {
    if (flight >= flights_.size() || flights_[flight].released) {
        return;
    }
    flights_[flight].released = true;
    if (services.Messenger) {
        TriggerSkuCounterUpdateMessage message(flights_[flight].sku, sender_);
        MessengerExtensions::Send(*services.Messenger, message);
    }
}

void NonBlockingRewardPopup::EndShowing() {
    // The member is emptied before the kill, so code reached from it already sees no running
    // sequence.
    Engine::Sequence running = std::exchange(sequence_, Engine::Sequence());
    running.Kill();
    // What is still held back for items that have not landed counts up now: the inventory holds it already.
    for (std::size_t i = 0; i < flights_.size(); ++i) {
        Release(i);
    }
    for (const Flight& flight : flights_) {
        if (SimpleSKUGridItem* item = flight.item.Get()) {
            Engine::Object::Destroy(item->GetGameObject());
        }
    }
    // Cleared only after the releases and the destruction above, which both read it. A second call
    // then finds no flights and sends nothing again.
    flights_.clear();
    delays_.clear();
    if (CustomGrid* grid = chosenGrid_.Get()) {
        grid->Clear();
    }
}

void NonBlockingRewardPopup::OnHiding() {
    GenericPopup::OnHiding();
    EndShowing();
}

void NonBlockingRewardPopup::OnDestroy() {
    // Runs before the base's teardown, while the popup's own members are still there for releasing
    // and destroying the items.
    EndShowing();
    GenericPopup::OnDestroy();
}

} // namespace Corvella::Tillora::Presentation
