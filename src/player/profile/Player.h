#pragma once

// The game's player profile: the single participant of the local save file for the player record
// (Player2) and the profile record (PlayerInfo). Its save object "player" is written from both records and
// read back into a fresh profile record, which then fills the player record through the transfer record.
// Without a save object it converts the older whole-file form, and without that it starts a new player. It
// also answers the farm task-status questions and offers typed access to the player's variables.
//
//   Player profile({saveStore, clock, logger, ...});
//   profile.Initialize(player2);
//   Json::JsonValue saved = profile.Save(nullptr);

#include "player/profile/ILivesGameManager.h"
#include "player/profile/IPlayerTaskInfo.h"
#include "player/profile/IProfileSaveStore.h"
#include "player/record/TaskStatus.h"
#include "player/skus/SkuItem.h"
#include "player/state/Player2.h"
#include "player/tools/StateData.h"

#include "framework/core/Clock.h"
#include "framework/core/OrderedMap.h"
#include "framework/json/JsonText.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora {

class PlayerInfo;
struct PlayerDto;

// A location of a farm as the farm data set lists it.
struct FarmLocation {
    std::string id;
    std::int32_t order = 0;
};

struct PlayerProfileDependencies {
    std::shared_ptr<IProfileSaveStore> SaveStore;
    std::shared_ptr<IClock> Clock;
    std::shared_ptr<Logging::ILogger> Logger;
    // The device's unique identifier (a new player's user id).
    std::function<std::string()> DeviceUniqueIdentifier;
    // The running application's version text.
    std::string AppVersion;
    // The regular farms of the farm data set, then its seasonal rooms; empty without farm data.
    std::vector<std::string> RegularFarms;
    std::vector<std::string> SeasonalRooms;
    // Sends an attribution event by name; may be empty.
    std::function<void(std::string_view)> SendAttributionEvent;
    // The game manager of the word game, null when none exists; may be empty.
    std::function<ILivesGameManager*()> GameManager;
    // Told of every completed farm (the application sends the farm-completed message and the analytics event
    // "farm_completed" from it); may be empty.
    std::function<void(const std::string&)> FarmCompleted;
    // Told of every tutorial newly recorded as ended while it ran (the application sends the analytics event
    // "tutorial_ended" with "script_name" from it); may be empty.
    std::function<void(const std::string&)> TutorialEnded;
    // The locations of a farm of the farm data set; empty function without farm data.
    std::function<std::vector<FarmLocation>(const std::string&)> FarmLocations;
    // The farm of the current seasonal room while that room is active, none otherwise; may be empty.
    std::function<std::optional<std::string>()> ActiveSeasonalRoomFarm;
    // The season pass feature's pass-active flag; empty when the application has no such feature.
    std::function<bool()> IsPassActive;
};

// A position in the farm scene (only the retired position members name one).
struct ObjectPosition {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Queries without a farm argument read the list of the current farm as stored: an empty current farm (no farm
// loaded yet) has no list, so they answer none, an empty list, false or 0. CurrentFarm() alone shows "Venice"
// for it.
class Player : public IPlayerTaskInfo {
public:
    static constexpr std::string_view SaveIdText = "player";
    static constexpr std::string_view DEFAULT_FARM_ID = "Venice";
    static constexpr std::string_view DefaultName = "Harper";
    static constexpr std::string_view DefaultFarmName = "Wild Oak Farm";
    static constexpr std::string_view DefaultMallName = "Mall";
    static constexpr std::int32_t RESET_LEVEL_INDEX_VER = 5;
    static constexpr std::string_view DIFF_A = "A", DIFF_B = "B", DIFF_C = "C";

    explicit Player(PlayerProfileDependencies dependencies);
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // --- loading and saving ---

    void Initialize(std::shared_ptr<Player2> player2);
    // The player record back to its defaults and Initialize run again with it (after a sign-in, a restore of
    // the backup save, an account merge or a debug load). InvalidOperationException before Initialize.
    void Reinit();
    // True when a save object or an older save was loaded. A save object that does not read is refused to
    // the store, whose next one is tried; none left, the player starts afresh (false).
    bool LoadSave();
    bool LoadLegacySave();
    void InitPlayer2();
    // The transfer record handed to the player record.
    PlayerDto BuildTransferRecord() const;
    std::string SaveId() const { return std::string(SaveIdText); }
    // The save object, written into the given map (a new one for null).
    Json::JsonValue Save(const Json::JsonValue* map) const;
    std::vector<std::string> CleanTutorials() const;
    bool FirstRun() const noexcept { return firstRun_; }
    const std::string& GetFarmToSave() const noexcept;
    void SetSaveTs(UtcTime time) { player2_->SetSaveTs(time); }
    void SetChanged() { player2_->SetChanged("Player"); }
    void AcceptChanges() { player2_->AcceptChanges(); }

    // The writable record counts as a change of the task statuses (TaskStatusesVersion): it holds them.
    PlayerInfo& Info() noexcept;
    const PlayerInfo& Info() const noexcept;
    Player2& Record() { return *player2_; }

    // --- variables ---

    bool HasVar(std::string_view name) const;
    std::string GetVar(std::string_view name, std::string defaultValue = {}) const;
    std::string GetVarSafe(std::string_view name, std::string defaultValue = {}) const {
        return GetVar(name, std::move(defaultValue));
    }
    std::int32_t GetVarInt(std::string_view name, std::int32_t defaultValue) const;
    std::int64_t GetVarLong(std::string_view name, std::int64_t defaultValue) const;
    float GetVarFloat(std::string_view name, float defaultValue) const;
    void SetVarSafe(std::string_view name, std::optional<std::string> value);
    void SetVarIntSafe(std::string_view name, std::int32_t value);
    // A JSON value gives its value text, anything else its text form, null removes the variable.
    void AddVariableIfNotExist(std::string_view name, const Json::JsonValue& value);
    void AddVariableSafe(std::string_view name, const Json::JsonValue& value);
    static std::string CreateKey(std::string_view name, std::string_view property) {
        return std::string(name) + std::string(property);
    }
    static bool GetPropertyFromKey(std::string_view key) { return key.ends_with("@@@lpos"); }
    static std::string GetNameFromKey(std::string_view key) { return std::string(key.substr(0, key.find('@'))); }

    // --- flags and numbers in variables ---

    bool ShouldSkipStory() const;
    void SetShouldSkipStory(bool value) { SetFlag("skip_vistara_dialogs", value); }
    bool InStoryDisabledGroup() const { return GetVar("story_disabled") == "y"; }
    void SetInStoryDisabledGroup(bool value) { SetFlag("story_disabled", value); }
    bool DidUserSkipFirstLocation() const { return GetVar("skipped_first_location") == "y"; }
    void SetDidUserSkipFirstLocation(bool value) { SetFlag("skipped_first_location", value); }
    bool ShoultStartFtueFromLevel() const { return GetVar("should_start_ftue_from_level") == "y"; }
    void SetShoultStartFtueFromLevel(bool value) { SetFlag("should_start_ftue_from_level", value); }
    bool IsJoinedToMailingList() const { return GetVar("joinedToMailingList") == "y"; }
    void SetIsJoinedToMailingList(bool value) { SetVarSafe("joinedToMailingList", value ? "y" : "n"); }
    bool IsPlayedPvp() const { return GetVar("isPlayedPvp") == "y"; }
    void SetIsPlayedPvp(bool value) { SetVarSafe("isPlayedPvp", value ? "y" : "n"); }
    std::int32_t LastBonusLevelWon() const { return GetVarInt("blevel", 0); }
    void SetLastBonusLevelWon(std::int32_t level) { SetVarIntSafe("blevel", level); }
    std::int32_t NextBonusLevelIndex() const { return LastBonusLevelWon() + 1; }
    std::int32_t CompletedTasks() const { return GetVarInt("tasks", 0); }
    std::string UserName() const { return GetVar("name"); }
    // Stores the name (empty for none) and sends UsernameChangedMessage with it.
    void SetUserName(const std::optional<std::string>& name);
    std::string FarmName() const { return GetVar("farm"); }
    void SetFarmName(const std::optional<std::string>& name) { SetVarSafe("farm", name.value_or(std::string())); }
    std::string MallName() const { return player2_->MallName(); }
    void SetMallName(const std::optional<std::string>& name) { SetVarSafe("mall", name.value_or(std::string())); }
    // A copy of every variable.
    PlayerVariables::Map Vars() const { return player2_->Vars().ToDictionary(); }
    std::int32_t RateUsStars() const { return GetVarInt("rate_us_stars", 0); }
    void SetRateUsStars(std::int32_t stars) { SetVarIntSafe("rate_us_stars", stars); }
    bool CheckAndSetResetLevelIndexForVersion();

    // --- the player record ---

    std::int32_t LastLevelWon() const { return player2_->Level(); }
    // Sends PlayerLevelChangedMessage on a change and PlayerLevelUpMessage on a rise by exactly one.
    void SetLastLevelWon(std::int32_t level);
    std::int32_t NextLevelIndex() const { return player2_->Level() + 1; }
    const std::string& UserID() const { return player2_->UserId(); }
    const std::string& OriginalUserID() const { return player2_->OriginalUserId(); }
    const std::string& Secret() const { return player2_->Secret(); }
    const std::string& LanguageCode() const { return player2_->Language(); }
    const std::string& DiffGroup() const { return player2_->DiffGroup(); }
    std::int32_t AvatarIndex() const { return player2_->AvatarIndex(); }
    void SetAvatarIndex(std::int32_t index) { player2_->SetAvatarIndex(index); }
    std::int32_t RunsInARow() const { return player2_->RunsInARow(); }
    std::int32_t LevelsPassedInSession() const { return player2_->LevelsPassedInSession(); }
    std::int32_t UsedBoosters() const { return player2_->UsedBoosters(); }
    // Adds to the stored total.
    void SetUsedBoosters(std::int32_t count) { player2_->SetBoostersUsed(count); }
    std::int64_t CoinsSpent() const { return player2_->CoinsSpent(); }
    // Adds to the stored total.
    void SetCoinsSpent(std::int64_t coins) { player2_->SetCoinsSpent(coins); }
    bool IsUserMigrated() const { return player2_->MigratedToShardDatabase(); }
    bool LoggedInWithApple() const { return player2_->IsConnectedWithAppleId(); }
    bool IsPayingUser() const { return player2_->IsPayer(); }
    float LifeTimeValue() const;
    float MedianPurchase() const;
    std::int32_t DepositsCount() const { return player2_->DepositCount(); }
    UtcTime LastPurchaseTimeStamp() const { return player2_->LastPurchaseTime(); }
    UtcTime LastLogin() const { return player2_->LastRunTime(); }
    std::int32_t DaysFromInstall() const;
    // 0 without a purchase; otherwise the whole days since the last one.
    std::int32_t DaysFromLastPurchase() const;
    // 0 without a previous run; otherwise the days since its start, with their fraction.
    double DaysSinceLastLogin() const;
    std::string ActiveSeasonalInVistaraId() const { return player2_->ActiveSeasonalInVistaraId(); }
    void SetActiveSeasonalInVistara(const std::optional<std::string>& id) { player2_->SetActiveSeasonalInVistara(id); }
    bool WasToSVersionAccepted(std::int32_t version) const { return player2_->IsTermsOfServiceAccepted(version); }
    void AcceptToSVersion(std::int32_t version) { player2_->SetTermsOfServiceVersion(version); }
    void StopAds() { player2_->SetAdsEnabled(false); }
    PlayerCharacters& GetKnownCharacters() { return player2_->KnownCharacters(); }
    PlayerInventory& UserInventory() { return player2_->Inventory(); }
    std::int64_t Coins() const { return player2_->Inventory().GetSkuAmount(SkuId::Coins); }
    std::int64_t Shovels() const { return player2_->Inventory().GetSkuAmount(SkuId::Shovel); }
    // The SKU with the amount the inventory stores for it.
    SkuItem GetSkuFromInventory(SkuId sku) const;
    bool TryGetFeatureState(std::string_view tag, std::string& state) const {
        return player2_->Features().TryGetValue(tag, state);
    }
    // No state removes the feature's entry.
    void SetFeatureState(std::string_view tag, std::optional<std::string> state) {
        player2_->Features().SetState(tag, std::move(state));
    }
    // Every "@" is dropped from the name first.
    void AddKnownCharacter(std::string name);
    bool DidUserWatchTutorial(std::string_view name) const { return player2_->Tutorials().Contains(name); }
    void SetUserWatchedTutorial(std::string_view name) { player2_->Tutorials().Add(name); }
    // Records a tutorial not yet recorded; one that ran is also reported as ended.
    void SetTutorialWatched(const std::string& name, bool ran);
    bool IsPass() const { return deps_.IsPassActive && deps_.IsPassActive(); }
    // Upper-cases the group; anything but A, B or C changes nothing (false). Saves at once.
    bool SetDiffGroup(std::string group);
    std::int32_t LevelsPassedInARow() const noexcept;
    // Writing 0 first keeps the current streak as the last one.
    void SetLevelsPassedInARow(std::int32_t value);
    std::int32_t LastLevelsPassedInARow() const noexcept;
    const std::string& CurrentFarm() const;

    // --- plain fields of the profile record (reach the save file with the next save) ---

    std::int32_t SeenCharacters() const noexcept;
    void SetSeenCharacters(std::int32_t value) noexcept;
    std::int32_t PiggyBanksBought() const noexcept;
    std::int32_t CurrentTileID() const noexcept;
    std::int32_t LastSeenTilesCount() const noexcept;
    const std::vector<std::string>& WordsInPiggyBankList() const noexcept;
    const std::vector<std::int32_t>& AvailableTiles() const noexcept;
    const std::vector<std::int32_t>& UsedSeasonalQuests() const noexcept;
    // Appends an id that is not there yet.
    void AddUsedSeasonalQuest(std::int32_t id);
    bool SubscribedToMailing() const noexcept;
    void SetSubscribedToMailing(bool value) noexcept;
    bool ShowedSubscribeToMailingPopup() const noexcept;
    void SetShowedSubscribeToMailingPopup(bool value) noexcept;
    bool HasNextLevelButton() const noexcept;
    void SetHasNextLevelButton(bool value) noexcept;
    bool IsPendingRemoveAccount() const noexcept;
    void SetIsPendingRemoveAccount(bool value) noexcept;
    bool IsRemoveAccountConfirmed() const noexcept;
    void SetIsRemoveAccountConfirmed(bool value) noexcept;
    UtcTime RemoveAccountRequestTime() const noexcept;
    void SetRemoveAccountRequestTime(UtcTime value) noexcept;
    UtcTime LastSMSShare() const noexcept;
    void SetLastSMSShare(UtcTime value) noexcept;
    UtcTime LastFacebookMessengerShare() const noexcept;
    void SetLastFacebookMessengerShare(UtcTime value) noexcept;
    UtcTime LastWhatsAppShare() const noexcept;
    void SetLastWhatsAppShare(UtcTime value) noexcept;
    UtcTime LastEmailShare() const noexcept;
    void SetLastEmailShare(UtcTime value) noexcept;
    UtcTime FirstDayLaunch() const noexcept;
    void SetFirstDayLaunch(UtcTime value) noexcept;
    const Json::JsonValue& CurrentSeasonalQuest() const noexcept;
    void SetCurrentSeasonalQuest(Json::JsonValue value);
    const Json::JsonValue& CurrentMultiPromotionSave() const noexcept;
    void SetCurrentMultiPromotionSave(Json::JsonValue value);
    bool OpenedConsole() const noexcept;
    void SetOpenedConsole(bool value) noexcept;
    const std::vector<std::string>& Farms() const noexcept;
    void SetFarms(std::vector<std::string> farms);
    const std::vector<std::string>& VisitedFarms() const noexcept;
    void SetVisitedFarms(std::vector<std::string> farms);
    const TaskStatusesByFarmMap& TaskStatusesByFarm() const noexcept;
    void SetTaskStatusesByFarm(TaskStatusesByFarmMap map);
    // The tutorials as loaded; the player record's tutorials store is the live one.
    const std::vector<std::string>& Tutorials() const noexcept;
    void SetTutorials(std::vector<std::string> tutorials);
    const OrderedMap<std::string, StateData>& VistaraState() const noexcept;
    void SetVistaraState(OrderedMap<std::string, StateData> states);
    const OrderedMap<std::string, UtcTime>& FarmVisitData() const noexcept;
    const std::string& CurrentTaskCategory() const noexcept;
    void SetCurrentTaskCategory(std::string group);
    // Stores the state by its object id and marks the player record changed.
    void AddVistaraSafe(const StateData& state);
    // Also the farm to save, unless it is a seasonal room.
    void SetCurrentFarm(const std::string& farm);

    // --- lives ---

    void AddLives(std::int64_t amount);
    void AddUnlimitedLives(std::int32_t minutes);

    // --- retired: log an error and answer the zero position and false ---

    bool GetObjectPosition(const std::string& name, ObjectPosition& position) const;
    bool SetObjectPosition(const std::string& name, float x, float y, float z);

    // --- task statuses ---

    // A change mark of everything the task queries read: it moves with every status added, completed or collected,
    // a list replaced or turned off, the current farm set, a save loaded, and every writable status, list or record
    // handed out (FindTaskStatus, InternalTaskStatusREF, the non-const GetAllTaskStatuses, GetAllTaskStatusesForFarm,
    // LastTaskStatus and LastTaskStatusForFarm, Info()), which may be written through. A view that shows what the
    // statuses say recomputes only when it moved. Its values come from one counter of the process, so two profiles
    // never show the same one. The const forms of the accessors move nothing.
    std::uint64_t TaskStatusesVersion() const noexcept { return taskStatusesVersion_; }

    TaskStatus* FindTaskStatus(const std::string& group, const std::string& task, std::int32_t batch, bool add,
                               const std::string& farm, TaskStatus& detached);
    // Makes the task available and not completed.
    TaskStatus AddTaskStatus(const std::string& group, const std::string& task, std::int32_t batch,
                             const std::string& farm);
    // Completes the task in the farm's list (stored also for a farm other than the current one; a status it
    // adds has batch -1), counts it in "tasks" and makes it the last task.
    TaskStatus SetTaskDone(const std::string& group, const std::string& task, const std::string& farm);
    // Collects (and completes) the task of the current farm's list; a task it does not hold is answered with a
    // status of batch -1 for the default farm, stored nowhere.
    TaskStatus SetTaskCollected(const std::string& group, const std::string& task);
    // The last max available statuses of the farm, in list order.
    std::vector<TaskStatus> GetAvailableTaskStatuses(const std::string& farm, std::int32_t max) const;
    // The first max available statuses of the farm.
    std::vector<TaskStatus> GetAvailableTaskStatuses(std::int32_t max, const std::string& farm) const;
    std::int32_t GetNumberOfAvailableTasks(const std::string& farm, std::int32_t max) const {
        return static_cast<std::int32_t>(GetAvailableTaskStatuses(farm, max).size());
    }
    std::vector<TaskStatus> GetCollectedTaskStatuses(const std::string& farm) const;
    std::int32_t CalcMaxCompletedBatch(const std::string& farm, std::int32_t valueIfCompleted) const;
    bool IsFarmCompleted(const std::string& farm) const;
    bool DidFarmMarkedCompleted(const std::string& farm) const { return IsFarmCompleted(farm); }
    void SetLastCompletedBatchIndex(std::int32_t batch);
    const std::string& LastTask() const noexcept;
    std::int32_t LastBatch() const noexcept;

    // --- the current farm's list ---

    // The stored list, null without one.
    TaskStatusList* InternalTaskStatusREF();
    // The stored list (changing it changes the profile), or an empty list that is stored nowhere.
    TaskStatusList& GetAllTaskStatuses();
    const TaskStatusList& GetAllTaskStatuses() const;
    // The current farm's status of that task name (of that group unless empty), null without one.
    const TaskStatus* FindTaskStatus(const std::string& group, const std::string& task) const;
    std::vector<TaskStatus> GetCompletedTaskStatuses() const;
    // The statuses whose completed flag is set (the collected flag is not consulted).
    std::vector<TaskStatus> GetCollectedTaskStatuses() const;
    std::vector<TaskStatus> GetNotCollectedTaskStatuses() const;
    // The last status of the list, null for a missing or empty list.
    TaskStatus* LastTaskStatus();
    const TaskStatus* LastTaskStatus() const;
    TaskStatus* GetLastTask() { return LastTaskStatus(); }
    // The last completed status, none without one.
    std::optional<TaskStatus> GetLastCompletedTask() const;
    std::optional<TaskStatus> LastTaskStatusFromSave() const { return GetLastCompletedTask(); }
    bool TryGetLastTaskFromSave(TaskStatus& status) const override;
    bool HasAnyTasks() const;
    // The batches of the list's statuses whose farm is the current farm.
    std::set<std::int32_t> GetAllTaskBatches() const;

    // --- a given farm's list ---

    TaskStatusList* GetAllTaskStatusesForFarm(const std::string& farm) {
        TaskStatusesChanged();
        return ListOf(farm);
    }
    const TaskStatusList* GetAllTaskStatusesForFarm(const std::string& farm) const { return ListOf(farm); }
    TaskStatus* LastTaskStatusForFarm(const std::string& farm);
    const TaskStatus* LastTaskStatusForFarm(const std::string& farm) const;
    bool DidCompleteOrHasTasksForFarm(const std::string& farm) const;
    std::vector<TaskStatus> GetNotCollectedTaskStatuses(const std::string& farm) const;
    bool HasAvailableTasks(const std::string& farm) const { return !GetAvailableTaskStatuses(farm, 1).empty(); }
    std::vector<TaskStatus> GetCompletedTaskStatuses(const std::string& farm) const;
    // A completed farm: the id of its location with the highest order (the first of equals); otherwise the
    // group of a completed status of the highest batch, empty without one.
    std::string GetCurrentTaskCategoryForFarm(const std::string& farm) const;
    // Replaces the current farm's list by the given statuses (completed when asked, else as they stood), and
    // records a farm-object state for each task that has none.
    void CheatTasksChangeTo(const std::vector<TaskStatus>& statuses, bool complete);
    // Every status of the current farm neither available nor completed, and the tutorials cleared. Without a
    // list (or with an empty one) nothing changes.
    void TurnOffAllTasks();
    // The current farm's statuses whose group is none of the given ones (nothing is changed).
    std::vector<TaskStatus> CheatForwardTasksGroupTo(const std::vector<std::string>& groups) const;
    // Appends the farm unless it is there.
    void MarkFarmVisited(const std::string& farm);
    void SetLastFarmVisitDate(const std::string& farm);
    // The active seasonal room's farm is completed.
    bool IsSeasonRoomCompleted() const;
    // Records the farm completed, marks the record changed and tells FarmCompleted.
    void SetFarmCompleted(const std::string& farm);

private:
    void SetFlag(std::string_view name, bool value) {
        SetVarSafe(name, value ? std::optional<std::string>("y") : std::nullopt);
    }
    std::vector<TaskStatus>* ListOf(const std::string& farm);
    const std::vector<TaskStatus>* ListOf(const std::string& farm) const;
    void ConvertRetiredSkus();
    void TaskStatusesChanged() noexcept;

    PlayerProfileDependencies deps_;
    std::shared_ptr<Player2> player2_;
    // A new one at construction and at every load.
    std::unique_ptr<PlayerInfo> playerInfo_;
    bool firstRun_ = false;
    // Handed out by GetAllTaskStatuses while the current farm has no list.
    TaskStatusList unstoredTasks_;
    std::uint64_t taskStatusesVersion_ = 0;
};

} // namespace Corvella::Tillora
