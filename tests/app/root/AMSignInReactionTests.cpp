// The root's reaction to a completed sign-in, over the real player record's comparison with the cloud copy.

#include "AMEventLines.h"
#include "player/state/PlayerTestSupport.h"

#include "account/MergeAccountsAction.h"
#include "app/root/AMSignInReaction.h"
#include "placements/PlacementTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::App {

namespace {

using Cloud::PlayerSignInMode;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using RecordingEvents = Testing::EventLines;

// Takes the place of a message popup and keeps its text, so a test can read from the queue what
// the player would be shown. Running it finishes at once.
class TextAction final : public Tillora::PlacementAction {
public:
    explicit TextAction(std::string text) : PlacementAction(nullptr, nullptr), text(std::move(text)) {}
    Task<> InvokeAsync(CancellationToken) override { return Task<>::CompletedTask(); }
    std::string text;
};

// Runs the reaction against a real player record and placement queue, while the other effects
// become lines in one journal. Because all callbacks share that journal, a test can check their
// order across saving, reloading and metadata.
class AMSignInReactionTest : public ::testing::Test {
protected:
    // The callbacks capture the fixture and read its fields when called, so a test may change
    // reward or preferences after Make. The reaction must not outlive the fixture.
    AMSignInReaction Make() {
        // The sources are filled with designated initialisers, which C++20 requires in the order
        // of the struct's declaration.
        return AMSignInReaction(
            logs.first->CreateLogger("App"),
            AMSignInSources{
                .EventManager = events,
                .Placements = fixture.placements,
                .HasPreference = [this](const std::string& key) { return preferences.count(key) > 0; },
                .SetPreference = [this](const std::string& key, std::int32_t value) { preferences[key] = value; },
                .GoogleLoginReward = [this] { return reward; },
                .AddCoins =
                    [this](std::int64_t amount, const std::string& bonusType, const std::string& sender) {
                        journal.push_back("coins " + std::to_string(amount) + " " + bonusType + " " + sender);
                    },
                .Compare = [this](const Cloud::DatabaseUserDataDto& record, PlayerSignInMode mode,
                                  bool automatic) { return player->Compare(&record, mode, automatic); },
                .LocalRecord =
                    [this] {
                        return AMLocalRecord{
                            .SaveTime = player->SaveTs(), .Level = player->Level(), .VersionCode = 14002};
                    },
                .Save = {.SetCanPushToFirebase =
                             [this](bool value) { journal.push_back(value ? "push on" : "push off"); },
                         .SaveDataBlob =
                             [this](const std::string& blob) {
                                 journal.push_back("blob " + blob);
                                 return true;
                             },
                         .LoadAll = [this] { journal.push_back("load all"); },
                         .SaveAndPushToFirebase = [this] { journal.push_back("save and push"); }},
                .ReinitObjects = [this] { journal.push_back("reinit"); },
                .ReloadVistara = [this] { journal.push_back("reload"); },
                .CreateMessageAction =
                    [](const std::string& title, const std::string& text, const std::string& button) {
                        return std::make_shared<TextAction>(title + "|" + text + "|" + button);
                    },
                .CreateMergeAction =
                    [](std::int32_t level, std::function<void(bool)> choice) {
                        // A real merge action rather than a text one, so that a test can answer
                        // the question through Choose and watch what the choice callback does.
                        return std::make_shared<Tillora::MergeAccountsAction>(level, std::move(choice));
                    },
                .MergeActionType = Tillora::ActionType::Of<Tillora::MergeAccountsAction>(),
                .CrashMetadata =
                    [] {
                        return std::vector<std::pair<std::string, std::string>>{{"uid", "u-1"}, {"level", "3"}};
                    },
                .SetCrashMetadata = [this](const std::string& key,
                                           const std::string& value) { journal.push_back(key + "=" + value); },
            });
    }

    // A null record, the default, means that the account has no cloud copy. The user id is the
    // same in each call.
    static Cloud::SignInCompletedEventArgs SignedIn(PlayerSignInMode mode, bool automatic,
                                                    std::shared_ptr<Cloud::DatabaseUserDataDto> record = nullptr) {
        return Cloud::SignInCompletedEventArgs(std::string("u-1"), std::move(record), mode, automatic);
    }

    // The save is a day older than the test's present, so the level and version given decide the
    // tests' outcomes. The default version 140 equals the local one in the logged comparison; 141
    // makes the cloud copy newer than the game.
    std::shared_ptr<Cloud::DatabaseUserDataDto> CloudRecord(std::int32_t level, std::int32_t vf = 140) {
        auto record = std::make_shared<Cloud::DatabaseUserDataDto>();
        record->ts = Tillora::PlayerTime::ToTicks(Tillora::Testing::TestNow() - std::chrono::hours(24));
        record->level = level;
        record->vf = vf;
        // A marker only: the tests check that this same text reaches SaveDataBlob.
        record->data = "H4sI-cloud";
        return record;
    }

    // What the default queue holds, in run order.
    std::vector<std::string> Queued() {
        // Reading leaves the queue as it was, so a test can look at it again afterwards. Actions
        // of other types are left out of the result.
        std::vector<std::string> queued;
        for (const auto& action : fixture.placements->DefaultQueue()->ToArray()) {
            if (auto* text = dynamic_cast<TextAction*>(action.get())) {
                queued.push_back(text->text);
            } else if (auto* merge = dynamic_cast<Tillora::MergeAccountsAction*>(action.get())) {
                queued.push_back("merge " + std::to_string(merge->CloudLevel()));
            }
        }
        return queued;
    }

    Tillora::Testing::PlacementFixture fixture;
    // Declared before player, because members are initialised in declaration order and the player
    // is built with this clock.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(Tillora::Testing::TestNow());
    std::shared_ptr<Tillora::Player2> player = Tillora::Testing::MakeTestPlayer(clock);
    std::shared_ptr<RecordingEvents> events = std::make_shared<RecordingEvents>();
    // HasPreference looks only at whether the key is present, so a stored zero would count as set.
    std::map<std::string, std::int32_t> preferences;
    std::int32_t reward = 200;
    std::vector<std::string> journal;
    // The factory comes first and the target that records the messages second; Make logs through
    // one and the tests read the other.
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> logs =
        Logging::RecordingLoggerTarget::CreateFactory();
};

// The journal is not cleared between cases, so each row lists everything written so far. The
// fourth row equals the third because the second manual sign-in adds nothing. The order matters:
// the first two cases must leave the reward unspent for the third.
TEST_F(AMSignInReactionTest, OnlyAFirstManualGoogleSignInWithoutACloudRecordIsRewarded) {
    struct Case {
        const char* Name;
        PlayerSignInMode Mode;
        bool Automatic;
        std::vector<std::string> Journal;
    };
    const std::vector<Case> cases{
        {"automatic Google", PlayerSignInMode::Google, true, {}},
        {"Play Games", PlayerSignInMode::PlayGames, false, {}},
        {"manual Google", PlayerSignInMode::Google, false, {"coins 200 GoogleLogin google_login_button"}},
        {"second manual Google", PlayerSignInMode::Google, false, {"coins 200 GoogleLogin google_login_button"}},
    };
    auto reaction = Make();
    for (const auto& c : cases) {
        reaction.OnSignInCompleted(SignedIn(c.Mode, c.Automatic));
        EXPECT_EQ(journal, c.Journal) << c.Name;
    }
    EXPECT_EQ(preferences.at("RewardedLogin"), 1);

    // The configured amount.
    preferences.clear();
    journal.clear();
    // Changed after the reaction was made; the new amount is still paid because the reward is
    // asked for at each sign-in.
    reward = 350;
    reaction.OnSignInCompleted(SignedIn(PlayerSignInMode::Google, false));
    EXPECT_THAT(journal, ElementsAre("coins 350 GoogleLogin google_login_button"));
}

// Level 30 in the cloud is not adopted, since the version is checked as well: 141 against the
// local 140. The journal has no blob, load or reload line, which shows that local progress was
// left alone.
TEST_F(AMSignInReactionTest, ANewerCloudVersionKeepsTheLocalProgressStopsPushesAndAsksForAnUpdate) {
    auto reaction = Make();
    reaction.OnSignInCompleted(SignedIn(PlayerSignInMode::Google, false, CloudRecord(30, 141)));

    EXPECT_THAT(journal, ElementsAre("push off", "uid=u-1", "level=3"));
    EXPECT_THAT(Queued(), ElementsAre("Update Now!|Update the game to enjoy an improved game experience!|Ok"));
    const auto messages = logs.second->Messages();
    // Stops the test here if a message is missing, before the indexing below.
    ASSERT_EQ(messages.size(), 2u);
    // Each pair reads local first, then cloud after the arrow, as in v=140<-141.
    EXPECT_EQ(messages[0], "[App] Firebase data compare result is <b>VersionMismatch</b>: ts=" +
                               AMSignInReaction::FormatTime(player->SaveTs()) + "<-2024-03-09 12:00:00, level=" +
                               std::to_string(player->Level()) + "<-30, v=140<-141 (Google)");
    EXPECT_EQ(messages[1], "[App] Remote save was made with more recent app version. Firebase sync is disabled.");
}

TEST_F(AMSignInReactionTest, RemoteDataIsAdoptedThenTheRootReinitializesAndReloads) {
    auto reaction = Make();
    reaction.OnSignInCompleted(SignedIn(PlayerSignInMode::Google, false, CloudRecord(5)));
    EXPECT_THAT(logs.second->Messages()[0], HasSubstr("<b>UseRemoteData</b>"));
    // The order is part of the contract. LoadAll takes no argument, so the blob has to be saved
    // before it, and the objects are set up again only after the new data is loaded.
    EXPECT_THAT(journal, ElementsAre("blob H4sI-cloud", "load all", "reinit", "reload", "uid=u-1", "level=3"));
    EXPECT_THAT(Queued(), IsEmpty());
}

// The queue starts with a popup and an outdated merge question for level 2. Afterwards only the
// question for level 7 is left, ahead of the popup, so the player is never asked twice.
TEST_F(AMSignInReactionTest, AUserDecisionReplacesAQueuedMergeQuestionAtTheHead) {
    fixture.placements->Invoke(std::make_shared<TextAction>("earlier popup"), 100);
    // No choice callback is needed, as this question is replaced before anyone answers it.
    fixture.placements->Invoke(std::make_shared<Tillora::MergeAccountsAction>(2, nullptr), 0);
    auto reaction = Make();
    // An automatic sign-in to a cloud copy further ahead needs the player's decision.
    reaction.OnSignInCompleted(SignedIn(PlayerSignInMode::Google, true, CloudRecord(7)));

    EXPECT_THAT(logs.second->Messages()[0], HasSubstr("<b>NeedUserDecision</b>"));
    EXPECT_THAT(Queued(), ElementsAre("merge 7", "earlier popup"));

    const auto head =
        std::dynamic_pointer_cast<Tillora::MergeAccountsAction>(fixture.placements->DefaultQueue()->ToArray().front());
    ASSERT_TRUE(head);
    // Drops the lines written by the sign-in, leaving only the effects of the two answers.
    journal.clear();
    // True takes the cloud copy, giving the blob and load lines; false keeps the local progress
    // and pushes it, giving the last line.
    head->Choose(true);
    head->Choose(false);
    EXPECT_THAT(journal, ElementsAre("blob H4sI-cloud", "load all", "save and push"));
}

TEST_F(AMSignInReactionTest, LocalDataChangesNothingButTheMetadataAndAFailedSignInIsErrorEight) {
    auto reaction = Make();
    // A cloud copy at level 0 does not win against the local record, so nothing is saved, loaded
    // or pushed.
    reaction.OnSignInCompleted(SignedIn(PlayerSignInMode::Google, false, CloudRecord(0)));
    EXPECT_THAT(logs.second->Messages()[0], HasSubstr("<b>UseLocalData</b>"));
    EXPECT_THAT(journal, ElementsAre("uid=u-1", "level=3"));

    // Two ways to fail: an exception, and a result without a user id. Both are sent with code 8;
    // the first carries the exception's text and the second, having none, the name of the sign-in
    // mode.
    reaction.OnSignInCompleted(Cloud::SignInCompletedEventArgs(
        std::make_exception_ptr(InvalidOperationException("token refused")), PlayerSignInMode::Google, false));
    reaction.OnSignInCompleted(
        Cloud::SignInCompletedEventArgs(std::optional<std::string>(), nullptr, PlayerSignInMode::AppleId, false));
    EXPECT_THAT(events->sent,
                ElementsAre("app_errors code=8 message=token refused", "app_errors code=8 message=Apple"));
}

} // namespace

} // namespace Corvella::App
