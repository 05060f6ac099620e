/*
 * Gives the game one way into the player's data. Simple getters and setters work directly on the
 * profile record, while variables, level, purchases and inventory go through player2_. Lives are
 * passed on to the game manager, and level and name changes are sent out as messages. The record
 * setters only assign; AddVistaraSafe is the one method here that also calls SetChanged. Methods
 * that replace or hand out task statuses for writing, or switch the farm, call TaskStatusesChanged
 * as well.
 */
#include "player/profile/Player.h"

#include "player/profile/PlayerInfo.h"
#include "player/profile/PlayerValues.h"
#include "player/record/PlayerLevelMessages.h"
#include "player/skus/SkusExtensions.h"
#include "player/tools/ProductMessages.h"

#include "framework/app/Messenger.h"
#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace Corvella::Tillora {

using Json::JsonValue;
using PlayerValues::ParseNumber;
using PlayerValues::VariableText;

Player::Player(PlayerProfileDependencies dependencies)
    : deps_(std::move(dependencies)), playerInfo_(std::make_unique<PlayerInfo>()) {
    // The checks read deps_ because the parameter has already been moved from. Only the save store
    // and the clock are required; the logger and the callbacks may be empty and are tested where
    // they are used.
    if (!deps_.SaveStore)
        throw ArgumentNullException("SaveStore");
    if (!deps_.Clock)
        throw ArgumentNullException("Clock");
    TaskStatusesChanged();
}

Player::~Player() = default;

// --- the profile record's members ---

const std::string& Player::GetFarmToSave() const noexcept {
    // Can differ from the current farm: SetCurrentFarm leaves it alone when it switches to a
    // seasonal room.
    return playerInfo_->farmToSave;
}

// The caller can edit task statuses through this reference, so TaskStatusesChanged runs before it
// is handed out. It runs once per call, so fetch the record anew for a change instead of keeping
// the reference. The const overload has no need of it.
PlayerInfo& Player::Info() noexcept {
    TaskStatusesChanged();
    return *playerInfo_;
}

const PlayerInfo& Player::Info() const noexcept {
    return *playerInfo_;
}

std::int32_t Player::LevelsPassedInARow() const noexcept {
    return playerInfo_->levelsPassedInARow;
}

// The streak as it stood when SetLevelsPassedInARow was last given 0.
std::int32_t Player::LastLevelsPassedInARow() const noexcept {
    return playerInfo_->lastLevelsPassedInARow;
}

std::int32_t Player::SeenCharacters() const noexcept {
    return playerInfo_->seenCharacters;
}

void Player::SetSeenCharacters(std::int32_t value) noexcept {
    playerInfo_->seenCharacters = value;
}

std::int32_t Player::PiggyBanksBought() const noexcept {
    return playerInfo_->piggyBanksBought;
}

std::int32_t Player::CurrentTileID() const noexcept {
    return playerInfo_->currentTileID;
}

std::int32_t Player::LastSeenTilesCount() const noexcept {
    return playerInfo_->lastSeenTilesCount;
}

const std::vector<std::string>& Player::WordsInPiggyBankList() const noexcept {
    return playerInfo_->wordsInPiggyBankList;
}

const std::vector<std::int32_t>& Player::AvailableTiles() const noexcept {
    return playerInfo_->availableTiles;
}

const std::vector<std::int32_t>& Player::UsedSeasonalQuests() const noexcept {
    return playerInfo_->usedSeasonalQuests;
}

bool Player::SubscribedToMailing() const noexcept {
    return playerInfo_->subscribedToMailing;
}

void Player::SetSubscribedToMailing(bool value) noexcept {
    playerInfo_->subscribedToMailing = value;
}

bool Player::ShowedSubscribeToMailingPopup() const noexcept {
    return playerInfo_->showedSubscribeToMailingPopup;
}

void Player::SetShowedSubscribeToMailingPopup(bool value) noexcept {
    playerInfo_->showedSubscribeToMailingPopup = value;
}

bool Player::HasNextLevelButton() const noexcept {
    return playerInfo_->hasNextLevelButton;
}

void Player::SetHasNextLevelButton(bool value) noexcept {
    playerInfo_->hasNextLevelButton = value;
}

bool Player::IsPendingRemoveAccount() const noexcept {
    return playerInfo_->isPendingRemoveAccount;
}

void Player::SetIsPendingRemoveAccount(bool value) noexcept {
    playerInfo_->isPendingRemoveAccount = value;
}

bool Player::IsRemoveAccountConfirmed() const noexcept {
    return playerInfo_->isRemoveAccountConfirmed;
}

void Player::SetIsRemoveAccountConfirmed(bool value) noexcept {
    playerInfo_->isRemoveAccountConfirmed = value;
}

UtcTime Player::RemoveAccountRequestTime() const noexcept {
    return playerInfo_->removeAccountRequestTime;
}

void Player::SetRemoveAccountRequestTime(UtcTime value) noexcept {
    playerInfo_->removeAccountRequestTime = value;
}

UtcTime Player::LastSMSShare() const noexcept {
    return playerInfo_->lastSMSShare;
}

void Player::SetLastSMSShare(UtcTime value) noexcept {
    playerInfo_->lastSMSShare = value;
}

UtcTime Player::LastFacebookMessengerShare() const noexcept {
    return playerInfo_->lastFacebookMessengerShare;
}

void Player::SetLastFacebookMessengerShare(UtcTime value) noexcept {
    playerInfo_->lastFacebookMessengerShare = value;
}

UtcTime Player::LastWhatsAppShare() const noexcept {
    return playerInfo_->lastWhatsAppShare;
}

void Player::SetLastWhatsAppShare(UtcTime value) noexcept {
    playerInfo_->lastWhatsAppShare = value;
}

UtcTime Player::LastEmailShare() const noexcept {
    return playerInfo_->lastEmailShare;
}

void Player::SetLastEmailShare(UtcTime value) noexcept {
    playerInfo_->lastEmailShare = value;
}

UtcTime Player::FirstDayLaunch() const noexcept {
    return playerInfo_->firstDayLaunch;
}

void Player::SetFirstDayLaunch(UtcTime value) noexcept {
    playerInfo_->firstDayLaunch = value;
}

const Json::JsonValue& Player::CurrentSeasonalQuest() const noexcept {
    return playerInfo_->currentSeasonalQuest;
}

// Taken by value and moved in, so a caller that hands over a temporary pays for no copy; the other
// setters for large values do the same.
void Player::SetCurrentSeasonalQuest(Json::JsonValue value) {
    playerInfo_->currentSeasonalQuest = std::move(value);
}

const Json::JsonValue& Player::CurrentMultiPromotionSave() const noexcept {
    return playerInfo_->MultiPromotionSaveData;
}

void Player::SetCurrentMultiPromotionSave(Json::JsonValue value) {
    playerInfo_->MultiPromotionSaveData = std::move(value);
}

// The record holds a number here: any non-zero value reads as true, and the setter writes 1 or 0.
bool Player::OpenedConsole() const noexcept {
    return playerInfo_->co != 0;
}

void Player::SetOpenedConsole(bool value) noexcept {
    playerInfo_->co = value ? 1 : 0;
}

const std::vector<std::string>& Player::Farms() const noexcept {
    return playerInfo_->farms;
}

void Player::SetFarms(std::vector<std::string> farms) {
    playerInfo_->farms = std::move(farms);
}

const std::vector<std::string>& Player::VisitedFarms() const noexcept {
    return playerInfo_->visitedFarms;
}

void Player::SetVisitedFarms(std::vector<std::string> farms) {
    playerInfo_->visitedFarms = std::move(farms);
}

const TaskStatusesByFarmMap& Player::TaskStatusesByFarm() const noexcept {
    return playerInfo_->taskStatusesByFarm;
}

// Replaces the statuses of all farms at once. This goes past Info(), so it has to call
// TaskStatusesChanged itself, and only after the new map is in place.
void Player::SetTaskStatusesByFarm(TaskStatusesByFarmMap map) {
    playerInfo_->taskStatusesByFarm = std::move(map);
    TaskStatusesChanged();
}

const std::vector<std::string>& Player::Tutorials() const noexcept {
    return playerInfo_->tutorials;
}

void Player::SetTutorials(std::vector<std::string> tutorials) {
    playerInfo_->tutorials = std::move(tutorials);
}

const OrderedMap<std::string, StateData>& Player::VistaraState() const noexcept {
    return playerInfo_->vistara;
}

void Player::SetVistaraState(OrderedMap<std::string, StateData> states) {
    playerInfo_->vistara = std::move(states);
}

const OrderedMap<std::string, UtcTime>& Player::FarmVisitData() const noexcept {
    return playerInfo_->lastFarmVisitDates;
}

const std::string& Player::CurrentTaskCategory() const noexcept {
    return playerInfo_->currentTaskGroup;
}

void Player::SetCurrentTaskCategory(std::string group) {
    playerInfo_->currentTaskGroup = std::move(group);
}

const std::string& Player::LastTask() const noexcept {
    return playerInfo_->lastTask;
}

std::int32_t Player::LastBatch() const noexcept {
    return playerInfo_->lastCompletedBatchIndex;
}

// Hands out the current farm's list for writing, so TaskStatusesChanged is called first, as in
// Info().
TaskStatusList* Player::InternalTaskStatusREF() {
    TaskStatusesChanged();
    return ListOf(playerInfo_->currentFarm);
}

// This and the other shortcuts for the current farm pass on the record's own farm name, which may
// be empty, and not the default that CurrentFarm() puts in its place.
std::vector<TaskStatus> Player::GetCompletedTaskStatuses() const {
    return GetCompletedTaskStatuses(playerInfo_->currentFarm);
}

std::vector<TaskStatus> Player::GetCollectedTaskStatuses() const {
    return GetCollectedTaskStatuses(playerInfo_->currentFarm);
}

TaskStatus* Player::LastTaskStatus() {
    return LastTaskStatusForFarm(playerInfo_->currentFarm);
}

const TaskStatus* Player::LastTaskStatus() const {
    return LastTaskStatusForFarm(playerInfo_->currentFarm);
}

bool Player::HasAnyTasks() const {
    return DidCompleteOrHasTasksForFarm(playerInfo_->currentFarm);
}

std::vector<TaskStatus> Player::GetNotCollectedTaskStatuses() const {
    return GetNotCollectedTaskStatuses(playerInfo_->currentFarm);
}

// --- variables ---

bool Player::HasVar(std::string_view name) const {
    std::string value;
    return player2_->Vars().TryGetValue(name, value);
}

// The default stands in for a failed lookup, not for an empty text that was found.
std::string Player::GetVar(std::string_view name, std::string defaultValue) const {
    std::string value;
    return player2_->Vars().TryGetValue(name, value) ? value : defaultValue;
}

// Variables are kept as text, so there are two ways to the default: the name is missing, or its
// text is not a number ParseNumber accepts. A caller cannot tell the two apart. GetVarLong and
// GetVarFloat work the same way.
std::int32_t Player::GetVarInt(std::string_view name, std::int32_t defaultValue) const {
    std::string value;
    if (!player2_->Vars().TryGetValue(name, value))
        return defaultValue;
    return ParseNumber<std::int32_t>(value).value_or(defaultValue);
}

std::int64_t Player::GetVarLong(std::string_view name, std::int64_t defaultValue) const {
    std::string value;
    if (!player2_->Vars().TryGetValue(name, value))
        return defaultValue;
    return ParseNumber<std::int64_t>(value).value_or(defaultValue);
}

float Player::GetVarFloat(std::string_view name, float defaultValue) const {
    std::string value;
    if (!player2_->Vars().TryGetValue(name, value))
        return defaultValue;
    return ParseNumber<float>(value).value_or(defaultValue);
}

// An optional without a value is passed on as it is; OwedTaskCompletion relies on that to drop its
// variables.
void Player::SetVarSafe(std::string_view name, std::optional<std::string> value) {
    player2_->Vars().SetValue(name, std::move(value));
}

void Player::SetVarIntSafe(std::string_view name, std::int32_t value) {
    SetVarSafe(name, std::to_string(value));
}

// Sets a starting value without touching one the player already has; AddVariableSafe overwrites
// it.
void Player::AddVariableIfNotExist(std::string_view name, const JsonValue& value) {
    if (!HasVar(name)) {
        AddVariableSafe(name, value);
    }
}

void Player::AddVariableSafe(std::string_view name, const JsonValue& value) {
    SetVarSafe(name, VariableText(value));
}

// Either reason is enough: with the language "de" the answer is true whatever the variable says.
// Both comparisons are exact, so only "en" counts as English and only a lower-case "y" as yes.
bool Player::ShouldSkipStory() const {
    return GetVar("skip_vistara_dialogs") == "y" || player2_->Language() != "en";
}

// Answers true once per version. The first call finds a smaller number, or none, which counts as
// 0, and stores the present version; the next call finds that and answers false. The caller must
// therefore act on the true answer, as it is not repeated.
bool Player::CheckAndSetResetLevelIndexForVersion() {
    if (GetVarInt("lindver", 0) < RESET_LEVEL_INDEX_VER) {
        SetVarIntSafe("lindver", RESET_LEVEL_INDEX_VER);
        return true;
    }
    return false;
}

// --- the player record ---

void Player::SetLastLevelWon(std::int32_t level) {
    const std::int32_t previous = player2_->Level();
    player2_->SetLevel(level);
    // The level is read back, so the messages carry what the record holds, not what was asked for.
    // Going from 4 to 5 sends both messages; going from 4 to 7, or back from 5 to 3, sends only
    // the change; setting the same level again sends none.
    const std::int32_t now = player2_->Level();
    if (now != previous) {
        Messenger::Send(PlayerLevelChangedMessage(now, previous));
        if (now == previous + 1) {
            Messenger::Send(PlayerLevelUpMessage(now));
        }
    }
}

bool Player::SetDiffGroup(std::string group) {
    // Upper-cased before the check, so lower-case input is compared in the same form. An unknown
    // group returns false with nothing changed or saved.
    group = AsciiText::ToUpper(group);
    if (group != DIFF_A && group != DIFF_B && group != DIFF_C) {
        return false;
    }
    player2_->SetDiffGroup(group);
    // The group has to be set before this save to be part of it. The ticks are reset afterwards
    // because the save sets a new save time, which would hold back the next one.
    deps_.SaveStore->SaveLocal();
    deps_.SaveStore->ResetTicks();
    return true;
}

void Player::SetLevelsPassedInARow(std::int32_t value) {
    // Ending a streak keeps its length: with 7 levels in a row, setting 0 leaves 7 as the last
    // streak. This must happen before the assignment below, which overwrites the old value. A
    // second 0 in a row makes the last streak 0 too.
    if (value == 0) {
        playerInfo_->lastLevelsPassedInARow = playerInfo_->levelsPassedInARow;
    }
    playerInfo_->levelsPassedInARow = value;
}

const std::string& Player::CurrentFarm() const {
    // Static because the method returns a reference, which must stay valid after the call.
    static const std::string defaultFarm(DEFAULT_FARM_ID);
    return playerInfo_->currentFarm.empty() ? defaultFarm : playerInfo_->currentFarm;
}

void Player::SetCurrentFarm(const std::string& farm) {
    playerInfo_->currentFarm = farm;
    TaskStatusesChanged();
    // A seasonal room becomes the current farm but not the one to save. Going from farm "A" to a
    // seasonal room "S" makes "S" current and leaves "A" in farmToSave, so the last ordinary farm
    // is remembered.
    if (std::find(deps_.SeasonalRooms.begin(), deps_.SeasonalRooms.end(), farm) == deps_.SeasonalRooms.end()) {
        playerInfo_->farmToSave = farm;
    }
}

// --- lives ---

void Player::AddLives(std::int64_t amount) {
    // The manager is asked for on each call and not kept, since it may not exist yet or any more.
    // A missing callback and a null result are treated alike: the call is logged and the lives are
    // dropped, not stored for later.
    ILivesGameManager* manager = deps_.GameManager ? deps_.GameManager() : nullptr;
    if (manager == nullptr) {
        if (deps_.Logger)
            deps_.Logger->LogError("AddLives cannot work at this moment - GameManager does not exist");
        return;
    }
    ILivesLogic* lives = manager->LivesLogic();
    if (lives == nullptr) {
        if (deps_.Logger)
            deps_.Logger->LogError("AddLives - GameManager does not contain LivesManagerLogic");
        return;
    }
    lives->refillXLives(amount);
}

bool Player::GetObjectPosition(const std::string&, ObjectPosition& position) const {
    if (deps_.Logger)
        deps_.Logger->LogError("Old method called! It will not worked and soon must be removed");
    // Nothing is looked up; the output is still reset, so a caller that ignores the result reads a
    // default position and not its old contents.
    position = ObjectPosition{};
    return false;
}

bool Player::SetObjectPosition(const std::string&, float, float, float) {
    if (deps_.Logger)
        deps_.Logger->LogError("Old method called! It will not worked and soon must be removed");
    return false;
}

void Player::AddUnlimitedLives(std::int32_t minutes) {
    ILivesGameManager* manager = deps_.GameManager ? deps_.GameManager() : nullptr;
    if (manager == nullptr) {
        if (deps_.Logger)
            deps_.Logger->LogError("AddUnlimitedLives cannot work at this moment - GameManager does not exist");
        return;
    }
    ILivesLogic* lives = manager->LivesLogic();
    if (lives == nullptr) {
        if (deps_.Logger)
            deps_.Logger->LogError("AddUnlimitedLives - GameManager does not contain LivesManagerLogic");
        return;
    }
    // Needs the same manager and lives logic as AddLives; the true asks for the automatic refill.
    lives->SetUnlimitedLivesForUser(minutes, true);
}

namespace {

// A double, so that the division in DaysBetween keeps fractions of a day.
constexpr double NanosPerDay = 86'400.0 * 1e9;

// Gives 1.5 for 36 hours and a negative number when the second time is the earlier one. A 64-bit
// count of nanoseconds spans only about 292 years either way, so callers must sort out the minimum
// time, which stands for no date, beforehand.
double DaysBetween(UtcTime from, UtcTime to) {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(to - from).count()) / NanosPerDay;
}

} // namespace

void Player::SetUserName(const std::optional<std::string>& name) {
    // No name is stored as empty text, not as a missing variable. It is stored before the message
    // goes out, so a listener that reads the variable finds the new name.
    SetVarSafe("name", name.value_or(std::string()));
    Messenger::Send(UsernameChangedMessage(name.value_or(std::string())));
}

float Player::LifeTimeValue() const {
    return static_cast<float>(player2_->LifetimeValue().ToDouble());
}

float Player::MedianPurchase() const {
    return static_cast<float>(player2_->MedianPurchase().ToDouble());
}

std::int32_t Player::DaysFromInstall() const {
    // Only full days count: 47 hours after the install gives 1.
    return static_cast<std::int32_t>(
        std::chrono::duration_cast<std::chrono::days>(player2_->TimeSinceInstall()).count());
}

std::int32_t Player::DaysFromLastPurchase() const {
    const UtcTime last = player2_->LastPurchaseTime();
    // Without a purchase the answer is 0, the same as for a purchase less than a day ago, so 0
    // alone does not show that the player has bought something.
    if (last <= UtcTime::min())
        return 0;
    return static_cast<std::int32_t>(DaysBetween(last, deps_.Clock->UtcNow()));
}

// Keeps the fraction, unlike DaysFromLastPurchase: a login 36 hours ago gives 1.5. Without an
// earlier run the answer is 0.
double Player::DaysSinceLastLogin() const {
    const UtcTime last = player2_->LastRunTime();
    if (last <= UtcTime::min())
        return 0.0;
    return DaysBetween(last, deps_.Clock->UtcNow());
}

SkuItem Player::GetSkuFromInventory(SkuId sku) const {
    return SkusExtensions::WithAmount(sku, player2_->Inventory().Item(sku));
}

void Player::AddKnownCharacter(std::string name) {
    // Removes every @ wherever it stands, so "@Goat" and "Goat" are added under the same name. The
    // parameter is a copy, so the caller's text is untouched.
    std::erase(name, '@');
    player2_->KnownCharacters().Add(name);
}

void Player::SetTutorialWatched(const std::string& name, bool ran) {
    // A tutorial already watched ends here, so the callback runs at most once for each name that
    // stays marked.
    if (DidUserWatchTutorial(name))
        return;
    // Marked before the callback, so that code called from it already finds the tutorial watched.
    // With ran false the tutorial is marked without a callback.
    SetUserWatchedTutorial(name);
    if (ran && deps_.TutorialEnded)
        deps_.TutorialEnded(name);
}

void Player::AddUsedSeasonalQuest(std::int32_t id) {
    auto& quests = playerInfo_->usedSeasonalQuests;
    // Keeps the ids free of duplicates, in the order of first use.
    if (std::find(quests.begin(), quests.end(), id) == quests.end())
        quests.push_back(id);
}

void Player::AddVistaraSafe(const StateData& state) {
    playerInfo_->AddVistaraSafe(state);
    SetChanged();
}

void Player::MarkFarmVisited(const std::string& farm) {
    auto& visited = playerInfo_->visitedFarms;
    // The list keeps the order of first visits; a later visit changes nothing here, while
    // SetLastFarmVisitDate overwrites the date each time.
    if (std::find(visited.begin(), visited.end(), farm) == visited.end())
        visited.push_back(farm);
}

void Player::SetLastFarmVisitDate(const std::string& farm) {
    playerInfo_->lastFarmVisitDates[farm] = deps_.Clock->UtcNow();
}

bool Player::IsSeasonRoomCompleted() const {
    // A missing callback and no active room both answer false, so false does not tell an
    // unfinished room from none at all.
    if (!deps_.ActiveSeasonalRoomFarm)
        return false;
    const std::optional<std::string> room = deps_.ActiveSeasonalRoomFarm();
    return room.has_value() && IsFarmCompleted(*room);
}

} // namespace Corvella::Tillora
