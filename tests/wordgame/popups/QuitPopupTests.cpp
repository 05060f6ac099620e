/*
 * Opens the quit, leave-level and exit popups through the popup manager, presses their buttons and
 * checks what reaches the collaborators: the level screen's list of quits, the navigation fake,
 * the analytics events and a counter of moves to the background. The fixture wires one quit popup
 * by hand and puts a plain journal popup in the place of the out-of-moves offer. Hiding takes
 * time, so a test runs the scene on before it looks at the outcome. The last two tests build from
 * layouts instead, covering the template wiring and the refusal of a bad scene name.
 */
#include "wordgame/moves/MovesTestSupport.h"

#include "wordgame/popups/AreYouSureLooseProgressPopup.h"
#include "wordgame/popups/ExitGamePopup.h"
#include "wordgame/popups/QuitGamePopup.h"
#include "wordgame/popups/QuitPopupLayouts.h"

#include "player/skus/SkuTestCatalog.h"
#include "ui/popups/framework/PopupLayouts.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Popups::PopupID;

// Counts the Setup calls, which lets a test tell one refresh per opening from none or several.
class CountingHint final : public ILooseProgressHint {
public:
    std::int32_t setups = 0;
    void Setup() override { ++setups; }
};

// Keeps a copy of each item it is given, in order, so that both the number of calls and their
// contents can be checked.
class RecordingSkuView final : public ISkuItemView {
public:
    std::vector<SkuItem> shown;
    void SetState(const SkuItem& item) override { shown.push_back(item); }
};

class QuitPopupTest : public LevelFlowTest {
protected:
    QuitPopupTest() {
        // The flag is static and so outlives any one popup; without this reset a test would start
        // with the value left by an earlier one.
        QuitGamePopup::GoBackToVistara = false;
        // Has to exist before Services() is called further down, because the pointer is copied
        // into the services at that moment.
        lives = Engine::GameObject::Create("Farm")->AddComponent<Assets::Heartwell::Scripts::LivesManagerLogic>();
        quit = ScenePopup<QuitGamePopup>(PopupID::quit_level);
        Engine::GameObject* go = quit->GetGameObject();
        quitButton = Child<Engine::UI::Button>(go, "Quit");
        keepButton = Child<Engine::UI::Button>(go, "Keep");
        quit->_quitButton.Reset(quitButton);
        quit->_keepButton.Reset(keepButton);
        quit->_text.Reset(Child<Engine::UI::TextLabel>(go, "Text"));
        quit->_iconText.Reset(Child<Engine::UI::TextLabel>(go, "IconText"));
        quit->_iconImage.Reset(Child<Engine::UI::Image>(go, "Icon"));
        // The popup wants the heart as a bare object, so the Image added here serves just to
        // create one.
        quit->_hearthHandler.Reset(Child<Engine::UI::Image>(go, "Heart")->GetGameObject());
        quit->_brokenHeartSprite = "broken_heart";
        quit->SetServices(Services());
        // Registered under the id the quit popup asks for when it brings the offer back; this
        // popup keeps the event data it was shown with for the tests to read.
        offer = ScenePopup(PopupID::out_of_moves);
        Frame(0.01f);
    }
    // Runs after a failed test as well, so a flag set to true cannot leak into the next fixture.
    ~QuitPopupTest() override { QuitGamePopup::GoBackToVistara = false; }

    QuitPopupServices Services() {
        // The values are matched by position, so their order must follow that of
        // QuitPopupServices. The last one captures this and must not be called once the fixture is
        // gone.
        return {screens, navigation, lives, hint, skuView, [this] { ++movesToBackground; }};
    }
    // Makes a named child object under the parent with a T on it. The object belongs to the scene;
    // the pointer returned is for use by the test and must not be deleted.
    template <typename T> T* Child(Engine::GameObject* parent, const std::string& name) {
        return Rect(name, parent, {0, 0}, {100, 100})->GetGameObject()->AddComponent<T>();
    }
    void Open(Popups::PopupID id = PopupID::quit_level, Popups::PopupDataPtr inData = nullptr) {
        // A failed ASSERT in a helper leaves just the helper, so the calling test goes on and
        // fails again at its own checks.
        ASSERT_TRUE(manager->Show(id, std::move(inData)));
        Run(0.5);
    }
    FakeWordGameScreen& Level() { return screens->screen; }

    Assets::Heartwell::Scripts::LivesManagerLogic* lives = nullptr;
    // These initialisers run before the constructor body, which is why the Services() call in
    // there already finds the hint and the view.
    std::shared_ptr<CountingHint> hint = std::make_shared<CountingHint>();
    std::shared_ptr<RecordingSkuView> skuView = std::make_shared<RecordingSkuView>();
    std::int32_t movesToBackground = 0;
    QuitGamePopup* quit = nullptr;
    Engine::UI::Button* quitButton = nullptr;
    Engine::UI::Button* keepButton = nullptr;
    Popups::Testing::JournalPopup* offer = nullptr;
};

// Keeping brings the offer back when the mode is Word and the turns are 0 or less: 0 and -1 do, 1
// does not, and 0 in Vistara does not either.
TEST_F(QuitPopupTest, KeepingALevelWithoutTurnsLeftBringsTheOfferBack) {
    struct Case {
        std::int32_t turns;
        GameMode mode;
        bool offered;
    };
    for (const Case& c : {Case{0, GameMode::Word, true}, Case{-1, GameMode::Word, true}, Case{1, GameMode::Word, false},
                          Case{0, GameMode::Vistara, false}}) {
        Level().turnsLeft = c.turns;
        gameManager->mode = c.mode;
        Open();
        keepButton->OnClick().Invoke();
        Run(0.5);
        EXPECT_FALSE(quit->IsShowing()) << c.turns;
        EXPECT_EQ(offer->IsShowing(), c.offered) << c.turns << " mode " << static_cast<int>(c.mode);
        // The offer is hidden again before the next case; left open, it would make the case with 1
        // turn see an offer that it did not cause.
        if (c.offered) {
            ASSERT_NE(offer->EventData(), nullptr);
            EXPECT_EQ(offer->EventData()->Name, "out_of_moves");
            EXPECT_EQ(offer->EventData()->TriggerPlace, "OutOfLives::RemainingMoves<=0");
            offer->Hide(true);
            Run(0.5);
        }
        // Keeping is not a quit, whether or not the offer came up.
        EXPECT_TRUE(Level().quits.empty());
    }
}

TEST_F(QuitPopupTest, OutsideALevelKeepingOffersNothing) {
    // With no level screen there is no turn count to go by, so the keep button simply closes the
    // popup.
    screens->hasScreen = false;
    Open();
    keepButton->OnClick().Invoke();
    Run(0.5);
    EXPECT_FALSE(offer->IsShowing());
}

TEST_F(QuitPopupTest, ALevelLeftThroughThePopupGetsNoOfferEvenWithoutTurnsLeft) {
    Level().turnsLeft = 0;
    Open();
    quitButton->OnClick().Invoke();
    Run(0.5);
    // One entry is one quit, and its value tells whether the level was entered from the season
    // room. The loop below pins this down: previous SeasonRoom gives true, previous Vistara gives
    // false.
    EXPECT_EQ(Level().quits, std::vector<bool>{false});
    EXPECT_FALSE(offer->IsShowing());

    struct Case {
        GameMode previous;
        bool seasonal;
    };
    for (const Case& c : {Case{GameMode::SeasonRoom, true}, Case{GameMode::Vistara, false}}) {
        // Emptied for each case, so the comparison also proves that one confirmation reports
        // exactly one quit.
        Level().quits.clear();
        gameManager->previous = c.previous;
        Open();
        quit->OnConfirmClicked();
        Run(0.5);
        EXPECT_EQ(Level().quits, std::vector<bool>{c.seasonal});
        EXPECT_FALSE(quit->IsShowing());
        EXPECT_FALSE(offer->IsShowing()) << static_cast<int>(c.previous);
        EXPECT_NE(std::find(journal.begin(), journal.end(), "PopUpClosed:quit_level"), journal.end());
    }

    // The next keep of a level without turns offers again.
    Open();
    keepButton->OnClick().Invoke();
    Run(0.5);
    EXPECT_TRUE(offer->IsShowing());
}

TEST_F(QuitPopupTest, AHiddenPopupNoLongerListensToItsButtons) {
    Level().turnsLeft = 3;
    Open();
    keepButton->OnClick().Invoke();
    Run(0.5);
    // Invoke goes straight to the event, bypassing any check of visibility, so the click has no
    // effect just because the listener was removed on hiding.
    quitButton->OnClick().Invoke();
    EXPECT_TRUE(Level().quits.empty());
    EXPECT_EQ(quitButton->OnClick().ListenerCount(), 0u);
}

TEST_F(QuitPopupTest, ConfirmingAfterAFarmHasStartedReturnsToTheFarmScene) {
    Open();
    quit->OnConfirmClicked();
    EXPECT_EQ(quit->backSceneOnQuit, "");
    // The first closing has to finish before the same popup can be opened for the second half.
    Run(0.5);
    QuitGamePopup::GoBackToVistara = true;
    Open();
    quit->OnConfirmClicked();
    EXPECT_EQ(quit->backSceneOnQuit, "Vistara1");
}

// Calls the transition directly with different scene names. Both names in the loop lead to a step
// back with no scene load and no event; another name loads that scene and sends quit_game.
TEST_F(QuitPopupTest, TheTransitionGoesBackForTheHomeSceneAndReportsTheQuitForAnyOther) {
    for (const char* scene : {"", "main"}) {
        quit->backSceneOnQuit = scene;
        quit->DoTransition();
    }
    EXPECT_EQ(navigation->backs, 2);
    EXPECT_TRUE(navigation->scenes.empty());
    EXPECT_TRUE(Events("quit_game").empty());

    quit->backSceneOnQuit = "Vistara1";
    quit->DoTransition();
    // Without a level screen the scene is still loaded, but the event goes out with no level
    // figures: the second entry below is quit_game() while the first carries 57, lvl-57 and 3.
    screens->hasScreen = false;
    quit->DoTransition();
    EXPECT_EQ(navigation->scenes, (std::vector<std::string>{"Vistara1", "Vistara1"}));
    EXPECT_EQ(Events("quit_game"),
              (std::vector<std::string>{"quit_game(level_config_id=57, level_id=lvl-57, level_df=3)", "quit_game()"}));
    EXPECT_EQ(navigation->backs, 2);
}

TEST_F(QuitPopupTest, SettingUpShowsTheBrokenHeartAndTheLivesTextOnlyWhileLivesAreCounted) {
    // Both objects start in the state opposite to the expected one, so the checks cannot pass
    // unless the opening really switches them.
    quit->_hearthHandler->SetActive(true);
    quit->_text->GetGameObject()->SetActive(false);
    Open();
    EXPECT_FALSE(quit->_hearthHandler->ActiveSelf());
    EXPECT_TRUE(quit->_text->GetGameObject()->ActiveSelf());
    EXPECT_EQ(quit->_iconImage->Sprite(), "broken_heart");
    // The lives logic has unlimited lives.
    EXPECT_FALSE(quit->_iconText->GetGameObject()->ActiveSelf());
    EXPECT_EQ(hint->setups, 1);

    quit->Hide(true);
    Run(0.5);
    auto services = Services();
    // Changes a copy of the services and hands it over again. With no lives logic at all the icon
    // text appears, unlike with the unlimited lives above.
    services.lives.Reset(nullptr);
    quit->SetServices(services);
    Open();
    EXPECT_TRUE(quit->_iconText->GetGameObject()->ActiveSelf());
    EXPECT_EQ(hint->setups, 2);

    AppCatalog();
    // The item goes to the view unchanged, with its amount of 4; Sku is compared as a 16-bit
    // number because the item stores it in that form.
    quit->SetupLostSkuItem(Item(SkuId::Shovel, 4));
    ASSERT_EQ(skuView->shown.size(), 1u);
    EXPECT_EQ(skuView->shown[0].Sku, static_cast<std::uint16_t>(SkuId::Shovel));
    EXPECT_EQ(skuView->shown[0].Amount, 4);
}

// The flag in the in-data becomes the value of the quit: true is passed on as true, and in-data
// built without an argument counts as false. Keeping records nothing.
TEST_F(QuitPopupTest, TheLeaveLevelPopupQuitsToTheSeasonRoomOnlyWhenItsInDataSaysSo) {
    auto* leave = ScenePopup<AreYouSureLooseProgressPopup>(PopupID::are_you_sure_popup);
    auto* leaveQuit = Child<Engine::UI::Button>(leave->GetGameObject(), "Quit");
    auto* leaveKeep = Child<Engine::UI::Button>(leave->GetGameObject(), "Keep");
    leave->_quitButton.Reset(leaveQuit);
    leave->_keepButton.Reset(leaveKeep);
    leave->SetServices(Services());

    Open(PopupID::are_you_sure_popup);
    leaveKeep->OnClick().Invoke();
    Run(0.5);
    EXPECT_FALSE(leave->IsShowing());
    EXPECT_TRUE(Level().quits.empty());

    Open(PopupID::are_you_sure_popup, std::make_shared<AreYouSureInData>(true));
    leaveQuit->OnClick().Invoke();
    Run(0.5);
    Open(PopupID::are_you_sure_popup, std::make_shared<AreYouSureInData>());
    leaveQuit->OnClick().Invoke();
    Run(0.5);
    EXPECT_EQ(Level().quits, (std::vector<bool>{true, false}));
    EXPECT_FALSE(leave->IsShowing());
}

TEST_F(QuitPopupTest, TheExitPopupsYesSendsTheAppToTheBackgroundAndNoClosesIt) {
    auto* exit = ScenePopup<ExitGamePopup>(PopupID::exit_game);
    auto* yes = Child<Engine::UI::Button>(exit->GetGameObject(), "Yes");
    auto* no = Child<Engine::UI::Button>(exit->GetGameObject(), "No");
    exit->_yesButton.Reset(yes);
    exit->_noButton.Reset(no);
    exit->SetServices(Services());
    Open(PopupID::exit_game);
    yes->OnClick().Invoke();
    EXPECT_EQ(movesToBackground, 1);
    // Yes just asks for the background and leaves the popup open; closing it is up to the No
    // button, which must not raise the counter a second time.
    EXPECT_TRUE(exit->IsShowing());
    no->OnClick().Invoke();
    Run(0.5);
    EXPECT_FALSE(exit->IsShowing());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "PopUpClosed:exit_game"), journal.end());
    EXPECT_EQ(movesToBackground, 1);
}

TEST_F(QuitPopupTest, TheShippedTemplatesWireTheirButtons) {
    auto loader = Popups::PopupLayouts::CreateLoader();
    QuitPopupLayouts::Register(*loader, Services());
    manager->SetLayoutLoader(loader);
    // Drops the popups registered by the fixture, so that the ids below resolve to the shipped
    // templates and not to the hand-wired objects.
    manager->popupInfos.clear();
    ShippedTemplate(PopupID::quit_level, "quit_level_popup.json");
    ShippedTemplate(PopupID::are_you_sure_popup, "are_you_sure_popup.json");
    ShippedTemplate(PopupID::exit_game, "exit_game_popup.json");
    Level().turnsLeft = 2;

    Open(PopupID::quit_level);
    // Looked up after opening, since the popup is built from its template when it is first shown.
    auto* shippedQuit = dynamic_cast<QuitGamePopup*>(manager->GetPopupByIdIfLoaded(PopupID::quit_level));
    ASSERT_NE(shippedQuit, nullptr);
    EXPECT_EQ(shippedQuit->backSceneOnQuit, "main");
    EXPECT_EQ(shippedQuit->_iconImage->Sprite(), "broken_heart");
    EXPECT_FALSE(shippedQuit->_hearthHandler->ActiveSelf());
    shippedQuit->_quitButton->OnClick().Invoke();
    Run(1);

    Open(PopupID::are_you_sure_popup, std::make_shared<AreYouSureInData>(true));
    auto* shippedLeave =
        dynamic_cast<AreYouSureLooseProgressPopup*>(manager->GetPopupByIdIfLoaded(PopupID::are_you_sure_popup));
    ASSERT_NE(shippedLeave, nullptr);
    shippedLeave->_quitButton->OnClick().Invoke();
    Run(1);
    // The quit popup contributed false and the leave popup true, the latter taken from its
    // in-data.
    EXPECT_EQ(Level().quits, (std::vector<bool>{false, true}));

    Open(PopupID::exit_game);
    auto* shippedExit = dynamic_cast<ExitGamePopup*>(manager->GetPopupByIdIfLoaded(PopupID::exit_game));
    ASSERT_NE(shippedExit, nullptr);
    shippedExit->_yesButton->OnClick().Invoke();
    EXPECT_EQ(movesToBackground, 1);
    shippedExit->_noButton->OnClick().Invoke();
    Run(1);
    EXPECT_FALSE(manager->HasActivePopups());
}

// The number 7 where a scene name belongs makes the build throw, and no QuitGamePopup is left
// under the holder. The search passes true to cover inactive objects too.
TEST_F(QuitPopupTest, AQuitTemplateWhoseSceneNameIsNoTextIsRefused) {
    auto loader = Popups::PopupLayouts::CreateLoader();
    QuitPopupLayouts::Register(*loader, Services());
    const auto layout = nlohmann::json::parse(R"({"name": "Quit", "components": [
        {"type": "QuitGamePopup", "backSceneOnQuit": 7}]})");
    Engine::GameObject* holder = Engine::GameObject::Create("Holder", canvasObject);
    EXPECT_THROW(loader->Build(layout, holder), InvalidDataException);
    EXPECT_EQ(holder->GetComponentInChildren<QuitGamePopup>(true), nullptr);
}

} // namespace
} // namespace Corvella::Tillora::Testing
