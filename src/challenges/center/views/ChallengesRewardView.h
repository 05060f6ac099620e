#pragma once

// The collection of a claimed challenge reward: the bundle's items pop up one after another in the reward
// canvas's slots, hold, then fly one after another to the coin counter (coins) or the common target (anything
// else); a coin item that lands asks the counter to count its amount up, and every landed item shrinks and goes
// back to the pool. The canvas fades in over 0.44 s and out again once the last item has landed, the locker
// blocks taps from the start until then, and RewardCollected(id) is raised at that end when asked for. The times
// are ChallengesRewardTimings' (the fade wait never ends before the last flight, also with no idle pool item).
//
// The pool starts with 3 fly items made from the template under the pool root, inactive; more are made when all
// are in use. Slot i is child i of the slots' object (the last one for the items past them). The flight goes
// straight from the slot to the target in `flySeconds`. It presents only: the reward is paid by the campaign
// before the animation starts. Frame time drives every step; main thread only.

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkuItem.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Corvella::Tillora {

class ChallengesFlyItem : public Engine::Behaviour {
public:
    ChallengesFlyItem() = default;
    ChallengesFlyItem(const ChallengesFlyItem& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> _amountText;

    SkuItem SkuItemData{};
    std::int32_t Amount() const noexcept { return static_cast<std::int32_t>(SkuItemData.Amount); }

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

class ChallengesRewardView : public Engine::Behaviour {
public:
    static constexpr float ScaleShowSeconds = 0.33f;
    static constexpr float ScaleHideSeconds = 0.24f;

    Engine::ObjectPtr<Engine::UI::CanvasGroup> _canvas;
    Engine::ObjectPtr<Engine::GameObject> _locker;
    Engine::ObjectPtr<Engine::GameObject> _slots;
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

protected:
    void Awake() override;
    void Update() override;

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
    void SkuIn(SkuItem item, Engine::GameObject* slot, float showDelay);
    void SkuOut(ChallengesFlyItem* item, float delay);
    void Landed(ChallengesFlyItem* item);
    void Fade(float to, float delay);
    Engine::GameObject* Slot(std::int32_t index) const;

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
