// The lobby's quest button on the headless UI: shown only in the farm and the seasonal rooms while a quest is active,
// its fill between the view's clamps, the items and the time left or "Collect" with the success look and glow, the
// badge of the boxes waiting, and nothing once the quest's time is over.

#include "events/seasonalquest/views/SeasonalQuestButton.h"
#include "events/seasonalquest/views/SeasonalQuestItemPictures.h"

#include "events/seasonalquest/SeasonalQuestTestSupport.h"
#include "platform/engine/EngineTestSupport.h"

#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvella::Tillora::Testing {
namespace {

using Presentation::SeasonalQuestButtonController;
using Presentation::SeasonalQuestButtonView;
using namespace std::chrono_literals;

// Builds the button's view by hand, joins it to a controller on a separate lobby object and checks
// what the controller writes into the view. The controller gets its quest, game mode and actions
// as callbacks, which read or count in the fixture's fields. A test changes the held items, the
// mode, the clock or the paused flag, calls the matching update or raises the view's press, and
// then reads the texts, the fill and the counters. A changed mode or clock is followed by an
// explicit update call before the view is read.
class SeasonalQuestButtonTest : public Engine::Testing::EngineTest, public QuestFixture {
protected:
    SeasonalQuestButtonTest() {
        // Two levels, needing 20 and 4 items: 12 held items are part of the first level, while 24
        // complete both.
        ConfigureQuests({TestQuest(1)}, {TestLevel(0, 20), TestLevel(1, 4)});
        AddBundles(2);
        feature = StartFeature();
        Engine::GameObject* button = Engine::GameObject::Create("SeasonalQuestButton");
        view = button->AddComponent<SeasonalQuestButtonView>();
        view->_progressFill.Reset(Engine::GameObject::Create("Fill", button)->AddComponent<Engine::UI::Slider>());
        view->_progressText.Reset(
            Engine::GameObject::Create("Progress", button)->AddComponent<Engine::UI::TextLabel>());
        view->_timerText.Reset(Engine::GameObject::Create("Timer", button)->AddComponent<Engine::UI::TextLabel>());
        Engine::GameObject* badge = Engine::GameObject::Create("Badge", button);
        view->_rewardsBadge.Reset(badge);
        // The count is a child of the badge, so hiding the badge hides the number with it.
        view->_rewardsCount.Reset(Engine::GameObject::Create("Count", badge)->AddComponent<Engine::UI::TextLabel>());
        view->lowerClamp = 0.1f;
        view->upperClamp = 0.9f;
        // The controller sits outside the button's object, so hiding the button does not
        // deactivate the controller's own object.
        Engine::GameObject* lobby = Engine::GameObject::Create("Lobby");
        controller = lobby->AddComponent<SeasonalQuestButtonController>();
        controller->view.Reset(view);
        Presentation::SeasonalQuestButtonServices services;
        services.Feature = feature;
        services.CurrentGameMode = [this] { return mode; };
        services.OpenQuest = [this](std::shared_ptr<const Funnel>) { ++opened; };
        services.ShowNoInternet = [this] { ++noInternet; };
        // Keeps only the funnel's trigger; a funnel without one is recorded as an empty text.
        services.SendIconClicked = [this](const Funnel& funnel) { clicks.push_back(funnel.Trigger().value_or("")); };
        // Comes last, when the view is complete and joined to the controller.
        controller->Bind(std::move(services));
    }
    // Drops the callbacks that capture this fixture while its fields still exist.
    ~SeasonalQuestButtonTest() override { controller->Bind({}); }

    bool Shown() const { return view->GetGameObject()->ActiveSelf(); }
    std::string Timer() const { return view->_timerText->Text(); }
    // Stores the items and then updates the controller by hand, so the view is current when this
    // returns.
    void Hold(std::int32_t items) {
        Keep(*feature->CurrentSeasonalQuestRecord(), items);
        controller->UpdateState();
    }

    std::shared_ptr<SeasonalQuestFeature> feature;
    SeasonalQuestButtonView* view = nullptr;
    SeasonalQuestButtonController* controller = nullptr;
    GameMode mode = GameMode::Vistara;
    int opened = 0;
    int noInternet = 0;
    std::vector<std::string> clicks;
};

TEST_F(SeasonalQuestButtonTest, TheButtonShowsInTheFarmAndTheSeasonalRoomsOnly) {
    // Shown and hidden modes alternate, so each update has to turn round the result of the one
    // before.
    for (const auto& [current, shown] : {std::pair{GameMode::Vistara, true}, std::pair{GameMode::Word, false},
                                         std::pair{GameMode::SeasonRoom, true}, std::pair{GameMode::None, false}}) {
        mode = current;
        controller->UpdateState();
        EXPECT_EQ(Shown(), shown) << static_cast<int>(current);
    }
}

TEST_F(SeasonalQuestButtonTest, TheFillFollowsTheItemsBetweenTheClampsAndTheTimerTheTimeLeft) {
    Hold(12);
    // 12 of 20 is 0.6, and 0.1 + 0.6 * (0.9 - 0.1) gives 0.58.
    EXPECT_NEAR(view->_progressFill->Value(), 0.58f, 1e-5f) << "12 of 20 items, clamped to 0.1..0.9";
    EXPECT_EQ(view->_progressText->Text(), "12/20");
    EXPECT_EQ(Timer(), "1d 00:00");
    EXPECT_FALSE(view->IsHighlighted());
    // From one day up the text has days, hours and minutes, and the 30 seconds are dropped, not
    // rounded up. Below a day it has hours, minutes and seconds, each with two digits.
    EXPECT_EQ(SeasonalQuestButtonController::TimerText(3286 * 24h + 23h + 59min + 30s), "3286d 23:59");
    EXPECT_EQ(SeasonalQuestButtonController::TimerText(5h + 7min + 9s), "05:07:09");
}

TEST_F(SeasonalQuestButtonTest, AReachedLevelReadsCollectWithTheBadgeAndTheGlow) {
    Hold(24);
    EXPECT_EQ(Timer(), "Collect");
    EXPECT_TRUE(view->IsHighlighted());
    EXPECT_EQ(view->_progressText->Text(), "") << "no items text beside Collect";
    EXPECT_TRUE(view->_rewardsBadge->ActiveSelf());
    EXPECT_EQ(view->_rewardsCount->Text(), "2") << "the held items complete both levels";
    // The press opens the quest in the "Collect" state as well.
    view->Pressed().Raise();
    EXPECT_EQ(opened, 1);
}

// A press while the feature is paused (offline) shows the no-internet message and opens nothing; otherwise it
// sends "icon_clicked" and opens the quest with that funnel.
TEST_F(SeasonalQuestButtonTest, APausedQuestsPressShowsNoInternetAndOthersOpenTheQuestAfterTheirEvent) {
    Hold(12);
    feature->SetPaused(true);
    view->Pressed().Raise();
    EXPECT_EQ(noInternet, 1);
    EXPECT_EQ(opened, 0);
    // The paused press ends before the click event, so nothing is sent for it.
    EXPECT_TRUE(clicks.empty());
    feature->SetPaused(false);
    view->Pressed().Raise();
    EXPECT_EQ(noInternet, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(clicks, std::vector<std::string>{"icon_clicked"});
}

TEST_F(SeasonalQuestButtonTest, NoTimeLeftShowsNothingToCollect) {
    Hold(24);
    // The whole time left, shown as "1d 00:00" at the start, passes at once, so exactly zero
    // remains.
    QuestFixture::clock->Advance(24h);
    // Only the timer's update runs, without UpdateState, so this call alone must clear "Collect"
    // and the glow although 24 items are still held.
    controller->UpdateTimerText();
    EXPECT_EQ(Timer(), "");
    EXPECT_FALSE(view->IsHighlighted());
}

// The quest item's icon and image show the feature's collectable icon while the quest is active and hide once it is
// over; the image's Enabled reads and sets its view's activity.
TEST_F(SeasonalQuestButtonTest, TheItemsIconAndImageShowTheCollectableIconOnlyWhileTheQuestIsActive) {
    // Asserted first because the loop below dereferences it.
    ASSERT_TRUE(feature->CollectableIcon());
    Engine::GameObject* holder = Engine::GameObject::Create("SkuView");
    Presentation::SeasonalQuestIconView* iconView =
        Engine::GameObject::Create("QuestIcon", holder)->AddComponent<Presentation::SeasonalQuestIconView>();
    Presentation::SeasonalQuestImageView* imageView =
        Engine::GameObject::Create("QuestImage", holder)->AddComponent<Presentation::SeasonalQuestImageView>();
    // The list's type is spelled out because the two pointers have different types and only their
    // common base fits both.
    for (Presentation::SeasonalQuestItemPictureView* shown :
         std::initializer_list<Presentation::SeasonalQuestItemPictureView*>{iconView, imageView}) {
        shown->_icon.Reset(shown->GetGameObject()->AddComponent<Engine::UI::Image>());
        // Both start hidden, so being active later is the work of the controllers.
        shown->GetGameObject()->SetActive(false);
    }
    auto* icon = holder->AddComponent<Presentation::SeasonalQuestIconController>();
    auto* image = holder->AddComponent<Presentation::SeasonalQuestImageController>();
    icon->view.Reset(iconView);
    image->view.Reset(imageView);
    // Bind alone must bring the view up to date: no UpdateState runs before the checks.
    icon->Bind(feature);
    image->Bind(feature);
    for (Presentation::SeasonalQuestItemPictureView* shown :
         std::initializer_list<Presentation::SeasonalQuestItemPictureView*>{iconView, imageView}) {
        EXPECT_TRUE(shown->GetGameObject()->ActiveSelf());
        EXPECT_EQ(shown->_icon->Sprite(), *feature->CollectableIcon());
    }
    EXPECT_TRUE(image->Enabled());
    image->SetEnabled(false);
    EXPECT_FALSE(image->Enabled());
    EXPECT_FALSE(imageView->GetGameObject()->ActiveSelf());

    // The state change is followed by an update of each controller. The icon has to turn from
    // shown to hidden, while the image was switched off above and must stay so.
    feature->CurrentSeasonalQuestRecord()->SetState(CurrentSeasonalQuestState::Expired);
    icon->UpdateState();
    image->UpdateState();
    EXPECT_FALSE(iconView->GetGameObject()->ActiveSelf()) << "no quest running";
    EXPECT_FALSE(image->Enabled());
    // Both controllers let go of the feature while it still exists, as the fixture's destructor
    // does for the button.
    icon->Bind(nullptr);
    image->Bind(nullptr);
}

} // namespace
} // namespace Corvella::Tillora::Testing
