#pragma once

// The seasonal-quest counter in the level screen's feature dropdown: "collected/required" of the quest's
// item (the kept items and those picked up in the running level), refreshed every second of frame time, when the
// level starts and when the quest ends its window, and counted up as items are collected; a click opens the quest
// (or the no-connection popup while the feature is paused). Main thread only.

#include "framework/app/IMessenger.h"
#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "wordgame/screen/SideWidgetServices.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora::Presentation {

class QuestItemDropdownIconController : public Engine::Behaviour {
public:
    // Seconds of frame time between two refreshes.
    static constexpr float RefreshInterval = 1;

    QuestItemDropdownIconController() = default;
    QuestItemDropdownIconController(const QuestItemDropdownIconController& other) : Behaviour(other) {}

    // Services, set before the controller starts (the feature may be absent).
    void InitFeature(std::shared_ptr<SeasonalQuestFeature> feature, std::shared_ptr<WordGameFeatureElement> element,
                     std::shared_ptr<ISideWidgetsEnvironment> environment,
                     std::shared_ptr<Analytics::IAnalyticsProvider> analytics);

    // The level starts heard on the messenger (LevelStartedMessage) until the controller goes; none: only the
    // owner's OnLevelStarted calls refresh it.
    void ListenToLevelStarts(std::shared_ptr<IMessenger> messenger);

    // The counter text: empty unless the quest is active and has collected the required item; otherwise
    // collected + count, then "/" and the current level's required items when it has a current level.
    static std::string GetCollectableCounter(const ICurrentSeasonalQuest* quest, std::int32_t count);

    void UpdateState();
    void FeatureInfoClicked();
    void OnSeasonalQuestStarted();
    void OnSeasonalQuestExpired() { UpdateState(); }
    void OnItemCollected(const std::string& id, std::int32_t count);
    // The level screen's LevelStartedMessage.
    void OnLevelStarted() { UpdateState(); }
    // The frame: a refresh once a second has passed since the last one.
    void Advance(float seconds);

protected:
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void SubscribeItemCollected();

    std::shared_ptr<SeasonalQuestFeature> feature_;
    std::shared_ptr<WordGameFeatureElement> element_;
    std::shared_ptr<ISideWidgetsEnvironment> environment_;
    std::shared_ptr<Analytics::IAnalyticsProvider> analytics_;
    std::shared_ptr<IMessenger> messenger_;
    EventSubscription itemCollected_;
    EventSubscription questStarted_;
    EventSubscription questExpired_;
    EventSubscription click_;
    float sinceRefresh_ = 0;
};

} // namespace Corvella::Tillora::Presentation
