#pragma once

// The location reward popup (`location_reward_popup`): after a restored location it shows the reward the
// location restored flow has already granted. The chest opens, the items fly out of it to a grid of
// positions, stay there for the show time, then fly to the coin counter, the shovel counter or the general
// exit point, where the counters count up from the old balance. The collect button ends it at any moment and
// asks for the farm's game mode. Without a current location on the active farm nothing animates and the popup
// waits for the collect button. Each showing starts with a new pool of fly items (the earlier pool is
// removed). The text front end reads it as its title, one line per item and the counters. Main thread only.

#include "tasks/choices/LocationRewardFlyItem.h"
#include "tasks/choices/LocationRewardPopupInData.h"

#include "framework/core/Event.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkuItem.h"
#include "ui/effects/UITextCounterEffect.h"
#include "ui/items/rewards/DynamicGridLayout.h"
#include "ui/popups/framework/GenericPopup.h"
#include "wordgame/level/ApplicationShellServices.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// What the popup reads and calls outside itself; any of them may be absent (that part is skipped).
struct LocationRewardPopupServices {
    // Asked for the farm's game mode by the collect button.
    std::shared_ptr<IGameManager> gameManager;
    // The active farm's current location (task group) name; none or empty: no animation.
    std::function<std::optional<std::string>()> currentLocationName;
    // The player's balance of a SKU (after the grant).
    std::function<std::int64_t(SkuId)> balance;
    // The lobby HUD's coins and stars panels, the exit targets of coins and shovels.
    std::function<Engine::Transform*()> coinsPanel;
    std::function<Engine::Transform*()> starsPanel;
};

class LocationRewardPopup : public Popups::GenericPopup<LocationRewardPopupInData, Popups::DummyPopupData>,
                            public Engine::UI::ITextPresentable {
public:
    // The chest's opening before the items fly: 35 frames at 60 frames per second.
    static constexpr float RewardFlowDelay = 35.0f / 60.0f;
    // The squash of a counter an item reaches.
    static constexpr float ReactionTime = 0.33f;

    LocationRewardPopup() = default;
    LocationRewardPopup(const LocationRewardPopup& other);

    // Scene references and settings.
    Engine::ObjectPtr<Engine::UI::Button> _collectButton;
    // The popup's own animator when left empty: states "in", "reward_flow", "out".
    Engine::ObjectPtr<Engine::AnimatorComponent> _mainAnimator;
    Engine::ObjectPtr<DynamicGridLayout> _layout;
    Engine::ObjectPtr<Engine::Transform> _skusOutCoinsPos;
    Engine::ObjectPtr<Engine::Transform> _skusOutShovelsPos;
    Engine::ObjectPtr<Engine::Transform> _skusPoolRoot;
    Engine::ObjectPtr<Engine::Transform> _skusOutPosition;
    Engine::ObjectPtr<Engine::Transform> _chestTransform;
    Engine::ObjectPtr<LocationRewardFlyItem> _skusFlyPoolInstance;
    Engine::ObjectPtr<Effects::UITextCounterEffect> _coinsCounter;
    Engine::ObjectPtr<Effects::UITextCounterEffect> _shovelsCounter;
    // The location's name (optional).
    Engine::ObjectPtr<Engine::UI::TextLabel> _titleText;
    float _rewardShowTime = 2.0f;
    float _outFlySpeedDelayIncremet = 0.16f;

    void SetServices(LocationRewardPopupServices services) { services_ = std::move(services); }
    // Asked for the services at every showing (the layout reader hands the composition's source in).
    void SetServicesSource(std::function<LocationRewardPopupServices()> source) { servicesSource_ = std::move(source); }

    // Raised by the collect button.
    Event<>& Collected() noexcept { return collected_; }

    void InitSkusPool(std::int32_t count);
    void FlyRewardSkusToPositions(const SkuBundle& bundle);
    void FlySku(SkuItem item, Engine::Transform* target, float delay);
    void FlyOutSku(LocationRewardFlyItem& item, Engine::Transform* start, float delay);

    // The fly items waiting in the pool, in taking order.
    std::size_t PooledItems() const noexcept { return trailPool_.size(); }
    // Every fly item of the current pool (waiting or flying).
    const std::vector<Engine::ObjectPtr<LocationRewardFlyItem>>& PoolItems() const noexcept { return poolItems_; }
    // The grid positions of the current reward.
    const std::vector<Engine::ObjectPtr<Engine::UI::RectTransform>>& Positions() const noexcept { return positions_; }

    std::vector<std::string> PresentText() const override;

protected:
    void Awake() override;
    void Start() override;
    void OnShowing(std::shared_ptr<LocationRewardPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Routine ShowSequence(std::shared_ptr<LocationRewardPopupInData> inData);
    Engine::Routine ExitSequence();
    void Collect();
    void StopSequences();
    // Plays the state and answers its clip's length (0 without animator or state).
    float PlayState(const std::string& state);
    void CountUp(const Engine::ObjectPtr<Effects::UITextCounterEffect>& counter, SkuId sku, std::int64_t amount);
    void ReleasePool();

    LocationRewardPopupServices services_;
    std::function<LocationRewardPopupServices()> servicesSource_;
    Event<> collected_;
    std::vector<Engine::ObjectPtr<Engine::UI::RectTransform>> positions_;
    std::deque<Engine::ObjectPtr<LocationRewardFlyItem>> trailPool_;
    std::vector<Engine::ObjectPtr<LocationRewardFlyItem>> poolItems_;
    Engine::Coroutine sequence_;
    bool collectWired_ = false;
};

} // namespace Corvella::Tillora
