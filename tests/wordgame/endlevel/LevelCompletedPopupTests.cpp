// The level-completed popup of the game's layout, shown by its action from a running placement queue: its exits
// route although the queue let go of the action, the next-level button counts up to the level to play, and a
// next level that is not on the device keeps the popup open.

#include "EndLevelTestSupport.h"

#include "wordgame/endlevel/LevelCompletedAction.h"
#include "wordgame/endlevel/LevelCompletedPopup.h"

#include "tasks/lobby/LobbyTaskTestSupport.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"

#include "platform/frontend/ScreenReader.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

// A banner of the strip: its call-to-action type, text key and whether its target is available.
RollingBannerPage CompletedPopupBanner(std::int32_t type, std::string textKey = {}, bool available = false) {
    // Other fields keep the defaults of RollingBannerPage. Since available defaults to false, a
    // test that wants the banner on the strip has to pass true.
    RollingBannerPage page;
    page.ctaType = type;
    page.ctaTextKey = std::move(textKey);
    page.ctaAvailable = available;
    return page;
}

using Popups::PopupID;
using Strings = std::vector<std::string>;

// The popup's piggy button: what the popup asked of it, and its count, which ends when the test says.
class CompletedPopupPiggyProbe final : public IPiggyBankButton {
public:
    // Both methods write to one list, so a test can check the order of the calls as well as that
    // they came.
    void LockStateBeforeAddCoinsSequence() override { calls.push_back("lock"); }
    Task<> ShowAddCoinsToPiggy(CancellationToken token) override {
        calls.push_back("count");
        countToken = std::move(token);
        // The hook runs inside the call, before the task is handed back, so it sees the popup
        // exactly as it stood when the count was asked for.
        if (onCount) {
            onCount();
        }
        // The task stays open until the test completes `counted`, which lets a test hold the popup
        // in the middle of the count for as long as it likes.
        return counted.Task();
    }

    Strings calls;
    std::function<void()> onCount;
    // Kept beyond the call, so a test can tell whether closing the popup cancelled the count.
    CancellationToken countToken;
    TaskCompletionSource<> counted;
};
using Testing::LobbyFixture;

// Shows the real popup layout on services that read this fixture's fields. The service lambdas
// capture `this` and look at a field when they are called, so a test sets most fields before
// ShowFromTheQueue and may still change one later, such as nextLevelLoaded between two presses.
class LevelCompletedPopupTest : public Popups::Testing::PopupTest {
protected:
    LevelCompletedPopupTest() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        LevelCompletedPopup::RegisterLayout(*loader, [this] {
            LevelCompletedPopupServices popup;
            popup.LastLevelWon = [this] { return world.game->lastWon; };
            popup.CoinBalance = [this] { return world.game->coins; };
            popup.ShovelBalance = [this] { return world.game->shovels; };
            // With this minimum the tests below expect no next-level button after winning level 2
            // and a visible one after winning level 4.
            popup.MinLevelToShowNextLevel = [] { return 3; };
            popup.IsNextLevelLoaded = [this] { return nextLevelLoaded; };
            popup.NextLevelNotLoaded = [this] { ++notLoadedReports; };
            popup.ShowMRec = [this] {
                // Recorded before the answer is given, so "show" is in the list also when no MREC
                // is available.
                mrecCalls.push_back("show");
                return mrecAvailable;
            };
            popup.HideMRecIfVisible = [this] { mrecCalls.push_back("hide"); };
            popup.ShowMRecAgain = [this] { mrecCalls.push_back("again"); };
            popup.PlayDelay = [this] { return playDelay; };
            popup.LevelDifficulty = [this](std::int32_t level) -> Task<WordGameLevelDifficultyStates> {
                // The failure travels in the returned task instead of being thrown by the call, so
                // it reaches the popup where it takes the task's result. The default failingLevel
                // of 0 leaves levels 1 and up working.
                if (level == failingLevel) {
                    return Task<WordGameLevelDifficultyStates>::FromException(
                        std::make_exception_ptr(InvalidOperationException("no rules row")));
                }
                // Indexing the map adds a missing level with the enum's zero value, so tests that
                // give no difficulties still get an answer for each level.
                return Task<WordGameLevelDifficultyStates>::FromResult(difficulties[level]);
            };
            popup.Tasks = [this] { return tasks; };
            popup.TakeBannerPages = [this]() -> std::optional<RollingBannersGroupPages> {
                // Counted before the group is looked at, so a take that finds no group counts too.
                ++bannerTakes;
                return bannerGroup;
            };
            popup.BannerPicture = [this](const std::string&, EndLevelPromotionContainerView::PictureArrived done) {
                // Dropping `done` uncalled stands for a picture that never arrives: neither a
                // sprite nor an error comes.
                if (!bannerPicturesArrive) {
                    return;
                }
                // The sprite is made and delivered before this call returns, so a test needs no
                // extra waiting time for the pictures.
                auto texture = Engine::Texture2D::Create(4, 4, Engine::TextureFormat::RGBA32, false);
                done(Engine::Sprite::Create(texture, {0, 0, 4, 4}, {0, 0}, 100, 0, Engine::SpriteMeshType::FullRect));
            };
            popup.OpenBannerTarget = [this](const RollingBannerPage& banner) {
                openedBanners.push_back(banner.ctaType);
            };
            popup.PiggyButton = [this](Engine::GameObject& button) {
                // The object is noted even when piggyButton is null. That way a test can tell
                // "asked, but got no button" from "never asked".
                piggyButtonObject = &button;
                return piggyButton;
            };
            popup.HasInterstitial = [this] { return interstitialWindow; };
            popup.ShowInterstitial = [this] {
                ++interstitialsShown;
                // Each call hands out the task of the same source, so one SetResult or
                // SetException ends the ad for whoever waits on it.
                return interstitial.Task();
            };
            return popup;
        });
        manager->SetLayoutLoader(loader);
        ShippedTemplate(PopupID::level_complete, "level_complete.json");
    }
    ~LevelCompletedPopupTest() override {
        // The pending flag is static and outlives the fixture. A test that ends with it still set,
        // as the one without a piggy button does, would otherwise pass it on to the next test.
        PiggyBank2Action::SetPending(false);
        // Done in this body because the fixture's own members are still alive here. They are
        // destroyed before the base class is, and the popup's services reach into them through
        // `this`.
        ReleaseScene();
    }

    // Queues the popup's action as the end of a won level does, starts the queue and keeps no hold of the action.
    void ShowFromTheQueue(bool showInterstitial = false) {
        // The result feeds several checks below: 2 shovels become the reward line "+2 Shovel", and
        // the word with its definition fills the bottom panel.
        WordGameResult result;
        result.shovelsReward = 2;
        result.lastFoundWord = "fence";
        result.lastFoundWordDefinition = "A barrier around a field";
        // The shared pointer is a temporary, so after Add the test holds no reference and cannot
        // keep the action alive by accident. The exits have to work under that condition.
        world.queue->Add(
            std::make_shared<LevelCompletedAction>(result, true, showInterstitial, nullptr, nullptr, world.services),
            EndLevelCelebrationPriority);
        // queueEnded is written only from this callback, so an empty string means that the queue
        // is still running.
        world.queue->Start(CancellationToken(),
                           [this](bool cancelled) { queueEnded = cancelled ? "cancelled" : "ended"; });
        // The update lets the queue begin the action, and the half second lets the popup come up.
        // Times in the tests count from there: a Run(0.7) right after this helper ends 1.2 seconds
        // after the start.
        world.queue->Update();
        Run(0.5);
        // The popup is found through the manager because the action that opened it is out of
        // reach. Each pass overwrites the pointer, so the level-completed popup is expected to be
        // the last active one.
        for (Popups::APopup* shown : manager->ActivePopups()) {
            popup = dynamic_cast<LevelCompletedPopup*>(shown);
        }
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->IsShowing());
    }
    // Run alone does not call the queue's Update; this helper does so once after the time has
    // passed. Use it where a test checks queueEnded or expects the queue to move on.
    void Step(double seconds) {
        Run(seconds);
        world.queue->Update();
    }

    static constexpr std::int32_t EndLevelCelebrationPriority = -1;
    EndLevelWorld world;
    // Not owned, and null until ShowFromTheQueue has found the popup. Once an exit has closed the
    // popup, tests ask the manager about it instead of using this pointer.
    LevelCompletedPopup* popup = nullptr;
    bool nextLevelLoaded = true;
    int notLoadedReports = 0;
    bool mrecAvailable = false;
    float playDelay = 0;
    Strings mrecCalls;
    std::map<std::int32_t, WordGameLevelDifficultyStates> difficulties;
    std::int32_t failingLevel = 0;
    std::string queueEnded;
    // The task area's farm: null leaves the area out (see UseTheTaskArea).
    std::shared_ptr<EndLevelTaskServices> tasks;
    LobbyFixture lobby;
    std::function<void(bool)> outOfShovelsClosed;
    // The "LevelCompleted" interstitial: whether the ad rules hold its window, the ad (ends when the test says).
    bool interstitialWindow = true;
    TaskCompletionSource<> interstitial;
    int interstitialsShown = 0;
    // The rolling banners' group the popup takes, and how often it took one.
    std::optional<RollingBannersGroupPages> bannerGroup;
    int bannerTakes = 0;
    std::vector<std::int32_t> openedBanners;
    // Whether the banners' pictures come (at once) or never.
    bool bannerPicturesArrive = true;
    // The piggy button's handle the services give (none: no button), and the object it was asked for.
    std::shared_ptr<IPiggyBankButton> piggyButton;
    Engine::GameObject* piggyButtonObject = nullptr;
};

TEST_F(LevelCompletedPopupTest, HomeRoutesToTheFarmThoughTheQueueLetGoOfTheAction) {
    ShowFromTheQueue();
    // Showing the popup may already have recorded calls. Clearing them here means the comparison
    // below covers just what the button press caused.
    world.Calls().clear();
    popup->_backButton->OnClick().Invoke();
    // The half second gives the popup time to close, and the queue update after it lets the
    // finished action end the queue.
    Step(0.5);
    EXPECT_EQ(world.Calls(), Strings{"switch to farm"});
    EXPECT_EQ(queueEnded, "ended");
}

TEST_F(LevelCompletedPopupTest, NextLevelStartsTheLevelAndHoldsTheQueueUntilItHasStarted) {
    world.game->lastWon = 6;
    ShowFromTheQueue();
    world.Calls().clear();
    popup->_bottomPanel->_nextLevelButton->OnClick().Invoke();
    Step(0.5);
    EXPECT_EQ(world.Calls(), (Strings{"unlimited boosters", "change backgrounds", "play level"}));
    // The level has been asked to play but levelStarted is still open, so the action must not
    // finish yet. If it did, the queue would end before the level is running.
    EXPECT_EQ(queueEnded, "");
    world.game->levelStarted.TrySetResult();
    Step(0.1);
    EXPECT_EQ(queueEnded, "ended");
}

TEST_F(LevelCompletedPopupTest, NextLevelNotOnTheDeviceKeepsThePopupUntilItIsPressedAgainOnceLoaded) {
    nextLevelLoaded = false;
    ShowFromTheQueue();
    world.Calls().clear();
    popup->_bottomPanel->_nextLevelButton->OnClick().Invoke();
    Step(0.5);
    // The press is reported once and nothing is routed. The popup must remain usable, because a
    // second press is the player's way on.
    EXPECT_EQ(notLoadedReports, 1);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_TRUE(world.Calls().empty());

    // The flag changes without showing the popup again, so the second press works only if the
    // popup asks IsNextLevelLoaded at each press and does not remember the first answer. The
    // report count staying at 1 shows that this press took the other path.
    nextLevelLoaded = true;
    popup->_bottomPanel->_nextLevelButton->OnClick().Invoke();
    Step(0.5);
    EXPECT_EQ(notLoadedReports, 1);
    EXPECT_EQ(world.Calls(), (Strings{"unlimited boosters", "change backgrounds", "play level"}));
}

TEST_F(LevelCompletedPopupTest, NextLevelButtonShowsTheLevelWonThenTheLevelToPlay) {
    world.game->lastWon = 4;
    ShowFromTheQueue();
    ASSERT_TRUE(popup->_bottomPanel->_nextLevelButton->GetGameObject()->ActiveSelf());
    // Shown half a second ago.
    EXPECT_EQ(popup->_bottomPanel->_nextLevelText->Text(), "Level 4");
    // Checks at 0.5 and 1.2 seconds still read "Level 4", and the one at 1.5 seconds reads "Level
    // 5". The change therefore has to fall between 1.2 and 1.5 seconds after the start; a shorter
    // or longer count-up breaks this test.
    Run(0.7);
    EXPECT_EQ(popup->_bottomPanel->_nextLevelText->Text(), "Level 4");
    Run(0.3);
    EXPECT_EQ(popup->_bottomPanel->_nextLevelText->Text(), "Level 5");
}

TEST_F(LevelCompletedPopupTest, NextLevelButtonIsHiddenUpToTheMinimumLevel) {
    world.game->lastWon = 2;
    ShowFromTheQueue();
    EXPECT_FALSE(popup->_bottomPanel->_nextLevelButton->GetGameObject()->ActiveSelf());
}

TEST_F(LevelCompletedPopupTest, ShowsTheRewardsTheShovelsAndTheLastWordsDefinition) {
    world.game->coins = 120;
    // The balance of 7 differs from the reward of 2 on purpose: the counter must show the balance
    // and the reward line the reward, so mixing up the two would be seen.
    world.game->shovels = 7;
    ShowFromTheQueue();
    EXPECT_EQ(popup->RewardTexts(), (Strings{"+120 Coins", "+2 Shovel"}));
    EXPECT_EQ(popup->_shovelCounter->Text(), "Shovels 7");
    // The reward lines are written in the popup's text colour, not a new label's white.
    const Engine::Color text = popup->_shovelCounter->GetColor();
    // Guards the loop below. If the layout's own text colour were white, reward lines left at a
    // new label's colour would pass the comparison unnoticed.
    ASSERT_NE(text, (Engine::Color{1, 1, 1, 1}));
    for (const Engine::UI::TextLabel* line : popup->_rewardsRoot->GetComponentsInChildren<Engine::UI::TextLabel>()) {
        EXPECT_EQ(line->GetColor(), text) << line->Text();
    }
    EXPECT_TRUE(popup->_bottomPanel->_wordDefinitionPanel->ActiveSelf());
    EXPECT_EQ(popup->_bottomPanel->_wordDefinitionTitleText->Text(), "fence");
    EXPECT_EQ(popup->_bottomPanel->_wordDefinitionText->Text(), "A barrier around a field");
}

// A level ended with a full piggy seen full leaves the lobby's step pending; the popup's own button takes it over:
// it shows the coins last seen from the start, counts once the rewards are on the popup, and the task area and the
// bottom panel wait for the count, which ends with the popup.
TEST_F(LevelCompletedPopupTest, ThePiggyButtonCountsTheLevelsCoinsAfterTheRewardsAndBeforeTheBottomPanel) {
    world.game->lastWon = 6;
    auto probe = std::make_shared<CompletedPopupPiggyProbe>();
    std::size_t rewardsAtCount = 0;
    // The count is asked for while ShowFromTheQueue is still running, when the fixture's `popup`
    // is still null. The hook therefore has to look the popup up in the manager itself.
    probe->onCount = [this, &rewardsAtCount] {
        for (Popups::APopup* shown : manager->ActivePopups()) {
            if (const auto* showing = dynamic_cast<const LevelCompletedPopup*>(shown)) {
                rewardsAtCount = showing->RewardTexts().size();
            }
        }
    };
    piggyButton = probe;
    // Set before the popup is shown, because taking over the pending step happens during the
    // showing: the flag is already down when ShowFromTheQueue returns.
    PiggyBank2Action::SetPending(true);
    ShowFromTheQueue();
    ASSERT_NE(piggyButtonObject, nullptr);
    EXPECT_EQ(piggyButtonObject, popup->_piggyButton.Get()) << "the layout's button";
    EXPECT_FALSE(PiggyBank2Action::IsPending());
    // The lock has to come before the count, so that the button shows the old coins until the
    // counting starts.
    EXPECT_EQ(probe->calls, (Strings{"lock", "count"}));
    EXPECT_EQ(rewardsAtCount, 2u) << "the rewards come first";
    const auto nextLevelShown = [this] {
        return popup->_bottomPanel->_nextLevelButton->GetGameObject()->ActiveInHierarchy();
    };
    // By now 3.5 seconds have passed, well beyond the time at which the button is up in the other
    // tests, so only the open count can be holding it back.
    Step(3.0);
    EXPECT_FALSE(nextLevelShown()) << "the count has not ended";
    probe->counted.TrySetResult();
    Step(0.1);
    EXPECT_TRUE(nextLevelShown());
    // Ending the count does not cancel its token; closing the popup does. Checking both sides
    // tells the two events apart.
    EXPECT_FALSE(probe->countToken.IsCancellationRequested());
    popup->_backButton->OnClick().Invoke();
    Step(0.5);
    EXPECT_TRUE(probe->countToken.IsCancellationRequested());
}

TEST_F(LevelCompletedPopupTest, WithoutThePiggyButtonTheLobbyKeepsItsPendingStepAndNothingWaits) {
    world.game->lastWon = 6;
    // piggyButton stays null here, so nobody can take the step over. The flag must survive, or the
    // lobby would never show the coins.
    PiggyBank2Action::SetPending(true);
    ShowFromTheQueue();
    EXPECT_NE(piggyButtonObject, nullptr) << "asked for";
    EXPECT_TRUE(PiggyBank2Action::IsPending());
    EXPECT_TRUE(popup->_bottomPanel->_nextLevelButton->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(popup->_piggyButton->ActiveSelf());
}

TEST_F(LevelCompletedPopupTest, EachShowingTakesTheBannersGroupOnceAndKeepsIt) {
    bannerGroup =
        RollingBannersGroupPages{.campaignId = 4, .autoSwipeInSeconds = 6, .banners = {CompletedPopupBanner(10)}};
    ShowFromTheQueue();
    EXPECT_EQ(bannerTakes, 1);
    ASSERT_TRUE(popup->BannerPages());
    EXPECT_EQ(popup->BannerPages()->campaignId, 4);
    // This banner's target is not available and yet it stays in BannerPages, which holds the group
    // as taken. Leaving such banners out concerns the strip alone.
    ASSERT_EQ(popup->BannerPages()->banners.size(), 1u);
    Step(1.0);
    EXPECT_EQ(bannerTakes, 1) << "one show per popup, not per frame";
}

TEST_F(LevelCompletedPopupTest, TheStripHoldsTheBannersWhoseTargetIsAvailableAndAClickOpensTheTarget) {
    bannerGroup = RollingBannersGroupPages{.campaignId = 4,
                                           .autoSwipeInSeconds = 6,
                                           .banners = {CompletedPopupBanner(11, "banner_daily_word", false),
                                                       CompletedPopupBanner(10, "banner_store", true)}};
    ShowFromTheQueue();
    EndLevelPromotionContainerView* strip = popup->BannerStrip();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->Pages().size(), 1u);
    // The remaining page sits at index 0 of Pages() but its order ID is 1, and 1 is what the click
    // below passes.
    EXPECT_EQ(strip->Pages()[0]->OrderID(), 1);
    strip->ClickPage(1);
    EXPECT_EQ(openedBanners, (std::vector<std::int32_t>{10}));
}

// The strip of the shipped layout as the text screen reads it: the buttons whose label is `text`, and whether a line
// reads `line`.
std::vector<Engine::Frontend::ScreenAction> StripButtons(const Engine::Frontend::ScreenView& view,
                                                         const std::string& text) {
    // All matches are returned, not just the first, so that a caller can assert that exactly one
    // such button is on the screen.
    std::vector<Engine::Frontend::ScreenAction> found;
    for (const auto& action : view.actions) {
        if (action.text == text) {
            found.push_back(action);
        }
    }
    return found;
}
bool ReadsStripLine(const Engine::Frontend::ScreenView& view, const std::string& line) {
    // The whole line has to match. A line of two dots is therefore not found when a single dot is
    // looked for.
    return std::find(view.lines.begin(), view.lines.end(), line) != view.lines.end();
}

// Only the current page shows through the strip's viewport, with the dots under it; its button opens its own target
// once per press, and after the automatic paging the next page's button opens the next target.
TEST_F(LevelCompletedPopupTest, TheShippedStripShowsTheCurrentPageWithItsDotsAndItsButtonOpensItsTarget) {
    // The middle banner is unavailable, so three banners make two pages and two dots, and paging
    // has to go from target 10 straight to target 2.
    bannerGroup = RollingBannersGroupPages{.campaignId = 4,
                                           .autoSwipeInSeconds = 6,
                                           .banners = {CompletedPopupBanner(10, "banner_store", true),
                                                       CompletedPopupBanner(11, "banner_daily_word", false),
                                                       CompletedPopupBanner(2, "banner_offer", true)}};
    ShowFromTheQueue();
    ASSERT_NE(popup->BannerStrip(), nullptr);
    EXPECT_EQ(popup->BannerStrip()->GetGameObject()->Name(), "BannerStrip") << "the layout's strip, not a bare one";
    for (const EndLevelPromoSimpleBannerView* page : popup->BannerStrip()->Pages()) {
        ASSERT_NE(page->Picture(), nullptr);
        ASSERT_NE(page->Background(), nullptr);
        EXPECT_EQ(page->Picture()->Sprite(), page->Background()->CatalogName()) << "the page draws its arrived picture";
    }
    Engine::Frontend::ScreenView view = Engine::Frontend::ScreenReader::Read(*ui);
    EXPECT_TRUE(ReadsStripLine(view, "\xE2\x97\x8F \xE2\x97\x8B")) << view.Text();
    std::vector<Engine::Frontend::ScreenAction> free = StripButtons(view, "Free");
    ASSERT_EQ(free.size(), 1u) << "the page beyond the viewport is not read\n" << view.Text();
    auto* button = dynamic_cast<Engine::UI::Button*>(free[0].widget.Get());
    ASSERT_NE(button, nullptr);
    button->OnClick().Invoke();
    EXPECT_EQ(openedBanners, (std::vector<std::int32_t>{10}));
    EXPECT_TRUE(popup->IsShowing()) << "the popup stays under the banner's target";

    // With the half second of the showing this makes 7.5 seconds: past the first swipe at 6 and
    // before a second one at 12. Exactly one page change has happened, and the two dots have
    // swapped.
    Step(7.0);
    // The view is a copy taken at one moment, so both it and the buttons found in it have to be
    // read again after the page changed.
    view = Engine::Frontend::ScreenReader::Read(*ui);
    EXPECT_TRUE(ReadsStripLine(view, "\xE2\x97\x8B \xE2\x97\x8F")) << view.Text();
    free = StripButtons(view, "Free");
    ASSERT_EQ(free.size(), 1u) << view.Text();
    button = dynamic_cast<Engine::UI::Button*>(free[0].widget.Get());
    ASSERT_NE(button, nullptr);
    button->OnClick().Invoke();
    EXPECT_EQ(openedBanners, (std::vector<std::int32_t>{10, 2}));
}

// A group whose pictures never come leaves nothing of the strip on the screen.
TEST_F(LevelCompletedPopupTest, TheShippedStripStaysOffTheScreenUntilAPictureCame) {
    bannerPicturesArrive = false;
    bannerGroup = RollingBannersGroupPages{
        .campaignId = 4, .autoSwipeInSeconds = 6, .banners = {CompletedPopupBanner(10, "banner_store", true)}};
    ShowFromTheQueue();
    // Gives a late strip time to appear, so the checks do not pass merely because they came too
    // early.
    Step(1.0);
    const Engine::Frontend::ScreenView view = Engine::Frontend::ScreenReader::Read(*ui);
    EXPECT_TRUE(StripButtons(view, "Free").empty()) << view.Text();
    EXPECT_FALSE(ReadsStripLine(view, "\xE2\x97\x8F")) << view.Text();
}

struct InterstitialCase {
    const char* name;
    bool asked;  // the in-data's flag
    bool window; // the ad rules hold the placement's window
    // Read only when the ad is really shown; in the other rows it has no effect.
    bool fails;
};

class LevelCompletedInterstitialTest : public LevelCompletedPopupTest,
                                       public ::testing::WithParamInterface<InterstitialCase> {};

// Asked for and with its window, the interstitial comes first and the rewards, tasks and next-level button once it
// has gone, also when it failed; otherwise no ad is asked for and the rewards show at once.
TEST_P(LevelCompletedInterstitialTest, TheRewardsComeOnceTheInterstitialAskedForHasGone) {
    const InterstitialCase& row = GetParam();
    interstitialWindow = row.window;
    world.game->coins = 120;
    ShowFromTheQueue(row.asked);
    // Both conditions are needed. The table has one row with just the flag missing and one with
    // just the window missing, so dropping either check from the popup fails a row.
    const bool shows = row.asked && row.window;
    EXPECT_EQ(interstitialsShown, shows ? 1 : 0);
    if (shows) {
        EXPECT_TRUE(popup->RewardTexts().empty());
        EXPECT_FALSE(popup->_bottomPanel->_nextLevelButton->GetGameObject()->ActiveInHierarchy());
        // Without an ad the rewards and the button are there after half a second. Still seeing no
        // rewards 2 seconds later shows that the popup waits for the ad itself and not for a fixed
        // time.
        Run(2);
        EXPECT_TRUE(popup->RewardTexts().empty()) << "while the ad shows";
        if (row.fails) {
            // A failed ad has to release the popup just as a finished one does, or the player
            // would be left without rewards and without a way to the next level.
            interstitial.SetException(std::make_exception_ptr(InvalidOperationException("no fill")));
        } else {
            interstitial.SetResult();
        }
        Run(0.2);
    }
    EXPECT_EQ(popup->RewardTexts(), (Strings{"+120 Coins", "+2 Shovel"}));
    EXPECT_TRUE(popup->_bottomPanel->_nextLevelButton->GetGameObject()->ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Asked, LevelCompletedInterstitialTest,
                         ::testing::Values(InterstitialCase{"ShownThenGone", true, true, false},
                                           InterstitialCase{"ShownAndFailed", true, true, true},
                                           InterstitialCase{"NotAskedFor", false, true, false},
                                           InterstitialCase{"NoWindow", true, false, false}),
                         [](const ::testing::TestParamInfo<InterstitialCase>& info) {
                             // The name becomes part of the test's name, so each row needs its
                             // own, made of letters and digits.
                             return std::string(info.param.name);
                         });

struct PlayDelayCase {
    bool mrec;
    float delay;
    // Whether the button is up when ShowFromTheQueue returns, half a second after the start.
    bool shownAtHalfASecond;
};

class LevelCompletedPlayDelayTest : public LevelCompletedPopupTest,
                                    public ::testing::WithParamInterface<PlayDelayCase> {};

// The next-level button waits for "level_completed_play_delay" only while the MREC shows.
TEST_P(LevelCompletedPlayDelayTest, HoldsTheNextLevelButtonOnlyUnderTheMRec) {
    const PlayDelayCase& row = GetParam();
    mrecAvailable = row.mrec;
    playDelay = row.delay;
    ShowFromTheQueue();
    EXPECT_EQ(popup->IsMRecVisible(), row.mrec);
    EXPECT_EQ(popup->_bottomPanel->_nextLevelButton->GetGameObject()->ActiveInHierarchy(), row.shownAtHalfASecond);
    // Brings the time to 1.7 seconds, just past the delay of 1.5, so the button must be up in each
    // row. The row with the MREC and a delay of 1.5 is the one in which it was still hidden at
    // 0.5.
    Run(1.2);
    EXPECT_TRUE(popup->_bottomPanel->_nextLevelButton->GetGameObject()->ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Delays, LevelCompletedPlayDelayTest,
                         ::testing::Values(PlayDelayCase{true, 1.5f, false}, PlayDelayCase{false, 1.5f, true},
                                           PlayDelayCase{true, 0.0f, true}));

TEST_F(LevelCompletedPopupTest, MRecGivesWayToAnotherPopupButNotToTheRewardAndComesBackAfterIt) {
    mrecAvailable = true;
    ShowFromTheQueue();
    auto* reward = ScenePopup(PopupID::non_blocking_reward_popup);
    auto* other = ScenePopup(PopupID::message);
    ASSERT_TRUE(
        manager->Show(PopupID::non_blocking_reward_popup, nullptr, Closed(), nullptr, nullptr, nullptr, nullptr));
    // Long enough for a hide to show up in the list, as it does for the message popup below, so
    // the unchanged list means that the reward popup is ignored.
    Run(1.5);
    EXPECT_EQ(mrecCalls, Strings{"show"});
    reward->Hide(false);
    Run(0.5);
    ASSERT_TRUE(manager->Show(PopupID::message, nullptr, Closed(), nullptr, nullptr, nullptr, nullptr));
    Run(1.5);
    EXPECT_EQ(mrecCalls, (Strings{"show", "hide"}));
    // The MREC is put away but not given up, which is why it returns with "again" and not with a
    // second "show".
    EXPECT_TRUE(popup->IsMRecHidden());
    other->Hide(false);
    Run(1.5);
    EXPECT_EQ(mrecCalls, (Strings{"show", "hide", "again"}));
    popup->_backButton->OnClick().Invoke();
    Run(0.5);
    // Closing the popup itself must take the MREC off the screen too, or it would stay over the
    // farm.
    EXPECT_EQ(mrecCalls, (Strings{"show", "hide", "again", "hide"}));
}

struct BadgeCase {
    WordGameLevelDifficultyStates won;
    WordGameLevelDifficultyStates next;
    // The lookup of the level to play fails.
    bool nextFails;
    // The hard and tough badges as "10": hard shown, tough hidden.
    std::string first;
    std::string then;
};

class LevelCompletedBadgesTest : public LevelCompletedPopupTest, public ::testing::WithParamInterface<BadgeCase> {};

// The badges follow the level won while the button shows it, then the level to play.
TEST_P(LevelCompletedBadgesTest, FollowTheDifficultyOfTheLevelShown) {
    const BadgeCase& row = GetParam();
    difficulties = {{4, row.won}, {5, row.next}};
    // The rows look up level 4 for the level won and level 5 for the level to play; 0 makes
    // neither of them fail.
    failingLevel = row.nextFails ? 5 : 0;
    world.game->lastWon = 4;
    ShowFromTheQueue();
    const auto badges = [this] {
        return std::string(popup->_bottomPanel->_hardBadge->ActiveSelf() ? "1" : "0") +
               (popup->_bottomPanel->_toughBadge->ActiveSelf() ? "1" : "0");
    };
    EXPECT_EQ(badges(), row.first);
    // At 1.5 seconds the button has moved on to the level to play. The text check below confirms
    // it, so the badges are not compared while the old level still shows.
    Run(1.0);
    EXPECT_EQ(popup->_bottomPanel->_nextLevelText->Text(), "Level 5");
    EXPECT_EQ(badges(), row.then);
}

using D = WordGameLevelDifficultyStates;
// In the last two rows the badges keep the state of the level won: once because the lookup fails,
// once because the value 7 is none the popup has badges for. The failing row names Normal as the
// next difficulty, which would give "00" if it were read, so "10" proves the old badges were kept.
INSTANTIATE_TEST_SUITE_P(Difficulties, LevelCompletedBadgesTest,
                         ::testing::Values(BadgeCase{D::Hard, D::Extreme, false, "10", "01"},
                                           BadgeCase{D::Extreme, D::Normal, false, "01", "00"},
                                           BadgeCase{D::Hard, D::Normal, true, "10", "10"},
                                           BadgeCase{D::Hard, static_cast<D>(7), false, "10", "10"}));

} // namespace
} // namespace Corvella::Tillora::Testing

namespace Corvella::Tillora::Testing {
namespace {

// The farm of the task area: "Fence" (3 shovels) of the loaded location "Square" is open.
class LevelCompletedTaskAreaTest : public LevelCompletedPopupTest {
public:
    // These arrangers are public because the case table at the end takes their addresses from
    // outside the class. No value at all and a list without "Square" are two separate cases, and
    // both must hide the area.
    void NoLoadedLocations() { loaded = std::nullopt; }
    void LocationNotLoaded() { loaded = std::vector<std::string>{"Garden"}; }
    void TasksForbidden() { allowed = false; }
    void NoOpenTask() { lobby.Offer({}, {"Fence"}); }
    // Clears the fixture's pointer after the constructor filled it. The Tasks service returns the
    // current pointer, so the popup gets null.
    void NoFarm() { tasks = nullptr; }

protected:
    LevelCompletedTaskAreaTest() {
        // The name, the cost of 3 and the title return in the checks below as the card text
        // "Restore Fence 3 shovels" and the call "task for shovels Fence".
        lobby.AddTask("Fence", 3, "Restore Fence");
        lobby.Offer({"Fence"});
        tasks = std::make_shared<EndLevelTaskServices>();
        tasks->Lobby = lobby.services;
        tasks->LoadedLocationIds = [this] { return loaded; };
        tasks->IsAbleToShowTasksInLevelCompletePopup = [this] { return allowed; };
        // Nothing is shown; the callback is only stored, and the test plays the player's answer by
        // calling it. True means playing the next level, false means going back to the popup.
        tasks->ShowOutOfShovels = [this](std::function<void(bool)> closed) { outOfShovelsClosed = std::move(closed); };
    }

    Engine::GameObject* Cards() const { return popup->_tasks->_tasksHandler.Get(); }
    void PressCard(std::size_t index) const {
        // A missing card ends the press here with a readable failure instead of reaching for a
        // child that does not exist.
        ASSERT_LT(index, Cards()->ChildCount());
        Cards()->GetChild(index)->GetComponent<Engine::UI::Button>()->OnClick().Invoke();
    }

    std::optional<std::vector<std::string>> loaded = std::vector<std::string>{"Square"};
    bool allowed = true;
};

TEST_F(LevelCompletedTaskAreaTest, ShowsTheNextTaskAsOneCardAndItsShovelsRunItOnTheFarm) {
    // 5 shovels cover the cost of 3, so the press runs the task at once. The next test uses 2 and
    // gets the offer of more shovels.
    lobby.SetShovels(5);
    ShowFromTheQueue();
    ASSERT_TRUE(popup->_tasks->IsShown());
    EXPECT_TRUE(popup->_tasks->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(popup->_tasks->CardTexts(), Strings{"Restore Fence 3 shovels"});
    // Two cards are built for one task; only the shown one is on the screen.
    ASSERT_EQ(popup->_tasks->Controller()->TaskItems().size(), 2u);
    ASSERT_EQ(Cards()->ChildCount(), 1u);
    EXPECT_EQ(Cards()->GetChild(0)->FindChild("Label")->GetComponent<Engine::UI::TextLabel>()->Text(),
              "Restore Fence 3 shovels");
    world.Calls().clear();
    PressCard(0);
    Step(0.5);
    // The manager is asked because the popup has closed, and `popup` must not be used from here
    // on.
    EXPECT_FALSE(manager->HasActivePopup(PopupID::level_complete));
    EXPECT_EQ(world.Calls(),
              (Strings{"switch to farm without in-apps", "select task on", "task for shovels Fence from game_mode"}));
}

TEST_F(LevelCompletedTaskAreaTest, TooFewShovelsOfferMoreAndOnlyTheirPlayNextLevelChoiceLeavesThePopup) {
    lobby.SetShovels(2);
    world.game->lastWon = 6;
    ShowFromTheQueue();
    world.Calls().clear();
    PressCard(0);
    Step(0.5);
    ASSERT_TRUE(outOfShovelsClosed);
    // Declining must leave everything as it was: the popup stays, nothing is routed, and the same
    // card can be pressed again.
    outOfShovelsClosed(false);
    Step(0.5);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_TRUE(world.Calls().empty());
    PressCard(0);
    outOfShovelsClosed(true);
    Step(0.5);
    EXPECT_FALSE(manager->HasActivePopup(PopupID::level_complete));
    EXPECT_EQ(world.Calls(), (Strings{"unlimited boosters", "change backgrounds", "play level"}));
    // The next-level route keeps its action waiting for levelStarted. Completing it lets the queue
    // finish before the fixture is torn down.
    world.game->levelStarted.TrySetResult();
    Step(0.1);
}

class FakePuzzleAdventure final : public IPuzzleAdventure {
public:
    bool IsAbleToShowPuzzleTasks() override { return true; }
};

TEST_F(LevelCompletedTaskAreaTest, RunningPuzzleAdventureShowsItsEntryInsteadOfTheTaskAndLeadsToTheNextLevel) {
    std::function<void()> entryNextLevel;
    int entryPressed = 0;
    tasks->PuzzleAdventure = std::make_shared<FakePuzzleAdventure>();
    tasks->IsAbleToShowPuzzleTaskItem = [] { return true; };
    // The popup hands its next-level exit to the entry through this service. The test keeps the
    // callback and calls it later, as the entry would.
    tasks->SetPuzzleNextLevelCallback = [&](std::function<void()> callback) { entryNextLevel = std::move(callback); };
    tasks->PressPuzzleTaskItem = [&] { ++entryPressed; };
    // With the farm tasks forbidden the area would be hidden, so its being shown below can only
    // come from the puzzle entry.
    TasksForbidden();
    world.game->lastWon = 6;
    ShowFromTheQueue();
    ASSERT_TRUE(popup->_tasks->IsShown()) << "the entry needs no farm task";
    EXPECT_TRUE(popup->_tasks->CardTexts().empty());
    Engine::UI::Button* entry = popup->_tasks->_puzzleAdventureTaskItem.Get();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(popup->_tasks->_activeSeasonalInVistaraButton->GetGameObject()->ActiveInHierarchy());
    entry->OnClick().Invoke();
    EXPECT_EQ(entryPressed, 1);

    world.Calls().clear();
    ASSERT_TRUE(entryNextLevel);
    // Pressing the entry and leaving for the next level are separate steps. The press was merely
    // counted, and this callback takes the same route as the next-level button.
    entryNextLevel();
    Step(0.5);
    EXPECT_FALSE(manager->HasActivePopup(PopupID::level_complete));
    EXPECT_EQ(world.Calls(), (Strings{"unlimited boosters", "change backgrounds", "play level"}));
    world.game->levelStarted.TrySetResult();
    Step(0.1);
}

TEST_F(LevelCompletedTaskAreaTest, WithoutAPuzzleAdventureTheEntryStaysHidden) {
    // The permission alone is not enough: PuzzleAdventure stays null, so the entry remains hidden
    // and the farm task takes the area as usual.
    tasks->IsAbleToShowPuzzleTaskItem = [] { return true; };
    lobby.SetShovels(5);
    ShowFromTheQueue();
    EXPECT_EQ(popup->_tasks->CardTexts(), Strings{"Restore Fence 3 shovels"});
    EXPECT_FALSE(popup->_tasks->_puzzleAdventureTaskItem->GetGameObject()->ActiveInHierarchy());
}

struct HiddenAreaCase {
    const char* name;
    // A pointer to one of the arrangers, so that each row can change the fixture in its own way
    // while all share one test body.
    void (LevelCompletedTaskAreaTest::*arrange)();
};

class LevelCompletedHiddenTaskAreaTest : public LevelCompletedTaskAreaTest,
                                         public ::testing::WithParamInterface<HiddenAreaCase> {};

TEST_P(LevelCompletedHiddenTaskAreaTest, LeavesTheAreaHiddenAndThePopupWhole) {
    (this->*GetParam().arrange)();
    ShowFromTheQueue();
    EXPECT_FALSE(popup->_tasks->IsShown());
    EXPECT_FALSE(popup->_tasks->GetGameObject()->ActiveInHierarchy());
    // Hiding the task area must not take the rest along: the bottom panel and the way home still
    // have to be there.
    EXPECT_TRUE(popup->_bottomPanel->IsShown());
    EXPECT_TRUE(popup->_backButton->GetGameObject()->ActiveInHierarchy());
}

// Each row undoes one of the conditions the fixture's constructor set up, so a row that fails
// points to the one condition the popup no longer respects.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelCompletedHiddenTaskAreaTest,
    ::testing::Values(HiddenAreaCase{"NoLoadedLocations", &LevelCompletedTaskAreaTest::NoLoadedLocations},
                      HiddenAreaCase{"LocationStillDownloading", &LevelCompletedTaskAreaTest::LocationNotLoaded},
                      HiddenAreaCase{"TaskRulesForbid", &LevelCompletedTaskAreaTest::TasksForbidden},
                      HiddenAreaCase{"NoOpenTask", &LevelCompletedTaskAreaTest::NoOpenTask},
                      HiddenAreaCase{"NoFarm", &LevelCompletedTaskAreaTest::NoFarm}),
    [](const ::testing::TestParamInfo<HiddenAreaCase>& info) { return info.param.name; });

} // namespace
} // namespace Corvella::Tillora::Testing
