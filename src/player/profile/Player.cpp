#include "player/profile/Player.h"

#include "player/profile/FeatureStateCodec.h"
#include "player/profile/LegacyPlayerDto.h"
#include "player/profile/PlayerInfo.h"
#include "player/record/PlayerDto.h"
#include "player/record/PlayerLevelMessages.h"
#include "player/record/PlayerTime.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkusExtensions.h"
#include "player/state/SkuDtoExtensions.h"
#include "player/tools/ProductMessages.h"

#include "framework/app/Messenger.h"
#include "framework/common/DateTimeUtility.h"
#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <unordered_set>

namespace Corvella::Tillora {

namespace {

using Json::JsonValue;

std::int64_t Ticks(UtcTime time) { return PlayerTime::ToTicks(time); }

template <typename T> std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    if (text.empty()) {
        return std::nullopt;
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The text of a variable's value: a JSON string by its value, any other JSON value by its text form; null
// for none.
std::optional<std::string> VariableText(const JsonValue& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (value.is_string()) {
        return value.get<std::string>();
    }
    return value.dump();
}

// Of the names "<prefix><number>", keeps the one with the greatest number above 0 (the first on a tie).
struct NumberedName {
    std::string_view prefix;
    std::string kept;
    std::int64_t best = 0;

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

} // namespace

Player::Player(PlayerProfileDependencies dependencies)
    : deps_(std::move(dependencies)), playerInfo_(std::make_unique<PlayerInfo>()) {
    if (!deps_.SaveStore) throw ArgumentNullException("SaveStore");
    if (!deps_.Clock) throw ArgumentNullException("Clock");
}

Player::~Player() = default;

// --- the profile record's members ---

const std::string& Player::GetFarmToSave() const noexcept {
    return playerInfo_->farmToSave;
}

PlayerInfo& Player::Info() noexcept {
    return *playerInfo_;
}

const PlayerInfo& Player::Info() const noexcept {
    return *playerInfo_;
}

std::int32_t Player::LevelsPassedInARow() const noexcept {
    return playerInfo_->levelsPassedInARow;
}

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

void Player::SetCurrentSeasonalQuest(Json::JsonValue value) {
    playerInfo_->currentSeasonalQuest = std::move(value);
}

const Json::JsonValue& Player::CurrentMultiPromotionSave() const noexcept {
    return playerInfo_->MultiPromotionSaveData;
}

void Player::SetCurrentMultiPromotionSave(Json::JsonValue value) {
    playerInfo_->MultiPromotionSaveData = std::move(value);
}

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

void Player::SetTaskStatusesByFarm(TaskStatusesByFarmMap map) {
    playerInfo_->taskStatusesByFarm = std::move(map);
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

TaskStatusList* Player::InternalTaskStatusREF() {
    return ListOf(playerInfo_->currentFarm);
}

std::vector<TaskStatus> Player::GetCompletedTaskStatuses() const {
    return GetCompletedTaskStatuses(playerInfo_->currentFarm);
}

std::vector<TaskStatus> Player::GetCollectedTaskStatuses() const {
    return GetCollectedTaskStatuses(playerInfo_->currentFarm);
}

TaskStatus* Player::LastTaskStatus() {
    return LastTaskStatusForFarm(playerInfo_->currentFarm);
}

bool Player::HasAnyTasks() const {
    return DidCompleteOrHasTasksForFarm(playerInfo_->currentFarm);
}

std::vector<TaskStatus> Player::GetNotCollectedTaskStatuses() const {
    return GetNotCollectedTaskStatuses(playerInfo_->currentFarm);
}

// --- loading ---

void Player::Reinit() {
    if (!player2_) throw InvalidOperationException("Reinit before Initialize");
    player2_->ResetDefaults();
    Initialize(player2_);
}

void Player::Initialize(std::shared_ptr<Player2> player2) {
    if (!player2) throw ArgumentNullException("player2");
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
        SetLastBonusLevelWon(player2_->Level() / 10);
    }

    const std::int64_t login1 = GetVarLong("login1", 0);
    const std::int64_t login2 = GetVarLong("login2", 0);
    const std::string now = std::to_string(Ticks(deps_.Clock->UtcNow()));
    if (login1 == 0 || (login1 < login2 && login2 > 0)) {
        SetVarSafe("login1", now);
    } else {
        SetVarSafe("login2", now);
    }
    AddVariableIfNotExist("tasks", "0");

    if (deps_.SendAttributionEvent) {
        const std::int32_t inARow = player2_->RunsInARow();
        if (inARow >= 5) {
            deps_.SendAttributionEvent("continuous_play_5d");
        } else if (inARow >= 3) {
            deps_.SendAttributionEvent("continuous_play_3d");
        }
    }
    if (GetVar("name").empty()) SetVarSafe("name", std::string(DefaultName));
    if (GetVar("farm").empty()) SetVarSafe("farm", std::string(DefaultFarmName));
    if (GetVar("mall").empty()) SetVarSafe("mall", std::string(DefaultMallName));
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
    const std::int64_t h = inventory.GetSkuAmount(SkuId::BombH);
    const std::int64_t v = inventory.GetSkuAmount(SkuId::BombV);
    if (h > 0) inventory.Reset(SkuId::BombH, bonusType, sender, nullptr, SkuTransactionFlags::None);
    if (v > 0) inventory.Reset(SkuId::BombV, bonusType, sender, nullptr, SkuTransactionFlags::None);
    // Balances come from the save: their sum is held at the largest amount rather than overflowing.
    std::int64_t bombs = 0;
    if (__builtin_add_overflow(h, v, &bombs)) bombs = h > 0 ? INT64_MAX : INT64_MIN;
    if (bombs > 0) award(SkuId::Bomb, bombs);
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
    std::optional<JsonValue> member = deps_.SaveStore->GetLoadedMember(SaveIdText);
    while (member) {
        playerInfo_ = std::make_unique<PlayerInfo>();
        try {
            playerInfo_->LoadSave(*member, PlayerInfo::LoadContext{deps_.RegularFarms, deps_.Logger});
            InitPlayer2();
            return true;
        } catch (const Exception& error) {
            // A save object that does not read is never half taken: the store keeps that save aside and
            // offers its next one; without one the player starts afresh.
            if (deps_.Logger) {
                deps_.Logger->LogError("The player save could not be read: {Error}", error.what());
            }
            player2_->ResetDefaults();
            member = deps_.SaveStore->RefuseLoadedMember(SaveIdText, error.what());
        }
    }
    playerInfo_ = std::make_unique<PlayerInfo>();
    if (LoadLegacySave()) {
        return true;
    }
    playerInfo_->Init(deps_.DeviceUniqueIdentifier ? deps_.DeviceUniqueIdentifier() : std::string());
    player2_->Initialize();
    return false;
}

bool Player::LoadLegacySave() {
    std::optional<LegacyPlayerDto> legacy = deps_.SaveStore->LoadLegacyPlayer();
    if (!legacy) {
        return false;
    }
    playerInfo_ = std::make_unique<PlayerInfo>(legacy->ToPlayerInfo(deps_.Logger.get()));
    InitPlayer2();
    return true;
}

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
        std::optional<std::string> text = VariableText(value);
        dto.vars->emplace_back(name);
        dto.vars->push_back(text);
        const std::string_view valueText = text ? std::string_view(*text) : std::string_view();
        if (name == "level") {
            dto.l = ParseNumber<std::int32_t>(valueText).value_or(dto.l);
        } else if (name == "login1") {
            login1 = ParseNumber<std::int64_t>(valueText).value_or(0);
        } else if (name == "login2") {
            login2 = ParseNumber<std::int64_t>(valueText).value_or(0);
        }
    }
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
    dto.sm = info.loggedInWithApple    ? PlayerSignInMode::AppleId
             : info.loggedInWithGoogle ? PlayerSignInMode::Google
             : info.loggedInWithAmazon ? PlayerSignInMode::Amazon
                                       : PlayerSignInMode::Anonimous;
    return dto;
}

void Player::InitPlayer2() { player2_->Initialize(BuildTransferRecord()); }

// --- saving ---

std::vector<std::string> Player::CleanTutorials() const {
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
    if (!info.fbToken.empty()) save["fbToken"] = info.fbToken;
    if (!info.currentSeasonalQuest.is_null()) save["currentSeasonalQuest"] = info.currentSeasonalQuest;
    save["currentFarm"] = info.farmToSave;
    save["lastEmailShare"] = Ticks(info.lastEmailShare);
    save["lastRun"] = Ticks(record.SessionStartTime());
    save["lastWhatsAppShare"] = Ticks(info.lastWhatsAppShare);
    save["firstDayLaunch"] = Ticks(info.firstDayLaunch);
    save["lastFacebookMessengerShare"] = Ticks(info.lastFacebookMessengerShare);
    save["lastSMSShare"] = Ticks(info.lastSMSShare);
    save["subscribedToMailing"] = info.subscribedToMailing;
    save["loggedInWithApple"] = record.SignInMode() == PlayerSignInMode::AppleId;
    save["loggedInWithAmazon"] = record.SignInMode() == PlayerSignInMode::Amazon;
    save["loggedInWithGoogle"] = record.SignInMode() == PlayerSignInMode::Google;
    save["showedSubscribeToMailingPopup"] = info.showedSubscribeToMailingPopup;
    save["seenCharacters"] = info.seenCharacters;
    save["runsInARow"] = record.RunsInARow();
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
        for (const TaskStatus& status : PlayerInfo::DistinctByFullName(list)) {
            statuses.push_back(TaskStatusConverter::Write(&status));
        }
    }
    save["taskStatuses"] = std::move(statuses);

    JsonValue visits = JsonValue::array();
    for (const auto& [farm, time] : info.lastFarmVisitDates) {
        if (!farm.empty()) {
            visits.push_back(JsonValue{{"fid", farm}, {"t", Ticks(time)}});
        }
    }
    save["lastFarmVisitDates"] = std::move(visits);

    JsonValue features = JsonValue::array();
    for (const auto& [tag, state] : record.Features().Items()) {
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
        payments += payment.ProductId() + "," + payment.TransactionId() + "," + payment.PriceUsd().ToString() + "," +
                    std::to_string(Ticks(payment.Timestamp())) + "," + std::to_string(payment.PaymentPageId()) + "|";
    }
    if (!payments.empty()) {
        payments.pop_back();
        save["payments"] = std::move(payments);
    }
    save["inventory"] = SkuDtoExtensions::Save(record.Inventory());
    return save;
}

// --- variables ---

bool Player::HasVar(std::string_view name) const {
    std::string value;
    return player2_->Vars().TryGetValue(name, value);
}

std::string Player::GetVar(std::string_view name, std::string defaultValue) const {
    std::string value;
    return player2_->Vars().TryGetValue(name, value) ? value : defaultValue;
}

std::int32_t Player::GetVarInt(std::string_view name, std::int32_t defaultValue) const {
    std::string value;
    if (!player2_->Vars().TryGetValue(name, value)) return defaultValue;
    return ParseNumber<std::int32_t>(value).value_or(defaultValue);
}

std::int64_t Player::GetVarLong(std::string_view name, std::int64_t defaultValue) const {
    std::string value;
    if (!player2_->Vars().TryGetValue(name, value)) return defaultValue;
    return ParseNumber<std::int64_t>(value).value_or(defaultValue);
}

float Player::GetVarFloat(std::string_view name, float defaultValue) const {
    std::string value;
    if (!player2_->Vars().TryGetValue(name, value)) return defaultValue;
    return ParseNumber<float>(value).value_or(defaultValue);
}

void Player::SetVarSafe(std::string_view name, std::optional<std::string> value) {
    player2_->Vars().SetValue(name, std::move(value));
}

void Player::SetVarIntSafe(std::string_view name, std::int32_t value) { SetVarSafe(name, std::to_string(value)); }

void Player::AddVariableIfNotExist(std::string_view name, const JsonValue& value) {
    if (!HasVar(name)) {
        AddVariableSafe(name, value);
    }
}

void Player::AddVariableSafe(std::string_view name, const JsonValue& value) { SetVarSafe(name, VariableText(value)); }

bool Player::ShouldSkipStory() const {
    return GetVar("skip_vistara_dialogs") == "y" || player2_->Language() != "en";
}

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
    const std::int32_t now = player2_->Level();
    if (now != previous) {
        Messenger::Send(PlayerLevelChangedMessage(now, previous));
        if (now == previous + 1) {
            Messenger::Send(PlayerLevelUpMessage(now));
        }
    }
}

bool Player::SetDiffGroup(std::string group) {
    group = AsciiText::ToUpper(group);
    if (group != DIFF_A && group != DIFF_B && group != DIFF_C) {
        return false;
    }
    player2_->SetDiffGroup(group);
    deps_.SaveStore->SaveLocal();
    deps_.SaveStore->ResetTicks();
    return true;
}

void Player::SetLevelsPassedInARow(std::int32_t value) {
    if (value == 0) {
        playerInfo_->lastLevelsPassedInARow = playerInfo_->levelsPassedInARow;
    }
    playerInfo_->levelsPassedInARow = value;
}

const std::string& Player::CurrentFarm() const {
    static const std::string defaultFarm(DEFAULT_FARM_ID);
    return playerInfo_->currentFarm.empty() ? defaultFarm : playerInfo_->currentFarm;
}

void Player::SetCurrentFarm(const std::string& farm) {
    playerInfo_->currentFarm = farm;
    if (std::find(deps_.SeasonalRooms.begin(), deps_.SeasonalRooms.end(), farm) == deps_.SeasonalRooms.end()) {
        playerInfo_->farmToSave = farm;
    }
}

// --- lives ---

void Player::AddLives(std::int64_t amount) {
    ILivesGameManager* manager = deps_.GameManager ? deps_.GameManager() : nullptr;
    if (manager == nullptr) {
        if (deps_.Logger) deps_.Logger->LogError("AddLives cannot work at this moment - GameManager does not exist");
        return;
    }
    ILivesLogic* lives = manager->LivesLogic();
    if (lives == nullptr) {
        if (deps_.Logger) deps_.Logger->LogError("AddLives - GameManager does not contain LivesManagerLogic");
        return;
    }
    lives->refillXLives(amount);
}

bool Player::GetObjectPosition(const std::string&, ObjectPosition& position) const {
    if (deps_.Logger) deps_.Logger->LogError("Old method called! It will not worked and soon must be removed");
    position = ObjectPosition{};
    return false;
}

bool Player::SetObjectPosition(const std::string&, float, float, float) {
    if (deps_.Logger) deps_.Logger->LogError("Old method called! It will not worked and soon must be removed");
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
        if (deps_.Logger) deps_.Logger->LogError("AddUnlimitedLives - GameManager does not contain LivesManagerLogic");
        return;
    }
    lives->SetUnlimitedLivesForUser(minutes, true);
}

// --- task statuses ---

namespace {

// Available and not yet done.
bool IsAvailable(const TaskStatus& status) noexcept { return status.isAvailable && !status.isCompleted; }

} // namespace

std::vector<TaskStatus>* Player::ListOf(const std::string& farm) {
    auto found = playerInfo_->taskStatusesByFarm.find(farm);
    return found == playerInfo_->taskStatusesByFarm.end() ? nullptr : &found->second;
}

const std::vector<TaskStatus>* Player::ListOf(const std::string& farm) const {
    auto found = playerInfo_->taskStatusesByFarm.find(farm);
    return found == playerInfo_->taskStatusesByFarm.end() ? nullptr : &found->second;
}

TaskStatus* Player::FindTaskStatus(const std::string& group, const std::string& task, std::int32_t batch, bool add,
                                   const std::string& farm, TaskStatus& detached) {
    // Without a farm the current farm's list is searched (none while no farm is current); a farm other than
    // the current one is searched and stored in its own list.
    const std::string& listFarm = farm.empty() ? playerInfo_->currentFarm : farm;
    std::vector<TaskStatus>* list = ListOf(listFarm);
    if (list != nullptr) {
        for (TaskStatus& status : *list) {
            if (status.task == task && (group.empty() || status.group == group)) {
                return &status;
            }
        }
    }
    if (!add) {
        return nullptr;
    }
    if (farm.empty()) {
        detached = TaskStatus(group, task, batch, std::string(DEFAULT_FARM_ID));
        detached.isAvailable = true;
        return &detached;
    }
    TaskStatus created(group, task, batch, farm);
    created.isAvailable = true;
    if (list != nullptr) {
        for (TaskStatus& status : *list) {
            if (status.task == task) {
                return &status;
            }
        }
        list->push_back(std::move(created));
        return &list->back();
    }
    auto& added = playerInfo_->taskStatusesByFarm[farm];
    added.push_back(std::move(created));
    return &added.back();
}

TaskStatus Player::AddTaskStatus(const std::string& group, const std::string& task, std::int32_t batch,
                                 const std::string& farm) {
    TaskStatus detached;
    TaskStatus* status = FindTaskStatus(group, task, batch, true, farm, detached);
    status->isAvailable = true;
    status->isCompleted = false;
    return *status;
}

TaskStatus Player::SetTaskDone(const std::string& group, const std::string& task, const std::string& farm) {
    TaskStatus detached;
    TaskStatus* status = FindTaskStatus(group, task, -1, true, farm, detached);
    status->isAvailable = true;
    status->isCompleted = true;
    SetVarIntSafe("tasks", CompletedTasks() + 1);
    playerInfo_->lastTask = task;
    SetChanged();
    return *status;
}

TaskStatus Player::SetTaskCollected(const std::string& group, const std::string& task) {
    TaskStatus detached;
    TaskStatus* status = FindTaskStatus(group, task, -1, true, std::string(), detached);
    status->isCollected = true;
    status->isAvailable = true;
    status->isCompleted = true;
    SetChanged();
    return *status;
}

std::vector<TaskStatus> Player::GetAvailableTaskStatuses(const std::string& farm, std::int32_t max) const {
    std::vector<TaskStatus> result;
    const std::vector<TaskStatus>* list = ListOf(farm);
    if (list == nullptr) return result;
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        if (IsAvailable(*it)) {
            result.push_back(*it);
            if (static_cast<std::int32_t>(result.size()) >= max) break;
        }
    }
    std::reverse(result.begin(), result.end());
    return result;
}

std::vector<TaskStatus> Player::GetAvailableTaskStatuses(std::int32_t max, const std::string& farm) const {
    std::vector<TaskStatus> result;
    const std::vector<TaskStatus>* list = farm.empty() ? nullptr : ListOf(farm);
    if (list == nullptr) return result;
    for (const TaskStatus& status : *list) {
        if (IsAvailable(status)) {
            result.push_back(status);
            if (static_cast<std::int32_t>(result.size()) >= max) break;
        }
    }
    return result;
}

std::vector<TaskStatus> Player::GetCollectedTaskStatuses(const std::string& farm) const {
    std::vector<TaskStatus> result;
    if (const std::vector<TaskStatus>* list = ListOf(farm)) {
        for (const TaskStatus& status : *list) {
            if (status.isCompleted) result.push_back(status);
        }
    }
    return result;
}

std::int32_t Player::CalcMaxCompletedBatch(const std::string& farm, std::int32_t valueIfCompleted) const {
    std::vector<std::string> all = deps_.RegularFarms;
    all.insert(all.end(), deps_.SeasonalRooms.begin(), deps_.SeasonalRooms.end());
    std::optional<std::string> next;
    auto at = std::find(all.begin(), all.end(), farm);
    if (at == all.end()) {
        if (!all.empty()) next = all.front();
    } else if (at + 1 != all.end()) {
        next = *(at + 1);
    }
    const std::vector<TaskStatus>* list = ListOf(farm);
    if (list == nullptr) return 0;
    std::int32_t result = 0;
    for (const TaskStatus& status : *list) {
        if (status.isCompleted && status.batch > result) result = status.batch;
        if (next && status.farm == *next) result = valueIfCompleted;
    }
    return result;
}

void Player::SetLastCompletedBatchIndex(std::int32_t batch) {
    playerInfo_->lastCompletedBatchIndex = batch;
    SetChanged();
}

TaskStatusList& Player::GetAllTaskStatuses() {
    if (TaskStatusList* list = ListOf(playerInfo_->currentFarm)) {
        return *list;
    }
    unstoredTasks_.clear();
    return unstoredTasks_;
}

std::optional<TaskStatus> Player::GetLastCompletedTask() const {
    if (const TaskStatusList* list = ListOf(playerInfo_->currentFarm)) {
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            if (it->isCompleted) return *it;
        }
    }
    return std::nullopt;
}

bool Player::TryGetLastTaskFromSave(TaskStatus& status) const {
    std::optional<TaskStatus> last = GetLastCompletedTask();
    if (!last) return false;
    status = std::move(*last);
    return true;
}

std::set<std::int32_t> Player::GetAllTaskBatches() const {
    std::set<std::int32_t> batches;
    if (const TaskStatusList* list = ListOf(playerInfo_->currentFarm)) {
        for (const TaskStatus& status : *list) {
            if (status.farm == playerInfo_->currentFarm) batches.insert(status.batch);
        }
    }
    return batches;
}

TaskStatus* Player::LastTaskStatusForFarm(const std::string& farm) {
    TaskStatusList* list = ListOf(farm);
    return list == nullptr || list->empty() ? nullptr : &list->back();
}

bool Player::DidCompleteOrHasTasksForFarm(const std::string& farm) const {
    const TaskStatusList* list = ListOf(farm);
    return list != nullptr && !list->empty();
}

std::vector<TaskStatus> Player::GetNotCollectedTaskStatuses(const std::string& farm) const {
    std::vector<TaskStatus> result;
    if (const TaskStatusList* list = ListOf(farm)) {
        for (const TaskStatus& status : *list) {
            if (status.isCompleted && !status.isCollected) result.push_back(status);
        }
    }
    return result;
}

bool Player::IsFarmCompleted(const std::string& farm) const {
    return std::find(playerInfo_->farms.begin(), playerInfo_->farms.end(), farm) != playerInfo_->farms.end();
}

void Player::SetFarmCompleted(const std::string& farm) {
    if (!IsFarmCompleted(farm)) playerInfo_->farms.push_back(farm);
    SetChanged();
    if (deps_.FarmCompleted) deps_.FarmCompleted(farm);
}

namespace {

constexpr double NanosPerDay = 86'400.0 * 1e9;

double DaysBetween(UtcTime from, UtcTime to) {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(to - from).count()) / NanosPerDay;
}

} // namespace

void Player::SetUserName(const std::optional<std::string>& name) {
    SetVarSafe("name", name.value_or(std::string()));
    Messenger::Send(UsernameChangedMessage(name.value_or(std::string())));
}

float Player::LifeTimeValue() const { return static_cast<float>(player2_->LifetimeValue().ToDouble()); }

float Player::MedianPurchase() const { return static_cast<float>(player2_->MedianPurchase().ToDouble()); }

std::int32_t Player::DaysFromInstall() const {
    return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::days>(player2_->TimeSinceInstall()).count());
}

std::int32_t Player::DaysFromLastPurchase() const {
    const UtcTime last = player2_->LastPurchaseTime();
    if (last <= UtcTime::min()) return 0;
    return static_cast<std::int32_t>(DaysBetween(last, deps_.Clock->UtcNow()));
}

double Player::DaysSinceLastLogin() const {
    const UtcTime last = player2_->LastRunTime();
    if (last <= UtcTime::min()) return 0.0;
    return DaysBetween(last, deps_.Clock->UtcNow());
}

SkuItem Player::GetSkuFromInventory(SkuId sku) const {
    return SkusExtensions::WithAmount(sku, player2_->Inventory().Item(sku));
}

void Player::AddKnownCharacter(std::string name) {
    std::erase(name, '@');
    player2_->KnownCharacters().Add(name);
}

void Player::SetTutorialWatched(const std::string& name, bool ran) {
    if (DidUserWatchTutorial(name)) return;
    SetUserWatchedTutorial(name);
    if (ran && deps_.TutorialEnded) deps_.TutorialEnded(name);
}

void Player::AddUsedSeasonalQuest(std::int32_t id) {
    auto& quests = playerInfo_->usedSeasonalQuests;
    if (std::find(quests.begin(), quests.end(), id) == quests.end()) quests.push_back(id);
}

void Player::AddVistaraSafe(const StateData& state) {
    playerInfo_->AddVistaraSafe(state);
    SetChanged();
}

std::vector<TaskStatus> Player::GetCompletedTaskStatuses(const std::string& farm) const {
    std::vector<TaskStatus> result;
    if (const std::vector<TaskStatus>* list = ListOf(farm)) {
        for (const TaskStatus& status : *list) {
            if (status.isCompleted) result.push_back(status);
        }
    }
    return result;
}

std::string Player::GetCurrentTaskCategoryForFarm(const std::string& farm) const {
    if (IsFarmCompleted(farm) && deps_.FarmLocations) {
        const std::vector<FarmLocation> locations = deps_.FarmLocations(farm);
        if (!locations.empty()) {
            const FarmLocation* highest = &locations.front();
            for (const FarmLocation& location : locations) {
                if (location.order > highest->order) highest = &location;
            }
            if (deps_.Logger) {
                deps_.Logger->LogInformation("{Farm} is complete. Last current location is {Location}", farm, highest->id);
            }
            return highest->id;
        }
    }
    std::vector<TaskStatus> completed = GetCompletedTaskStatuses(farm);
    if (completed.empty()) return {};
    const auto highest = std::max_element(completed.begin(), completed.end(),
                                          [](const TaskStatus& a, const TaskStatus& b) { return a.batch < b.batch; });
    return highest->group;
}

void Player::CheatTasksChangeTo(const std::vector<TaskStatus>& statuses, bool complete) {
    const std::string farm = playerInfo_->currentFarm;
    const std::vector<TaskStatus>* current = ListOf(farm);
    TaskStatusList replaced;
    replaced.reserve(statuses.size());
    for (const TaskStatus& wanted : statuses) {
        const TaskStatus* found = nullptr;
        if (current != nullptr) {
            for (const TaskStatus& status : *current) {
                if (status.FullName == wanted.FullName) {
                    found = &status;
                    break;
                }
            }
        }
        if (found != nullptr) {
            TaskStatus status(found->group, found->task, found->batch, found->farm);
            status.isAvailable = true;
            status.isCompleted = complete || found->isCompleted;
            status.isCollected = complete || found->isCollected;
            replaced.push_back(std::move(status));
        } else {
            TaskStatus status(wanted.group, wanted.task, wanted.batch, wanted.farm);
            status.isAvailable = status.isCompleted = status.isCollected = true;
            replaced.push_back(std::move(status));
        }
    }
    for (const TaskStatus& wanted : statuses) {
        if (playerInfo_->vistara.find(wanted.task) == playerInfo_->vistara.end()) {
            StateData state;
            state.objId = wanted.task;
            state.stateId = wanted.isCompleted ? 1 : 0;
            AddVistaraSafe(state);
        }
    }
    playerInfo_->taskStatusesByFarm[farm] = std::move(replaced);
    SetChanged();
}

void Player::TurnOffAllTasks() {
    std::vector<TaskStatus>* list = ListOf(playerInfo_->currentFarm);
    if (list == nullptr || list->empty()) return;
    for (TaskStatus& status : *list) {
        status.isAvailable = false;
        status.isCompleted = false;
    }
    player2_->Tutorials().Clear();
}

std::vector<TaskStatus> Player::CheatForwardTasksGroupTo(const std::vector<std::string>& groups) const {
    std::vector<TaskStatus> others;
    if (const std::vector<TaskStatus>* list = ListOf(playerInfo_->currentFarm)) {
        for (const TaskStatus& status : *list) {
            if (std::find(groups.begin(), groups.end(), status.group) == groups.end()) others.push_back(status);
        }
    }
    return others;
}

void Player::MarkFarmVisited(const std::string& farm) {
    auto& visited = playerInfo_->visitedFarms;
    if (std::find(visited.begin(), visited.end(), farm) == visited.end()) visited.push_back(farm);
}

void Player::SetLastFarmVisitDate(const std::string& farm) {
    playerInfo_->lastFarmVisitDates[farm] = deps_.Clock->UtcNow();
}

bool Player::IsSeasonRoomCompleted() const {
    if (!deps_.ActiveSeasonalRoomFarm) return false;
    const std::optional<std::string> room = deps_.ActiveSeasonalRoomFarm();
    return room.has_value() && IsFarmCompleted(*room);
}

} // namespace Corvella::Tillora
