/*
 * Turns the JSON "player" object of a save into a PlayerInfo record and refuses an object whose
 * members have a wrong type or range. LoadSave drives it: small typed readers fetch members
 * through Member, which treats null as missing, and report misfits through WrongType, which throws
 * FormatException. Some steps depend on values stored by earlier ones, so the order inside
 * LoadSave matters: the current farm comes before the task statuses, and the inventory before the
 * older coins and shovels. Names that are not recognised are set aside in the record for the
 * profile's writer. A throw leaves the record partly filled, so the caller has to discard it.
 */
#include "player/profile/PlayerInfo.h"

#include "player/profile/FeatureStateCodec.h"
#include "player/record/PlayerTime.h"
#include "player/skus/SkuId.h"
#include "player/state/Player2.h"
#include "player/state/SkuDtoExtensions.h"

#include "framework/common/DateTimeUtility.h"
#include "framework/core/Exceptions.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <unordered_set>

namespace Corvella::Tillora {

namespace {

using Json::JsonValue;

// A JSON null counts as a missing member, so the readers built on this need no null case of their
// own. The pointer refers into node and is valid only while node lives and is not changed.
const JsonValue* Member(const JsonValue& node, const char* key) {
    auto found = node.find(key);
    if (found == node.end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

// Does not return, so the readers can call it in a branch and go on as if the type were proven.
[[noreturn]] void WrongType(const char* key, const char* expected) {
    throw FormatException(std::string("Player save member \"") + key + "\" is not " + expected + ".");
}

std::optional<std::string> TextMember(const JsonValue& node, const char* key) {
    const JsonValue* value = Member(node, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        WrongType(key, "a string");
    }
    return value->get<std::string>();
}

// Tells a missing member (nullopt) from a wrong one (throws). A number with a fraction part, such
// as 5.0, is not an integer here and is refused.
std::optional<std::int64_t> LongMember(const JsonValue& node, const char* key) {
    const JsonValue* value = Member(node, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_number_integer()) {
        WrongType(key, "an integer");
    }
    // The JSON library holds large positive numbers as unsigned. Without this test
    // 9223372036854775808 would turn into a negative number in the signed conversion instead of
    // being refused.
    if (value->is_number_unsigned()) {
        const auto u = value->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT64_MAX)) {
            WrongType(key, "a 64-bit integer");
        }
        return static_cast<std::int64_t>(u);
    }
    return value->get<std::int64_t>();
}

// Reads through the 64-bit reader first, so that 2147483648 is seen at its full value and refused
// rather than cut down to 32 bits.
std::optional<std::int32_t> IntMember(const JsonValue& node, const char* key) {
    auto value = LongMember(node, key);
    if (!value) {
        return std::nullopt;
    }
    if (*value < INT32_MIN || *value > INT32_MAX) {
        WrongType(key, "a 32-bit integer");
    }
    return static_cast<std::int32_t>(*value);
}

// Takes true and false only; the numbers 0 and 1 are refused.
std::optional<bool> FlagMember(const JsonValue& node, const char* key) {
    const JsonValue* value = Member(node, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_boolean()) {
        WrongType(key, "a boolean");
    }
    return value->get<bool>();
}

const JsonValue* ArrayMember(const JsonValue& node, const char* key) {
    const JsonValue* value = Member(node, key);
    if (value != nullptr && !value->is_array()) {
        WrongType(key, "an array");
    }
    return value;
}

// The type is tested before get, so a misfit raises FormatException with the member's name instead
// of the JSON library's own exception. A null element is a misfit too, unlike a null member.
std::vector<std::string> TextArray(const JsonValue& array, const char* key) {
    std::vector<std::string> result;
    for (const auto& element : array) {
        if (!element.is_string()) {
            WrongType(key, "an array of strings");
        }
        result.push_back(element.get<std::string>());
    }
    return result;
}

std::vector<std::int32_t> IntArray(const JsonValue& array, const char* key) {
    std::vector<std::int32_t> result;
    for (const auto& element : array) {
        if (!element.is_number_integer()) {
            WrongType(key, "an array of integers");
        }
        result.push_back(element.get<std::int32_t>());
    }
    return result;
}

// A missing member reads as tick 0, so the time fields filled through here are overwritten even
// when the save lacks them. A negative count is refused before it reaches the conversion.
UtcTime Ticks(const JsonValue& node, const char* key) {
    const std::int64_t ticks = LongMember(node, key).value_or(0);
    if (ticks < 0) {
        WrongType(key, "a tick count");
    }
    return PlayerTime::FromTicks(ticks);
}

// A count that cannot be negative (runs, days): out of its range like a value of the wrong type.
std::optional<std::int32_t> CountMember(const JsonValue& node, const char* key) {
    const std::optional<std::int32_t> value = IntMember(node, key);
    if (value && *value < 0) {
        WrongType(key, "a count of 0 or more");
    }
    return value;
}

// The members of the "player" object this version reads or writes; any other member (a newer version's) is
// kept as it was read and written back.
bool IsKnownMember(std::string_view key) {
    // The views point at string literals, so the static set never dangles. A member that is read
    // but no longer written must be listed: if "coins" were missing here, its amount would be
    // added to the balance, written back as an unknown member and added again at the next load.
    static const std::unordered_set<std::string_view> known{
        "user_id", "original_user_id", "secret", "dif_group", "install_ts", "lastPurchase_ts", "lc", "last_app_version",
        "country_code", "ads", "runs", "accepted_tos_ver", "lastTask", "currentTaskGroup", "vformat", "co", "lpt",
        "fbToken", "currentSeasonalQuest", "currentFarm", "lastEmailShare", "lastRun", "lastWhatsAppShare",
        "firstDayLaunch", "lastFacebookMessengerShare", "lastSMSShare", "subscribedToMailing", "loggedInWithApple",
        "loggedInWithAmazon", "loggedInWithGoogle", "showedSubscribeToMailingPopup", "seenCharacters", "runsInARow",
        "da", "levelsPassedInARow", "lastLevelsPassedInARow", "avatarIndex", "hasNextLevelButton", "usedSeasonalQuests",
        "isPendingRemoveAccount", "isRemoveAccountConfirmed", "removeAccountRequestTime", "notifications", "farms",
        "visited_farms", "tutorials", "known_characters", "taskStatuses", "lastFarmVisitDates", "features", "vars",
        "vistara", "payments", "inventory",
        // Older members: read (and so taken over), never written again.
        "currentTileID", "lastSeenTilesCount", "piggyBanksBought", "multiPromotionSaveData", "words_piggy_bank_list",
        "availableTiles", "coins", "shovels", "gottenInappIDS"};
    return known.contains(key);
}

// The saved inventory: every balance of a SKU this version knows is a whole number the balance holds (-1 stands
// for an infinite one), else the save is refused as for a wrong type; the names of SKUs it does not know are
// kept for writing back.
void CheckInventory(const JsonValue& inventory, JsonValue& unknown) {
    // Holds the names of the ids from 0 up to, but not including, SkuId::Max; the comparison below
    // is by exact text.
    std::unordered_set<std::string> names;
    for (std::uint16_t sku = 0; sku < static_cast<std::uint16_t>(SkuId::Max); ++sku) {
        names.insert(ToString(static_cast<SkuId>(sku)));
    }
    for (const auto& [name, amount] : inventory.items()) {
        // An unknown SKU's value is copied without a check of its type or range, because nothing
        // here interprets it.
        if (!names.contains(name)) {
            unknown[name] = amount;
            continue;
        }
        if (amount.is_null()) {
            continue;
        }
        // Unsigned values pass is_number_integer as well, so the upper bound is tested on the
        // unsigned value, before any signed conversion could wrap it.
        const bool whole =
            amount.is_number_integer() &&
            (!amount.is_number_unsigned() || amount.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX));
        // The range is read only once the value is proven whole: get on a text would throw the
        // JSON library's exception, not FormatException. With the infinite amount at -1, a balance
        // of -1 passes and -2 is refused.
        if (!whole || amount.get<std::int64_t>() < SkuItem::InfiniteAmount) {
            throw FormatException("Player save member \"inventory\" holds a balance of " + name +
                                  " that is not a whole number from -1 to 9223372036854775807.");
        }
    }
}

// The saved level: the variable "level" holds a whole number of levels won, 0 or more.
void CheckLevel(const OrderedMap<std::string, JsonValue>& vars) {
    const auto level = vars.find("level");
    if (level == vars.end() || level->second.is_null()) {
        return;
    }
    const JsonValue& value = level->second;
    // The level may be saved as text or as a number; dump turns the number 12 into the same "12".
    // Other JSON types become text that fails the parse below, such as true or 12.0.
    const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The parse must use up the whole text: "12a" stops after two characters and is refused,
    // although from_chars reports no error for it. "2147483648" fails as out of range.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < 0) {
        throw FormatException("Player save variable \"level\" is not a whole number from 0 to 2147483647.");
    }
}

// A linear search that keeps the order of first appearance, which a set would not promise.
template <typename T> void AddUnique(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) {
        list.push_back(value);
    }
}

// Returns one part more than there are separators, empty parts included: "a,,b" gives "a", "" and
// "b". Empty text gives one empty part, and a trailing separator gives an empty last part;
// ReadPayments relies on knowing both.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) {
            return parts;
        }
        start = at + 1;
    }
}

// Succeeds only if the whole text is one number in range. Spaces, a leading plus sign and trailing
// characters give nullopt, and the result does not depend on the locale.
template <typename T> std::optional<T> ParseInfoNumber(std::string_view text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Reads entries joined by "|", each with the fields product, transaction, price, ticks and payment
// page joined by commas, as Player::Save writes them. Earlier contents of the list are dropped.
void ReadPayments(const std::string& text, std::vector<PlayerPaymentDto>& payments) {
    payments.clear();
    // Needed because Split returns one empty part for empty text, which would fail the four-field
    // test below.
    if (text.empty()) {
        return;
    }
    for (const std::string& entry : Split(text, '|')) {
        const std::vector<std::string> fields = Split(entry, ',');
        if (fields.size() < 4) {
            throw FormatException("Player save payment entry has fewer than four fields.");
        }
        PlayerPaymentDto payment;
        payment.sku = fields[0];
        payment.t = fields[1];
        // An unreadable price becomes -1.0 and the entry is kept, whereas an unreadable time a few
        // lines below refuses the whole save.
        payment.p = ParseInfoNumber<double>(fields[2]).value_or(-1.0);
        const auto ticks = ParseInfoNumber<std::int64_t>(fields[3]);
        if (!ticks || *ticks < 0) {
            throw FormatException("Player save payment time is not a tick count.");
        }
        payment.ts = DateTimeUtility::ToUnixTimestamp(PlayerTime::FromTicks(*ticks));
        // The fifth field may be missing: an entry with four fields gets page 0, as does one whose
        // page is not a number.
        payment.pp = fields.size() >= 5 ? ParseInfoNumber<std::int32_t>(fields[4]).value_or(0) : 0;
        payments.push_back(std::move(payment));
    }
}

// Ranks duplicates for DistinctByFullName: 0 for neither flag, 1 for either one, 2 for both.
// Completed and collected weigh the same.
int FlagCount(const TaskStatus& status) {
    return (status.isCompleted ? 1 : 0) + (status.isCollected ? 1 : 0);
}

} // namespace

PlayerInfo::PlayerInfo() : inventory(false) {}

void PlayerInfo::Init(const std::string& deviceUniqueIdentifier) {
    user_id = deviceUniqueIdentifier;
    MakeSecret(user_id);
}

void PlayerInfo::MakeSecret(const std::string& text) {
    secret = Player2::GenerateSecret(text);
}

void PlayerInfo::AddVistaraSafe(const StateData& state) {
    vistara[state.objId] = state;
}

// Walks the list once and remembers where each full name stands in the result. With A completed,
// then B, then A completed and collected, the third entry scores 2 against 1 and replaces the
// first in place, giving A (both flags), B.
TaskStatusList PlayerInfo::DistinctByFullName(const TaskStatusList& statuses) {
    TaskStatusList result;
    result.reserve(statuses.size());
    std::unordered_map<std::string, std::size_t> positions;
    for (const TaskStatus& status : statuses) {
        // try_emplace stores the index the status is about to take, so the push_back must follow
        // at once when the name is new. For a known name it leaves the stored index alone.
        auto [found, added] = positions.try_emplace(status.FullName, result.size());
        if (added) {
            // The comparison is strict, so on equal flags the earlier status stays.
            result.push_back(status);
        } else if (FlagCount(status) > FlagCount(result[found->second])) {
            result[found->second] = status;
        }
    }
    return result;
}

// Expects a new record: several lists are appended to, and members missing from the save often
// leave the field as it was. There are two ways to treat a missing member: value_or sets a fixed
// value whatever the field's default is, while the "if (auto value" form keeps the default from
// the declaration.
bool PlayerInfo::LoadSave(const JsonValue& node, const LoadContext& context) {
    if (!node.is_object()) {
        throw FormatException("The player save object is not a JSON object.");
    }
    user_id = TextMember(node, "user_id").value_or("");
    original_user_id = TextMember(node, "original_user_id").value_or("");
    secret = TextMember(node, "secret").value_or("");
    if (auto value = TextMember(node, "dif_group"))
        dif_group = *value;
    install_ts = Ticks(node, "install_ts");
    if (auto value = TextMember(node, "lc"))
        lc = *value;
    if (auto value = TextMember(node, "last_app_version"))
        last_app_version = *value;
    // Player::Save writes an empty text when the record has no country, so empty is treated like
    // missing and the default "XX" stays.
    if (auto value = TextMember(node, "country_code"); value && !value->empty())
        country_code = *value;
    // The field starts as true, but a save without this member sets it to false.
    ads = FlagMember(node, "ads").value_or(false);
    if (auto value = CountMember(node, "runs"))
        runs = *value;
    accepted_tos_ver = IntMember(node, "accepted_tos_ver").value_or(0);
    lastTask = TextMember(node, "lastTask").value_or("");
    currentTaskGroup = TextMember(node, "currentTaskGroup").value_or("");
    if (auto value = IntMember(node, "vformat"))
        vformat = *value;
    co = IntMember(node, "co").value_or(0);
    if (auto value = CountMember(node, "lpt"))
        lpt = *value;
    if (auto value = TextMember(node, "fbToken"))
        fbToken = *value;
    if (const JsonValue* quest = Member(node, "currentSeasonalQuest"))
        currentSeasonalQuest = *quest;
    if (auto value = TextMember(node, "currentFarm")) {
        // The saved farm is kept as the one to save until a farm load sets the current farm again, so a save
        // made before that load does not lose it.
        currentFarm = *value;
        farmToSave = *value;
    }
    lastEmailShare = Ticks(node, "lastEmailShare");
    lastWhatsAppShare = Ticks(node, "lastWhatsAppShare");
    firstDayLaunch = Ticks(node, "firstDayLaunch");
    lastFacebookMessengerShare = Ticks(node, "lastFacebookMessengerShare");
    lastSMSShare = Ticks(node, "lastSMSShare");
    subscribedToMailing = FlagMember(node, "subscribedToMailing").value_or(false);
    loggedInWithApple = FlagMember(node, "loggedInWithApple").value_or(false);
    loggedInWithAmazon = FlagMember(node, "loggedInWithAmazon").value_or(false);
    loggedInWithGoogle = FlagMember(node, "loggedInWithGoogle").value_or(false);
    showedSubscribeToMailingPopup = FlagMember(node, "showedSubscribeToMailingPopup").value_or(false);
    if (auto value = IntMember(node, "seenCharacters"))
        seenCharacters = *value;
    if (auto value = CountMember(node, "runsInARow"))
        runsInARow = *value;
    // The count of active days is saved as text, as the writer does with std::to_string, so a JSON
    // number here is refused by TextMember. "12" gives 12; empty text and "12x" are refused.
    if (auto value = TextMember(node, "da")) {
        auto number = ParseInfoNumber<std::int32_t>(*value);
        if (!number) {
            throw FormatException("Player save member \"da\" is not a whole number.");
        }
        if (*number < 0) {
            WrongType("da", "a count of 0 or more");
        }
        daysActive = *number;
    }
    if (auto value = IntMember(node, "levelsPassedInARow"))
        levelsPassedInARow = *value;
    if (auto value = IntMember(node, "lastLevelsPassedInARow"))
        lastLevelsPassedInARow = *value;
    if (auto value = IntMember(node, "avatarIndex"))
        avatarIndex = *value;
    hasNextLevelButton = FlagMember(node, "hasNextLevelButton").value_or(false);
    if (const JsonValue* list = ArrayMember(node, "usedSeasonalQuests")) {
        for (std::int32_t id : IntArray(*list, "usedSeasonalQuests"))
            usedSeasonalQuests.push_back(id);
    }
    isPendingRemoveAccount = FlagMember(node, "isPendingRemoveAccount").value_or(false);
    isRemoveAccountConfirmed = FlagMember(node, "isRemoveAccountConfirmed").value_or(false);
    removeAccountRequestTime = Ticks(node, "removeAccountRequestTime");

    // Older members.
    currentTileID = IntMember(node, "currentTileID").value_or(0);
    if (auto value = IntMember(node, "lastSeenTilesCount"))
        lastSeenTilesCount = *value;
    if (auto value = IntMember(node, "piggyBanksBought"))
        piggyBanksBought = *value;
    if (const JsonValue* promotions = Member(node, "multiPromotionSaveData"))
        MultiPromotionSaveData = *promotions;
    // The optional is kept long enough to record whether the switch was there at all, since false
    // alone cannot tell a missing member from one switched off.
    const std::optional<bool> savedNotifications = FlagMember(node, "notifications");
    notifications = savedNotifications.value_or(false);
    notificationsSaved = savedNotifications.has_value();
    if (const JsonValue* list = ArrayMember(node, "words_piggy_bank_list")) {
        for (auto& word : TextArray(*list, "words_piggy_bank_list"))
            wordsInPiggyBankList.push_back(word);
    }
    if (const JsonValue* list = ArrayMember(node, "availableTiles")) {
        for (std::int32_t tile : IntArray(*list, "availableTiles"))
            availableTiles.push_back(tile);
    }

    if (const JsonValue* list = ArrayMember(node, "farms")) {
        for (auto& farm : TextArray(*list, "farms"))
            AddUnique(farms, farm);
    }
    if (const JsonValue* list = ArrayMember(node, "visited_farms")) {
        for (auto& farm : TextArray(*list, "visited_farms"))
            visitedFarms.push_back(farm);
    }
    // Must follow the reading of both lists. With farms x and y and only x among the regular
    // farms, x is added to the visited farms unless it is already there; with no regular farms
    // nothing is added.
    for (const std::string& farm : farms) {
        if (std::find(context.regularFarms.begin(), context.regularFarms.end(), farm) != context.regularFarms.end()) {
            AddUnique(visitedFarms, farm);
        }
    }
    if (const JsonValue* list = ArrayMember(node, "tutorials")) {
        for (auto& name : TextArray(*list, "tutorials"))
            AddUnique(tutorials, name);
    }
    if (const JsonValue* list = ArrayMember(node, "known_characters")) {
        for (auto& name : TextArray(*list, "known_characters"))
            AddUnique(knownCharacters, name);
    }

    // Task statuses, kept per farm; duplicates within a farm by the writer's rule.
    if (const JsonValue* list = ArrayMember(node, "taskStatuses")) {
        // Grouped in a local map first, because the duplicate rule applies within one farm: the
        // same full name in two farms keeps both entries.
        TaskStatusesByFarmMap loaded;
        for (const JsonValue& element : *list) {
            TaskStatus status = TaskFromJson(element);
            // Statuses without a farm have no group to go into, and those of the group
            // "Decorations" are not loaded either.
            if (status.farm.empty() || status.group == "Decorations") {
                continue;
            }
            loaded[status.farm].push_back(std::move(status));
        }
        for (auto& [farm, statuses] : loaded) {
            taskStatusesByFarm[farm] = DistinctByFullName(statuses);
        }
        // Needs currentFarm, read further up. The search runs from the end, so it takes the last
        // completed status in list order, not the greatest batch: completed batches 1 and 2
        // followed by an open 3 give 2. With none completed the index keeps its value.
        if (auto found = taskStatusesByFarm.find(currentFarm); found != taskStatusesByFarm.end()) {
            for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
                if (it->isCompleted) {
                    lastCompletedBatchIndex = it->batch;
                    break;
                }
            }
        }
    }

    lastFarmVisitDates = {};
    if (const JsonValue* list = ArrayMember(node, "lastFarmVisitDates")) {
        for (const JsonValue& element : *list) {
            if (!element.is_object()) {
                WrongType("lastFarmVisitDates", "an array of objects");
            }
            // An object without "fid" is stored under the empty name, which Player::Save leaves
            // out. Of two entries for one farm the later one wins.
            lastFarmVisitDates[TextMember(element, "fid").value_or("")] = Ticks(element, "t");
        }
    }
    if (const JsonValue* list = ArrayMember(node, "features")) {
        for (const JsonValue& element : *list) {
            if (!element.is_object()) {
                WrongType("features", "an array of objects");
            }
            std::string state = TextMember(element, "s").value_or("");
            // A feature with empty state is dropped, matching the writer, which does not write
            // such features.
            if (!state.empty()) {
                features.push_back({TextMember(element, "f").value_or(""), FeatureStateCodec::Decode(state)});
            }
        }
    }
    if (const JsonValue* object = Member(node, "vars")) {
        if (!object->is_object()) {
            WrongType("vars", "an object");
        }
        // Values are kept as raw JSON, whatever their type; only "level" is checked, once the map
        // is complete.
        for (const auto& [name, value] : object->items()) {
            vars[name] = value;
        }
        CheckLevel(vars);
    }
    if (const JsonValue* list = ArrayMember(node, "vistara")) {
        for (const JsonValue& element : *list) {
            // Null elements are skipped. When two states share an object id, the later one
            // replaces the earlier.
            if (!element.is_null()) {
                AddVistaraSafe(StateData(element));
            }
        }
    }
    if (const JsonValue* object = Member(node, "inventory")) {
        if (!object->is_object()) {
            WrongType("inventory", "an object");
        }
        // The check runs before Load so that a bad balance refuses the save before any balance is
        // taken over.
        CheckInventory(*object, unknownInventory);
        SkuDtoExtensions::Load(inventory, *object);
    }
    // The older members add to the balances: a sum beyond 64 bits is a member out of range.
    const auto addOlder = [&](const char* key, SkuId sku) {
        const auto amount = LongMember(node, key);
        if (amount && *amount < 0) {
            WrongType(key, "an amount of 0 or more");
        }
        if (!amount || *amount == 0) {
            return;
        }
        std::int64_t sum = 0;
        if (__builtin_add_overflow(inventory.GetSkuAmount(static_cast<std::uint16_t>(sku)), *amount, &sum)) {
            WrongType(key, "an amount that the balance can hold");
        }
        inventory.SetSkuAmount(static_cast<std::uint16_t>(sku), sum);
    };
    // Runs after the inventory is loaded because it adds to the balances there: 100 coins in the
    // inventory and 50 in "coins" give 150.
    addOlder("coins", SkuId::Coins);
    addOlder("shovels", SkuId::Shovel);
    if (auto text = TextMember(node, "payments")) {
        ReadPayments(*text, payments);
    }
    // Copies the members under their own names without looking at the values. Null members are
    // copied too, since this loop does not go through Member.
    for (const auto& [key, value] : node.items()) {
        if (!IsKnownMember(key)) {
            unknownMembers[key] = value;
        }
    }
    return true;
}

} // namespace Corvella::Tillora
