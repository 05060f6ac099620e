// The in-app messages feature over the framework's fakes: which records load, when a message counts as active for
// the player, the usage memory kept across a restart (and dropped after 300 days), the actions it makes, and the
// shipped messages as a new player meets them.

#include "InAppMessagesWorld.h"

#include "account/InAppMessageAction.h"

#include "framework/json/FieldBasedJson.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

class InAppMessagesFeatureTest : public ::testing::Test, public InAppMessagesWorld {};

TEST_F(InAppMessagesFeatureTest, RecordsThatEndedAreOutsideTheVersionOrHaveNoBackgroundDoNotLoad) {
    const std::int64_t now = InAppsUnixNow(*clock);
    std::vector<InAppMessageDto> messages;
    // Each record starts as a loadable message and gets its own change, so a missing id points to
    // that change alone.
    auto add = [&](std::int32_t id, auto change) {
        InAppMessageDto message = InfoMessage(id);
        change(message);
        messages.push_back(message);
    };
    add(1, [](InAppMessageDto&) {});
    add(2, [now](InAppMessageDto& m) { m.et = now - 1; });
    add(3, [now](InAppMessageDto& m) { m.et = now + 3600; });
    add(4, [](InAppMessageDto& m) { m.vmin = InAppsVersionCode + 1; });
    add(5, [](InAppMessageDto& m) { m.vmax = InAppsVersionCode - 1; });
    // Both limits equal the running version and the record still loads, so the limits are
    // inclusive; records 4 and 5 miss by one and drop out.
    add(6, [](InAppMessageDto& m) { m.vmin = InAppsVersionCode, m.vmax = InAppsVersionCode; });
    add(7, [](InAppMessageDto& m) { m.img.reset(); });
    // The main image is gone as in record 7, but the other image is enough to load the record.
    add(8, [](InAppMessageDto& m) { m.img.reset(), m.imgd = "inapps/low.png"; });
    // A second record of id 1: the first stays.
    add(1, [](InAppMessageDto& m) { m.ht = "second"; });
    Configure(messages);
    Start();
    EXPECT_EQ(feature->LoadedIds(), (std::vector<std::int32_t>{1, 3, 6, 8}));
    ASSERT_NE(feature->TryGetInApp(1), nullptr);
    // The later record with the same id neither replaces the first nor adds a second entry to the
    // loaded ids.
    EXPECT_EQ(feature->TryGetInApp(1)->ht, "title_1");
}

// One row of the table below: a change to the message, the player or the world, and whether the
// message is then active.
struct ActiveCase {
    const char* name;
    std::function<void(InAppMessageDto&, InAppMessagesWorld&)> arrange;
    bool active;
};

class InAppMessagesActiveTest : public ::testing::TestWithParam<ActiveCase>, public InAppMessagesWorld {};

TEST_P(InAppMessagesActiveTest, AMessageIsActiveForThePlayerOnlyWithinItsDatesLevelAndSegments) {
    InAppMessageDto message = InfoMessage(115);
    // Arranged before the start, so that the feature meets the player's level, segments and saved
    // uses as they would be at launch.
    GetParam().arrange(message, *this);
    Configure({message});
    Start();
    EXPECT_EQ(feature->HasActiveInApp(115), GetParam().active);
    EXPECT_EQ(feature->HasInAppMessage(115), GetParam().active);
    // For this plain message the three answers must agree: an action can be made exactly when the
    // message is active.
    EXPECT_EQ(feature->CreateInAppMessageAction(115, nullptr) != nullptr, GetParam().active);
}

// A global, so that the table's captureless lambdas can use it. The cases stay 60 seconds away
// from it on either side.
const std::int64_t ActiveNow =
    std::chrono::duration_cast<std::chrono::seconds>(Tillora::Testing::TestNow().time_since_epoch()).count();

// The undated case is the active baseline that the others depart from. The last argument turns the
// case names into test names, so they must be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, InAppMessagesActiveTest,
    ::testing::Values(
        ActiveCase{"Undated", [](InAppMessageDto&, InAppMessagesWorld&) {}, true},
        ActiveCase{"NotStarted", [](InAppMessageDto& m, InAppMessagesWorld&) { m.st = ActiveNow + 60; }, false},
        ActiveCase{"Started", [](InAppMessageDto& m, InAppMessagesWorld&) { m.st = ActiveNow - 60; }, true},
        ActiveCase{"LevelNotReached", [](InAppMessageDto& m, InAppMessagesWorld&) { m.l = 30; }, false},
        ActiveCase{"LevelReached",
                   [](InAppMessageDto& m, InAppMessagesWorld& w) {
                       m.l = 30;
                       // The player stands at exactly 30, so reaching the number is enough; the
                       // case before uses the same 30 and leaves the player's level alone.
                       w.player->SetLevel(30);
                   },
                   true},
        ActiveCase{"OtherSegment", [](InAppMessageDto& m, InAppMessagesWorld&) { m.s = std::vector<std::int32_t>{44}; },
                   false},
        ActiveCase{"RewardCollected",
                   [](InAppMessageDto&, InAppMessagesWorld& w) {
                       // Writes the saved text by hand, in the same form the feature saves below
                       // but with "c" true. The message itself is unchanged, so the stored use
                       // alone makes it inactive.
                       w.player->Features().SetValue(InAppMessagesFeature::FeatureTag,
                                                     std::string(R"({"u":[{"id":115,"l":1,"ts":)") +
                                                         std::to_string(ActiveNow - 60) + R"(,"c":true}]})");
                   },
                   false},
        ActiveCase{"FeatureOffForThePlayer",
                   [](InAppMessageDto&, InAppMessagesWorld& w) { w.segments->members.clear(); }, false}),
    [](const ::testing::TestParamInfo<ActiveCase>& info) { return std::string(info.param.name); });

TEST_F(InAppMessagesFeatureTest, AShownMessageWhoseRulesDependOnItsUseIsRememberedAcrossARestartForAtMost300Days) {
    InAppMessageDto once = InfoMessage(101);
    once.tl = InAppLoginTrigger::Once;
    InAppMessageDto plain = InfoMessage(115);
    Configure({once, plain});
    player->SetLevel(7);
    Start();
    // Both messages are really shown, so the difference in what is remembered comes from their
    // rules and not from the showing.
    for (const std::int32_t id : {101, 115}) {
        const auto action = feature->CreateInAppMessageAction(id, nullptr);
        ASSERT_NE(action, nullptr);
        Pump(action->RunAsync({}));
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].HeaderKey, "title_101");
    EXPECT_EQ(shown[0].BodyKey, "body_101");
    EXPECT_EQ(shown[0].ButtonKey, "ok_101");
    feature->Update();
    const std::int64_t usedAt = InAppsUnixNow(*clock);
    // The whole text is compared, so it also proves that 115 was not saved. The 7 is the level set
    // above.
    EXPECT_EQ(Saved(), R"({"u":[{"id":101,"l":7,"ts":)" + std::to_string(usedAt) + R"(,"c":false}]})");

    // Starting again stands for the restart: the use has to come back from the player's saved
    // data.
    Start();
    const auto usage = feature->TryGetUsageInfo(101);
    ASSERT_TRUE(usage.has_value());
    EXPECT_EQ(usage->ts, usedAt);
    EXPECT_FALSE(feature->TryGetUsageInfo(115).has_value()) << "a plain message keeps no use";

    // Exactly 300 days, or 7200 hours, after the use it is already gone, so the limit itself
    // counts as too old. The drop is looked for after a new start.
    clock->Advance(std::chrono::hours(24 * 300));
    Start();
    EXPECT_FALSE(feature->TryGetUsageInfo(101).has_value());
}

// A message whose rules depend on its use: with no popup to show it in, the action records no use (the player never
// saw it); shown at the next ask, its use is recorded.
TEST_F(InAppMessagesFeatureTest, AMessageThatCouldNotShowIsNotRecordedAsShown) {
    InAppMessageDto once = InfoMessage(101);
    once.tl = InAppLoginTrigger::Once;
    Configure({once});
    Start();
    // The action still runs to its end; only the popup does not appear.
    popupShows = false;
    auto action = feature->CreateInAppMessageAction(101, nullptr);
    ASSERT_NE(action, nullptr);
    Pump(action->RunAsync({}));
    feature->Update();
    EXPECT_FALSE(feature->TryGetUsageInfo(101).has_value());
    EXPECT_EQ(Saved().find("101"), std::string::npos) << Saved();

    popupShows = true;
    action = feature->CreateInAppMessageAction(101, nullptr);
    ASSERT_NE(action, nullptr);
    Pump(action->RunAsync({}));
    // A single entry proves that the first attempt showed nothing and that it did not use up the
    // message's one showing.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(feature->TryGetUsageInfo(101).has_value());
}

// Run as a step of a placement's queue, a message holds the queue until the player has closed it; one that is not
// there ends the step at once.
TEST_F(InAppMessagesFeatureTest, AMessageRunAsAQueuesStepEndsOnlyOnceItHasClosed) {
    Configure({InfoMessage(115)});
    Start();
    // Keeps the popup's task pending in the list of open messages until the test completes it.
    holdOpen = true;
    FeatureInAppMessageAction messages(feature, nullptr);
    const Task<bool> missing = messages.RunAsync(999, nullptr, false, {});
    // Finished before the queue is pumped, so an unknown id cannot hold up the steps behind it.
    // Its false result tells it apart from a message that was shown.
    ASSERT_TRUE(missing.IsCompleted());
    EXPECT_FALSE(missing.Result());

    const Task<bool> step = messages.RunAsync(115, nullptr, false, {});
    // Lets the step go as far as showing the message; it must then wait there.
    queue.Pump();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(step.IsCompleted()) << "the message is still open";
    ASSERT_EQ(open.size(), 1u);
    // Plays the player's closing of the message; the pump after it lets the waiting step continue
    // and finish.
    open.front().TrySetResult(true);
    Pump(step);
    EXPECT_TRUE(step.Result());
}

TEST_F(InAppMessagesFeatureTest, OnlyAMessageWhoseButtonClosesItAndThatPaysNothingGetsAnAction) {
    InAppMessageDto reward = InfoMessage(103);
    reward.r.skus = std::vector<std::int64_t>{1, 250};
    InAppMessageDto link = InfoMessage(104);
    link.a = InAppCtaTypes::Link;
    Configure({reward, link, InfoMessage(115)});
    Start();
    // The message is active, so the missing action below is due to its reward and not to its dates
    // or level.
    EXPECT_TRUE(feature->HasActiveInApp(103));
    EXPECT_EQ(feature->CreateInAppMessageAction(103, nullptr), nullptr);
    EXPECT_EQ(feature->CreateInAppMessageAction(104, nullptr), nullptr);
    EXPECT_EQ(feature->CreateInAppMessageAction(999, nullptr), nullptr);
    EXPECT_NE(feature->CreateInAppMessageAction(115, nullptr), nullptr);
    // Making an action shows nothing; a message appears only when its action is run.
    EXPECT_TRUE(shown.empty());
}

// Tied to the shipped configuration: changing message 115 or its text keys there means changing
// the expected values here too.
TEST_F(InAppMessagesFeatureTest, TheShippedBadgesMessageIsActiveForANewPlayer) {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / "inapps.json", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Set before the start so that the feature loads the shipped records, not ones built by the
    // test.
    records->Set("inapps", Json::FieldBased::FromJson<InAppConfig>(text));
    Start();
    EXPECT_TRUE(feature->HasActiveInApp(115));
    const auto action = feature->CreateInAppMessageAction(115, nullptr);
    ASSERT_NE(action, nullptr);
    Pump(action->RunAsync({}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].HeaderKey, "inapp_spring_news_title");
    EXPECT_EQ(shown[0].ButtonKey, "inapp_spring_news_ok");
}

} // namespace
} // namespace Corvella::Tillora::Testing
