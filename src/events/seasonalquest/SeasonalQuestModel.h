#pragma once

// The running seasonal quest: its levels (each needs a number of the quest's items and offers a free box, a
// season-pass box and a rewarded-video box), the kept-items counter (mirroring the player's SeasonalQuest SKU)
// and the items picked up in the running level, which count only once the level is won. The record is saved
// in the player profile under "currentSeasonalQuest"; a level is written as one text, the counter as another.
//
// A reward is paid once: its claimed flag is written to the profile together with the goods, inside one held
// change of the player record, so one save holds both or neither; a missing bundle or a refused award leaves
// the reward claimable. Main thread only.

#include "events/seasonalquest/ISeasonalQuestHost.h"

#include "features/config/schema/InLevelConfigs.h"
#include "player/record/IPlayerInventory.h"
#include "puzzle/plugins/CollectableItem.h"
#include "puzzle/plugins/LiveOpsServices.h"

#include "framework/core/Event.h"
#include "framework/json/JsonText.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

enum class SeasonalQuestLevelRewardType : std::int32_t { Free = 0, BramwellPass = 1, RewardedVideo = 2 };

// What a quest record reaches of the game; every member may be empty (then the record pays nothing and sends
// nothing).
struct SeasonalQuestEnvironment {
    std::shared_ptr<ISeasonalQuestHost> Host;
    std::shared_ptr<IPlayerInventory> Inventory;
    // The player is in the segment.
    std::function<bool(std::int32_t)> InSegment;
    // The season pass is owned.
    std::function<bool()> IsPassActive;
    // The collectable's name of the item id (analytics).
    std::function<std::optional<std::string>(std::int32_t)> ItemName;
    // The funnel of the quest's reward videos.
    std::function<std::shared_ptr<const Funnel>(const std::string& source, const std::string& trigger)> CreateFunnel;
    std::shared_ptr<Logging::ILogger> Logger;
};

class ClientSeasonalQuestLevel : public SeasonalQuestLevelDto {
public:
    ClientSeasonalQuestLevel() = default;
    explicit ClientSeasonalQuestLevel(const SeasonalQuestLevelDto& level) : SeasonalQuestLevelDto(level) {}

    bool freeBoxCollected = false;
    bool bramwellsBoxCollected = false;
    bool rvBoxCollected = false;
    bool wasCollected = false;

    // The level text: eleven fields joined by ",".
    std::string ToCsv() const;
    // An empty text changes nothing. False, with the level unchanged, when a field does not parse or fewer than
    // five fields are given. Older texts: without fields 6 to 10 the video box is the free box and the free box
    // goes to everyone (segments [0]); ten fields give segments [0], as an empty eleventh does.
    bool FromCsv(const std::string& text);
    static std::string SegmentsToCsv(const std::optional<std::vector<std::int32_t>>& segments);
    static bool SegmentsFromCsv(const std::string& text, std::vector<std::int32_t>& segments);
    // Copies the configured values of `level` (ids, bundles, requirement, segments, video steps); the flags stay.
    void CopyLevelWithProgress(const SeasonalQuestLevelDto& level);

    bool IsFreeEnabled(const std::function<bool(std::int32_t)>& inSegment) const;
    bool IsAnyRewardCollected() const { return freeBoxCollected || bramwellsBoxCollected || rvBoxCollected; }
    std::int32_t GetRewardBundle(SeasonalQuestLevelRewardType type) const;
    bool IsRewardClaimed(SeasonalQuestLevelRewardType type) const;
    void ClaimReward(SeasonalQuestLevelRewardType type, bool claimed = true);
};

// Kept items by collectable id.
class ItemsCollected {
public:
    // "key,value" entries joined by "%x%".
    static constexpr const char* Separator = "%x%";

    std::string ToCsv() const;
    // An empty text changes nothing; otherwise the map is replaced. Parts with fewer than two fields, or whose
    // numbers do not parse, are skipped; answers whether every part was read.
    bool FromCsv(const std::string& text);
    std::int32_t Get(std::int32_t id) const;
    void Set(std::int32_t id, std::int32_t count) { items_[id] = count; }
    bool Contains(std::int32_t id) const { return items_.count(id) != 0; }
    const std::map<std::int32_t, std::int32_t>& Items() const noexcept { return items_; }

private:
    std::map<std::int32_t, std::int32_t> items_;
};

class CurrentSeasonalQuest final : public ISeasonalQuest, public std::enable_shared_from_this<CurrentSeasonalQuest> {
public:
    static constexpr const char* LevelRewardPlacement = "SeasonalQuestLevelReward";
    static constexpr const char* BonusType = "SeasonalQuest";
    static constexpr const char* Sender = "CurrentSeasonalQuest";
    static constexpr const char* LevelCollectedPlacement = "QuestLevelCollected";
    static constexpr std::int32_t RewardPopupId = 61;

    CurrentSeasonalQuest();
    CurrentSeasonalQuest(SeasonalQuestDto quest, std::vector<ClientSeasonalQuestLevel> levels,
                         SeasonalQuestRequiredItemDto requiredItem);

    void SetEnvironment(SeasonalQuestEnvironment environment) { environment_ = std::move(environment); }
    const SeasonalQuestEnvironment& Environment() const noexcept { return environment_; }

    // --- ISeasonalQuest
    CurrentSeasonalQuestState CurrentState() const override { return state_; }
    std::optional<SeasonalQuestRequiredItemDto> RequiredItem() const override;
    std::vector<std::int32_t>& CachedCollectableIds() override { return cached_; }
    void AddProgress(std::int32_t id, std::int32_t count) override;

    Event<>& AllLevelsCollected() noexcept { return allLevelsCollected_; }
    Event<std::int32_t, std::int32_t>& ItemCollected() noexcept { return itemCollected_; }

    const std::shared_ptr<SeasonalQuestDto>& Quest() const noexcept { return quest_; }
    void SetQuest(std::shared_ptr<SeasonalQuestDto> quest) { quest_ = std::move(quest); }
    std::vector<ClientSeasonalQuestLevel>& Levels() noexcept { return levels_; }
    const std::vector<ClientSeasonalQuestLevel>& Levels() const noexcept { return levels_; }
    const SeasonalQuestRequiredItemDto& Required() const noexcept { return requiredItem_; }
    ItemsCollected& Items() noexcept { return items_; }
    const ItemsCollected& Items() const noexcept { return items_; }
    // The kept count of the required item.
    std::int32_t HeldItems() const { return items_.Get(requiredItem_.item_id); }
    const ClientSeasonalQuestLevel* CurrentLevel() const;
    void SetState(CurrentSeasonalQuestState state) { state_ = state; }
    std::int32_t CurrentLevelNumber() const noexcept { return currentLevelNumber_; }
    std::int32_t LastCollectedLevelID() const noexcept { return lastCollectedLevelId_; }
    bool IsRvColumnEnabled() const;

    // The debug pickup: no analytics.
    void CheatCollectableItem(std::int32_t id, std::int32_t count);
    // Keeps the items of a won level: one award of the SeasonalQuest SKU per cached item.
    void SaveChachedCollectableProgress();
    bool CanLevelUp() const;
    // Spends the current level's items and moves to the next level ("QuestLevelCollected" raised).
    bool TryCompleteCurrentLevel();
    // Claims one reward of one level; `collecting` hears once whether it was paid (a video box after its video).
    void CollectLevel(SeasonalQuestLevelRewardType type, std::int32_t levelId, std::function<void(bool)> collecting);
    // The free boxes that can be taken now, counting the levels the held items would complete in turn.
    std::int32_t CollectableRewardsCount() const;

    void MergeSeasonalQuestLevelsSavingProgress(const std::vector<ClientSeasonalQuestLevel>& levels);
    ClientSeasonalQuestLevel* TryGetQuestLevelByID(std::int32_t id);

    // The saved form (members q, l, p, s, lclid, ri, cln). Reading logs and skips what does not parse, and
    // clamps the level number and the state into their ranges.
    Json::JsonValue ToJson() const;
    static std::shared_ptr<CurrentSeasonalQuest> FromJson(const Json::JsonValue& json,
                                                          const std::shared_ptr<Logging::ILogger>& logger);
    void LoadJson(const Json::JsonValue& json, const std::shared_ptr<Logging::ILogger>& logger);

private:
    void CompletionCheck();
    bool Award(const SkuBundle& bundle, std::int32_t popupId);
    void SendItemCollected();
    void SendRewardCollected(const ClientSeasonalQuestLevel& level, SeasonalQuestLevelRewardType type);
    SeasonalQuestEvent BaseEvent(const char* name, const ClientSeasonalQuestLevel* level) const;
    // Writes the record to the profile (and marks it changed).
    void Store();
    void ClaimVideo(std::int32_t levelId, const std::function<void(bool)>& collecting);
    Logging::ILogger& Log() const;

    SeasonalQuestEnvironment environment_;
    std::shared_ptr<SeasonalQuestDto> quest_;
    std::vector<ClientSeasonalQuestLevel> levels_;
    SeasonalQuestRequiredItemDto requiredItem_;
    ItemsCollected items_;
    std::vector<std::int32_t> cached_;
    CurrentSeasonalQuestState state_ = CurrentSeasonalQuestState::Inactive;
    std::int32_t currentLevelNumber_ = 0;
    std::int32_t lastCollectedLevelId_ = -1;
    Event<> allLevelsCollected_;
    Event<std::int32_t, std::int32_t> itemCollected_;
};

struct SeasonalQuestExtensions {
    // The stamp as Unix seconds; when that gives nothing (0 or less, or too large), as ticks (100 ns since the
    // year 1); the minimum date when neither reads (logged).
    static UtcTime StampToDate(std::int64_t stamp, Logging::ILogger* logger = nullptr);
    static UtcTime GetStartDate(const SeasonalQuestDto& quest, Logging::ILogger* logger = nullptr) {
        return StampToDate(quest.start_ts, logger);
    }
    static UtcTime GetEndDate(const SeasonalQuestDto& quest, Logging::ILogger* logger = nullptr) {
        return StampToDate(quest.end_ts, logger);
    }
    // The quests of the player's segments, in the order of `segments`, each id once.
    static std::vector<SeasonalQuestDto> GetSegmentedQuests(const std::optional<std::vector<SeasonalQuestDto>>& quests,
                                                            const std::vector<std::int32_t>& segments);
    // Parses an invariant integer (surrounding spaces and a sign allowed).
    static bool ParseInt(std::string_view text, std::int32_t& value);
};

} // namespace Corvella::Tillora
