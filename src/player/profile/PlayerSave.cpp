/*
 * Loads the profile and the player record from a save and writes both back into one JSON object.
 * Initialize calls LoadSave, which tries the saves the store offers, then a legacy save, and
 * otherwise sets up a new player. A successful read fills playerInfo_, and InitPlayer2 passes its
 * contents to the shared player2_ through a transfer record. From then on the two hold different
 * parts of the state, so Save takes members from both. Initialize then fills in missing variables,
 * notes the login time and converts retired SKUs, all of which need the record to be loaded first.
 */
#include "player/profile/Player.h"

// The profile's loading from its save (and a legacy save) and its writing: the save object, and the transfer
// record built from it.

#include "player/profile/FeatureStateCodec.h"
#include "player/profile/LegacyPlayerDto.h"
#include "player/profile/PlayerInfo.h"
#include "player/profile/PlayerValues.h"
#include "player/record/PlayerDto.h"
#include "player/record/PlayerTime.h"
#include "player/skus/SkuId.h"
#include "player/state/SkuDtoExtensions.h"

#include "framework/common/DateTimeUtility.h"
#include "framework/core/Exceptions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Tillora {

using Json::JsonValue;
using PlayerValues::ParseNumber;
using PlayerValues::VariableText;

namespace {

std::int64_t Ticks(UtcTime time) {
    return PlayerTime::ToTicks(time);
}

// Of the names "<prefix><number>", keeps the one with the greatest number above 0 (the first on a tie).
struct NumberedName {
    // A view, so the text behind it must outlive this object; CleanTutorials passes string
    // literals.
    std::string_view prefix;
    std::string kept;
    std::int64_t best = 0;

    // Returns whether the name belongs to this prefix, not whether it was kept. "Batch_3" and then
    // "Batch_12" both return true and leave "Batch_12"; "Batch_x" also returns true and is
    // dropped.
    bool Take(const std::string& name) {
        if (!name.starts_with(prefix)) {
            return false;
        }
        auto number = ParseNumber<std::int64_t>(std::string_view(name).substr(prefix.size()));
        if (number && *number > 0 && *number > best) {
            best = *number;
            kept = name;
        }
        return true;
    }
};

// Whether the version text `saved` ("1.41.0") is later than `running`, part by part as whole numbers (a part
// that is no number counts as 0; a missing part as 0).
bool IsNewerVersion(std::string_view saved, std::string_view running) {
    // Cuts the first part off the view it is given, so both texts get shorter with each round and
    // the loop below ends.
    const auto part = [](std::string_view& text) {
        const std::size_t dot = text.find('.');
        const std::string_view piece = text.substr(0, dot);
        text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
        return ParseNumber<std::int64_t>(piece).value_or(0);
    };
    // Goes on until both texts are used up. "1.41.0" against "1.9.5" is decided at 41 against 9,
    // so it is newer, which a text comparison would get wrong; "1.41" against "1.41.0" compares
    // equal and gives false.
    while (!saved.empty() || !running.empty()) {
        const std::int64_t a = part(saved);
        const std::int64_t b = part(running);
        if (a != b) {
            return a > b;
        }
    }
    return false;
}

} // namespace

// --- loading ---

void Player::Reinit() {
    if (!player2_)
        throw InvalidOperationException("Reinit before Initialize");
    // The defaults are restored first because Initialize itself clears the record only after a
    // refused save; otherwise the old state would still be there when the load begins.
    player2_->ResetDefaults();
    Initialize(player2_);
}

// The order is load, then variables, then SKU conversion. LoadSave works on player2_, so the
// pointer has to be stored before it is called.
void Player::Initialize(std::shared_ptr<Player2> player2) {
    if (!player2)
        throw ArgumentNullException("player2");
    player2_ = std::move(player2);
    const bool loaded = LoadSave();
    if (!loaded) {
        firstRun_ = true;
        AddVariableIfNotExist("name", std::string(DefaultName));
        AddVariableIfNotExist("farm", std::string(DefaultFarmName));
        AddVariableIfNotExist("mall", std::string(DefaultMallName));
        AddVariableIfNotExist("level", "0");
        AddVariableIfNotExist("blevel", "0");
        AddVariableIfNotExist("did_buy", "n");
        AddVariableIfNotExist("lindver", std::to_string(RESET_LEVEL_INDEX_VER));
    } else if (!HasVar("blevel")) {
        // A loaded save without this variable gets it derived from the level already reached,
        // while a new player starts with "0".
        SetLastBonusLevelWon(player2_->Level() / 10);
    }

    const std::int64_t login1 = GetVarLong("login1", 0);
    const std::int64_t login2 = GetVarLong("login2", 0);
    const std::string now = std::to_string(Ticks(deps_.Clock->UtcNow()));
    // The two variables take turns, the older one being overwritten, so the other still holds the
    // previous login. From 100 and 0 the time goes into login2; from 100 and 200 it goes into
    // login1; from 300 and 200 into login2 again.
    if (login1 == 0 || (login1 < login2 && login2 > 0)) {
        SetVarSafe("login1", now);
    } else {
        SetVarSafe("login2", now);
    }
    AddVariableIfNotExist("tasks", "0");

    if (deps_.SendAttributionEvent) {
        // At most one event is sent per call: a streak of 5 or more reports five days only, one of
        // 3 or 4 reports three.
        const std::int32_t inARow = player2_->RunsInARow();
        if (inARow >= 5) {
            deps_.SendAttributionEvent("continuous_play_5d");
        } else if (inARow >= 3) {
            deps_.SendAttributionEvent("continuous_play_3d");
        }
    }
    // AddVariableIfNotExist above ran for new players only and is about missing variables; this
    // also repairs a loaded save whose text is there but empty.
    if (GetVar("name").empty())
        SetVarSafe("name", std::string(DefaultName));
    if (GetVar("farm").empty())
        SetVarSafe("farm", std::string(DefaultFarmName));
    if (GetVar("mall").empty())
        SetVarSafe("mall", std::string(DefaultMallName));
    ConvertRetiredSkus();
}

void Player::ConvertRetiredSkus() {
    PlayerInventory& inventory = player2_->Inventory();
    constexpr std::string_view bonusType = "AM";
    constexpr std::string_view sender = "AM";
    const auto award = [&](SkuId sku, std::int64_t amount) {
        inventory.Add(SkuItem(static_cast<std::uint16_t>(sku), amount), bonusType, sender, nullptr,
                      SkuTransactionFlags::None, 0);
    };
    // Both balances are read before either is reset, since their sum is awarded afterwards as one
    // amount.
    const std::int64_t h = inventory.GetSkuAmount(SkuId::BombH);
    const std::int64_t v = inventory.GetSkuAmount(SkuId::BombV);
    if (h > 0)
        inventory.Reset(SkuId::BombH, bonusType, sender, nullptr, SkuTransactionFlags::None);
    if (v > 0)
        inventory.Reset(SkuId::BombV, bonusType, sender, nullptr, SkuTransactionFlags::None);
    // Balances come from the save: their sum is held at the largest amount rather than overflowing.
    std::int64_t bombs = 0;
    // A signed sum can overflow only when both terms have the same sign, so the sign of h alone
    // tells the direction. The negative limit fails the test below and awards nothing.
    if (__builtin_add_overflow(h, v, &bombs))
        bombs = h > 0 ? INT64_MAX : INT64_MIN;
    if (bombs > 0)
        award(SkuId::Bomb, bombs);
    // Reads the amount before the reset and awards the same amount of the new SKU, one for one.
    if (const std::int64_t wands = inventory.GetSkuAmount(SkuId::MagicWand); wands > 0) {
        inventory.Reset(SkuId::MagicWand, bonusType, sender, nullptr, SkuTransactionFlags::None);
        award(SkuId::Fireworks, wands);
    }
    if (const std::int64_t hoses = inventory.GetSkuAmount(SkuId::Hose); hoses >= 1) {
        inventory.Reset(SkuId::Hose, bonusType, sender, nullptr, SkuTransactionFlags::None);
        award(SkuId::InGamePecker, hoses);
    }
}

bool Player::LoadSave() {
    // Whatever the load ends with, the statuses are new.
    TaskStatusesChanged();
    std::optional<JsonValue> member = deps_.SaveStore->GetLoadedMember(SaveIdText);
    // Each round tries one save. RefuseLoadedMember either supplies the next one or returns
    // nothing, which ends the loop.
    while (member) {
        // A new record for each attempt, because PlayerInfo::LoadSave appends to its lists and a
        // refused save may have filled part of them.
        playerInfo_ = std::make_unique<PlayerInfo>();
        try {
            playerInfo_->LoadSave(*member, PlayerInfo::LoadContext{deps_.RegularFarms, deps_.Logger});
            InitPlayer2();
            // Compares with the version stored in the save. Save writes the running version there,
            // so the warning does not return once this version has saved.
            if (deps_.Logger && IsNewerVersion(playerInfo_->last_app_version, deps_.AppVersion)) {
                deps_.Logger->LogWarning("The save comes from a newer version of the game ({Saved}, this is "
                                         "{Running}): what this version does not read of it is kept as it is",
                                         playerInfo_->last_app_version, deps_.AppVersion);
            }
            return true;
        } catch (const Exception& error) {
            // A save object that does not read is never half taken: the store keeps that save aside and
            // offers its next one; without one the player starts afresh.
            if (deps_.Logger) {
                deps_.Logger->LogError("The player save could not be read: {Error}", error.what());
            }
            // The exception can come from InitPlayer2 as well as from the reader, so the player
            // record is cleared before the next save is tried.
            player2_->ResetDefaults();
            member = deps_.SaveStore->RefuseLoadedMember(SaveIdText, error.what());
        }
    }
    // Replaces whatever a refused save left behind. A legacy save brings its own record; without
    // one, this empty record becomes the new player's.
    playerInfo_ = std::make_unique<PlayerInfo>();
    if (LoadLegacySave()) {
        return true;
    }
    playerInfo_->Init(deps_.DeviceUniqueIdentifier ? deps_.DeviceUniqueIdentifier() : std::string());
    player2_->Initialize();
    // False is what makes Initialize treat this as a first run and add the starting variables.
    return false;
}

bool Player::LoadLegacySave() {
    TaskStatusesChanged();
    std::optional<LegacyPlayerDto> legacy = deps_.SaveStore->LoadLegacyPlayer();
    if (!legacy) {
        return false;
    }
    // Takes the same way as a current save from here on: converted to a PlayerInfo first, then
    // handed over by InitPlayer2.
    playerInfo_ = std::make_unique<PlayerInfo>(legacy->ToPlayerInfo(deps_.Logger.get()));
    InitPlayer2();
    return true;
}

// Copies the members that the player record takes over from playerInfo_, which must be set.
// Features, variables and balances become flat lists in which a key is followed by its value.
PlayerDto Player::BuildTransferRecord() const {
    const PlayerInfo& info = *playerInfo_;
    PlayerDto dto;
    dto.uid = info.user_id;
    dto.ouid = info.original_user_id;
    dto.cc = info.country_code;
    dto.lc = info.lc;
    dto.secret = info.secret;
    dto.dgroup = info.dif_group;
    dto.runs = info.runs;
    dto.runsInARow = info.runsInARow;
    dto.da = info.daysActive;
    dto.vtos = info.accepted_tos_ver;
    dto.vapp = info.last_app_version;
    dto.vf = info.vformat;
    dto.lpt = info.lpt;
    dto.settings = PlayerSettingsDto{info.avatarIndex, info.notifications, info.ads};
    // The save time comes from the store, not from the profile, and is converted in milliseconds,
    // unlike the install time below.
    dto.ts = DateTimeUtility::ToUnixTimestampMs(deps_.SaveStore->LastSaveTime());
    dto.tsi = DateTimeUtility::ToUnixTimestamp(info.install_ts);

    dto.features.emplace();
    for (const PlayerFeatureDto& feature : info.features) {
        dto.features->emplace_back(feature.f);
        dto.features->emplace_back(feature.s);
    }
    dto.payments.emplace();
    for (const PlayerPaymentDto& payment : info.payments) {
        dto.payments->emplace_back(payment);
    }

    dto.vars.emplace();
    std::int64_t login1 = 0;
    std::int64_t login2 = 0;
    for (const auto& [name, value] : info.vars) {
        // A value without a text form still adds its empty entry, because leaving it out would
        // shift the name and value pairs that follow.
        std::optional<std::string> text = VariableText(value);
        dto.vars->emplace_back(name);
        dto.vars->push_back(text);
        const std::string_view valueText = text ? std::string_view(*text) : std::string_view();
        // A level that does not parse leaves the record's default in place.
        if (name == "level") {
            dto.l = ParseNumber<std::int32_t>(valueText).value_or(dto.l);
        } else if (name == "login1") {
            login1 = ParseNumber<std::int64_t>(valueText).value_or(0);
        } else if (name == "login2") {
            login2 = ParseNumber<std::int64_t>(valueText).value_or(0);
        }
    }
    // The later of the two login variables counts as the last visit, since Initialize writes them
    // in turn: 300 and 200 give 300. With neither set, the member is left unset.
    if (const std::int64_t latest = std::max(login1, login2); latest > 0) {
        dto.tsr = DateTimeUtility::ToUnixTimestamp(PlayerTime::FromTicks(latest));
    }

    dto.characters.emplace(info.knownCharacters.begin(), info.knownCharacters.end());
    dto.tutorials.emplace(info.tutorials.begin(), info.tutorials.end());
    dto.inventory.emplace();
    dto.inventory->skus.emplace();
    for (const SkuItem& item : info.inventory) {
        dto.inventory->skus->push_back(item.Sku);
        dto.inventory->skus->push_back(item.Amount);
    }
    // The record holds one sign-in mode while the save has three flags. If several are set, Apple
    // comes before Google and Google before Amazon.
    dto.sm = info.loggedInWithApple    ? PlayerSignInMode::AppleId
             : info.loggedInWithGoogle ? PlayerSignInMode::Google
             : info.loggedInWithAmazon ? PlayerSignInMode::Amazon
                                       : PlayerSignInMode::Anonimous;
    return dto;
}

void Player::InitPlayer2() {
    player2_->Initialize(BuildTransferRecord());
}

// --- saving ---

std::vector<std::string> Player::CleanTutorials() const {
    // Of the numbered tutorial names only the furthest of each kind is saved, so the list does not
    // grow with every level or batch. Other names keep their order, and the two kept names follow
    // at the end.
    NumberedName postLevel{"PostLevel", {}, 0};
    NumberedName batch{"Batch_", {}, 0};
    std::vector<std::string> result;
    for (const std::string& name : player2_->Tutorials().Items()) {
        if (!postLevel.Take(name) && !batch.Take(name)) {
            result.push_back(name);
        }
    }
    result.push_back(postLevel.kept);
    result.push_back(batch.kept);
    return result;
}

// Builds on a copy of map when that is an object, so members already there survive unless they are
// overwritten. Members handed over at load are taken from the player record, which is current by
// now; their copies in playerInfo_ may be out of date.
JsonValue Player::Save(const JsonValue* map) const {
    JsonValue save = map != nullptr && map->is_object() ? *map : JsonValue::object();
    const Player2& record = *player2_;
    const PlayerInfo& info = *playerInfo_;
    save["user_id"] = record.UserId();
    save["original_user_id"] = record.OriginalUserId();
    save["secret"] = record.Secret();
    save["dif_group"] = record.DiffGroup();
    save["install_ts"] = Ticks(record.InstallTime());
    save["lastPurchase_ts"] = Ticks(record.LastPurchaseTime());
    save["lc"] = record.Language();
    save["last_app_version"] = deps_.AppVersion;
    save["country_code"] = record.Country().value_or(std::string());
    save["ads"] = record.AdsEnabled();
    save["runs"] = record.Runs();
    save["accepted_tos_ver"] = record.TosVersion();
    save["lastTask"] = info.lastTask;
    save["currentTaskGroup"] = info.currentTaskGroup;
    save["vformat"] = 0;
    save["co"] = info.co;
    save["lpt"] = record.LevelsPassedToday();
    // Left out when empty, so a value already present in map stays. The same holds for the quest
    // below and for the payments.
    if (!info.fbToken.empty())
        save["fbToken"] = info.fbToken;
    if (!info.currentSeasonalQuest.is_null())
        save["currentSeasonalQuest"] = info.currentSeasonalQuest;
    // The farm to save, not the current one: LoadSave sets it from the save, so writing before a
    // farm is loaded keeps the saved farm.
    save["currentFarm"] = info.farmToSave;
    save["lastEmailShare"] = Ticks(info.lastEmailShare);
    save["lastRun"] = Ticks(record.SessionStartTime());
    save["lastWhatsAppShare"] = Ticks(info.lastWhatsAppShare);
    save["firstDayLaunch"] = Ticks(info.firstDayLaunch);
    save["lastFacebookMessengerShare"] = Ticks(info.lastFacebookMessengerShare);
    save["lastSMSShare"] = Ticks(info.lastSMSShare);
    save["subscribedToMailing"] = info.subscribedToMailing;
    // The three flags come from a single mode, so at most one of them is true, and
    // BuildTransferRecord turns them back into that mode.
    save["loggedInWithApple"] = record.SignInMode() == PlayerSignInMode::AppleId;
    save["loggedInWithAmazon"] = record.SignInMode() == PlayerSignInMode::Amazon;
    save["loggedInWithGoogle"] = record.SignInMode() == PlayerSignInMode::Google;
    save["showedSubscribeToMailingPopup"] = info.showedSubscribeToMailingPopup;
    save["seenCharacters"] = info.seenCharacters;
    save["runsInARow"] = record.RunsInARow();
    // Written as text because the reader expects a text here and refuses a number.
    save["da"] = std::to_string(record.DaysActive());
    save["levelsPassedInARow"] = info.levelsPassedInARow;
    save["lastLevelsPassedInARow"] = info.lastLevelsPassedInARow;
    save["avatarIndex"] = record.AvatarIndex();
    save["hasNextLevelButton"] = info.hasNextLevelButton;
    save["usedSeasonalQuests"] = info.usedSeasonalQuests;
    save["isPendingRemoveAccount"] = info.isPendingRemoveAccount;
    save["isRemoveAccountConfirmed"] = info.isRemoveAccountConfirmed;
    save["removeAccountRequestTime"] = Ticks(info.removeAccountRequestTime);
    // Read by every reader since reminders became switchable; without it an upgrading player would load
    // with reminders off.
    save["notifications"] = record.NotificationsEnabled();

    save["farms"] = info.farms;
    save["visited_farms"] = info.visitedFarms;
    save["tutorials"] = CleanTutorials();
    save["known_characters"] = record.KnownCharacters().Items();

    JsonValue statuses = JsonValue::array();
    for (const auto& [farm, list] : info.taskStatusesByFarm) {
        // The farm is not written as a separate key; the reader groups the flat array again by the
        // farm held in each status.
        for (const TaskStatus& status : PlayerInfo::DistinctByFullName(list)) {
            statuses.push_back(TaskStatusConverter::Write(&status));
        }
    }
    save["taskStatuses"] = std::move(statuses);

    JsonValue visits = JsonValue::array();
    for (const auto& [farm, time] : info.lastFarmVisitDates) {
        // Drops the entry that the reader stores under an empty name when an element had no farm
        // id.
        if (!farm.empty()) {
            visits.push_back(JsonValue{{"fid", farm}, {"t", Ticks(time)}});
        }
    }
    save["lastFarmVisitDates"] = std::move(visits);

    JsonValue features = JsonValue::array();
    for (const auto& [tag, state] : record.Features().Items()) {
        // The state is encoded here and decoded by PlayerInfo::LoadSave, so both sides have to
        // change together.
        if (!state.empty()) {
            features.push_back(JsonValue{{"f", tag}, {"s", FeatureStateCodec::Encode(state)}});
        }
    }
    save["features"] = std::move(features);

    JsonValue vars = JsonValue::object();
    for (const auto& [name, value] : record.Vars().ToDictionary()) {
        vars[name] = value;
    }
    save["vars"] = std::move(vars);

    JsonValue vistara = JsonValue::array();
    for (const auto& [id, state] : info.vistara) {
        vistara.push_back(TilloraShared::Objects::StateData::StateDataJsonConverter::Write(&state));
    }
    save["vistara"] = std::move(vistara);

    std::string payments;
    for (const PlayerPayment& payment : record.Payments().Items()) {
        // The field order must match ReadPayments, which finds the fields by position: a payment
        // reads as product,transaction,price,ticks,page.
        payments += payment.ProductId() + "," + payment.TransactionId() + "," + payment.PriceUsd().ToString() + "," +
                    std::to_string(Ticks(payment.Timestamp())) + "," + std::to_string(payment.PaymentPageId()) + "|";
    }
    if (!payments.empty()) {
        // Removes the last "|". Left in place, it would split into an empty extra entry with a
        // single field, and the reader would refuse the whole save.
        payments.pop_back();
        save["payments"] = std::move(payments);
    }
    save["inventory"] = SkuDtoExtensions::Save(record.Inventory());
    // What this version did not read goes back as it came (the writer's own members keep their values).
    JsonValue& inventory = save["inventory"];
    // Must come after the inventory is written, as the test on existing names decides which value
    // wins.
    for (const auto& [name, amount] : info.unknownInventory.items()) {
        if (!inventory.contains(name)) {
            inventory[name] = amount;
        }
    }
    // Comes last, when every member of this version is in place, so that a kept value cannot take
    // the place of a written one or of one from map.
    for (const auto& [key, value] : info.unknownMembers.items()) {
        if (!save.contains(key)) {
            save[key] = value;
        }
    }
    return save;
}

} // namespace Corvella::Tillora
