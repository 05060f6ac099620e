/*
 * Flies a bundle's rewards across the saga map with a growing list of reusable copies, queuing the
 * movements on one timeline. Play takes a copy for each SKU and queues its scale-in and its send;
 * the send step calls Fly, whose end queues the scale-out that makes the copy idle again. Nothing
 * moves until Advance runs the timeline. The queued steps hold this and an index into items_, so
 * entries are not removed: the list may reallocate, but an index stays good.
 */
#include "events/saga/screens/SagaFlyItems.h"

#include "events/saga/screens/SagaRewardFlight.h"

#include "platform/engine/Transform.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuId.h"

#include <cmath>

namespace Corvella::Tillora {

namespace {

void ScaleFlyItem(Engine::GameObject* object, float scale) {
    if (object != nullptr) {
        object->GetTransform()->SetLocalScale({scale, scale, 1});
    }
}

} // namespace

SagaFlyItems::SagaFlyItems(SagaFlyItemsParts parts, float flightDuration)
    : parts_(std::move(parts)), flightDuration_(flightDuration) {
    if (Engine::GameObject* original = parts_.itemTemplate.Get()) {
        original->SetActive(false);
    }
    // Take marks what it returns as ComingIn, so these calls make three entries instead of
    // returning the first one again; the loop below then frees them.
    for (std::size_t i = 0; i < MadeAtOnce; ++i) {
        Take();
    }
    for (Item& item : items_) {
        item.State = ItemState::Idle;
    }
}

std::string SagaFlyItems::LineOf(const SkuItem& item) {
    return "+" + std::to_string(item.Amount) + " " + std::string(GetName(static_cast<SkuId>(item.Sku)));
}

std::size_t SagaFlyItems::Take() {
    // Searched from the end: with three idle entries a bundle's first item gets index 2, the next
    // 1, then 0, and a fourth makes index 3.
    for (std::size_t i = items_.size(); i-- > 0;) {
        if (items_[i].State == ItemState::Idle) {
            items_[i].State = ItemState::ComingIn;
            return i;
        }
    }
    // Without a template or a root the entry is still added, with a null object, so indices and
    // states work as usual and the later steps skip the drawing.
    Engine::GameObject* original = parts_.itemTemplate.Get();
    Engine::GameObject* root = parts_.root ? parts_.root->GetGameObject() : nullptr;
    Engine::GameObject* made =
        original != nullptr && root != nullptr ? Engine::GameObject::Instantiate(*original, root) : nullptr;
    if (made != nullptr) {
        made->SetActive(false);
    }
    items_.push_back({Engine::ObjectPtr<Engine::GameObject>(made), ItemState::ComingIn});
    return items_.size() - 1;
}

void SagaFlyItems::Place(std::size_t item, SagaMapPoint point) {
    if (Engine::GameObject* object = items_[item].Object.Get()) {
        if (auto* rect = object->GetComponent<Engine::UI::RectTransform>()) {
            rect->SetAnchoredPosition({point.X, point.Y});
        }
    }
}

// For two items n is 2: they sit at x -90 and 90, scale in after 0.3 and 0.45 s, and are sent at
// 0.3 + 0.3 + 1.4 = 2 s, the second leaving 0.15 s later. An empty bundle queues nothing.
void SagaFlyItems::Play(const SkuBundle& bundle) {
    std::vector<SkuItem> shown;
    for (const SkuItem item : bundle) {
        shown.push_back(item);
    }
    const auto n = static_cast<float>(shown.size());
    const float sendAt = SagaRewardFlight::FirstDelay + SagaRewardFlight::ItemDelay * n + SagaRewardFlight::ShownFor;
    ++played_;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::size_t item = Take();
        Engine::GameObject* object = items_[item].Object.Get();
        const SagaMapPoint at{(static_cast<float>(i) - (n - 1) / 2) * Spacing, 0};
        if (object != nullptr) {
            if (auto* label = object->GetComponentInChildren<Engine::UI::TextLabel>(true)) {
                label->SetText(LineOf(shown[i]));
            }
            object->SetActive(true);
            object->GetTransform()->SetAsLastSibling();
        }
        Place(item, at);
        // A reused copy was left at scale 1, so without this it would show at full size through
        // its delay.
        ScaleFlyItem(object, 0);
        const std::string name = "fly " + std::to_string(played_) + "." + std::to_string(i);
        const float delay = SagaRewardFlight::FirstDelay + SagaRewardFlight::ItemDelay * static_cast<float>(i);
        timeline_.Add(
            name + " in", delay, ScaleIn, [this, item](float t) { ScaleFlyItem(items_[item].Object.Get(), t); },
            [this, item] {
                // Moves on from ComingIn only, so a late end can't put an item already flying back
                // to Shown.
                if (items_[item].State == ItemState::ComingIn) {
                    items_[item].State = ItemState::Shown;
                }
            });
        const bool coins = shown[i].Sku == static_cast<std::uint16_t>(SkuId::Coins);
        timeline_.After(name + " send", sendAt, [this, item, at, coins, i] {
            Fly(item, at, coins, SagaRewardFlight::ItemDelay * static_cast<float>(i));
        });
    }
}

void SagaFlyItems::Fly(std::size_t item, SagaMapPoint from, bool coins, float delay) {
    const SagaMapPoint to = coins ? parts_.coinsTarget : parts_.defaultTarget;
    const std::string name = "flight " + std::to_string(item);
    timeline_.Add(
        name, delay, flightDuration_,
        [this, item, from, to](float t) {
            items_[item].State = ItemState::Flying;
            ScaleFlyItem(items_[item].Object.Get(), 1);
            // Zero at both ends and 160 halfway: from (-90, 0) to (110, 400) the item passes (10,
            // 200 + 160) at t = 0.5.
            const float arc = ArcHeight * std::sin(3.14159265F * t);
            Place(item, {from.X + (to.X - from.X) * t, from.Y + (to.Y - from.Y) * t + arc});
        },
        [this, item, coins, name] {
            items_[item].State = ItemState::Leaving;
            if (coins) {
                const Engine::ObjectPtr<Engine::GameObject> target = parts_.coinsTargetObject;
                timeline_.Add(
                    name + " reaction", 0, ScaleOut,
                    [target](float t) { ScaleFlyItem(target.Get(), 1 + 0.2F * std::sin(3.14159265F * t)); },
                    [target] { ScaleFlyItem(target.Get(), 1); });
            }
            timeline_.Add(
                name + " out", 0, ScaleOut, [this, item](float t) { ScaleFlyItem(items_[item].Object.Get(), 1 - t); },
                [this, item] {
                    if (Engine::GameObject* object = items_[item].Object.Get()) {
                        // Hidden before its scale is restored, and idle only after both, so Take
                        // can't hand out a copy still in use.
                        object->SetActive(false);
                        ScaleFlyItem(object, 1);
                    }
                    items_[item].State = ItemState::Idle;
                });
        });
}

} // namespace Corvella::Tillora
