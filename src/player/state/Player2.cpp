/*
 * Keeps one player's record in memory: identity, settings, level, run statistics and the parts for
 * variables, features, characters, tutorials, payments and inventory. The constructor fills in
 * defaults; Initialize then loads a saved record or makes a new player, and PostInitialize counts
 * the current run. Setters report through SetChanged, which raises the change event at once or
 * leaves it to the last open ChangedGuard. Compare weighs this record against a cloud copy and
 * changes neither.
 */
#include "player/state/Player2.h"

#include "player/record/PlayerDto.h"
#include "player/tools/ProductMessages.h"

#include "backend/cloud/DatabaseUserDataDto.h"
#include "backend/config/IAppInfo.h"
#include "backend/settings/KeyValueStorageExtensions.h"
#include "framework/app/Messenger.h"
#include "framework/common/DateTimeUtility.h"
#include "framework/core/Exceptions.h"
#include "framework/globalization/Unicode.h"
#include "framework/logging/LoggerExtensions.h"
#include "framework/logging/NullLogger.h"

#include <algorithm>
#include <limits>

namespace Corvella::Tillora {

namespace {

constexpr std::string_view DefaultName = "Harper";
constexpr std::string_view DefaultMallName = "Mall";
constexpr std::string_view DefaultLanguage = "en";
// A placeholder until FromDto reads the saved group or draws one.
constexpr std::string_view DefaultDiffGroup = "C";

bool IsBlank(std::string_view text) {
    return Globalization::Unicode::IsNullOrWhiteSpace(text);
}

std::string TextOr(const std::optional<std::string>& text) {
    return text.value_or(std::string());
}

// Counters are added up in 64 bits and narrowed here, so they stop at the 32-bit limits instead of
// wrapping: 2147483647 + 1 stays 2147483647.
std::int32_t ClampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

Player2::ChangedScope::ChangedScope(IPlayer* player) {
    // For a null pointer or another kind of IPlayer the cast gives null, guard_ stays empty and
    // the scope does nothing.
    if (auto* record = dynamic_cast<Player2*>(player)) {
        guard_.emplace(*record);
    }
}

void Player2::ChangedGuard::Dispose() noexcept {
    // The pointer is taken out before unlocking, so a second Dispose finds null and the lock is
    // released once.
    if (auto* player = std::exchange(player_, nullptr)) {
        player->UnlockChangedNotifications();
    }
}

Player2::Player2(std::shared_ptr<IAppInfo> appInfo, Player2Dependencies dependencies)
    : appInfo_(std::move(appInfo)), clock_(std::move(dependencies.Clock)), random_(std::move(dependencies.Random)),
      defaultUserId_(std::move(dependencies.DefaultUserId)),
      logger_(dependencies.Logger ? std::move(dependencies.Logger) : Logging::NullLogger::Instance()), vars_(*this),
      features_(*this), characters_(*this), tutorials_(*this), payments_(*this), inventory_(*this, clock_, logger_) {
    // The required services are checked before ResetDefaults, which already uses the clock, the
    // user id source and the app info.
    if (!appInfo_) {
        throw ArgumentNullException("appInfo");
    }
    if (!clock_) {
        throw ArgumentNullException("clock");
    }
    if (!random_) {
        throw ArgumentNullException("random");
    }
    if (!defaultUserId_) {
        throw ArgumentNullException("defaultUserId");
    }
    ResetDefaults();
}

Player2::~Player2() = default;

// --- start ---

void Player2::Initialize() {
    if (initialized_) {
        ResetDefaults();
    }
    FromDto(nullptr);
    PostInitialize();
}

void Player2::Initialize(const PlayerDto& dto) {
    // The constructor has set the defaults for the first load. A repeated load needs them again,
    // because FromDto leaves some fields alone, such as levelsPassedInSession_ and, when the saved
    // record has no settings, the avatar and the two switches.
    if (initialized_) {
        ResetDefaults();
    }
    FromDto(&dto);
    PostInitialize();
}

void Player2::ResetDefaults() {
    const UtcTime now = clock_->UtcNow();
    uid_ = defaultUserId_();
    ouid_ = uid_;
    dgroup_ = DefaultDiffGroup;
    countryCode_.reset();
    appVersion_ = appInfo_->VersionStr();
    languageCode_ = DefaultLanguage;
    tosVersion_ = 0;
    runs_ = 0;
    runsInARow_ = 0;
    daysActive_ = 0;
    level_ = 0;
    avatarIndex_ = -1;
    signInMode_ = PlayerSignInMode::Anonimous;
    levelsPassedInSession_ = 0;
    levelsPassedToday_ = 0;
    installTs_ = now;
    currentRunTs_ = now;
    // The minimum date stands for "never": PostInitialize and TimeSinceInstall test for it.
    lastRunTs_ = PlayerTime::MinDate();
    lastRunEndTs_ = PlayerTime::MinDate();
    notificationsEnabled_ = true;
    adsEnabled_ = true;
    firstRun_ = true;
    saveTs_ = PlayerTime::MinDate();
    vars_.Reset();
    features_.Reset();
    characters_.Reset();
    tutorials_.Reset();
    payments_.Reset();
    inventory_.Reset();
    // Cleared after the parts have been reset, so the record starts out unchanged whatever they
    // reported on the way.
    changed_ = false;
    changedLocks_ = 0;
}

void Player2::FromDto(const PlayerDto* dto) {
    if (dto == nullptr) {
        ResetDefaults();
        // The secret is computed from the user id, so it must follow ResetDefaults, which sets
        // uid_. The drawn group then replaces the default one.
        secret_ = GenerateSecret(uid_);
        dgroup_ = ChooseRandomDiffGroup();
        return;
    }
    const UtcTime now = clock_->UtcNow();
    // The save time is converted from milliseconds, unlike the three times below it. The minimum
    // date is handed in as the fallback.
    saveTs_ = DateTimeUtility::FromUnixTimestampMs(dto->ts, PlayerTime::MinDate());
    installTs_ = DateTimeUtility::FromUnixTimestamp(dto->tsi, PlayerTime::MinDate());
    lastRunTs_ = DateTimeUtility::FromUnixTimestamp(dto->tsr, PlayerTime::MinDate());
    lastRunEndTs_ = DateTimeUtility::FromUnixTimestamp(dto->tse, PlayerTime::MinDate());
    currentRunTs_ = now;

    uid_ = TextOr(dto->uid);
    ouid_ = TextOr(dto->ouid);
    secret_ = TextOr(dto->secret);
    dgroup_ = TextOr(dto->dgroup);
    countryCode_ = dto->cc;
    languageCode_ = TextOr(dto->lc);
    // The saved version becomes the previous one; appVersion_ keeps the running application's
    // version from ResetDefaults.
    prevAppVersion_ = TextOr(dto->vapp);
    tosVersion_ = dto->vtos;
    runs_ = dto->runs;
    runsInARow_ = dto->runsInARow;
    daysActive_ = dto->da;
    signInMode_ = dto->sm;
    level_ = dto->l;
    levelsPassedToday_ = dto->lpt;
    if (dto->settings) {
        avatarIndex_ = dto->settings->avatar;
        notificationsEnabled_ = dto->settings->notifications;
        adsEnabled_ = dto->settings->ads;
    } else {
        logger_->LogWarning("[Player] The saved player has no settings; the default settings are used");
    }

    vars_.FromDto(dto->vars);
    features_.FromDto(dto->features);
    characters_.FromDto(dto->characters);
    tutorials_.FromDto(dto->tutorials);
    inventory_.FromDto(dto->inventory);
    payments_.FromDto(dto->payments);

    // Repairs run in order of dependence: the original id copies uid_, and the secret further down
    // is computed from it, so a blank uid_ is replaced first.
    if (IsBlank(uid_)) {
        uid_ = defaultUserId_();
    }
    if (IsBlank(ouid_)) {
        ouid_ = uid_;
    }
    if (languageCode_.empty()) {
        languageCode_ = DefaultLanguage;
    }
    level_ = std::max(level_, 0);
    levelsPassedToday_ = std::max(levelsPassedToday_, 0);

    // Without a saved install time the record counts as a first run that starts now, and a saved
    // last run time is dropped.
    if (dto->tsi <= 0) {
        installTs_ = now;
        lastRunTs_ = PlayerTime::MinDate();
        firstRun_ = true;
    } else {
        firstRun_ = false;
        // A last run cannot precede the install, so it is moved up to it. A record without a last
        // run time keeps the minimum date, which still means "never".
        if (dto->tsr >= 1 && lastRunTs_ < installTs_) {
            lastRunTs_ = installTs_;
        }
    }

    runs_ = std::max(runs_, 0);
    // The streak is at least 1 before PostInitialize sees it: a saved 0 with a last run yesterday
    // becomes 1 here and 2 there.
    if (runsInARow_ <= 0) {
        runsInARow_ = 1;
    }

    // Handles a clock that now shows an earlier time than the saved record. The last run is cut to
    // now first, then the install time is cut to the last run. With install on day 12, last run on
    // day 15 and now day 10, both end up at day 10.
    if (lastRunTs_ > now) {
        lastRunTs_ = now;
    }
    if (lastRunTs_ > PlayerTime::MinDate() && installTs_ > lastRunTs_) {
        installTs_ = lastRunTs_;
    }

    if (IsBlank(secret_)) {
        secret_ = GenerateSecret(uid_);
    }
    if (IsBlank(dgroup_)) {
        dgroup_ = ChooseRandomDiffGroup();
    }
}

void Player2::PostInitialize() {
    // Counts this run by calendar days. After a run yesterday a streak of 3 becomes 4, the daily
    // level count restarts at 0 and the active days grow by one. A second run on the same day
    // raises runs_ alone. After a longer gap the streak goes back to 1. It must follow FromDto,
    // which supplies the last run time and the saved counters.
    const std::int64_t today = PlayerTime::DayNumber(clock_->UtcNow());
    // The minimum date is day 0, which is never today or yesterday.
    const std::int64_t last = lastRunTs_ == PlayerTime::MinDate() ? -2 : PlayerTime::DayNumber(lastRunTs_);
    if (last == today - 1) {
        runsInARow_ = ClampToInt32(static_cast<std::int64_t>(runsInARow_) + 1);
    } else if (last != today) {
        runsInARow_ = 1;
    }
    runs_ = ClampToInt32(static_cast<std::int64_t>(runs_) + 1);
    if (last != today) {
        levelsPassedToday_ = 0;
        daysActive_ = ClampToInt32(static_cast<std::int64_t>(daysActive_) + 1);
    }
    // On a second run of the same day the count is not raised above, so a saved 0 or negative
    // number is brought up to 1 here.
    daysActive_ = std::max(daysActive_, 1);
    initialized_ = true;
}

// --- reading ---

std::chrono::nanoseconds Player2::TimeSinceInstall() const {
    // With no known install time the subtraction would measure from the minimum date, so zero is
    // returned instead.
    if (installTs_ <= PlayerTime::MinDate()) {
        return std::chrono::nanoseconds::zero();
    }
    return clock_->UtcNow() - installTs_;
}

std::string Player2::TextVariable(std::string_view name, std::string defaultValue) const {
    std::string value;
    // The default is used when the lookup fails; a value that is found is returned as it is.
    return vars_.TryGetValue(name, value) ? value : std::move(defaultValue);
}

std::int32_t Player2::IntVariable(std::string_view name) const {
    return KeyValueStorageExtensions::GetInt(vars_, name, 0);
}

std::int64_t Player2::LongVariable(std::string_view name) const {
    std::int64_t value = 0;
    return KeyValueStorageExtensions::TryGetLong(vars_, name, value) ? value : 0;
}

std::string Player2::Name() const {
    return TextVariable("name", std::string(DefaultName));
}

std::string Player2::MallName() const {
    return TextVariable("mall", std::string(DefaultMallName));
}

std::int32_t Player2::RateUsStars() const {
    return IntVariable("rate_us_stars");
}

std::int32_t Player2::CompletedTasks() const {
    return IntVariable("tasks");
}

std::int32_t Player2::UsedBoosters() const {
    return IntVariable("used_boosters");
}

std::int64_t Player2::CoinsSpent() const {
    return LongVariable("coins_spend");
}

std::string Player2::ActiveSeasonalInVistaraId() const {
    return TextVariable("vistara_seasonal_id", std::string());
}

// --- changing ---

void Player2::SetLevel(std::int32_t level) {
    level = std::max(level, 0);
    if (level == level_) {
        return;
    }
    // The guard joins the reports made while it is open into one change event, raised when it ends
    // and the new level is in place in both the field and the variable.
    ChangedGuard guard(*this);
    if (level > level_) {
        // Going from level 5 to 8 adds 3 to both counters. Going back from 8 to 5 lowers the level
        // but takes nothing off them.
        const std::int64_t passed = static_cast<std::int64_t>(level) - level_;
        levelsPassedInSession_ = ClampToInt32(levelsPassedInSession_ + passed);
        levelsPassedToday_ = ClampToInt32(levelsPassedToday_ + passed);
    }
    level_ = level;
    vars_.SetValue("level", std::to_string(level));
    SetChanged("SetLevel");
}

void Player2::SetUserId(const std::string& userId, const std::string& originalUserId) {
    if (userId.empty() || userId == uid_) {
        return;
    }
    ChangedGuard guard(*this);
    // An empty original id means "keep the present one".
    const std::string originalId = originalUserId.empty() ? ouid_ : originalUserId;
    // The old id has to be stored before uid_ is overwritten in the next step.
    vars_.SetValue("old_uid", uid_);
    uid_ = userId;
    SetChanged("SetUserId");
    if (originalId != ouid_) {
        ouid_ = originalId;
        SetChanged("SetUserId");
    }
}

void Player2::SetAvatarIndex(std::int32_t avatarIndex) {
    if (avatarIndex == avatarIndex_) {
        return;
    }
    avatarIndex_ = avatarIndex;
    // Sent after the field is set, so a receiver that reads the player sees the new index, and
    // ahead of the general change event.
    Messenger::Send(AvatarChangedMessage(avatarIndex));
    SetChanged("AvatarIndex");
}

// Serves both plain and optional text fields. An optional without a value differs from any text,
// so the first country set is always stored and reported. Empty text is refused rather than used
// to clear a field.
template <typename Field> void Player2::SetRequiredText(Field& field, const std::string& value, const char* name) {
    if (value.empty()) {
        throw ArgumentException("Value cannot be empty.", name);
    }
    if (value != field) {
        field = value;
        SetChanged(name);
    }
}

void Player2::SetDiffGroup(const std::string& diffGroup) {
    SetRequiredText(dgroup_, diffGroup, "DiffGroup");
}

void Player2::SetCountry(const std::string& country) {
    SetRequiredText(countryCode_, country, "Country");
}

void Player2::SetLanguage(const std::string& language) {
    SetRequiredText(languageCode_, language, "Language");
}

void Player2::SetTermsOfServiceVersion(std::int32_t version) {
    // The accepted version can go up but not down; an older or equal one is ignored without a
    // change event.
    if (version > tosVersion_) {
        tosVersion_ = version;
        SetChanged("SetTermsOfServiceVersion");
    }
}

void Player2::SetAdsEnabled(bool enabled) {
    if (enabled != adsEnabled_) {
        adsEnabled_ = enabled;
        SetChanged("SetAdsEnabled");
    }
}

void Player2::SetDatabaseVersion(std::int32_t version) {
    if (version != userDatabaseVersion_) {
        userDatabaseVersion_ = version;
        SetChanged("SetDatabaseVersion");
    }
}

void Player2::SetBoostersUsed(std::int32_t count) {
    ChangedGuard guard(*this);
    // The count is added to the stored total, not put in its place: 7 used before and a count of 2
    // give 9.
    KeyValueStorageExtensions::SetInt(vars_, "used_boosters",
                                      ClampToInt32(static_cast<std::int64_t>(UsedBoosters()) + count));
}

void Player2::SetCoinsSpent(std::int64_t coins) {
    ChangedGuard guard(*this);
    std::int64_t total = 0;
    // A sum can overflow only when both numbers have the same sign, so the sign of coins tells
    // which limit the total is pinned to.
    if (__builtin_add_overflow(CoinsSpent(), coins, &total)) {
        total = coins < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    vars_.SetValue("coins_spend", std::to_string(total));
}

void Player2::SetActiveSeasonalInVistara(const std::optional<std::string>& id) {
    vars_.SetValue("vistara_seasonal_id", id);
}

// Returns whether the mode was really changed; setting the same mode again raises nothing.
bool Player2::SetSignInMode(PlayerSignInMode mode) {
    if (mode == signInMode_) {
        return false;
    }
    signInMode_ = mode;
    SetChanged("SignInMode");
    return true;
}

void Player2::SetConnectedWithGoogle(const std::string& /*idToken*/) {
    // Holds the event back until the sign-in mode and the variable are both set, so listeners do
    // not see one without the other.
    ChangedGuard guard(*this);
    SetSignInMode(PlayerSignInMode::Google);
    vars_.SetValue("google", "y");
}

void Player2::SetConnectedWithPlayGames(const std::string& userId) {
    ChangedGuard guard(*this);
    SetSignInMode(PlayerSignInMode::PlayGames);
    vars_.SetValue("play_games", "y");
    vars_.SetValue("play_games_id", userId);
}

void Player2::SetConnectedAnonimously() {
    ChangedGuard guard(*this);
    SetSignInMode(PlayerSignInMode::Anonimous);
    for (const std::string_view name : {"apple", "apple_id", "google", "amazon", "amazon_id"}) {
        vars_.SetValue(name, std::nullopt);
    }
}

void Player2::UpdatePayer() {
    // Derived from the number of payments, so it must be called again after that number changes.
    vars_.SetValue("did_buy", payments_.Count() == 0 ? "n" : "y");
}

// --- change notification ---

void Player2::RaiseChanged() {
    // A listener's exception is logged and goes no further. This matters because the event is also
    // raised from ChangedGuard::Dispose, which is noexcept: an exception leaving it would end the
    // program.
    try {
        changedEvent_.Raise();
    } catch (...) {
        LoggerExtensions::LogException(*logger_, std::current_exception(), "Player2.Changed");
    }
}

void Player2::SetChanged(std::string_view /*callerName*/) {
    // The mark is set even while notifications are locked; UnlockChangedNotifications reads it to
    // decide whether the event is due.
    changed_ = true;
    if (changedLocks_ == 0) {
        RaiseChanged();
    }
}

void Player2::UnlockChangedNotifications() {
    // ResetDefaults sets the lock count to 0, so a guard opened before a reset may arrive here
    // with nothing left to release. Returning early keeps the count from going below zero.
    if (changedLocks_ == 0) {
        return;
    }
    // With nested guards the event waits for the outermost one, when the count reaches 0.
    if (--changedLocks_ == 0 && changed_) {
        RaiseChanged();
    }
}

// --- the cloud copy ---

PlayerCompareResult Player2::Compare(const Cloud::DatabaseUserDataDto* cloudUserData, PlayerSignInMode signInMode,
                                     bool automaticSignIn) const {
    // A cloud copy that is absent, has a negative time or has no level above 0 offers nothing to
    // compare.
    if (cloudUserData == nullptr || cloudUserData->ts < 0 || cloudUserData->level <= 0) {
        return PlayerCompareResult::UseLocalData;
    }
    // The division drops the last two digits of the version code: with code 1234 a cloud value of
    // 12 is accepted and 13 is a mismatch.
    if (cloudUserData->vf > appInfo_->VersionCode() / 100) {
        return PlayerCompareResult::VersionMismatch;
    }
    // The local save time one second later, in ticks.
    const std::int64_t local =
        std::min(PlayerTime::ToTicks(saveTs_), PlayerTime::MaxTicks - PlayerTime::TicksPerSecond) +
        PlayerTime::TicksPerSecond;
    // Both times must be in ticks. The extra second on the local side means that a cloud copy up
    // to one second newer than the local save does not count as newer, and the cap applied before
    // adding it keeps the sum within MaxTicks.
    const std::int64_t remote = cloudUserData->ts;
    // The cloud is ahead in level. It wins without a question only after a manual, non-anonymous
    // sign-in, and not when the local save is at least as recent and has reached level 10. Local
    // level 5 against cloud level 20 then gives UseRemoteData; local level 12 with the newer save
    // asks the user.
    if (level_ < cloudUserData->level) {
        if ((local >= remote && level_ >= 10) || signInMode == PlayerSignInMode::Anonimous || automaticSignIn) {
            return PlayerCompareResult::NeedUserDecision;
        }
        return PlayerCompareResult::UseRemoteData;
    }
    // From here on the local level is at least the cloud's, so a newer cloud copy is a conflict
    // for the user to settle.
    if (local < remote) {
        return PlayerCompareResult::NeedUserDecision;
    }
    // An automatic sign-in keeps the local data without asking; a manual one with an account still
    // asks, even when the two copies agree.
    if (automaticSignIn) {
        return PlayerCompareResult::UseLocalData;
    }
    if (signInMode != PlayerSignInMode::Anonimous) {
        return PlayerCompareResult::NeedUserDecision;
    }
    return PlayerCompareResult::UseLocalData;
}

std::string Player2::GenerateSecret(std::string_view userId) {
    // The sum of the UTF-16 units; a byte that is not UTF-8 counts as one unit of its value.
    std::uint32_t sum = 0;
    std::size_t offset = 0;
    // A successful decode must move offset past the character itself; the failure branch steps one
    // byte, so the loop gets through malformed text too.
    while (offset < userId.size()) {
        char32_t codePoint = 0;
        if (Globalization::Unicode::TryDecodeUtf8(userId, offset, codePoint)) {
            if (codePoint > 0xFFFF) {
                // Characters above 0xFFFF are counted as their two surrogates. For U+1F600, v is
                // 0xF600 and the units are 0xD83D and 0xDE00.
                const char32_t v = codePoint - 0x10000;
                sum += 0xD800 + (v >> 10);
                sum += 0xDC00 + (v & 0x3FF);
            } else {
                sum += codePoint;
            }
        } else {
            sum += static_cast<unsigned char>(userId[offset]);
            ++offset;
        }
    }
    // The sum wraps as a signed 32-bit number would; the remainder is taken as a non-negative number.
    const auto signedSum = static_cast<std::int32_t>(sum);
    // In C++ a remainder takes the sign of the dividend, so the modulus is added and the remainder
    // taken again. A first remainder of -7 ends as SecretModulus - 7, while a positive one is
    // unchanged.
    const std::int32_t code = ((signedSum % SecretModulus) + SecretModulus) % SecretModulus;
    std::string text = std::to_string(code);
    // Short codes are filled with leading zeros to four digits: 42 becomes "0042".
    if (text.size() < 4) {
        text.insert(0, 4 - text.size(), '0');
    }
    return text;
}

std::string Player2::ChooseRandomDiffGroup() {
    const std::int32_t draw = random_->Next(100);
    // With draws from 0 to 99, 0 to 32 give A, 33 to 65 give B and 66 to 99 give C, which is 33,
    // 33 and 34 values.
    if (draw < 33) {
        return "A";
    }
    return draw < 66 ? "B" : "C";
}

} // namespace Corvella::Tillora
