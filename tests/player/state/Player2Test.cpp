/*
 * Tests the player record from loading to the choice between local and cloud data. A record starts
 * empty or from a PlayerDto, is repaired by FromDto and has its run counted; afterwards its
 * setters alter fields and variables and report through the Changed event and the IsChanged mark.
 * The fixture supplies the player, and LoadablePlayer lets one table stop after the repair step.
 * Many expected numbers derive from SavedPlayer, so altering a value there moves the results of
 * several tests.
 */
#include "PlayerTestSupport.h"

#include "player/record/PlayerDto.h"
#include "player/record/PlayerLevelMessages.h"
#include "player/tools/ProductMessages.h"

#include "backend/cloud/DatabaseUserDataDto.h"
#include "framework/app/Messenger.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace Corvella::Tillora::Testing {
namespace {

using namespace std::chrono_literals;

// The record with its loading steps reachable one by one.
class LoadablePlayer final : public Player2 {
public:
    using Player2::FromDto;
    using Player2::Player2;
    using Player2::PostInitialize;
};

class Player2Test : public ::testing::Test, protected PlayerFixture {
protected:
    // A saved player installed 30 days ago whose last run was two hours ago.
    PlayerDto SavedPlayer() const {
        PlayerDto dto;
        // The save time is stored in milliseconds, but the install, last run and session end in
        // seconds; mixing the units would put a time off by a factor of 1000.
        dto.ts = Milliseconds(TestNow() - 1h);
        dto.tsi = Seconds(TestNow() - 24h * 30);
        dto.tsr = Seconds(TestNow() - 2h);
        dto.tse = Seconds(TestNow() - 90min);
        dto.uid = "u-1";
        dto.ouid = "u-0";
        dto.secret = "4711";
        dto.dgroup = "A";
        dto.lc = "de";
        dto.cc = "DE";
        dto.vapp = "1.39.0";
        // These counters are the bases for the expected numbers further down: a run on the
        // following day turns 40 runs, 3 in a row and 20 active days into 41, 4 and 21, and clears
        // the 2 levels of the day.
        dto.l = 12;
        dto.lpt = 2;
        dto.runs = 40;
        dto.runsInARow = 3;
        dto.da = 20;
        dto.settings = PlayerSettingsDto{5, false, true};
        return dto;
    }

    int CountChanged() {
        int count = 0;
        subscriptions_.push_back(player->Changed().Subscribe([&count] { ++count; }));
        return count;
    }

    std::vector<EventSubscription> subscriptions_;
};

TEST_F(Player2Test, FreshInstallStartsWithTheDeviceIdAndCountsTheFirstRun) {
    player->Initialize();

    EXPECT_EQ(player->UserId(), DeviceUserId);
    EXPECT_EQ(player->OriginalUserId(), DeviceUserId);
    EXPECT_EQ(player->Secret(), Player2::GenerateSecret(DeviceUserId));
    EXPECT_EQ(player->Secret().size(), 4u);
    EXPECT_TRUE((std::set<std::string>{"A", "B", "C"}).contains(player->DiffGroup()));
    EXPECT_EQ(player->Language(), "en");
    EXPECT_EQ(player->Runs(), 1);
    EXPECT_EQ(player->RunsInARow(), 1);
    EXPECT_EQ(player->DaysActive(), 1);
    EXPECT_TRUE(player->IsFirstRun());
    EXPECT_EQ(player->InstallTime(), TestNow());
    EXPECT_EQ(player->LastRunTime(), PlayerTime::MinDate());
    EXPECT_EQ(player->AppVersion(), "1.40.2");
    // Counting the run alters the counters without marking the record as changed, so an
    // initialization alone does not look like an edit.
    EXPECT_FALSE(player->IsChanged());
    EXPECT_TRUE(player->IsInitialized());
}

TEST_F(Player2Test, LoadsTheTransferRecord) {
    auto dto = SavedPlayer();
    // Variables arrive as one flat list of names and values in turn, so this holds name=Ada and
    // coins_spend=250. The second is read back as a number through CoinsSpent().
    dto.vars = {{"name", "Ada", "coins_spend", "250"}};
    dto.features = {{"wordGame", "{}"}};
    dto.characters = {{"Rosa"}};
    dto.tutorials = {{"first_word"}};
    dto.inventory = PlayerInventoryDto{std::vector<std::int64_t>{1, 300}};
    dto.payments = {{PlayerPaymentDto{Seconds(TestNow() - 48h), "pack", "", "t-1", 4.99, 3, 1, 10}}};
    player->Initialize(dto);

    EXPECT_EQ(player->UserId(), "u-1");
    EXPECT_EQ(player->OriginalUserId(), "u-0");
    EXPECT_EQ(player->Secret(), "4711");
    EXPECT_EQ(player->DiffGroup(), "A");
    EXPECT_EQ(player->Language(), "de");
    EXPECT_EQ(player->Country(), std::optional<std::string>("DE"));
    EXPECT_EQ(player->PreviousAppVersion(), "1.39.0");
    EXPECT_TRUE(player->IsVersionUpdated());
    EXPECT_EQ(player->Level(), 12);
    EXPECT_EQ(player->AvatarIndex(), 5);
    EXPECT_FALSE(player->NotificationsEnabled());
    EXPECT_EQ(player->SaveTs(), TestNow() - 1h);
    EXPECT_EQ(player->GetLastSessionEndTime(), TestNow() - 90min);
    EXPECT_FALSE(player->IsFirstRun());
    EXPECT_EQ(player->Name(), "Ada");
    EXPECT_EQ(player->CoinsSpent(), 250);
    EXPECT_TRUE(player->Features().ContainsKey("wordGame"));
    EXPECT_TRUE(player->KnownCharacters().Contains("rosa"));
    EXPECT_TRUE(player->Tutorials().Contains("FIRST_WORD"));
    EXPECT_EQ(player->Inventory().GetSkuAmount(SkuId::Coins), 300);
    EXPECT_TRUE(player->IsPayer());
    EXPECT_EQ(player->LifetimeValue(), Decimal::FromDouble(4.99));
    EXPECT_FALSE(player->IsChanged());
}

// Each case loads a record and checks what the repair made of it (before this run is counted).
TEST_F(Player2Test, FromDtoRepairsWhatTheRecordHolds) {
    const UtcTime now = TestNow();
    const struct Case {
        const char* name;
        std::function<void(PlayerDto&)> change;
        std::function<void(const Player2&)> check;
    } cases[] = {
        {"no install time: installed now, first run, no last run", [&](PlayerDto& d) { d.tsi = 0; },
         [&](const Player2& p) {
             EXPECT_EQ(p.InstallTime(), now);
             EXPECT_EQ(p.LastRunTime(), PlayerTime::MinDate());
             EXPECT_TRUE(p.IsFirstRun());
         }},
        {"last run before the install: it becomes the install time",
         [&](PlayerDto& d) { d.tsr = Seconds(now - 24h * 40); },
         [&](const Player2& p) {
             EXPECT_EQ(p.LastRunTime(), now - 24h * 30);
             EXPECT_FALSE(p.IsFirstRun());
         }},
        {"last run in the future: it becomes now", [&](PlayerDto& d) { d.tsr = Seconds(now + 24h); },
         [&](const Player2& p) {
             EXPECT_EQ(p.LastRunTime(), now);
             EXPECT_EQ(p.InstallTime(), now - 24h * 30);
         }},
        {"install and last run in the future: both become now",
         [&](PlayerDto& d) {
             d.tsi = Seconds(now + 24h * 5);
             // A last run two days ago is valid by itself, but once the install time is pulled
             // back from five days ahead to now, it would precede the install. The two times must
             // end up in order and not beyond the clock, so both become now.
             d.tsr = Seconds(now - 48h);
         },
         [&](const Player2& p) {
             EXPECT_EQ(p.LastRunTime(), now);
             EXPECT_EQ(p.InstallTime(), now);
         }},
        {"blank ids and texts",
         [&](PlayerDto& d) {
             // Spaces alone count as blank, just like an empty string or a missing value. The
             // secret is generated from the replacement id, so the id has to be settled before the
             // secret.
             d.uid = "  ";
             d.ouid = "";
             d.secret = " ";
             d.dgroup = std::nullopt;
             d.lc = "";
         },
         [&](const Player2& p) {
             EXPECT_EQ(p.UserId(), DeviceUserId);
             EXPECT_EQ(p.OriginalUserId(), DeviceUserId);
             EXPECT_EQ(p.Secret(), Player2::GenerateSecret(DeviceUserId));
             EXPECT_TRUE((std::set<std::string>{"A", "B", "C"}).contains(p.DiffGroup()));
             EXPECT_EQ(p.Language(), "en");
         }},
        {"negative counters",
         [&](PlayerDto& d) {
             // The floor is 0 for the level, the levels of the day and the runs, but 1 for the
             // runs in a row.
             d.l = -4;
             d.lpt = -2;
             d.runs = -3;
             d.runsInARow = 0;
         },
         [&](const Player2& p) {
             EXPECT_EQ(p.Level(), 0);
             EXPECT_EQ(p.LevelsPassedToday(), 0);
             EXPECT_EQ(p.Runs(), 0);
             EXPECT_EQ(p.RunsInARow(), 1);
         }},
        {"zero times read as none",
         [&](PlayerDto& d) {
             d.ts = 0;
             d.tse = 0;
         },
         [&](const Player2& p) {
             EXPECT_EQ(p.SaveTs(), PlayerTime::MinDate());
             EXPECT_EQ(p.GetLastSessionEndTime(), PlayerTime::MinDate());
         }},
        {"no settings: the default settings", [&](PlayerDto& d) { d.settings.reset(); },
         [&](const Player2& p) {
             EXPECT_EQ(p.AvatarIndex(), -1);
             EXPECT_TRUE(p.NotificationsEnabled());
             EXPECT_TRUE(p.AdsEnabled());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto loadable = MakePlayer<LoadablePlayer>();
        PlayerDto dto = SavedPlayer();
        c.change(dto);
        // FromDto is called without PostInitialize, so the run counting cannot hide a repair: with
        // runs at -3 the check sees 0, where a full Initialize would go on to count a run.
        loadable->FromDto(&dto);
        c.check(*loadable);
    }
}

// The day counters follow UTC calendar days, not 24-hour spans (now is 12:00).
TEST_F(Player2Test, PostInitializeCountsDaysAcrossGaps) {
    const struct {
        const char* name;
        // With the clock at 12:00, 11 h 59 min back is 00:01 of the same day and 12 h 1 min back
        // is 23:59 of the day before. Two minutes thus decide whether the streak goes from 3 to 4,
        // the active days from 20 to 21 and the levels of the day from 2 to 0.
        std::chrono::minutes sinceLastRun;
        std::int32_t runsInARow;
        std::int32_t daysActive;
        std::int32_t levelsToday;
    } cases[] = {
        {"same day", 2h, 3, 20, 2},
        {"same day, just after midnight", 11h + 59min, 3, 20, 2},
        {"yesterday, just before midnight", 12h + 1min, 4, 21, 0},
        {"yesterday", 24h, 4, 21, 0},
        {"two days ago", 48h, 1, 21, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dto = SavedPlayer();
        // A gap of two days restarts the streak at 1 but still adds just one active day, since the
        // skipped day had no run.
        dto.tsr = Seconds(TestNow() - c.sinceLastRun);
        player->Initialize(dto);
        EXPECT_EQ(player->Runs(), 41);
        EXPECT_EQ(player->RunsInARow(), c.runsInARow);
        EXPECT_EQ(player->DaysActive(), c.daysActive);
        EXPECT_EQ(player->LevelsPassedToday(), c.levelsToday);
        EXPECT_EQ(player->LastRunTime(), TestNow() - c.sinceLastRun) << "the last run is not moved to this run";
        EXPECT_FALSE(player->IsChanged());
    }
}

TEST_F(Player2Test, InitializingAgainStartsFromTheDefaults) {
    auto dto = SavedPlayer();
    dto.vars = {{"name", "Ada"}};
    dto.inventory = PlayerInventoryDto{std::vector<std::int64_t>{1, 300}};
    player->Initialize(dto);
    player->SetLevel(20);

    // This record has neither variables nor inventory, so a name or coins left over from the first
    // load would show up below. Name() falls back to "Harper" when the variable is absent.
    PlayerDto other = SavedPlayer();
    other.l = 3;
    player->Initialize(other);
    EXPECT_EQ(player->Level(), 3);
    EXPECT_EQ(player->Name(), "Harper");
    EXPECT_EQ(player->Inventory().Count(), 0);
    EXPECT_EQ(player->LevelsPassedInSession(), 0);
    EXPECT_EQ(player->Secret(), "4711");
}

TEST_F(Player2Test, SetLevelCountsRisesOnlyAndRaisesOneChanged) {
    player->Initialize(SavedPlayer());
    int changed = 0;
    auto subscription = player->Changed().Subscribe([&] { ++changed; });
    // The rows build on one another, starting from the level and counters the previous row left.
    // The rise from 10 to 11 counts although 15 had been reached before, so the comparison is with
    // the current level, not the highest. The second -4 is compared as 0 and raises nothing.
    const struct {
        std::int32_t level;
        std::int32_t expectedLevel;
        std::int32_t inSession;
        std::int32_t today;
        int changes;
    } steps[] = {
        {15, 15, 3, 5, 1},                   // 12 -> 15: both counters + 3
        {15, 15, 3, 5, 0},                   // unchanged
        {10, 10, 3, 5, 1},                   // a fall leaves the counters
        {11, 11, 4, 6, 1}, {-4, 0, 4, 6, 1}, // negative counts as 0
        {-4, 0, 4, 6, 0},
    };
    for (const auto& step : steps) {
        changed = 0;
        player->SetLevel(step.level);
        EXPECT_EQ(player->Level(), step.expectedLevel) << step.level;
        EXPECT_EQ(player->LevelsPassedInSession(), step.inSession) << step.level;
        EXPECT_EQ(player->LevelsPassedToday(), step.today) << step.level;
        EXPECT_EQ(changed, step.changes) << step.level;
    }
    // The level is kept as text in the variable "level" too, yet one SetLevel raises the record's
    // Changed once, not once per place written.
    std::string level;
    EXPECT_TRUE(player->Vars().TryGetValue("level", level));
    EXPECT_EQ(level, "0");
}

TEST(PlayerLevelMessagesTest, TextForms) {
    EXPECT_EQ(PlayerLevelChangedMessage(15, 12).ToString(), "PlayerLevelChangedMessage(12 -> 15)");
    EXPECT_EQ(PlayerLevelUpMessage(13).ToString(), "PlayerLevelUpMessage(13)");
    EXPECT_EQ(PlayerLevelChangedMessage(15, 12).PrevValue(), 12);
}

TEST_F(Player2Test, SetUserIdKeepsTheOriginalIdAndRecordsTheOldOne) {
    player->Initialize(SavedPlayer());
    int changed = 0;
    auto subscription = player->Changed().Subscribe([&] { ++changed; });

    // The current id and an empty id are both ignored as a whole: the "x" passed with them does
    // not replace the original id either.
    player->SetUserId("u-1", "x");
    player->SetUserId("", "x");
    EXPECT_EQ(changed, 0);
    EXPECT_FALSE(player->IsChanged());

    // An empty original id means that the present one is kept. The replaced id goes into the
    // variable old_uid, and the new id and the variable together raise a single Changed.
    player->SetUserId("u-2", "");
    EXPECT_EQ(player->UserId(), "u-2");
    EXPECT_EQ(player->OriginalUserId(), "u-0");
    std::string old;
    EXPECT_TRUE(player->Vars().TryGetValue("old_uid", old));
    EXPECT_EQ(old, "u-1");
    EXPECT_EQ(changed, 1);

    player->SetUserId("u-3", "u-9");
    EXPECT_EQ(player->OriginalUserId(), "u-9");
    EXPECT_EQ(changed, 2);
}

TEST_F(Player2Test, HeldNotificationsRaiseOneChangedWhenReleased) {
    player->Initialize();
    int changed = 0;
    auto subscription = player->Changed().Subscribe([&] { ++changed; });

    // The hold delays the event, not the mark: IsChanged() is already true before the release, and
    // three writes to two stores end in one Changed.
    player->LockChangedNotifications();
    player->Vars().SetValue("a", "1");
    player->Vars().SetValue("b", "2");
    player->Features().SetState("f", "x");
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(player->IsChanged());
    player->UnlockChangedNotifications();
    EXPECT_EQ(changed, 1);

    // Nested holds release once; a change made before the hold is announced by the release too.
    changed = 0;
    player->LockChangedNotifications();
    {
        Player2::ChangedGuard inner(*player);
        player->SetBoostersUsed(2);
    }
    EXPECT_EQ(changed, 0);
    player->UnlockChangedNotifications();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(player->UsedBoosters(), 2);

    // A release raises Changed when the record is marked as changed, even for edits made before
    // the hold. Clearing the mark here is what makes the empty hold silent.
    player->AcceptChanges();
    changed = 0;
    player->LockChangedNotifications();
    player->UnlockChangedNotifications();
    EXPECT_EQ(changed, 0) << "nothing changed";
}

TEST_F(Player2Test, AFailureInsideAHeldBlockReleasesAndGoesOn) {
    player->Initialize();
    int changed = 0;
    auto subscription = player->Changed().Subscribe([&] { ++changed; });
    // The guard's destructor runs while the exception unwinds the stack, so the write made before
    // the throw is announced and the hold is gone by the time the exception is caught. Without
    // that release, later changes would stay unannounced as well.
    EXPECT_THROW(
        {
            Player2::ChangedGuard guard(*player);
            player->Vars().SetValue("a", "1");
            throw std::runtime_error("compound step failed");
        },
        std::runtime_error);
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(player->AreChangedNotificationsLocked());
}

TEST_F(Player2Test, AFailingChangedHandlerIsLoggedAndNeverReachesTheCaller) {
    player->Initialize();
    auto failing = player->Changed().Subscribe([] { throw std::runtime_error("handler broke"); });
    auto failingStore = player->Vars().Changed().Subscribe([] { throw std::runtime_error("store handler broke"); });
    EXPECT_NO_THROW(player->Vars().SetValue("a", "1"));
    EXPECT_NO_THROW(player->SetLevel(3));
    EXPECT_TRUE(player->IsChanged());
    EXPECT_EQ(player->Level(), 3);
    std::size_t errors = 0;
    for (const auto& entry : logs->Entries()) {
        errors += entry.Level == Logging::LogLevel::Error ? 1 : 0;
    }
    // Each call: the store's handler (SetLevel writes the variable "level") and the record's handler.
    EXPECT_EQ(errors, 4u);
}

TEST_F(Player2Test, SignInModesKeepTheirVariables) {
    player->Initialize();
    int changed = 0;
    auto subscription = player->Changed().Subscribe([&] { ++changed; });
    player->Vars().SetValue("apple_id", "a-1");
    player->Vars().SetValue("amazon", "y");
    changed = 0;

    player->SetConnectedWithGoogle("token");
    EXPECT_TRUE(player->IsConnectedWithGoogle());
    EXPECT_EQ(changed, 1);
    player->SetConnectedWithPlayGames("pg-7");
    EXPECT_EQ(player->SignInMode(), PlayerSignInMode::PlayGames);
    player->SetConnectedAnonimously();
    EXPECT_EQ(player->SignInMode(), PlayerSignInMode::Anonimous);

    std::string value;
    // After Google, Play Games and anonymous in turn, google and the two variables written by hand
    // are gone, while play_games_id outlives the change of mode with its value pg-7.
    for (const char* removed : {"google", "apple_id", "amazon"}) {
        EXPECT_FALSE(player->Vars().TryGetValue(removed, value)) << removed;
    }
    EXPECT_TRUE(player->Vars().TryGetValue("play_games_id", value));
    EXPECT_EQ(value, "pg-7");
}

TEST_F(Player2Test, SettersRefuseEmptyTextsAndMarkOnlyRealChanges) {
    player->Initialize();
    const struct {
        const char* parameter;
        std::function<void()> set;
    } refusals[] = {
        {"DiffGroup", [&] { player->SetDiffGroup(""); }},
        {"Country", [&] { player->SetCountry(""); }},
        {"Language", [&] { player->SetLanguage(""); }},
    };
    for (const auto& r : refusals) {
        try {
            r.set();
            ADD_FAILURE() << r.parameter << " accepted an empty value";
        } catch (const ArgumentException& error) {
            EXPECT_EQ(error.ParamName(), r.parameter);
        }
    }

    player->SetLanguage("en");
    player->SetTermsOfServiceVersion(0);
    player->SetAdsEnabled(true);
    EXPECT_FALSE(player->IsChanged());
    player->SetTermsOfServiceVersion(3);
    // The accepted version does not go down: 2 after 3 is ignored. Acceptance covers versions up
    // to the stored one, hence 3 is accepted and 4 is not.
    player->SetTermsOfServiceVersion(2);
    EXPECT_EQ(player->TosVersion(), 3);
    EXPECT_TRUE(player->IsTermsOfServiceAccepted(3));
    EXPECT_FALSE(player->IsTermsOfServiceAccepted(4));
    EXPECT_TRUE(player->IsChanged());
}

TEST_F(Player2Test, AvatarChangeIsAnnouncedThroughTheMessenger) {
    struct Recipient {
        std::vector<std::int32_t> indexes;
    } recipient;
    // The messenger is reached through static calls and the recipient lives in this stack frame,
    // so it has to be unregistered before the frame ends.
    Messenger::Register<AvatarChangedMessage, Recipient>(
        recipient, [](Recipient& r, AvatarChangedMessage& message) { r.indexes.push_back(message.AvatarIndex()); });
    player->Initialize();
    player->SetAvatarIndex(4);
    player->SetAvatarIndex(4);
    Messenger::Unregister<AvatarChangedMessage>(recipient);
    EXPECT_EQ(recipient.indexes, std::vector<std::int32_t>{4});
    EXPECT_EQ(player->AvatarIndex(), 4);
}

TEST_F(Player2Test, LastSessionEndIsTheEarlierOfEndAndSave) {
    player->Initialize();
    // At first the save, two hours ago, is earlier than the session end, one hour ago; then the
    // end moves to three hours ago and wins. Neither setter marks the record as changed.
    player->SetSaveTs(TestNow() - 2h);
    player->UpdateSessionEndTime(TestNow() - 1h);
    EXPECT_EQ(player->GetLastSessionEndTime(), TestNow() - 2h);
    player->UpdateSessionEndTime(TestNow() - 3h);
    EXPECT_EQ(player->GetLastSessionEndTime(), TestNow() - 3h);
    EXPECT_FALSE(player->IsChanged());
}

// Local save one hour ago; the cloud copy's time is given relative to it. The application's version code is
// 14002, so its "vf" is 140.
TEST_F(Player2Test, CompareDecidesWhichCopyWins) {
    const UtcTime localSave = TestNow() - 1h;
    const auto ticks = [](UtcTime time) { return PlayerTime::ToTicks(time); };
    // A missing cloud copy, a negative time or level 0 leaves the local data in place. A newer
    // cloud app version (141 against 140) gives a mismatch, while an older one does not. After
    // that, level and save time count: a local copy that is ahead and newer needs a decision in a
    // manual Google sign-in, but wins when the sign-in is automatic or anonymous.
    const struct {
        const char* name;
        std::int32_t localLevel;
        std::optional<std::int64_t> cloudTs;
        std::int32_t cloudLevel;
        std::int32_t cloudVf;
        PlayerSignInMode mode;
        // With the local level behind, a manual Google sign-in takes the cloud copy if that is
        // newer or if the local level is below 10: level 5 yields, level 12 with a newer save
        // asks. In the rows with a newer cloud copy, anonymous and automatic sign-ins ask instead
        // of replacing the local data.
        bool automatic;
        PlayerCompareResult expected;
    } cases[] = {
        {"no cloud copy", 30, std::nullopt, 25, 140, PlayerSignInMode::Google, false,
         PlayerCompareResult::UseLocalData},
        {"negative cloud time", 30, -1, 25, 140, PlayerSignInMode::Google, false, PlayerCompareResult::UseLocalData},
        {"cloud level 0", 3, ticks(localSave - 1h), 0, 140, PlayerSignInMode::Google, false,
         PlayerCompareResult::UseLocalData},
        {"newer app version in the cloud", 30, ticks(localSave - 1h), 25, 141, PlayerSignInMode::Google, false,
         PlayerCompareResult::VersionMismatch},
        {"older app version in the cloud", 30, ticks(localSave - 1h), 25, 139, PlayerSignInMode::Google, false,
         PlayerCompareResult::NeedUserDecision},
        {"local ahead, newer, manual Google", 30, ticks(localSave - 1h), 25, 140, PlayerSignInMode::Google, false,
         PlayerCompareResult::NeedUserDecision},
        {"local ahead, newer, automatic", 30, ticks(localSave - 1h), 25, 140, PlayerSignInMode::Google, true,
         PlayerCompareResult::UseLocalData},
        {"local ahead, newer, manual anonymous", 30, ticks(localSave - 1h), 25, 140, PlayerSignInMode::Anonimous, false,
         PlayerCompareResult::UseLocalData},
        {"local ahead but older", 30, ticks(localSave + 1h), 25, 140, PlayerSignInMode::Anonimous, true,
         PlayerCompareResult::NeedUserDecision},
        {"local behind, manual Google", 5, ticks(localSave + 1h), 25, 140, PlayerSignInMode::Google, false,
         PlayerCompareResult::UseRemoteData},
        {"local behind at 12 and newer", 12, ticks(localSave - 1h), 25, 140, PlayerSignInMode::Google, false,
         PlayerCompareResult::NeedUserDecision},
        {"local behind below 10 and newer", 5, ticks(localSave - 1h), 25, 140, PlayerSignInMode::Google, false,
         PlayerCompareResult::UseRemoteData},
        {"local behind, anonymous", 5, ticks(localSave + 1h), 25, 140, PlayerSignInMode::Anonimous, false,
         PlayerCompareResult::NeedUserDecision},
        {"local behind, automatic", 5, ticks(localSave + 1h), 25, 140, PlayerSignInMode::Google, true,
         PlayerCompareResult::NeedUserDecision},
        {"cloud saved within the local second counts as older", 30, ticks(localSave + 500ms), 30, 140,
         PlayerSignInMode::Google, true, PlayerCompareResult::UseLocalData},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dto = SavedPlayer();
        dto.l = c.localLevel;
        // Local times go in as milliseconds and cloud times as ticks, so Compare has to bring them
        // to one unit. In the last row the cloud copy is 500 ms later, less than a whole second,
        // and the equal levels are treated like a local copy that is ahead.
        dto.ts = Milliseconds(localSave);
        player->Initialize(dto);
        Cloud::DatabaseUserDataDto cloud;
        cloud.ts = c.cloudTs.value_or(0);
        cloud.level = c.cloudLevel;
        cloud.vf = c.cloudVf;
        EXPECT_EQ(player->Compare(c.cloudTs ? &cloud : nullptr, c.mode, c.automatic), c.expected);
    }
}

TEST(Player2SecretTest, IsTheSumOfUtf16UnitsInFourDigitsAtLeast) {
    // The code units are added up and then reduced: 97 + 98 = 195 is padded to 0195. The larger
    // sums fit a remainder by 9973: 12200 - 9973 = 2227, and 55357 + 56832 = 112189 leaves 2486
    // after 11 x 9973 = 109703.
    const struct {
        const char* userId;
        const char* secret;
    } cases[] = {
        {"", "0000"},
        {"ab", "0195"},
        {"\xF0\x9F\x98\x80", "2486"}, // U+1F600: two units, 0xD83D + 0xDE00
        {"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz",
         "2227"}, // 100 x 122 = 12200
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Player2::GenerateSecret(c.userId), c.secret) << c.userId;
    }
}

TEST_F(Player2Test, ConstructionNeedsItsServices) {
    EXPECT_THROW(Player2(nullptr, Dependencies()), ArgumentNullException);
    auto noClock = Dependencies();
    noClock.Clock = nullptr;
    EXPECT_THROW(Player2(appInfo, noClock), ArgumentNullException);
    auto noUserId = Dependencies();
    noUserId.DefaultUserId = nullptr;
    EXPECT_THROW(Player2(appInfo, noUserId), ArgumentNullException);
}

} // namespace
} // namespace Corvella::Tillora::Testing
