#pragma once

// The saga map's flying reward items (labelled shapes, "+100 Coins"): copies of a template under the items' root,
// three made at once and taken again from the idle ones. For a bundle of n items, item i (bundle order) is placed in
// a row at scale 0 and scales in (0.33 s) after 0.3 + 0.15·i s; at 0.3 + 0.15·n + 1.4 s item j flies on an arc to the
// coins target (Coins) or the default target (other SKUs) after 0.15·j s, over the flight's duration, scales out
// (0.24 s) as it lands (the coins target bounces) and goes back to the idle ones. The timing is SagaRewardFlight's,
// which counts the landed coins. Driven by the frame time (Advance). Main thread only.

#include "events/saga/screens/SagaMapModel.h"
#include "events/saga/screens/SagaTimeline.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "player/skus/SkuBundle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct SagaFlyItemsParts {
    // A shape with a label child; its copies go under the root.
    Engine::ObjectPtr<Engine::GameObject> itemTemplate;
    Engine::ObjectPtr<Engine::UI::RectTransform> root;
    // Where the flights end, in the root's space; the coins target's object bounces as coins land.
    SagaMapPoint coinsTarget;
    SagaMapPoint defaultTarget;
    Engine::ObjectPtr<Engine::GameObject> coinsTargetObject;
};

class SagaFlyItems {
public:
    enum class ItemState : std::int32_t { Idle = 0, ComingIn = 1, Shown = 2, Flying = 3, Leaving = 4 };

    static constexpr float ScaleIn = 0.33F;
    static constexpr float ScaleOut = 0.24F;
    static constexpr float Spacing = 180.0F;
    static constexpr float ArcHeight = 160.0F;
    static constexpr std::size_t MadeAtOnce = 3;

    SagaFlyItems(SagaFlyItemsParts parts, float flightDuration);
    SagaFlyItems(const SagaFlyItems&) = delete;
    SagaFlyItems& operator=(const SagaFlyItems&) = delete;

    void Play(const SkuBundle& bundle);
    void Advance(float seconds) { timeline_.Advance(seconds); }

    // The item's line: "+100 Coins".
    static std::string LineOf(const SkuItem& item);

    std::size_t Made() const noexcept { return items_.size(); }
    ItemState StateOf(std::size_t item) const { return items_.at(item).State; }
    Engine::GameObject* ObjectOf(std::size_t item) const { return items_.at(item).Object.Get(); }

private:
    struct Item {
        Engine::ObjectPtr<Engine::GameObject> Object;
        ItemState State = ItemState::Idle;
    };

    std::size_t Take();
    void Place(std::size_t item, SagaMapPoint point);
    void Fly(std::size_t item, SagaMapPoint from, bool coins, float delay);

    SagaFlyItemsParts parts_;
    float flightDuration_;
    std::vector<Item> items_;
    SagaTimeline timeline_;
    std::int32_t played_ = 0;
};

} // namespace Corvella::Tillora
