// The profile's save object: writing and reading it, the hand-over to the player record, the start-up
// conversions, the feature-state form and the older whole-file form.

#include "ProfileTestSupport.h"

#include "player/profile/FeatureStateCodec.h"
#include "player/profile/PlayerInfo.h"
#include "player/record/PlayerTime.h"

#include "framework/common/DateTimeUtility.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Corvella::Tillora::Testing {
namespace {

using Json::JsonValue;

// 2023-01-01 00:00 UTC and 2024-03-10 12:00 UTC as ticks.
constexpr std::int64_t InstallTicks = 638081280000000000;
// A tick is 100 nanoseconds counted from the start of year 1. 638456688000000000 / 10000000 gives
// 63845668800 seconds, and taking off the 62135596800 seconds up to 1970 leaves 1710072000 as Unix
// time, which is 2024-03-10 12:00 UTC.
constexpr std::int64_t PurchaseTicks = 638456688000000000;

// Each call parses the text again, so a test may erase or change members of its copy without
// touching the copy another test or a later comparison uses. The round-trip test compares against
// a second call for that reason.
JsonValue GoldenSave() {
    // In the raw string the feature state holds two backslashes before the inner quote. JSON
    // parsing turns them into one, so the profile receives the older form with \' in it, not a
    // bare quote that would end the name early.
    return Json::JsonText::Parse(R"({
  "user_id": "u-1", "original_user_id": "ou-1", "secret": "4821", "dif_group": "B",
  "install_ts": 638081280000000000, "lastPurchase_ts": 0, "lc": "de", "last_app_version": "1.40.2",
  "country_code": "DE", "ads": false, "runs": 12, "accepted_tos_ver": 3, "lastTask": "t2",
  "currentTaskGroup": "garden", "vformat": 0, "co": 1, "lpt": 4, "fbToken": "fb-secret",
  "currentSeasonalQuest": {"id": 7}, "currentFarm": "Rome", "lastEmailShare": 638081280000000000,
  "lastRun": 0, "lastWhatsAppShare": 0, "firstDayLaunch": 638081280000000000,
  "lastFacebookMessengerShare": 0, "lastSMSShare": 0, "subscribedToMailing": true,
  "loggedInWithApple": false, "loggedInWithAmazon": false, "loggedInWithGoogle": true,
  "showedSubscribeToMailingPopup": true, "seenCharacters": 2, "runsInARow": 4, "da": "12",
  "levelsPassedInARow": 6, "lastLevelsPassedInARow": 9, "avatarIndex": 3, "hasNextLevelButton": true,
  "usedSeasonalQuests": [5, 7], "isPendingRemoveAccount": false, "isRemoveAccountConfirmed": false,
  "removeAccountRequestTime": 0, "notifications": false,
  "farms": ["Venice"], "visited_farms": ["Venice", "Rome"], "tutorials": ["Opening", "PostLevel12", ""],
  "known_characters": ["Ada"],
  "taskStatuses": [
    {"t": "t1", "g": "garden", "f": "Venice", "ia": false, "ic": true, "b": 1, "icl": true},
    {"t": "t2", "g": "garden", "f": "Rome", "ia": false, "ic": true, "b": 3, "icl": false},
    {"t": "t3", "g": "pond", "f": "Rome", "ia": true, "ic": false, "b": 4, "icl": false}],
  "lastFarmVisitDates": [{"fid": "Rome", "t": 638081280000000000}],
  "features": [{"f": "PiggyBank", "s": "{'coins':3,'name':'Bob\\'s'}"}],
  "vars": {"level": "37", "name": "Mia", "login1": "638081280000000000"},
  "vistara": [{"objId": "fountain", "stateId": 2}],
  "payments": "coins_pack,tr-1,0.99,638456688000000000,12",
  "inventory": {"Coins": 250, "Hammer": 2}
})");
}

// Loads the golden save into a record, saves at once and compares the result with a second golden
// copy. Members that the start itself changes are first removed or set to their new value, so any
// other difference is a loss or an unwanted change in reading or writing.
TEST(PlayerSave, GoldenSaveObjectReadsAndWritesBackEveryMember) {
    ProfileFixture f;
    f.store->member = GoldenSave();
    f.profile->Initialize(f.record);

    EXPECT_FALSE(f.profile->FirstRun());
    EXPECT_EQ(f.record->Level(), 37);
    EXPECT_EQ(f.record->SignInMode(), PlayerSignInMode::Google);
    // The save has no member for this index, so it comes from the task statuses. Batches 1 and 3
    // are completed, while t3 in batch 4 is not, which leaves 3.
    EXPECT_EQ(f.profile->Info().lastCompletedBatchIndex, 3);
    std::string state;
    ASSERT_TRUE(f.record->Features().TryGetValue("PiggyBank", state));
    // The stored form with single quotes has become JSON again: the outer quotes are double and
    // the escaped \' is a plain apostrophe in Bob's.
    EXPECT_EQ(state, R"({"coins":3,"name":"Bob's"})");

    JsonValue saved = f.profile->Save(nullptr);
    JsonValue expected = GoldenSave();
    // Written from this run, never read back.
    for (const char* key : {"lastRun", "lastPurchase_ts"}) {
        // The two members must be present although their values are not compared. They are then
        // erased from both sides, because the key lists compared at the end have to match as well.
        EXPECT_TRUE(saved.contains(key)) << key;
        saved.erase(key);
        expected.erase(key);
    }
    // The start adds its own variables ("blevel" from the level, this start's login, "tasks").
    EXPECT_EQ(saved["vars"]["blevel"], "3");
    // The golden save holds login1 but no login2, so this start goes into the empty slot and
    // login1 keeps its older value.
    EXPECT_EQ(saved["vars"]["login2"], std::to_string(PlayerTime::ToTicks(TestNow())));
    EXPECT_EQ(saved["vars"]["tasks"], "0");
    // After this, vars must equal the golden ones: level, name and login1. The first-run defaults
    // did_buy and lindver are not in this list, so a loaded save that gained them would fail the
    // comparison.
    for (const char* name : {"blevel", "login2", "tasks", "farm", "mall"})
        saved["vars"].erase(name);
    // The record counts this start as a new day's run.
    expected["runs"] = 13;
    // The day count is text in the save while runs is a number, so "12" becomes "13" as a string.
    // The run of launches in a row goes from 4 back to 1 and lpt from 4 to 0.
    expected["da"] = "13";
    expected["runsInARow"] = 1;
    expected["lpt"] = 0;
    // This loop walks the expected members, so it finds a missing or changed one but not an extra
    // one. The key lists below it catch a member that the save wrote in addition.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        EXPECT_EQ(saved[it.key()], it.value()) << it.key();
    }
    std::vector<std::string> keys;
    for (auto it = saved.begin(); it != saved.end(); ++it)
        keys.push_back(it.key());
    std::vector<std::string> expectedKeys;
    for (auto it = expected.begin(); it != expected.end(); ++it)
        expectedKeys.push_back(it.key());
    EXPECT_EQ(keys, expectedKeys);
}

// With nothing in the store the start is a first run and the defaults are set. The second half
// feeds the first save back, because a loaded save without the notifications member switches
// reminders off: the first save must therefore write the switch for it to stay on.
TEST(PlayerSave, FirstRunStoresDefaultsAndKeepsNotificationsAcrossASave) {
    ProfileFixture f;
    f.profile->Initialize(f.record);
    EXPECT_TRUE(f.profile->FirstRun());
    const std::vector<std::pair<std::string, std::string>> defaults{
        {"name", "Harper"},
        {"farm", "Wild Oak Farm"},
        {"mall", "Mall"},
        {"level", "0"},
        {"blevel", "0"},
        {"did_buy", "n"},
        {"lindver", "5"},
        {"tasks", "0"},
        {"login1", std::to_string(PlayerTime::ToTicks(TestNow()))}};
    for (const auto& [name, value] : defaults)
        EXPECT_EQ(f.profile->GetVar(name), value) << name;
    EXPECT_TRUE(f.record->NotificationsEnabled());

    f.store->member = f.profile->Save(nullptr);
    // The restart has to come before the second Initialize, and the store's member before both, so
    // that the second start finds the save that the first one wrote.
    f.Restart();
    f.profile->Initialize(f.record);
    EXPECT_FALSE(f.profile->FirstRun());
    EXPECT_TRUE(f.record->NotificationsEnabled());
}

// A saved false and a missing member both leave reminders off, so the record alone can't tell them
// apart. The flag notificationsSaved can: it is true for "off" and false for "missing".
TEST(PlayerSave, TheProfileTellsWhetherTheLoadedSaveHeldTheRemindersSwitch) {
    struct Case {
        const char* name;
        std::optional<bool> saved;
        bool notifications;
    };
    for (const Case& c : {Case{"on", true, true}, Case{"off", false, false}, Case{"missing", std::nullopt, false}}) {
        ProfileFixture f;
        JsonValue save = GoldenSave();
        // The golden save already holds the member, so it is erased first. Otherwise the "missing"
        // case would load the golden value.
        save.erase("notifications");
        if (c.saved) {
            save["notifications"] = *c.saved;
        }
        f.store->member = save;
        f.profile->Initialize(f.record);
        EXPECT_EQ(f.profile->Info().notificationsSaved, c.saved.has_value()) << c.name;
        EXPECT_EQ(f.record->NotificationsEnabled(), c.notifications) << c.name;
    }
    ProfileFixture fresh;
    fresh.profile->Initialize(fresh.record);
    // With no save loaded the flag is false too, although a first run has reminders on. The flag
    // speaks of the save, not of the current setting.
    EXPECT_FALSE(fresh.profile->Info().notificationsSaved);
}

// This start's time replaces the older of the two slots, so the other keeps the start before it.
// With 100 and 200 login1 is overwritten, with 300 and 200 login2 is. A missing slot is filled
// before an existing one is given up.
TEST(PlayerSave, LoginSlotsKeepTheTwoLatestStarts) {
    struct Case {
        std::optional<std::string> login1, login2;
        const char* written;
    };
    const std::string now = std::to_string(PlayerTime::ToTicks(TestNow()));
    for (const Case& c :
         {Case{"100", "200", "login1"}, Case{"300", "200", "login2"}, Case{std::nullopt, "200", "login1"}}) {
        ProfileFixture f;
        JsonValue vars = JsonValue::object();
        if (c.login1)
            vars["login1"] = *c.login1;
        if (c.login2)
            vars["login2"] = *c.login2;
        f.store->member = JsonValue{{"vars", vars}};
        f.profile->Initialize(f.record);
        EXPECT_EQ(f.profile->GetVar(c.written), now) << c.written;
    }
}

// Both retired bombs add to what the player already has: 2 + 3 + 1 = 6 of Bomb. The 4 of MagicWand
// move to Fireworks. The old balances must end at 0, or the next start would convert them a second
// time.
TEST(PlayerSave, RetiredSkusBecomeTheirSuccessors) {
    ProfileFixture f;
    f.store->member = JsonValue{{"inventory", {{"BombH", 2}, {"BombV", 3}, {"Bomb", 1}, {"MagicWand", 4}}}};
    f.profile->Initialize(f.record);
    const PlayerInventory& inventory = f.record->Inventory();
    EXPECT_EQ(inventory.GetSkuAmount(SkuId::BombH), 0);
    EXPECT_EQ(inventory.GetSkuAmount(SkuId::BombV), 0);
    EXPECT_EQ(inventory.GetSkuAmount(SkuId::Bomb), 6);
    EXPECT_EQ(inventory.GetSkuAmount(SkuId::MagicWand), 0);
    EXPECT_EQ(inventory.GetSkuAmount(SkuId::Fireworks), 4);
    // No conversion may credit this SKU; the save holds none of it.
    EXPECT_EQ(inventory.GetSkuAmount(SkuId::InGamePecker), 0);
}

// Of the names that start with PostLevel and with Batch_ one each is kept, in two fixed places at
// the end, after the other names. A place without a name holds an empty text, as in the golden
// save, whose last tutorial is empty.
TEST(PlayerSave, CleanTutorialsKeepsTheHighestNumberedNames) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> saved;
    };
    // Numbers are compared as numbers: as text "PostLevel3" would beat "PostLevel12", and
    // "Batch_2" would beat "Batch_10". In the third case PostLevelX has no number and PostLevel0
    // does not count as a highest one, so both go and their place stays empty.
    for (const Case& c :
         {Case{{"Opening", "PostLevel3", "PostLevel12", "Batch_2", "Batch_10"}, {"Opening", "PostLevel12", "Batch_10"}},
          Case{{"Opening"}, {"Opening", "", ""}}, Case{{"PostLevelX", "PostLevel0", "Batch_7"}, {"", "Batch_7"}}}) {
        ProfileFixture f;
        f.profile->Initialize(f.record);
        for (const auto& name : c.names)
            f.record->Tutorials().Add(name);
        EXPECT_EQ(f.profile->CleanTutorials(), c.saved);
    }
}

// Encoding turns a plain double quote into a single one and puts a backslash before an apostrophe.
// A double quote that already has a backslash stays as it is. Every case is run in both
// directions, so the two forms must map onto each other without loss.
TEST(PlayerSave, FeatureStatesKeepTheOlderFormAndNowCarryAnEscapedQuote) {
    struct Case {
        std::string state;
        std::string encoded;
    };
    // The third case fixes how backslashes are read. The state \' encodes to \\', and decoding
    // must copy the first backslash alone and pair the second with the quote. Taking the two
    // backslashes as a pair would leave a bare quote, which would become a double one.
    for (const Case& c : {Case{R"({"a":"it's"})", R"({'a':'it\'s'})"}, Case{"plain", "plain"}, Case{R"(\')", R"(\\')"},
                          Case{R"(x\"y)", R"(x\"y)"}, Case{R"("\"")", R"('\"')"}}) {
        EXPECT_EQ(FeatureStateCodec::Encode(c.state), c.encoded) << c.state;
        EXPECT_EQ(FeatureStateCodec::Decode(c.encoded), c.state) << c.encoded;
    }
}

// Entries are joined by | and their fields by commas. The middle entry here has four fields and
// the outer two have a fifth, the page id.
TEST(PlayerSave, PaymentsAreOneTextAndAFourFieldEntryReadsWithPagePlainZero) {
    ProfileFixture f;
    f.store->member = JsonValue{{"payments", "a,t1,0.99," + std::to_string(PurchaseTicks) + ",3|b,t2,1.99," +
                                                 std::to_string(PurchaseTicks) + "|c,t3,2.99," +
                                                 std::to_string(PurchaseTicks) + ",5"}};
    f.profile->Initialize(f.record);
    ASSERT_EQ(f.record->Payments().Items().size(), 3u);
    // Without a fifth field the page id is 0 and the entry is still kept. Three fields are too few
    // and refuse the whole save, as the table of damaged saves shows.
    EXPECT_EQ(f.record->Payments().Items()[1].PaymentPageId(), 0);
    const std::string payments = f.profile->Save(nullptr)["payments"].get<std::string>();
    // Three entries need two separators. None may follow the last entry, since it would announce
    // an empty fourth one.
    EXPECT_EQ(std::count(payments.begin(), payments.end(), '|'), 2);
    EXPECT_FALSE(payments.ends_with("|"));

    ProfileFixture none;
    none.profile->Initialize(none.record);
    // Without payments the member is left out, not written as an empty text.
    EXPECT_FALSE(none.profile->Save(nullptr).contains("payments"));
}

// A save object that does not read is refused to the store, with the reason, and none of it is kept; the
// store's next save is loaded instead, or the player starts afresh.
TEST(PlayerSave, ASaveObjectThatDoesNotReadIsRefusedAndTheNextSaveOrAFreshStartTakesItsPlace) {
    // Most rows pair one bad member with a good level of "40", so a partly applied save would show
    // up as level 40. The "coins" row overflows only in the sum: the older member adds 1 to an
    // inventory already at the 64-bit maximum.
    const struct {
        const char* what;
        JsonValue member;
        const char* reason;
    } damaged[] = {
        {"runs as text", JsonValue{{"vars", {{"level", "40"}}}, {"runs", "twelve"}},
         "Player save member \"runs\" is not an integer."},
        {"runs beyond 32 bits", JsonValue{{"vars", {{"level", "40"}}}, {"runs", 4294967296LL}},
         "Player save member \"runs\" is not a 32-bit integer."},
        {"a payments entry with three fields", JsonValue{{"vars", {{"level", "40"}}}, {"payments", "coins,t-1,0.99"}},
         "Player save payment entry has fewer than four fields."},
        {"da not a number", JsonValue{{"vars", {{"level", "40"}}}, {"da", "many"}},
         "Player save member \"da\" is not a whole number."},
        {"coins beyond 64 bits", JsonValue{{"inventory", {{"Coins", INT64_MAX}}}, {"coins", 1}},
         "Player save member \"coins\" is not an amount that the balance can hold."},
        // One policy for every member out of its range: the save is refused as for a wrong type, never read
        // with the value dropped or reset.
        {"coins as 1e308", Json::JsonText::Parse(R"({"inventory": {"Coins": 1e308}})"),
         "Player save member \"inventory\" holds a balance of Coins that is not a whole number from -1 to "
         "9223372036854775807."},
        {"shovels as 2^64", Json::JsonText::Parse(R"({"inventory": {"Shovel": 18446744073709551616}})"),
         "Player save member \"inventory\" holds a balance of Shovel that is not a whole number from -1 to "
         "9223372036854775807."},
        {"shovels negative", JsonValue{{"inventory", {{"Shovel", -5}}}},
         "Player save member \"inventory\" holds a balance of Shovel that is not a whole number from -1 to "
         "9223372036854775807."},
        {"a booster beyond 63 bits", Json::JsonText::Parse(R"({"inventory": {"Hammer": 9223372036854775808}})"),
         "Player save member \"inventory\" holds a balance of Hammer that is not a whole number from -1 to "
         "9223372036854775807."},
        {"a booster as text", JsonValue{{"inventory", {{"Hammer", "3"}}}},
         "Player save member \"inventory\" holds a balance of Hammer that is not a whole number from -1 to "
         "9223372036854775807."},
        {"older coins negative", JsonValue{{"coins", -5}},
         "Player save member \"coins\" is not an amount of 0 or more."},
        {"the level beyond 32 bits", JsonValue{{"vars", {{"level", "99999999999999999999"}}}},
         "Player save variable \"level\" is not a whole number from 0 to 2147483647."},
        {"the level negative", JsonValue{{"vars", {{"level", "-3"}}}},
         "Player save variable \"level\" is not a whole number from 0 to 2147483647."},
        {"days active beyond 32 bits", JsonValue{{"vars", {{"level", "40"}}}, {"da", "2147483648"}},
         "Player save member \"da\" is not a whole number."},
        {"days active negative", JsonValue{{"vars", {{"level", "40"}}}, {"da", "-1"}},
         "Player save member \"da\" is not a count of 0 or more."},
        {"runs negative", JsonValue{{"vars", {{"level", "40"}}}, {"runs", -2}},
         "Player save member \"runs\" is not a count of 0 or more."},
        {"an install time before year 1", JsonValue{{"vars", {{"level", "40"}}}, {"install_ts", -1}},
         "Player save member \"install_ts\" is not a tick count."},
    };
    for (const auto& d : damaged) {
        // Each damaged save runs twice: once with nothing behind it, where the player starts
        // afresh, and once with a good save waiting in the store.
        for (const bool withNext : {false, true}) {
            ProfileFixture f;
            f.store->member = d.member;
            if (withNext) {
                f.store->next.push_back(JsonValue{{"vars", {{"level", "7"}}}, {"runs", 3}});
            }
            ASSERT_NO_THROW(f.profile->Initialize(f.record)) << d.what;
            // Comparing the whole list also shows that there was exactly one refusal, so the good
            // save behind it was accepted.
            EXPECT_EQ(f.store->refusals, std::vector<std::string>{d.reason}) << d.what;
            EXPECT_EQ(f.profile->FirstRun(), !withNext) << d.what;
            EXPECT_EQ(f.profile->LastLevelWon(), withNext ? 7 : 0) << d.what;
            // The start counts itself: 3 saved runs become 4, and a fresh player has 1.
            EXPECT_EQ(f.record->Runs(), withNext ? 4 : 1) << d.what;
        }
    }

    // Every save offered is tried in turn.
    ProfileFixture f;
    // Two damaged saves stand before the good one, so the load must go on after the second
    // refusal. Level 9 can come only from the third save.
    f.store->member = damaged[0].member;
    f.store->next.push_back(damaged[1].member);
    f.store->next.push_back(JsonValue{{"vars", {{"level", "9"}}}});
    f.profile->Initialize(f.record);
    EXPECT_EQ(f.store->refusals.size(), 2u);
    EXPECT_EQ(f.profile->LastLevelWon(), 9);
}

// A save of a newer version: what this version does not read (members, SKUs it does not know) is written back
// as it was read, so that going back to the newer version loses nothing; the load says once where the save comes
// from.
TEST(PlayerSave, MembersThisVersionDoesNotReadAreWrittenBackUnchanged) {
    // Covers unknown members of several shapes: an object with an array and a null inside, a plain
    // number, and an unknown SKU within the known inventory member.
    ProfileFixture f;
    JsonValue save = GoldenSave();
    save["last_app_version"] = "1.41.0";
    save["gardenPlots"] = JsonValue{{"east", JsonValue::array({1, 2})}, {"west", nullptr}};
    save["streakShield"] = 3;
    save["inventory"]["Sparkle"] = 4;
    f.store->member = save;
    f.profile->Initialize(f.record);
    ASSERT_FALSE(f.profile->FirstRun());

    // The second round loads what this version itself wrote, so members carried only through one
    // load and save would be lost here.
    for (int round = 0; round < 2; ++round) {
        const JsonValue saved = f.profile->Save(nullptr);
        EXPECT_EQ(saved["gardenPlots"], save["gardenPlots"]);
        EXPECT_EQ(saved["streakShield"], 3);
        EXPECT_EQ(saved["inventory"], JsonValue({{"Coins", 250}, {"Hammer", 2}, {"Sparkle", 4}}));
        EXPECT_EQ(saved["last_app_version"], "1.40.2") << "the writer's own members keep their values";
        // A second start of this version reads its own save and carries the same members on.
        f.Restart();
        f.store->member = saved;
        f.profile->Initialize(f.record);
    }
    // There are three loads in this test, yet one message. The first save written here states
    // 1.40.2 in place of 1.41.0, so the two later loads no longer see a newer version.
    const auto messages = f.logged->Messages();
    EXPECT_EQ(
        std::count_if(messages.begin(), messages.end(),
                      [](const std::string& m) { return m.find("comes from a newer version") != std::string::npos; }),
        1);
}

// The level is given twice with different values, 21 and the variable "3", so that a test can tell
// which of them wins.
LegacyPlayerDto LegacyFixture() {
    LegacyPlayerDto legacy;
    legacy.uid = "old-user";
    legacy.tsi = 1672531200;
    legacy.tsr = 1700000000;
    legacy.l = 21;
    legacy.sm = PlayerSignInMode::Amazon;
    legacy.tutorials = std::vector<std::string>{"Intro", "Shop"};
    legacy.features = std::vector<LegacyPlayerFeatureDto>{{"piggy", "p"}, {"custom", "c"}};
    legacy.vars = std::vector<LegacyPlayerVariableDto>{{"level", "3"}, {"name", "Old"}};
    legacy.inventory.skus = std::vector<LegacySkuItemDto>{{34, 50}, {14, 7}, {1, 100}};
    return legacy;
}

// The store offers only the older form here. Converted, it must reach the record like a normal
// save and must not count as a first run.
TEST(PlayerLegacy, OlderFileConvertsAndHandsOver) {
    ProfileFixture f;
    f.store->legacy = LegacyFixture();
    f.profile->Initialize(f.record);
    EXPECT_FALSE(f.profile->FirstRun());
    EXPECT_EQ(f.record->UserId(), "old-user");
    // The file's own level wins over the variable "3".
    EXPECT_EQ(f.record->Level(), 21);
    EXPECT_EQ(f.record->SignInMode(), PlayerSignInMode::Amazon);
    EXPECT_EQ(f.record->Inventory().GetSkuAmount(SkuId::Shovel), 50);
    EXPECT_EQ(f.record->Inventory().GetSkuAmount(SkuId::Coins), 100);
    // One old name can become several: "Intro" turns into "Opening" and "FarmEntrance", while
    // "Shop" stays. Feature names are mapped in the same way, "piggy" to "PiggyBank", and an
    // unknown one such as "custom" is kept.
    EXPECT_EQ(f.record->Tutorials().Items(), (std::vector<std::string>{"Opening", "FarmEntrance", "Shop"}));
    EXPECT_EQ(f.record->Features().Item("PiggyBank"), "p");
    EXPECT_EQ(f.record->Features().Item("custom"), "c");
    EXPECT_EQ(f.profile->GetVar("name"), "Old");
    // The older form holds Unix seconds and the record a date, so converting back must give the
    // same 1700000000.
    EXPECT_EQ(DateTimeUtility::ToUnixTimestamp(f.record->LastRunTime()), 1700000000);
}

TEST(PlayerLegacy, LevelSurvivesAFileWithoutVariables) {
    LegacyPlayerDto legacy = LegacyFixture();
    // Removes the whole list of variables, not just the level in it, so the hand-over has to
    // manage without any variables.
    legacy.vars.reset();
    ProfileFixture f;
    f.store->legacy = legacy;
    f.profile->Initialize(f.record);
    EXPECT_EQ(f.record->Level(), 21);
}

TEST(PlayerLegacy, TheOlderFormHoldsTheRemindersSwitchOnlyWithItsSettings) {
    for (const bool withSettings : {false, true}) {
        LegacyPlayerDto legacy = LegacyFixture();
        if (withSettings) {
            PlayerSettingsDto settings;
            settings.notifications = false;
            legacy.settings = settings;
        }
        ProfileFixture f;
        f.store->legacy = legacy;
        f.profile->Initialize(f.record);
        EXPECT_EQ(f.profile->Info().notificationsSaved, withSettings);
        // Without settings the older form leaves reminders on, unlike a save object without the
        // member, which leaves them off. With settings the stored false is taken over.
        EXPECT_EQ(f.record->NotificationsEnabled(), !withSettings);
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
