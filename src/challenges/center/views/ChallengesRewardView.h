#pragma once

// The collection of a claimed challenge reward: the bundle's items pop up one after another in the reward
// canvas's slots, hold, then fly one after another to the coin counter (coins) or the common target (anything
// else); a coin item that lands asks the counter to count its amount up, and every landed item shrinks and goes
// back to the pool. The canvas fades in over 0.44 s and out again once the last item has landed, the locker
// blocks taps from the start until then, and RewardCollected(id) is raised at that end when asked for. The times
// are ChallengesRewardTimings' (the fade wait never ends before the last flight, also with no idle pool item).
//
// The pool starts with 3 fly items made from the template under the pool root, inactive; more are made when all
// are in use. The slots come from the grid (`_grid`: the small rows below 4 items, the medium below 9, the big
// otherwise), else slot i is child i of the slots' object; an item past the slots takes the last one. A fly item
// with an arc effect (`FX`) flies along its arc in the effect's duration, else straight in `flySeconds`. It
// presents only: the reward is paid by the campaign before the animation starts. Frame time drives every step;
// main thread only.
//
// Layout components "ChallengesRewardView" (paths _canvas, _locker, _grid or _slots, _defaultTarget, _coinTarget,
// _poolRoot, _flyTemplate; value flySeconds) and "ChallengesFlyItem" (paths _amountText, FX).

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkuItem.h"

#include "ui/effects/MoveByArcEffect.h"
#include "ui/items/rewards/DynamicGridLayout.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Corvella::Tillora {

class ChallengesFlyItem : public Engine::Behaviour {
public:
    ChallengesFlyItem() = default;
    ChallengesFlyItem(const ChallengesFlyItem& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> _amountText;
    // The flight along an arc; none: a straight flight.
    Engine::ObjectPtr<Effects::MoveByArcEffect> FX;

    SkuItem SkuItemData{};
    std::int32_t Amount() const noexcept { return static_cast<std::int32_t>(SkuItemData.Amount); }

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

class ChallengesRewardView : public Engine::Behaviour {
public:
    static constexpr float ScaleShowSeconds = 0.33f;
    static constexpr float ScaleHideSeconds = 0.24f;

    ChallengesRewardView() = default;
    ChallengesRewardView(const ChallengesRewardView& other);

    Engine::ObjectPtr<Engine::UI::CanvasGroup> _canvas;
    Engine::ObjectPtr<Engine::GameObject> _locker;
    Engine::ObjectPtr<Engine::GameObject> _slots;
    Engine::ObjectPtr<DynamicGridLayout> _grid;
    Engine::ObjectPtr<Engine::GameObject> _defaultTarget;
    Engine::ObjectPtr<Engine::GameObject> _coinTarget;
    Engine::ObjectPtr<Engine::GameObject> _poolRoot;
    Engine::ObjectPtr<ChallengesFlyItem> _flyTemplate;
    float flySeconds = 0.5f;

    std::function<void(std::int32_t id)> RewardCollected;
    std::function<void(std::int32_t amount)> RefreshCoinsCounter;

    void InitSkusPool(std::int32_t count);
    ChallengesFlyItem* GetPoolObject();
    void CollectRewardAnimation(std::int32_t id, const SkuBundle& bundle, bool withCallback);

    bool IsLocked() const;
    std::size_t AvailableCount() const noexcept { return available_.size(); }
    std::size_t UsedCount() const noexcept { return used_.size(); }

    static void Register(Engine::UI::UILayoutLoader& loader);

protected:
    void Awake() override;
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    struct Scheduled {
        float at;
        std::function<void()> run;
    };
    struct Motion {
        Engine::ObjectPtr<ChallengesFlyItem> item;
        float start;
        float seconds;
        Engine::Vector3 from;
        Engine::Vector3 to;
        // Scale from 0 to 1 (show), from 1 to 0 (hide) or the flight (position).
        enum class Kind { Show, Hide, Fly } kind;
        std::function<void()> done;
    };

    void At(float delay, std::function<void()> run);
    void SkuIn(SkuItem item, Engine::Transform* slot, float showDelay);
    // The slots of a bundle of `count` items, in order.
    std::vector<Engine::Transform*> TakeSlots(std::int32_t count);
    // How long a used item's flight lasts.
    float FlightSeconds(const ChallengesFlyItem* item) const;
    void SkuOut(ChallengesFlyItem* item, float delay);
    void Landed(ChallengesFlyItem* item);
    void Fade(float to, float delay);

    std::vector<Engine::ObjectPtr<ChallengesFlyItem>> available_;
    std::vector<Engine::ObjectPtr<ChallengesFlyItem>> used_;
    std::vector<Scheduled> scheduled_;
    std::vector<Motion> motions_;
    float clock_ = 0;
    float fadeFrom_ = 0;
    float fadeTo_ = 0;
    float fadeStart_ = -1;
};

} // namespace Corvella::Tillora
