// The lobby's room buttons, the info and return buttons inside a room, and the options popup.

#include "SeasonalTestSupport.h"

#include "tasks/seasonal/SeasonalInfoButton.h"
#include "tasks/seasonal/SeasonalOptionsScreenPopup.h"
#include "tasks/seasonal/SeasonalRoomButton.h"
#include "tasks/seasonal/SeasonalRoomButtonController.h"
#include "tasks/seasonal/SeasonalRoomReturnButton.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// Drives the lobby's room buttons, the buttons inside a room and the options popup through fake
// services, and reads the outcome from their fields, the analytics and the list of calls in seen.
// Objects with references to wire are built inactive, given their fields and services, and then
// activated, so that they wake complete. Two clocks are at work: Step runs frames and timers,
// while a room's remaining time follows feature->now, which the tests move by hand. A change to a
// room is noticed at a later refresh, or at once when feature->changed is raised.
class SeasonalButtonsTest : public SeasonalTest {
protected:
    // Level 5 is the lowest at which the room button shows (the table below has 5 shown and 4
    // hidden), so the other tests pass the level check without setting it.
    SeasonalButtonsTest() { player->SetLastLevelWon(5); }

    // A room button with its content, image and timer, woken with the services.
    SeasonalRoomButton* MakeRoomButton(bool secondary = false) {
        Engine::GameObject* root = Rect("RoomButton", nullptr, {0, 0}, {100, 100})->GetGameObject();
        // Stays inactive until the references and services are in place; activated here, the
        // button would wake with neither.
        root->SetActive(false);
        auto* button = root->AddComponent<Engine::UI::Button>();
        content = Rect("Content", root, {0, 0}, {100, 100})->GetGameObject();
        timer = Rect("Timer", content, {0, -40}, {100, 20})->GetGameObject()->AddComponent<Engine::UI::TextLabel>();
        auto* roomButton = root->AddComponent<SeasonalRoomButton>();
        roomButton->_seasonRoomButton.Reset(button);
        roomButton->_content.Reset(content);
        roomButton->timerText.Reset(timer);
        roomButton->_isSecondaryRoom = secondary;
        roomButton->SetServices(Services());
        root->SetActive(true);
        return roomButton;
    }

    // Both point at the parts of the button made last. A test that makes a second button loses the
    // first one's parts here and has to ask the button itself, as with IsContentShown.
    Engine::GameObject* content = nullptr;
    Engine::UI::TextLabel* timer = nullptr;
};

TEST_F(SeasonalButtonsTest, TheRoomButtonShowsOnlyForAValidRoomInItsModeFromTheMinimumLevelOn) {
    struct Case {
        const char* name;
        bool enabled;
        bool active;
        std::int32_t lastWon;
        GameMode mode;
        bool shown;
    };
    // Each hidden row breaks exactly one condition and meets the others, so a failure points at
    // the check that is missing. For example, "room over" has the feature on, level 9 and the
    // lobby mode, and differs in the inactive room alone.
    const Case cases[] = {
        {"valid at the minimum level", true, true, 5, GameMode::Vistara, true},
        {"one level below", true, true, 4, GameMode::Vistara, false},
        {"feature off", false, true, 9, GameMode::Vistara, false},
        {"room over", true, false, 9, GameMode::Vistara, false},
        {"in a level", true, true, 9, GameMode::Word, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rooms of the previous row must go, or an active one left over would keep the button
        // shown in the "room over" row.
        feature->rooms.clear();
        feature->enabled = c.enabled;
        // An hour left keeps the timer from running out, so its visibility depends on the button
        // alone.
        feature->Add("SpringGarden", c.active)->endTime = feature->now + 3600;
        player->SetLastLevelWon(c.lastWon);
        gameMode = c.mode;
        SeasonalRoomButton* button = MakeRoomButton();
        Step(0.1);
        EXPECT_EQ(button->IsContentShown(), c.shown);
        EXPECT_EQ(timer->GetGameObject()->ActiveSelf(), c.shown) << "the room's time left goes with its button";
    }
}

TEST_F(SeasonalButtonsTest, ARoomThatEndsHidesTheButtonAndItsTimerAtTheNextRefresh) {
    auto room = feature->Add("SpringGarden");
    room->endTime = feature->now + 2;
    MakeRoomButton();
    Step(0.1);
    EXPECT_EQ(timer->Text(), "2s");
    EXPECT_TRUE(timer->GetGameObject()->ActiveSelf());
    // The end was set to now + 2, so this leaves 0 seconds while the room still counts as active.
    // That separates the two effects: the timer goes first, and the content goes once active is
    // false.
    feature->now += 2;
    Step(1.0);
    EXPECT_FALSE(timer->GetGameObject()->ActiveSelf()) << "no time left, no timer";
    room->active = false;
    Step(1.0);
    EXPECT_FALSE(content->ActiveSelf());
}

TEST_F(SeasonalButtonsTest, ASecondaryButtonTakesAnotherActiveRoomOrKeepsTheOneItHad) {
    feature->Add("SpringGarden");
    // With a single active room, the secondary button has nothing left to take and stays empty and
    // hidden.
    SeasonalRoomButton* lone = MakeRoomButton(true);
    Step(0.1);
    EXPECT_FALSE(lone->ActiveSeasonalRoom());
    EXPECT_FALSE(lone->IsContentShown());

    // WinterLodge is added before AutumnMill but is inactive, so the secondary button must pass
    // over it and take AutumnMill, the second active room.
    feature->Add("WinterLodge", false);
    auto autumn = feature->Add("AutumnMill");
    SeasonalRoomButton* secondary = MakeRoomButton(true);
    Step(0.1);
    ASSERT_TRUE(secondary->ActiveSeasonalRoom());
    EXPECT_EQ(secondary->ActiveSeasonalRoom()->FarmId(), "AutumnMill");
    autumn->active = false;
    // Raising the event makes the button choose again without a Step. SpringGarden is now the one
    // active room, and the secondary button must neither switch to it nor become empty.
    feature->changed.Raise();
    EXPECT_EQ(secondary->ActiveSeasonalRoom()->FarmId(), "AutumnMill") << "no other room: it keeps its own";
}

TEST_F(SeasonalButtonsTest, APressMarksTheRoomTutorialSendsTheEventAndMovesIntoTheRoomButNotWhilePlacementsRun) {
    feature->Add("SpringGarden");
    SeasonalRoomButton* button = MakeRoomButton();
    // A press during placements must leave no trace. The analytics check further down compares the
    // whole list, so it also proves that this blocked press sent no event.
    placementsBusy = true;
    button->OnClickSeasonRoom();
    EXPECT_TRUE(seen.empty());

    placementsBusy = false;
    button->OnClickSeasonRoom();
    EXPECT_TRUE(player->DidUserWatchTutorial("SpringGarden"));
    EXPECT_EQ(analytics->EventTexts(),
              std::vector<std::string>{"seasonal_room_opened(trigger=icon_button, seasonal_name=SpringGarden)"});
    EXPECT_EQ(seen, std::vector<std::string>{"move SpringGarden"});
}

TEST_F(SeasonalButtonsTest, AfterATaskIsSelectedTheRoomButtonsTakePressesAgainOnly2Point5SecondsAfterItCompleted) {
    feature->Add("SpringGarden");
    SeasonalRoomButton* button = MakeRoomButton();
    Engine::GameObject* viewObject = Rect("ControllerView", nullptr, {0, 0}, {50, 50})->GetGameObject();
    viewObject->SetActive(false);
    auto* viewButton = viewObject->AddComponent<Engine::UI::Button>();
    auto* view = viewObject->AddComponent<SeasonalRoomButtonView>();
    view->_button.Reset(viewButton);
    auto* controller = viewObject->AddComponent<SeasonalRoomButtonController>();
    controller->SetServices(Services());
    viewObject->SetActive(true);

    // Reads both buttons anew at each call: first the room button's own, then the one behind the
    // controller form. Comparing them as a pair shows that they lock and unlock together.
    const auto interactable = [&] {
        return std::make_pair(button->_seasonRoomButton->Interactable(), viewButton->Interactable());
    };
    taskSelected.Raise();
    EXPECT_EQ(interactable(), std::make_pair(false, false));
    Step(5.0);
    EXPECT_EQ(interactable(), std::make_pair(false, false)) << "selected, not completed yet";
    // The wait counts from completion, not from selection: 5 seconds after the selection both are
    // still locked. From here, 2.4 seconds is too early and 2.6 is past the 2.5 second limit.
    taskCompleted.Raise();
    Step(2.4);
    EXPECT_EQ(interactable(), std::make_pair(false, false));
    Step(0.2);
    EXPECT_EQ(interactable(), std::make_pair(true, true));
}

TEST_F(SeasonalButtonsTest, TheControllerFormHidesWithTheFeatureOffAndSwitchesToTheRoomModeWithoutNamingARoom) {
    feature->Add("SpringGarden");
    Engine::GameObject* viewObject = Rect("ControllerView", nullptr, {0, 0}, {50, 50})->GetGameObject();
    viewObject->SetActive(false);
    auto* view = viewObject->AddComponent<SeasonalRoomButtonView>();
    auto* controller = viewObject->AddComponent<SeasonalRoomButtonController>();
    controller->SetServices(Services());
    viewObject->SetActive(true);

    // The view has no _button in this test, so its event is raised directly in place of a click.
    view->Pressed.Raise();
    // The request carries a mode and no room, unlike the "move SpringGarden" of the room button.
    // The room's name still reaches the analytics event.
    EXPECT_EQ(seen, std::vector<std::string>{"mode 16 apps"});
    EXPECT_EQ(analytics->EventTexts(),
              std::vector<std::string>{"seasonal_room_opened(trigger=icon_button, seasonal_name=SpringGarden)"});

    feature->enabled = false;
    feature->changed.Raise();
    EXPECT_FALSE(viewObject->ActiveSelf());
    // The event can still be raised while the object is inactive, so the controller itself has to
    // ignore it. The single entry in seen is from the first press.
    view->Pressed.Raise();
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(SeasonalButtonsTest, LeavingARoomReopensTheMapOnItsSeasonalTabOnlyWhenEnteredFromTheMap) {
    Engine::GameObject* root = Rect("Return", nullptr, {0, 0}, {50, 50})->GetGameObject();
    auto* returnButton = root->AddComponent<SeasonalRoomReturnButton>();
    returnButton->SetServices(Services());

    seasonalView = true;
    returnButton->OnClick();
    // Without openMapOnReturn the mode changes within the press itself, and no map follows.
    EXPECT_EQ(seen, std::vector<std::string>{"mode 1 apps"});

    seen.clear();
    openMapOnReturn = true;
    returnButton->OnClick();
    // With the map to reopen, even the mode change waits for the next frame. The map must come
    // after it, which the order of the two entries checks.
    EXPECT_TRUE(seen.empty()) << "one frame later";
    Step(0.05);
    EXPECT_EQ(seen, (std::vector<std::string>{"mode 1 apps", "map seasonal tab"}));
}

TEST_F(SeasonalButtonsTest, TheInfoButtonShowsTheRoomsInAppMessageOrTheNoInternetPopup) {
    feature->Add("SpringGarden")->infoInapp = 42;
    roomFarm = "SpringGarden";
    Engine::GameObject* root = Rect("Info", nullptr, {0, 0}, {50, 50})->GetGameObject();
    auto* info = root->AddComponent<SeasonalInfoButton>();
    info->SetServices(Services());
    online = false;
    // Services are made and handed over again after each change to online or roomFarm, so that the
    // next press works with the new values.
    info->SetServices(Services());
    info->OnClick();
    online = true;
    info->SetServices(Services());
    info->OnClick();
    roomFarm.reset();
    info->SetServices(Services());
    info->OnClick();
    // Three presses give two entries: offline shows the popup, online shows message 42, and the
    // press without a room farm does nothing although the connection is back.
    EXPECT_EQ(seen, (std::vector<std::string>{"no internet", "inapp 42"}));
}

// Builds the options popup with two choices, the seasonal room as _button1 and the current farm as
// _button2. The root stays inactive until ShowPopup, so a test can still change rooms, icons or
// the view before anything wakes.
class SeasonalOptionsTest : public SeasonalTest {
protected:
    SeasonalOptionsTest() {
        farms = {Farm("Venice")};
        seasonalFarms = {Farm("SpringGarden", "Spring Garden")};
        // Reads the list when called, so farms must hold at least one entry for as long as the
        // popup may ask.
        services.Farms.ActiveFarmData = [this] { return farms.front(); };
        // The lambda captures nothing, which matters for a coroutine: captures live in the lambda
        // object and not in the coroutine's frame, so they could be gone when it resumes.
        seasonal.FarmTransitionIcons =
            [](CancellationToken) -> Task<std::shared_ptr<const FarmTransitionIconsDataSet_SO>> {
            co_return std::make_shared<const FarmTransitionIconsDataSet_SO>(
                std::vector<FarmTransitionIconsDataSet_SO::IconsInfo>{
                    {"Venice", FarmTransitionImage{"diamond", Engine::Color(0, 0, 1, 1)}}});
        };
        root = Rect("Options", nullptr, {0, 0}, {400, 600})->GetGameObject();
        root->SetActive(false);
        room = MakeOption("RoomOption");
        farm = MakeOption("FarmOption");
        view = root->AddComponent<SeasonalOptionsScreenPopupView>();
        view->_button1.Reset(room);
        view->_button2.Reset(farm);
        popup = root->AddComponent<SeasonalOptionsScreenPopup>();
        popup->_view.Reset(view);
    }

    // Parents the option to root, so root must exist before this is called.
    SeasonalOptionsScreenPopupButtonView* MakeOption(const std::string& name) {
        Engine::GameObject* go = Rect(name, root, {0, 0}, {300, 200})->GetGameObject();
        auto* option = go->AddComponent<SeasonalOptionsScreenPopupButtonView>();
        option->_button.Reset(go->AddComponent<Engine::UI::Button>());
        option->_seasonRoomImage.Reset(
            Rect("Image", go, {0, 0}, {100, 100})->GetGameObject()->AddComponent<Engine::UI::Image>());
        option->_timerHeaderGO.Reset(Rect("TimerHeader", go, {0, 60}, {100, 20})->GetGameObject());
        option->_timerText.Reset(
            Rect("Timer", go, {0, 40}, {100, 20})->GetGameObject()->AddComponent<Engine::UI::TextLabel>());
        option->_nameRoomText.Reset(
            Rect("Name", go, {0, -60}, {300, 30})->GetGameObject()->AddComponent<Engine::UI::TextLabel>());
        return option;
    }

    // The view gets its services before the root wakes, and the popup is shown last. It uses the
    // fixture's own view pointer, so it still works after a test has cleared popup->_view.
    void ShowPopup() {
        view->SetServices(Services());
        root->SetActive(true);
        popup->Show(
            std::shared_ptr<Popups::DummyPopupData>(),
            [this](bool cancelled, Popups::PopupDataPtr) { closes.push_back(cancelled); }, nullptr, nullptr, nullptr,
            nullptr);
    }

    Engine::GameObject* root = nullptr;
    SeasonalOptionsScreenPopupButtonView* room = nullptr;
    SeasonalOptionsScreenPopupButtonView* farm = nullptr;
    SeasonalOptionsScreenPopupView* view = nullptr;
    SeasonalOptionsScreenPopup* popup = nullptr;
    // One entry per close, holding the cancelled flag: {false} means closed once and not
    // cancelled.
    std::vector<bool> closes;
};

TEST_F(SeasonalOptionsTest, ShowsTheRoomWithItsTitleAndTimerBesideTheCurrentFarm) {
    // Gives 90 seconds to trace: 90 at first, 30 after the clock moves by 60, and 0 after another
    // 30, when the timer text is hidden instead of showing zero.
    feature->Add("SpringGarden")->endTime = feature->now + 90;
    ShowPopup();
    EXPECT_TRUE(room->IsSeasonalItem());
    EXPECT_EQ(room->_nameRoomText->Text(), "Spring Garden Seasonal");
    EXPECT_EQ(room->_timerText->Text(), "90s");
    EXPECT_FALSE(farm->IsSeasonalItem());
    EXPECT_EQ(farm->_nameRoomText->Text(), "Continue building Venice Farm");
    EXPECT_EQ(farm->_seasonRoomImage->Sprite(), "diamond");
    EXPECT_FALSE(farm->_timerHeaderGO->ActiveSelf());

    feature->now += 60;
    // Slightly more than a second, so that the timer's next refresh has surely run.
    Step(1.05);
    EXPECT_EQ(room->_timerText->Text(), "30s");
    feature->now += 30;
    Step(1.0);
    EXPECT_FALSE(room->_timerText->GetGameObject()->ActiveSelf());
}

TEST_F(SeasonalOptionsTest, TheRoomOptionEntersTheRoomAndTheFarmOptionHidesThePopup) {
    feature->Add("SpringGarden");
    ShowPopup();
    room->OnButtonClicked();
    EXPECT_EQ(seen, std::vector<std::string>{"move SpringGarden"});
    EXPECT_EQ(analytics->EventNames(), std::vector<std::string>{"seasonal_room_opened"});
    farm->OnButtonClicked();
    // A single entry after both presses, so the two options together closed the popup just once.
    EXPECT_EQ(closes, std::vector<bool>{false});
}

TEST_F(SeasonalOptionsTest, ACompletedRoomIsNotOfferedAndWithoutIconsTheFarmOptionStaysEmpty) {
    feature->Add("SpringGarden");
    player->SetFarmCompleted("SpringGarden");
    seasonal.FarmTransitionIcons = [](CancellationToken) -> Task<std::shared_ptr<const FarmTransitionIconsDataSet_SO>> {
        throw IOException("no icons");
        // Never reached, but co_return is what makes this lambda a coroutine. Without it the
        // exception would leave the call itself instead of being kept in the task until it is
        // awaited.
        co_return nullptr;
    };
    ShowPopup();
    EXPECT_FALSE(room->IsSeasonalItem());
    EXPECT_EQ(room->_nameRoomText->Text(), "");
    // The failed icon load must not escape from ShowPopup; it just leaves the farm option without
    // a name.
    EXPECT_EQ(farm->_nameRoomText->Text(), "");
}

TEST_F(SeasonalOptionsTest, WithoutAViewThePopupLogsItsError) {
    // Clears the popup's reference alone; the view component still exists, and ShowPopup goes on
    // using it.
    popup->_view.Reset();
    ShowPopup();
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "Seasonal New Screen Popup view is NULL"));
}

} // namespace
} // namespace Corvella::Tillora::Testing
