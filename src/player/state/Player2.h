#pragma once

// The player record: identity (user id, original user id, support code, difficulty group, country,
// language), lifetime counters (runs, runs in a row, days active, level, levels passed today and in this
// session), session times, sign-in mode, the accepted terms-of-service version, the notification and ads
// switches, and six sub-stores that hold everything else: variables ("Vars"), feature states ("Features"),
// known story characters ("KnownCharacters"), finished tutorials ("Tutorials"), payments ("Payments") and the
// SKU balances ("Inventory").
//
// One changed flag and one Changed notification cover all of it: every real change of the record or of a
// sub-store sets the flag (the application saves a changed record) and raises Changed, unless notifications
// are held; releasing the last hold raises Changed once when anything changed. Compound operations hold
// notifications themselves (ChangedGuard), so each raises one Changed.
//
// The application creates one record at start-up; the profile fills it from the saved profile through the
// transfer record (Initialize) and may fill it again after a cloud copy replaced the local one. Times are UTC
// instants; PlayerTime::MinDate() stands for "none". Main thread only.
//
//   Player2 player(appInfo, {clock, random, [] { return deviceUserId; }, logger});
//   player.Initialize(dto);                       // or Initialize() on a fresh install
//   player.SetLevel(15);                          // one Changed
//   if (player.IsChanged()) { save(); player.AcceptChanges(); }

#include "player/state/PlayerFeatures.h"
#include "player/state/PlayerInventory.h"
#include "player/state/PlayerNameSet.h"
#include "player/state/PlayerPaymentHistory.h"
#include "player/state/PlayerVariables.h"

#include "player/record/IPlayer.h"
#include "player/record/PlayerCompareResult.h"
#include "player/record/PlayerSignInMode.h"
#include "player/record/PlayerTime.h"
#include "player/record/TaskStatus.h"

#include "framework/app/INotifyChanged.h"
#include "framework/core/Clock.h"
#include "framework/core/Event.h"
#include "framework/core/Random.h"
#include "framework/device/AppUtility.h"
#include "framework/logging/ILogger.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella {
class IAppInfo;
} // namespace Corvella

namespace Corvella::Cloud {
struct DatabaseUserDataDto;
} // namespace Corvella::Cloud

namespace Corvella::Tillora {

struct PlayerDto;

// What the record needs from its surroundings besides the application information.
struct Player2Dependencies {
    // Now (UTC) and the real time of the inventory's frozen timers. Required.
    std::shared_ptr<IClock> Clock;
    // The draw of a difficulty group. Required.
    std::shared_ptr<IRandom> Random;
    // The device's default user id (never empty); the installation's own ("udid") unless replaced. Required.
    std::function<std::string()> DefaultUserId = &AppUtility::GetDefaultUserId;
    // Where failing handlers and the inventory's lines are written; none writes nothing.
    std::shared_ptr<Logging::ILogger> Logger;
};

class Player2 : public IPlayer, public INotifyChanged {
public:
    // The farm of profiles and task statuses that name none.
    static constexpr std::string_view DefaultFarmId = Tillora::DefaultFarmId;
    // The support code is the user id's sum of UTF-16 units modulo this number.
    static constexpr std::int32_t SecretModulus = 9973;

    // Holds the record's notifications from its creation to its end; the release raises Changed once when
    // something changed, also when the scope ends by an error.
    class ChangedGuard {
    public:
        explicit ChangedGuard(Player2& player) : player_(&player) { player_->LockChangedNotifications(); }
        ~ChangedGuard() { Dispose(); }
        ChangedGuard(const ChangedGuard&) = delete;
        ChangedGuard& operator=(const ChangedGuard&) = delete;
        void Dispose() noexcept;

    private:
        Player2* player_;
    };

    // A ChangedGuard over whatever record a feature is handed: it holds the notifications when the record is a
    // Player2 (the game's), and nothing for another record or none (a test's stand-in).
    class ChangedScope {
    public:
        explicit ChangedScope(IPlayer* player);
        explicit ChangedScope(IPlayer& player) : ChangedScope(&player) {}
        explicit ChangedScope(const std::shared_ptr<IPlayer>& player) : ChangedScope(player.get()) {}

    private:
        std::optional<ChangedGuard> guard_;
    };

    // ArgumentNullException "appInfo", "clock", "random" or "defaultUserId" for a missing one.
    Player2(std::shared_ptr<IAppInfo> appInfo, Player2Dependencies dependencies);
    ~Player2() override;
    Player2(const Player2&) = delete;
    Player2& operator=(const Player2&) = delete;

    // --- start ---

    // A fresh install: the defaults, a support code made from the user id and a random difficulty group.
    void Initialize();
    // Loads the transfer record and repairs what it holds (a missing install time, a last run in the future,
    // blank ids), then counts this run. A record loaded before is reset first.
    void Initialize(const PlayerDto& dto);
    bool IsInitialized() const noexcept { return initialized_; }

    // --- reading ---

    const std::string& UserId() const override { return uid_; }
    const std::string& OriginalUserId() const override { return ouid_; }
    virtual const std::string& Secret() const { return secret_; }
    const std::string& DiffGroup() const override { return dgroup_; }
    const std::optional<std::string>& Country() const override { return countryCode_; }
    const std::string& Language() const override { return languageCode_; }
    std::int32_t Level() const override { return level_; }
    std::int32_t DaysActive() const override { return daysActive_; }
    virtual std::int32_t TosVersion() const { return tosVersion_; }
    std::int32_t AvatarIndex() const override { return avatarIndex_; }
    PlayerSignInMode SignInMode() const noexcept { return signInMode_; }
    std::int32_t DatabaseVersion() const noexcept { return userDatabaseVersion_; }
    const std::string& AppVersion() const noexcept { return appVersion_; }
    const std::string& PreviousAppVersion() const noexcept { return prevAppVersion_; }

    UtcTime InstallTime() const override { return installTs_; }
    virtual UtcTime SessionStartTime() const { return currentRunTs_; }
    UtcTime ThisRunTs() const { return currentRunTs_; }
    UtcTime LastSessionStartTime() const override { return lastRunTs_; }
    UtcTime LastRunTime() const { return lastRunTs_; }
    UtcTime SaveTs() const noexcept { return saveTs_; }

    std::int32_t SessionCount() const override { return runs_; }
    std::int32_t Runs() const noexcept { return runs_; }
    std::int32_t RunsInARow() const noexcept { return runsInARow_; }
    std::int32_t LevelsPassedInSession() const noexcept { return levelsPassedInSession_; }
    std::int32_t LevelsPassedToday() const noexcept { return levelsPassedToday_; }

    bool IsFirstRun() const noexcept { return firstRun_; }
    bool NotificationsEnabled() const noexcept { return notificationsEnabled_; }
    bool AdsEnabled() const noexcept { return adsEnabled_; }
    bool IsConnectedWithAppleId() const noexcept { return signInMode_ == PlayerSignInMode::AppleId; }
    bool IsConnectedWithAmazon() const noexcept { return signInMode_ == PlayerSignInMode::Amazon; }
    bool IsConnectedWithGoogle() const noexcept { return signInMode_ == PlayerSignInMode::Google; }
    // The account lives in a users shard of the cloud database.
    bool MigratedToShardDatabase() const noexcept { return userDatabaseVersion_ > 0; }
    // The previous run saved with another application version (ordinal comparison).
    bool IsVersionUpdated() const noexcept { return prevAppVersion_ != appVersion_; }
    // Now minus the install time; zero without an install time.
    std::chrono::nanoseconds TimeSinceInstall() const;

    // Variables the record keeps in "Vars".
    std::string Name() const override;
    std::string MallName() const;
    std::int32_t RateUsStars() const;
    std::int32_t CompletedTasks() const;
    std::int32_t UsedBoosters() const;
    std::int64_t CoinsSpent() const;
    std::string ActiveSeasonalInVistaraId() const;

    bool IsPayer() const override { return payments_.Count() > 0; }
    std::int32_t DepositCount() const override { return payments_.DepositsCount(); }
    Decimal MedianPurchase() const override { return payments_.MedianPurchase(); }
    Decimal LifetimeValue() const override { return payments_.Ltv(); }
    UtcTime LastPurchaseTime() const override { return payments_.LastPurchaseTs(); }

    PlayerVariables& Vars() override { return vars_; }
    const PlayerVariables& Vars() const { return vars_; }
    PlayerFeatures& Features() override { return features_; }
    const PlayerFeatures& Features() const { return features_; }
    PlayerCharacters& KnownCharacters() { return characters_; }
    const PlayerCharacters& KnownCharacters() const { return characters_; }
    PlayerTutorials& Tutorials() { return tutorials_; }
    const PlayerTutorials& Tutorials() const { return tutorials_; }
    PlayerPaymentHistory& Payments() override { return payments_; }
    const PlayerPaymentHistory& Payments() const { return payments_; }
    PlayerInventory& Inventory() override { return inventory_; }
    const PlayerInventory& Inventory() const { return inventory_; }

    bool IsChanged() const noexcept { return changed_; }
    // The earlier of the end of the previous session and the last save.
    UtcTime GetLastSessionEndTime() const { return lastRunEndTs_ < saveTs_ ? lastRunEndTs_ : saveTs_; }
    bool IsTermsOfServiceAccepted(std::int32_t version) const noexcept { return tosVersion_ >= version; }

    // --- changing: each marks the record changed only when something really changed ---

    // A negative level counts as 0. A rise adds the difference to the levels passed in this session and today.
    void SetLevel(std::int32_t level);
    // An empty new id or the current one changes nothing; an empty original id keeps the current one. The
    // variable "old_uid" records the id being replaced.
    void SetUserId(const std::string& userId, const std::string& originalUserId);
    // Sends AvatarChangedMessage with the new index.
    virtual void SetAvatarIndex(std::int32_t avatarIndex);
    // ArgumentException "DiffGroup", "Country" or "Language" for an empty value.
    virtual void SetDiffGroup(const std::string& diffGroup);
    void SetCountry(const std::string& country) override;
    virtual void SetLanguage(const std::string& language);
    // Only raises the accepted version.
    void SetTermsOfServiceVersion(std::int32_t version);
    void SetAdsEnabled(bool enabled);
    void SetDatabaseVersion(std::int32_t version);
    // Adds to the variables "used_boosters" and "coins_spend".
    void SetBoostersUsed(std::int32_t count);
    void SetCoinsSpent(std::int64_t coins);
    // No id removes the variable "vistara_seasonal_id".
    void SetActiveSeasonalInVistara(const std::optional<std::string>& id);
    // The sign-in mode and the variables that record the connected accounts. The Google token is not kept.
    void SetConnectedWithGoogle(const std::string& idToken);
    void SetConnectedWithPlayGames(const std::string& userId);
    // Anonymous sign-in; the Apple, Google and Amazon variables are removed (the Play Games ones stay).
    void SetConnectedAnonimously();
    // The variable "did_buy": "y" with at least one payment recorded, else "n".
    void UpdatePayer();
    // No change mark.
    void SetSaveTs(UtcTime saveTs) { saveTs_ = saveTs; }
    void UpdateSessionEndTime(UtcTime endTime) { lastRunEndTs_ = endTime; }

    // --- change notification ---

    // Sets the changed flag and, unless notifications are held, raises Changed.
    void SetChanged(std::string_view callerName = {});
    void AcceptChanges() noexcept { changed_ = false; }
    // Holds may nest; releasing the last one raises Changed once when the flag is set.
    void LockChangedNotifications() noexcept { ++changedLocks_; }
    void UnlockChangedNotifications();
    bool AreChangedNotificationsLocked() const noexcept { return changedLocks_ > 0; }
    Event<>& Changed() override { return changedEvent_; }

    // --- the cloud copy ---

    // Which copy wins at sign-in: the cloud record (null when the cloud has none), the sign-in mode of the new
    // sign-in and whether it was automatic. A cloud record written by a newer application version (its "vf"
    // above this version code / 100) gives VersionMismatch.
    PlayerCompareResult Compare(const Cloud::DatabaseUserDataDto* cloudUserData, PlayerSignInMode signInMode,
                                bool automaticSignIn) const;

    // The support code of a user id: at least four decimal digits.
    static std::string GenerateSecret(std::string_view userId);
    // "A", "B" or "C", each with about a third of the draws.
    std::string ChooseRandomDiffGroup();

    const std::shared_ptr<Logging::ILogger>& Logger() const noexcept { return logger_; }
    const std::shared_ptr<IClock>& Clock() const noexcept { return clock_; }

    // Every field back to its start value, the sub-stores emptied, the changed flag and holds cleared; the
    // support code, the previous application version, the database version and the initialized flag stay.
    // The profile calls it before it initializes the record anew (Player::Reinit).
    void ResetDefaults();

protected:
    void FromDto(const PlayerDto* dto);
    void PostInitialize();

private:
    void RaiseChanged();
    std::int32_t IntVariable(std::string_view name) const;
    std::int64_t LongVariable(std::string_view name) const;
    std::string TextVariable(std::string_view name, std::string defaultValue) const;
    bool SetSignInMode(PlayerSignInMode mode);
    // ArgumentException naming the field for an empty value; a different value is stored and marks a change.
    template <typename Field> void SetRequiredText(Field& field, const std::string& value, const char* name);

    std::shared_ptr<IAppInfo> appInfo_;
    std::shared_ptr<IClock> clock_;
    std::shared_ptr<IRandom> random_;
    std::function<std::string()> defaultUserId_;
    std::shared_ptr<Logging::ILogger> logger_;

    std::string uid_;
    std::string ouid_;
    std::string secret_;
    std::string dgroup_;
    std::optional<std::string> countryCode_;
    std::string appVersion_;
    std::string prevAppVersion_;
    std::string languageCode_;
    std::int32_t tosVersion_ = 0;
    std::int32_t runs_ = 0;
    std::int32_t runsInARow_ = 0;
    std::int32_t daysActive_ = 0;
    std::int32_t level_ = 0;
    std::int32_t avatarIndex_ = -1;
    std::int32_t userDatabaseVersion_ = 0;
    PlayerSignInMode signInMode_ = PlayerSignInMode::Anonimous;
    std::int32_t levelsPassedInSession_ = 0;
    std::int32_t levelsPassedToday_ = 0;
    UtcTime installTs_ = PlayerTime::MinDate();
    UtcTime currentRunTs_ = PlayerTime::MinDate();
    UtcTime lastRunTs_ = PlayerTime::MinDate();
    UtcTime lastRunEndTs_ = PlayerTime::MinDate();
    bool notificationsEnabled_ = true;
    bool adsEnabled_ = true;
    bool firstRun_ = true;
    UtcTime saveTs_ = PlayerTime::MinDate();
    bool changed_ = false;
    std::int32_t changedLocks_ = 0;
    bool initialized_ = false;
    Event<> changedEvent_;

    PlayerVariables vars_;
    PlayerFeatures features_;
    PlayerCharacters characters_;
    PlayerTutorials tutorials_;
    PlayerPaymentHistory payments_;
    PlayerInventory inventory_;
};

} // namespace Corvella::Tillora
