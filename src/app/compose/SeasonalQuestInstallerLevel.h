#pragma once

// The seasonal quest on the level screen: the quest feature as the level screen's widgets read it (their own
// `Tillora::Presentation::SeasonalQuestFeature` and `ICurrentSeasonalQuest`, item ids as text) over the composed
// `Tillora::SeasonalQuestFeature`, and the quest's element of the level screen's feature dropdown, which
// DropdownInstaller adds to each level screen while the configuration's "seasonal_quest_level_widgets_enabled"
// is on (the same switch gives the quit and level-failed popups' lose-progress badge the quest, EndLevelInstaller).
// Main thread only.

#include "events/seasonalquest/SeasonalQuestFeature.h"
#include "events/seasonalquest/SeasonalQuestModel.h"
#include "wordgame/screen/SideWidgetServices.h"

#include "framework/core/Event.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
class QuestItemDropdownIconController;
class WordGameFeatureDropdownView;
} // namespace Corvella::Tillora::Presentation

namespace Corvella::Engine {
class GameObject;
}

namespace Corvella::App {

class GameInstall;
class LevelScreenView;
class PlayGame;

// One running quest record as the widgets read it. The record's pickups are raised as the widgets' ItemCollected.
class LevelSeasonalQuest final : public Tillora::Presentation::ICurrentSeasonalQuest {
public:
    explicit LevelSeasonalQuest(std::shared_ptr<Tillora::CurrentSeasonalQuest> record);
    ~LevelSeasonalQuest() override;
    LevelSeasonalQuest(const LevelSeasonalQuest&) = delete;
    LevelSeasonalQuest& operator=(const LevelSeasonalQuest&) = delete;

    Tillora::Presentation::SeasonalQuestState CurrentState() const override;
    std::string RequiredItemId() const override;
    // The record's counter as it is at the call (the reference holds until the next call).
    const std::map<std::string, std::int32_t>& ItemsCollected() const override;
    std::optional<std::int32_t> CurrentLevelItemsRequired() const override;
    // The record's pickups of the running level as they are at the call (the reference holds until the next call).
    const std::vector<std::string>& CachedCollectableIds() const override;

    const std::shared_ptr<Tillora::CurrentSeasonalQuest>& Record() const noexcept { return record_; }

private:
    std::shared_ptr<Tillora::CurrentSeasonalQuest> record_;
    mutable std::map<std::string, std::int32_t> items_;
    mutable std::vector<std::string> cached_;
    EventSubscription collected_;
};

// The quest feature as the widgets read it, held weakly (the features go with the game): enabled while it runs an
// active quest for the player (on, in its segment, its collectables and pass ready); the current quest is the
// feature's record, the same reader while the record stays; its start and expiry are raised as the widgets'.
class LevelSeasonalQuestFeature final : public Tillora::Presentation::SeasonalQuestFeature {
public:
    explicit LevelSeasonalQuestFeature(const std::shared_ptr<Tillora::SeasonalQuestFeature>& feature);
    ~LevelSeasonalQuestFeature() override;
    LevelSeasonalQuestFeature(const LevelSeasonalQuestFeature&) = delete;
    LevelSeasonalQuestFeature& operator=(const LevelSeasonalQuestFeature&) = delete;

    bool IsInitialized() const override;
    bool IsEnabled() const override;
    bool IsPaused() const override;
    // None without a feature or a record.
    std::shared_ptr<Tillora::Presentation::ICurrentSeasonalQuest> CurrentSeasonalQuest() const override;
    std::string CollectableIcon() const override;

private:
    std::weak_ptr<Tillora::SeasonalQuestFeature> feature_;
    mutable std::shared_ptr<LevelSeasonalQuest> quest_;
    EventSubscription started_;
    EventSubscription expired_;
};

// The configuration's switch of the quest's level widgets (the dropdown element, the lose-progress badge of the quit
// and level-failed popups); off unless it reads "True".
bool SeasonalQuestElementEnabled();

// The quest as the level's widgets read it, over the game's composed quest feature, while the switch is on; none
// otherwise (or without a game or a quest feature).
std::shared_ptr<Tillora::Presentation::SeasonalQuestFeature>
LevelWidgetsSeasonalQuest(const std::shared_ptr<PlayGame>& game);

// Adds the quest's element controller beside the level screen's dropdown (under `host`), over the composed quest
// feature, the level screen and the game's placements, listening to the level starts on the game's messenger.
// Null without a game or a quest feature.
Tillora::Presentation::QuestItemDropdownIconController*
AttachSeasonalQuestElement(GameInstall& install, const std::shared_ptr<LevelScreenView>& view, Engine::GameObject& host,
                           Tillora::Presentation::WordGameFeatureDropdownView* dropdown);

} // namespace Corvella::App
