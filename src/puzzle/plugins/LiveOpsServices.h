#pragma once

// What the level plugins use of the live-ops features that take part in a level (the daily chase, the
// in-level rewards and the weekly bonus, the bubble gift, the seasonal quest and its collectables, the
// collection events, bonus words, the saga), of the store's VIP and tile features, of the farm switch and of
// the pre-level boosters of the level screen. The features implement these; tests use fakes.

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"
#include "puzzle/plugins/BubbleGiftItem.h"
#include "puzzle/plugins/CollectableItem.h"
#include "puzzle/plugins/FeatureServices.h"
#include "puzzle/plugins/IBonusWordsFeature.h"
#include "puzzle/plugins/IVistaraSwitchController.h"
#include "puzzle/plugins/InGameRewardItem.h"

#include "framework/common/Funnel.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::LevelBank {
class ILevelBank;
}

namespace Corvella::Tillora {

enum class CurrentSeasonalQuestState : std::int32_t {
    Inactive = 0,
    Active = 1,
    Done = 2,
    Expired = 3,
};

// The seasonal quest that runs now.
class ISeasonalQuest {
public:
    virtual ~ISeasonalQuest() = default;
    virtual CurrentSeasonalQuestState CurrentState() const = 0;
    // The item the quest collects; none when the quest names none.
    virtual std::optional<SeasonalQuestRequiredItemDto> RequiredItem() const = 0;
    // The collectable ids gathered in the running level and not kept yet (kept when the level is won); an id
    // is listed once per item.
    virtual std::vector<std::int32_t>& CachedCollectableIds() = 0;
    // A level item was picked up: cached until the level is won.
    virtual void AddProgress(std::int32_t /*id*/, std::int32_t /*count*/) {}
};

class ISeasonalQuestFeature {
public:
    virtual ~ISeasonalQuestFeature() = default;
    // True with the collected item count while the feature runs an active quest; otherwise false and 0.
    virtual bool TryGetCollectedItemsCount(std::int32_t& count) const = 0;
    virtual bool IsInitializedAndEnabled() const = 0;
    virtual bool IsPaused() const = 0;
    // None while no quest runs.
    virtual std::shared_ptr<ISeasonalQuest> CurrentQuest() const = 0;
    // May be null.
    virtual std::shared_ptr<Logging::ILogger> Logger() const = 0;
};

// The collectable items that levels carry for the seasonal quest.
class IInGameCollectableItemsFeature {
public:
    using SpawnRules = std::unordered_map<std::int32_t, std::vector<ItemSpawnRule>>;

    virtual ~IInGameCollectableItemsFeature() = default;
    virtual bool IsInitializedAndEnabled() const = 0;
    // None for an id the feature does not know.
    virtual std::shared_ptr<const CollectableItem> GetItem(std::int32_t id) const = 0;
    // The spawn rules by group id.
    virtual const SpawnRules& Rules() const = 0;
};

class IVipBenefitsFeature {
public:
    virtual ~IVipBenefitsFeature() = default;
    virtual bool HasActiveVipSubscription() const = 0;
};

class ITileFeature {
public:
    virtual ~ITileFeature() = default;
    virtual bool IsInitializedAndEnabled() const = 0;
    // 0 when no tile style is selected.
    virtual std::int32_t SelectedTileId() const = 0;
};

class IBeetleAssetHandle;

// The pre-level boosters chosen for the level being started.
class IPreGameBoosterController {
public:
    virtual ~IPreGameBoosterController() = default;
    // False when the controller has no entry for the SKU.
    virtual bool IsPreGameBoosterActivated(SkuId sku) const = 0;
    // The beetle booster's animation asset; null when the controller has none.
    virtual std::shared_ptr<IBeetleAssetHandle> BeetleAsset() const = 0;
    // Pre-game boosters are offered before a level (the boosters' start popup); none until the booster bar
    // exists.
    virtual bool IsPreGameBoostersReady() const { return false; }
    // Applies the player's unlimited pre-game boosters to the coming level.
    virtual void ActivateUnlimitedPregameBoosters() {}
};

} // namespace Corvella::Tillora

namespace Corvella::Tillora {

// What the level analytics reads of the level's "DailyChase" plugin.
class IDailyChaseLevelProgress {
public:
    virtual ~IDailyChaseLevelProgress() = default;
    // Items collected in the level.
    virtual std::int32_t CollectedItemsCount() const = 0;
};

} // namespace Corvella::Tillora

namespace Corvella::Tillora {

class IWordBoardCell;
class IBubbleGiftItemView;

using FunnelPtr = std::shared_ptr<const Funnel>;

// --- the daily chase ---

// One running daily-chase campaign: its level file for the level flow, its progress for the level's plugin.
class IDailyChaseCampaign {
public:
    virtual ~IDailyChaseCampaign() = default;
    // The campaign's level file has been downloaded.
    virtual bool IsLevelDataLoaded() const = 0;
    virtual std::int32_t CollectedItemsCount() const = 0;
    virtual std::int32_t MaxItemsToCollect() const = 0;
    virtual void ResetCollectedItems(std::int32_t count, std::int32_t maximum) = 0;
    // Counts one item up and sends the progress-changed message.
    virtual void CollectItem() = 0;
    // Bees a rewarded video unlocks.
    virtual std::int32_t FreeBeesAmount() const = 0;
    // The name of the campaign's level file, as the level loader knows it.
    virtual std::string LevelFileName() const = 0;
    // Marks every milestone as having its extra reward unlocked.
    virtual void UnlockMilestonesExtraReward() = 0;
};

class IDailyChaseFeature {
public:
    virtual ~IDailyChaseFeature() = default;
    // The current campaign; false and null when none runs.
    virtual bool TryGetCampaign(std::shared_ptr<IDailyChaseCampaign>& campaign) const = 0;
};

// What the level flow asks of a level's "DailyChase" plugin, which implements it beside its plugin base.
class IDailyChaseLevelPlugin {
public:
    virtual ~IDailyChaseLevelPlugin() = default;
    // The campaign the plugin was made or restored with is the one running now.
    virtual bool IsCampaignActive() const = 0;
};

// The in-level daily-chase view of the level screen. A board cell is null where the board has no view.
class IDailyChaseController {
public:
    virtual ~IDailyChaseController() = default;
    virtual void SetButtonViewActive(bool shown) = 0;
    virtual void ShowCurrentItem(IWordBoardCell* cell) = 0;
    virtual void SetTutorialWord(const std::string& word) = 0;
    virtual void UnlockAdditionalReward() = 0;
    virtual void ResetProgress(std::int32_t current, std::int32_t maximum) = 0;
    virtual void CollectItem(IWordBoardCell* cell, std::int32_t maximum, std::int32_t previous,
                             std::int32_t current) = 0;
    // Shown after 0.5 s.
    virtual void ShowNextItem(IWordBoardCell* cell) = 0;
    // Bees fly from the level button to the cells; each landing shows its item.
    virtual void ShowAdditionalItems(const std::vector<IWordBoardCell*>& cells) = 0;
};

// --- the in-level rewards and the weekly bonus ---

class IInGameRewardsFeature {
public:
    virtual ~IInGameRewardsFeature() = default;
    virtual bool IsInitializedAndEnabled() const = 0;
    // The items of the level about to start (shared with the feature, which keeps their capacities), told
    // whether the level has an island word; false when there are none.
    virtual bool TryGetInGameRewardsCampaignsItems(bool hasIslandWords,
                                                   std::vector<std::shared_ptr<InGameRewardItem>>& items) = 0;
    // The change count of the group's spawn rule for that word count; 0 when there is none.
    virtual std::int32_t GetMaxMoves(std::int32_t jumpRulesGroupId, std::int32_t wordCount) const = 0;
    // Stores the feature's state now.
    virtual void UpdateSaveState() = 0;
    // A bundle that is not empty goes to the inventory (bonus type "InGameReward", the feature's tag as sender)
    // and the level becomes the last collected one.
    virtual void Award(std::int32_t levelId, const SkuBundle& rewards, FunnelPtr funnel) = 0;
    // Adds a one-item campaign valid until the end of the current UTC day, unless a custom campaign with its
    // id exists.
    virtual void CreateCustomCampaign(const InGameRewardItem::CustomValues& item) = 0;
    // A funnel with the source, the trigger and the feature's tag as type.
    virtual FunnelPtr CreateFunnel(const std::string& source, const std::string& trigger) const = 0;
    virtual const std::string& Tag() const = 0;
    // May be null.
    virtual std::shared_ptr<Logging::ILogger> Logger() const = 0;
};

class IWeeklyBonusCampaign {
public:
    virtual ~IWeeklyBonusCampaign() = default;
    // Every letter to collect is available.
    virtual bool IsCompleted() const = 0;
    // Whole days since the start; 0 before it.
    virtual std::int32_t CurrentDay() const = 0;
    virtual std::int32_t LettersToCollect() const = 0;
    virtual std::int32_t AverageLevelsPlayed() const = 0;
    // The share of the letters, in percent, to collect by each day.
    virtual const std::vector<std::int32_t>& DayLetterPercentages() const = 0;
    virtual std::int32_t MinLetterFrequency() const = 0;
    virtual std::int32_t MaxLetterFrequency() const = 0;
};

class IWeeklyBonusFeature {
public:
    virtual ~IWeeklyBonusFeature() = default;
    virtual bool IsInitializedAndEnabled() const = 0;
    // None without a campaign.
    virtual std::shared_ptr<IWeeklyBonusCampaign> CurrentCampaign() const = 0;
    // The letters the player already has.
    virtual std::int32_t AvailableLettersCount() const = 0;
};

class ISagaFeature {
public:
    virtual ~ISagaFeature() = default;
    // The saga levels' bank; null while the feature has none.
    virtual std::shared_ptr<::Corvella::LevelBank::ILevelBank> LevelBank() const = 0;
    // The saga level the player plays next.
    virtual std::int32_t CurrentLevel() const = 0;
};

// --- the bubble gift ---

class IBubbleGiftFeature {
public:
    virtual ~IBubbleGiftFeature() = default;
    virtual bool IsInitializedAndEnabled() const = 0;
    virtual bool TryGetCurrentBubbleGift(std::shared_ptr<const BubbleGiftItem>& gift) const = 0;
    // The player level of the last reward; 0 before the first.
    virtual std::int32_t GetRewardLevel() const = 0;
    virtual bool IsCampaignStarted() const = 0;
    // Stored.
    virtual void SetCampaignStarted(std::int32_t playerLevel) = 0;
    // Whether the butterfly must still wait, with the seconds left.
    virtual bool IsButterflyHasDelay(std::int64_t& secondsLeft) const = 0;
    virtual bool IsButterflyCollected() const = 0;
    virtual bool IsImpressionAvailable() const = 0;
    // Stored.
    virtual void SetButterflyCollected() = 0;
    // May be null.
    virtual std::shared_ptr<Logging::ILogger> Logger() const = 0;
};

// The level screen's bubble-gift button.
class IBubbleGiftButtonController {
public:
    virtual ~IBubbleGiftButtonController() = default;
    virtual void EnableView(bool shown) = 0;
    // The butterfly flies from the cell's view to the button.
    virtual void PlayFlyAnimation(IBubbleGiftItemView& from) = 0;
};

// --- the collection events ---

class ICollectionEventsCampaign : public IFeatureCampaign {
public:
    // None when the campaign has no icon.
    virtual std::optional<std::string> IconUrl() const = 0;
    virtual IFeatureTransactionManager& Transactions() = 0;
    // Into the open transaction of the tag when there is one, else straight into the collection.
    virtual void AddItems(std::int32_t count, const std::string& tag, FunnelPtr funnel) = 0;
    // Updates the named trigger; false when the campaign has no such trigger or it does not pass.
    virtual bool TryUpdateTrigger(const std::string& triggerId) = 0;
    // Active, not expired and not paused.
    virtual bool IsRunning() const = 0;
};

class ITilloraCollectionEventsFeature {
public:
    virtual ~ITilloraCollectionEventsFeature() = default;
    // The current campaign unless the feature is paused or the campaign is missing, expired, completed or
    // inside a pause interval.
    virtual bool TryGetActiveCampaign(std::shared_ptr<ICollectionEventsCampaign>& campaign) const = 0;
    // The current campaign, whatever its state.
    virtual bool TryGetCampaign(std::shared_ptr<ICollectionEventsCampaign>& campaign) const = 0;
    // A funnel with the source, the trigger and the feature's tag as type.
    virtual FunnelPtr CreateFunnel(const std::string& source, const std::string& trigger) const = 0;
    // May be null.
    virtual std::shared_ptr<Logging::ILogger> Logger() const = 0;
};

struct CollectionsExtensions {
    static constexpr const char* ItemsInLevelCountKey = "items_in_level_count";

    // The campaign's "items_in_level_count"; 0 when it is missing or not an integer, or while the campaign is
    // not running.
    static std::int32_t GetItemsCountInLevel(const ICollectionEventsCampaign& campaign) {
        return campaign.IsRunning() ? campaign.GetDataInt(ItemsInLevelCountKey, 0) : 0;
    }
};

} // namespace Corvella::Tillora
