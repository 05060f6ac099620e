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
#include "player/profile/IProfileSaveStore.h"
#include "player/profile/PlayerInfo.h"
#include "player/record/PlayerDto.h"
#include "player/state/Player2.h"

#include "framework/core/Clock.h"
#include "framework/json/JsonText.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora {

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
};

class Player {
public:
    static constexpr std::string_view SaveIdText = "player";
    static constexpr std::string_view DEFAULT_FARM_ID = "Venice";
    static constexpr std::string_view DefaultName = "Harper";
    static constexpr std::string_view DefaultFarmName = "Wild Oak Farm";
    static constexpr std::string_view DefaultMallName = "Mall";
    static constexpr std::int32_t RESET_LEVEL_INDEX_VER = 5;
    static constexpr std::string_view DIFF_A = "A", DIFF_B = "B", DIFF_C = "C";

    explicit Player(PlayerProfileDependencies dependencies);

    // --- loading and saving ---

    void Initialize(std::shared_ptr<Player2> player2);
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
    const std::string& GetFarmToSave() const noexcept { return playerInfo_->farmToSave; }
    void SetSaveTs(UtcTime time) { player2_->SetSaveTs(time); }
    void SetChanged() { player2_->SetChanged("Player"); }
    void AcceptChanges() { player2_->AcceptChanges(); }

    PlayerInfo& Info() noexcept { return *playerInfo_; }
    const PlayerInfo& Info() const noexcept { return *playerInfo_; }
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
    bool CheckAndSetResetLevelIndexForVersion();

    // --- the player record ---

    std::int32_t LastLevelWon() const { return player2_->Level(); }
    // Sends PlayerLevelChangedMessage on a change and PlayerLevelUpMessage on a rise by exactly one.
    void SetLastLevelWon(std::int32_t level);
    std::int32_t NextLevelIndex() const { return player2_->Level() + 1; }
    // Upper-cases the group; anything but A, B or C changes nothing (false). Saves at once.
    bool SetDiffGroup(std::string group);
    std::int32_t LevelsPassedInARow() const noexcept { return playerInfo_->levelsPassedInARow; }
    // Writing 0 first keeps the current streak as the last one.
    void SetLevelsPassedInARow(std::int32_t value);
    std::int32_t LastLevelsPassedInARow() const noexcept { return playerInfo_->lastLevelsPassedInARow; }
    const std::string& CurrentFarm() const;
    // Also the farm to save, unless it is a seasonal room.
    void SetCurrentFarm(const std::string& farm);

    // --- lives ---

    void AddLives(std::int64_t amount);
    void AddUnlimitedLives(std::int32_t minutes);

    // --- task statuses ---

    TaskStatus* FindTaskStatus(const std::string& group, const std::string& task, std::int32_t batch, bool add,
                               const std::string& farm, TaskStatus& detached);
    // Makes the task available and not completed.
    TaskStatus AddTaskStatus(const std::string& group, const std::string& task, std::int32_t batch,
                             const std::string& farm);
    // Completes the task in the farm's list (stored also for a farm other than the current one), counts it in
    // "tasks" and makes it the last task.
    TaskStatus SetTaskDone(const std::string& group, const std::string& task, std::int32_t batch,
                           const std::string& farm);
    TaskStatus SetTaskCollected(const std::string& group, const std::string& task, std::int32_t batch,
                                const std::string& farm);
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
    // Records the farm completed, marks the record changed and tells FarmCompleted.
    void SetFarmCompleted(const std::string& farm);

private:
    void SetFlag(std::string_view name, bool value) { SetVarSafe(name, value ? std::optional<std::string>("y") : std::nullopt); }
    std::vector<TaskStatus>* ListOf(const std::string& farm);
    const std::vector<TaskStatus>* ListOf(const std::string& farm) const;
    void ConvertRetiredSkus();

    PlayerProfileDependencies deps_;
    std::shared_ptr<Player2> player2_;
    // A new one at construction and at every load.
    std::unique_ptr<PlayerInfo> playerInfo_;
    bool firstRun_ = false;
};

} // namespace Corvella::Tillora
