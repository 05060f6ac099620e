#pragma once

// The profile record: what the game keeps beyond the player record (farms, task statuses per farm, farm
// object states, share times, streaks, account removal), plus, right after a load, the copies of the player
// record's members that the hand-over passes on. Its reader takes the "player" save object; its writer lives
// with the profile (Player::Save), which writes from the player record and this record together.

#include "player/record/PlayerPaymentDto.h"
#include "player/record/TaskStatus.h"
#include "player/skus/SkuBundle.h"
#include "player/tools/StateData.h"

#include "framework/core/Clock.h"
#include "framework/core/OrderedMap.h"
#include "framework/json/JsonText.h"
#include "framework/logging/ILogger.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct PlayerFeatureDto {
    std::string f;
    std::string s;
    bool operator==(const PlayerFeatureDto&) const = default;
};

class PlayerInfo {
public:
    PlayerInfo();

    UtcTime install_ts = UtcTime::min();
    std::string user_id;
    std::string original_user_id;
    std::string dif_group = "A";
    std::string secret;
    std::string last_app_version;
    std::string country_code = "XX";
    bool notifications = true;
    // The loaded save held the reminders switch ("notifications", or the settings of the older whole-file form).
    // Without it `notifications` reads false, which is not the player's choice. Not saved.
    bool notificationsSaved = false;
    std::int32_t accepted_tos_ver = 0;
    bool ads = true;
    std::string currentFarm;
    std::int32_t lastCompletedBatchIndex = 0;
    std::string farmToSave;
    std::optional<std::string> lc;
    std::int32_t co = 0;
    std::int32_t vformat = 0;
    std::vector<std::string> tutorials;
    std::vector<std::string> knownCharacters;
    std::vector<std::string> farms;
    std::vector<std::string> visitedFarms;
    TaskStatusesByFarmMap taskStatusesByFarm;
    std::string lastTask;
    std::string currentTaskGroup;
    // Carried as read; never logged.
    std::string fbToken;
    // The seasonal quest progress and the multiple-promotion record in their own JSON forms (their owners read
    // them); null for none.
    Json::JsonValue currentSeasonalQuest;
    Json::JsonValue MultiPromotionSaveData;
    OrderedMap<std::string, Json::JsonValue> vars;
    OrderedMap<std::string, StateData> vistara;
    std::vector<PlayerFeatureDto> features;
    OrderedMap<std::string, UtcTime> lastFarmVisitDates;
    std::vector<PlayerPaymentDto> payments;
    SkuBundle inventory;
    std::int32_t runs = 0;
    std::int32_t seenCharacters = 0;
    std::int32_t runsInARow = 0;
    std::int32_t daysActive = 0;
    std::int32_t levelsPassedInARow = 0;
    std::int32_t lastLevelsPassedInARow = 0;
    std::int32_t piggyBanksBought = 0;
    std::int32_t currentTileID = 0;
    std::int32_t lastSeenTilesCount = 1;
    std::int32_t avatarIndex = -1;
    std::vector<std::string> wordsInPiggyBankList;
    bool subscribedToMailing = false;
    bool loggedInWithApple = false;
    bool loggedInWithGoogle = false;
    bool loggedInWithAmazon = false;
    bool showedSubscribeToMailingPopup = false;
    bool hasNextLevelButton = false;
    UtcTime lastWhatsAppShare = UtcTime::min();
    UtcTime lastFacebookMessengerShare = UtcTime::min();
    UtcTime lastSMSShare = UtcTime::min();
    UtcTime lastEmailShare = UtcTime::min();
    UtcTime firstDayLaunch = UtcTime::min();
    std::vector<std::int32_t> availableTiles{0};
    std::vector<std::int32_t> usedSeasonalQuests;
    bool isPendingRemoveAccount = false;
    bool isRemoveAccountConfirmed = false;
    UtcTime removeAccountRequestTime = UtcTime::min();
    std::int32_t lpt = 0;
    // The members of the save object this version does not read (a newer version's), and the balances of SKUs
    // it does not know, as they were read: written back unchanged, so that going back to an older version of
    // the game loses nothing. Empty objects for none.
    Json::JsonValue unknownMembers = Json::JsonValue::object();
    Json::JsonValue unknownInventory = Json::JsonValue::object();

    // What the reader needs of the application: the regular farms of the farm data set (completed ones count
    // as visited). Empty when there is no farm data.
    struct LoadContext {
        std::vector<std::string> regularFarms;
        std::shared_ptr<Logging::ILogger> logger;
    };

    // Reads the "player" save object into this (new) record. A member of the wrong JSON type, or out of its
    // range (a negative count or tick count, a balance beyond 64 bits or below -1, a level that is no whole
    // number from 0 to 2^31-1), throws FormatException; the caller decides what a damaged save means. Always
    // true otherwise.
    bool LoadSave(const Json::JsonValue& node, const LoadContext& context);
    // user_id = the device id, then MakeSecret with it.
    void Init(const std::string& deviceUniqueIdentifier);
    void MakeSecret(const std::string& text);
    // Stores the state under its object id, replacing an entry with the same id.
    void AddVistaraSafe(const StateData& state);
    static TaskStatus TaskFromJson(const Json::JsonValue& json) { return TaskStatus::Read(json); }

    // Of several statuses with one full name in one farm, the one kept: the most of completed and collected
    // set, the earliest when equal; it stands where the first of them stood. Both the writer and the reader
    // keep duplicates by this rule.
    static TaskStatusList DistinctByFullName(const TaskStatusList& statuses);
};

} // namespace Corvella::Tillora
