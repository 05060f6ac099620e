// The daily chase's lobby popups over their shipped layouts: the tooltip and the tutorial point at the lobby
// button (lifting it while they show), close at once off the farm, record what they showed (the tooltip's day,
// the watched tutorial), and their buttons start the chase level only while it is open; the completed popup's
// "OK" closes it. Over the lobby's button, at the screen's right edge, their bubbles and buttons stay on the
// screen.

#include "wordgame/dailychase/DailyChaseCompletedPopup.h"
#include "wordgame/dailychase/DailyChaseLayouts.h"
#include "wordgame/dailychase/DailyChaseLobbyButtonController.h"
#include "wordgame/dailychase/DailyChaseLobbyTooltip.h"
#include "wordgame/dailychase/DailyChaseLobbyTutorial.h"

#include "ui/popups/framework/PopupTestSupport.h"

#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

using namespace std::chrono_literals;

// The lobby button as the popups see it: where it is and whether it is lifted.
class PopupsLobbyIcon final : public IDailyChaseLobbyIcon {
public:
    // Keeps a reference, not ownership: the transform belongs to the scene's "LobbyIcon" object,
    // which must live as long as this icon is used.
    explicit PopupsLobbyIcon(Engine::Transform& at) : at_(at) {}
    // Appends each call instead of keeping the last value, so a test can tell an icon that was
    // never lifted (empty) from one lifted and put back ({true, false}).
    void SetTutorialState(bool value) override { lifted.push_back(value); }
    Engine::Transform* IconTransform() override { return &at_; }
    std::vector<bool> lifted;

private:
    Engine::Transform& at_;
};

// Registers the lobby popups over services that log into acts and read the members below at the
// time of the call. A test therefore changes campaign, mode, withIcon or story first and shows the
// popup afterwards, with no new registration.
class DailyChaseLobbyPopupsTest : public Popups::Testing::PopupTest {
protected:
    DailyChaseLobbyPopupsTest() {
        iconObject = Engine::GameObject::Create("LobbyIcon", canvasObject);
        // The tests compare the popups' pointing parts with these numbers: x 310 and y -420.
        iconObject->GetTransform()->SetPosition({310, -420, 0});
        icon = std::make_unique<PopupsLobbyIcon>(*iconObject->GetTransform());
        auto services = std::make_shared<DailyChaseLobbyServices>();
        services->Campaign = [this] { return campaign; };
        services->CurrentMode = [this] { return mode; };
        services->SetTutorialWatched = [this](const std::string& name) { acts.push_back("watched " + name); };
        services->StartChaseLevel = [this] { acts.push_back("chase level"); };
        services->RecordTooltipShown = [this] { acts.push_back("tooltip recorded"); };
        // Hands out null when withIcon is false, which is how a test plays a lobby without its
        // button.
        services->Icon = [this]() -> IDailyChaseLobbyIcon* { return withIcon ? icon.get() : nullptr; };
        services->StoryRunning = [this] { return story; };
        // Only logs the request. Nothing here shows the popup again, so a popup that gave way
        // stays closed for the rest of its test.
        services->QueueWhenQuiet = [this] { acts.push_back("again once quiet"); };
        auto loader = Popups::PopupLayouts::CreateLoader();
        // The reward popup's services are left default-made: one call registers the layouts
        // together, and no test of this fixture opens the reward popup.
        DailyChaseLayouts::Register(*loader, services, std::make_shared<DailyChaseRewardPopupServices>());
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::daily_chase_lobby_tooltip_popup,
                        std::string(DailyChaseLayouts::TooltipLayout) + ".json");
        ShippedTemplate(Popups::PopupID::daily_chase_lobby_tutorial_popup,
                        std::string(DailyChaseLayouts::TutorialLayout) + ".json");
        ShippedTemplate(Popups::PopupID::daily_chase_completed_popup,
                        std::string(DailyChaseLayouts::CompletedLayout) + ".json");
        // Separate from the mode member below, which is the one the lobby services report. Tests
        // that leave the farm change that member and keep this one.
        gameManager->mode = GameMode::Vistara;
    }
    // Released in this body because the services' callbacks capture this fixture: the members they
    // use are destroyed right after the body, before the base class's destructor runs.
    ~DailyChaseLobbyPopupsTest() override { ReleaseScene(); }

    // Shows the popup and runs half a second, so its opening work is done before it is looked up.
    // The result is null when the popup has closed itself or is of another type, so callers check
    // it before use.
    template <typename T> T* Open(Popups::PopupID id) {
        EXPECT_TRUE(manager->Show(id));
        Run(0.5);
        return dynamic_cast<T*>(manager->GetPopupByIdIfLoaded(id));
    }
    bool Showing(Popups::PopupID id) const { return manager->HasActivePopup(id); }

    // The tests write through campaign->, so it has to hold a value. As it starts, the chase can
    // be played: a test sets Completed to make it a done one.
    std::optional<DailyChaseLobbyCampaign> campaign = DailyChaseLobbyCampaign{true, false, false, true, true, 3600s};
    GameMode mode = GameMode::Vistara;
    bool withIcon = true;
    bool story = false;
    // One log for the different services, so comparing it checks their order as well as what was
    // called.
    std::vector<std::string> acts;
    Engine::GameObject* iconObject = nullptr;
    std::unique_ptr<PopupsLobbyIcon> icon;
};

// Goes through the tooltip's ways out. Play on an open chase logs "tooltip recorded", then "chase
// level"; play on a done chase, or close, leaves just "tooltip recorded". In each case the icon
// goes up on showing and down on closing.
TEST_F(DailyChaseLobbyPopupsTest, TheTooltipPointsAtTheButtonAndItsButtonsEndIt) {
    struct Case {
        const char* name;
        bool completed;
        bool play;
        std::vector<std::string> acts;
    };
    for (const Case& c : {Case{"play, chase open", false, true, {"tooltip recorded", "chase level"}},
                          Case{"play, chase done", true, true, {"tooltip recorded"}},
                          Case{"close", false, false, {"tooltip recorded"}}}) {
        SCOPED_TRACE(c.name);
        campaign->Completed = c.completed;
        // The fixture lives through the whole loop, so both logs are emptied to hold this case's
        // showing alone.
        acts.clear();
        icon->lifted.clear();
        auto* tooltip = Open<DailyChaseLobbyTooltip>(Popups::PopupID::daily_chase_lobby_tooltip_popup);
        ASSERT_NE(tooltip, nullptr);
        EXPECT_EQ(tooltip->_tooltipText->PlainText(), "Try the Daily Chase! Can you catch all the Spelling Diamonds?");
        // The plain text above leaves the markup out; the raw text is searched to see that the
        // campaign's name keeps its colour and bold tags.
        EXPECT_NE(tooltip->_tooltipText->Text().find("<color=#fa4de6><b>Daily Chase</b></color>"), std::string::npos);
        EXPECT_EQ(tooltip->_mover->Position().x, 310);
        EXPECT_EQ(tooltip->_mover->Position().y, -420);
        EXPECT_EQ(icon->lifted, std::vector<bool>{true});
        (c.play ? tooltip->_dcButton : tooltip->_close)->OnClick().Invoke();
        Run(0.5);
        EXPECT_FALSE(Showing(Popups::PopupID::daily_chase_lobby_tooltip_popup));
        EXPECT_EQ(icon->lifted, (std::vector<bool>{true, false}));
        EXPECT_EQ(acts, c.acts);
    }
}

TEST_F(DailyChaseLobbyPopupsTest, TheTutorialRecordsItselfAndItsButtonPlaysTheOpenChase) {
    auto* tutorial = Open<DailyChaseLobbyTutorial>(Popups::PopupID::daily_chase_lobby_tutorial_popup);
    ASSERT_NE(tutorial, nullptr);
    // Already there before a button is pressed: showing the tutorial is what counts as watching
    // it.
    EXPECT_EQ(acts, std::vector<std::string>{"watched daily_chase_lobby"});
    EXPECT_EQ(tutorial->_tutorButtonRoot->Position().x, 310);
    EXPECT_EQ(icon->lifted, std::vector<bool>{true});
    tutorial->_tutorialButton->OnClick().Invoke();
    Run(0.5);
    EXPECT_FALSE(Showing(Popups::PopupID::daily_chase_lobby_tutorial_popup));
    EXPECT_EQ(acts, (std::vector<std::string>{"watched daily_chase_lobby", "chase level"}));
    EXPECT_EQ(icon->lifted, (std::vector<bool>{true, false}));

    // Second showing in the same test, now of a done chase. The press still closes the tutorial,
    // but no "chase level" may follow the record.
    acts.clear();
    campaign->Completed = true;
    // Looked up anew, since the first showing's popup was closed and its pointer may no longer be
    // good.
    tutorial = Open<DailyChaseLobbyTutorial>(Popups::PopupID::daily_chase_lobby_tutorial_popup);
    tutorial->_tutorialButton->OnClick().Invoke();
    Run(0.5);
    EXPECT_EQ(acts, std::vector<std::string>{"watched daily_chase_lobby"}) << "a done chase is not played";
}

// Measures the bubbles where they have the least room: with the icon at the real button's place by
// the right edge rather than at the fixture's made-up point.
TEST_F(DailyChaseLobbyPopupsTest, OverTheLobbysButtonTheBubblesAndTheirButtonsStayOnTheScreen) {
    // The chase's button where the lobby puts it, on the farm's right edge.
    Engine::GameObject* button = DailyChaseLobbyButtonController::BuildView(*canvasObject);
    button->SetActive(true);
    // The button's place comes from its layout, so the layout has to run before the position is
    // copied to the icon.
    ui->UpdateLayout();
    iconObject->GetTransform()->SetPosition(button->GetTransform()->Position());
    const Engine::Rect screen{0.0f, 0.0f, 1000.0f, 2000.0f};
    // Guards the premise: with the button itself off the screen, the checks below would say
    // nothing about the bubbles.
    ASSERT_TRUE(screen.Contains(button->GetTransform()->Position().XY()));
    struct Case {
        Popups::PopupID id;
        std::vector<const char*> parts;
    };
    for (const Case& c : {Case{Popups::PopupID::daily_chase_lobby_tooltip_popup,
                               {"Mover/Bubble", "Mover/Bubble/CloseButton", "Mover/PlayButton"}},
                          Case{Popups::PopupID::daily_chase_lobby_tutorial_popup,
                               {"TutorButtonRoot/Hint", "TutorButtonRoot/TutorialButton"}}}) {
        SCOPED_TRACE(Popups::PopupIDs::ToString(c.id));
        // Both popups are taken by a shared base type, as the loop needs no more than their game
        // object and Hide.
        auto* popup = Open<Popups::DummyPopup>(c.id);
        ASSERT_NE(popup, nullptr);
        ui->UpdateLayout();
        for (const char* path : c.parts) {
            SCOPED_TRACE(path);
            Engine::GameObject* part = popup->GetGameObject()->FindChild(path);
            ASSERT_NE(part, nullptr);
            const auto* rect = part->GetComponent<Engine::UI::RectTransform>();
            ASSERT_NE(rect, nullptr);
            // The far edges are the corner plus the size. A part starting at x 900 and 120 wide
            // would end at 1020, past the screen's 1000, and fail.
            const Engine::Rect world = rect->WorldRect();
            EXPECT_GE(world.x, screen.x);
            EXPECT_GE(world.y, screen.y);
            EXPECT_LE(world.x + world.width, screen.x + screen.width);
            EXPECT_LE(world.y + world.height, screen.y + screen.height);
        }
        // Closed before the next case, so that the second popup is measured with the first one out
        // of the way.
        popup->Hide(true);
        Run(0.5);
    }
}

// Tells the two ways of leaving the tooltip apart: its close button puts the animator into "out",
// its play button does not. The completed popup's "OK" goes through "out" too.
TEST_F(DailyChaseLobbyPopupsTest, TheirAnimatorsPlayOutAsTheTooltipClosesAndTheCompletedPopupHides) {
    struct Case {
        const char* name;
        Popups::PopupID id;
        bool out;
    };
    for (const Case& c : {Case{"tooltip closed", Popups::PopupID::daily_chase_lobby_tooltip_popup, true},
                          Case{"tooltip played", Popups::PopupID::daily_chase_lobby_tooltip_popup, false},
                          Case{"completed, OK", Popups::PopupID::daily_chase_completed_popup, true}}) {
        SCOPED_TRACE(c.name);
        // Held by an object pointer, which can be tested after the press, when the popup and its
        // animator may be gone.
        Engine::ObjectPtr<Engine::AnimatorComponent> animator;
        if (c.id == Popups::PopupID::daily_chase_completed_popup) {
            auto* completed = Open<DailyChaseCompletedPopup>(c.id);
            ASSERT_NE(completed, nullptr);
            animator.Reset(completed->_mainAnimator.Get());
            ASSERT_TRUE(animator);
            // Checked before the press, so that an "out" seen afterwards can only come from it.
            EXPECT_FALSE(animator->GetAnimator().IsInState("out"));
            completed->_okButton->OnClick().Invoke();
        } else {
            auto* tooltip = Open<DailyChaseLobbyTooltip>(c.id);
            ASSERT_NE(tooltip, nullptr);
            animator.Reset(tooltip->_mainAnimator.Get());
            ASSERT_TRUE(animator);
            EXPECT_FALSE(animator->GetAnimator().IsInState("out"));
            (c.out ? tooltip->_close : tooltip->_dcButton)->OnClick().Invoke();
        }
        // Read with no frame run since the press, as half a second later the popup is closed. A
        // released animator counts as not being in "out".
        EXPECT_EQ(animator && animator->GetAnimator().IsInState("out"), c.out);
        Run(0.5);
        EXPECT_FALSE(Showing(c.id));
    }
}

TEST_F(DailyChaseLobbyPopupsTest, OffTheFarmTheLobbyPopupsCloseAtOnceAndRecordNothing) {
    for (const GameMode off : {GameMode::Word, GameMode::SeasonRoom}) {
        SCOPED_TRACE(static_cast<int>(off));
        mode = off;
        acts.clear();
        icon->lifted.clear();
        for (const auto id :
             {Popups::PopupID::daily_chase_lobby_tooltip_popup, Popups::PopupID::daily_chase_lobby_tutorial_popup}) {
            // The show itself succeeds even off the farm; it is the popup that closes, which the
            // lookup after half a second sees.
            EXPECT_TRUE(manager->Show(id));
            Run(0.5);
            EXPECT_FALSE(Showing(id)) << Popups::PopupIDs::ToString(id);
        }
        // Checked after both popups were tried, so one empty log speaks for the tooltip and the
        // tutorial together.
        EXPECT_TRUE(acts.empty());
        EXPECT_TRUE(icon->lifted.empty());
    }
}

// A running story differs from being off the farm: the popup closes here as well, but first asks
// to be queued again, and that request is the one entry allowed in the log.
TEST_F(DailyChaseLobbyPopupsTest, AStoryThatRunsAsTheyShowMakesTheLobbyPopupsGiveWayAndComeBackLater) {
    story = true;
    for (const auto id :
         {Popups::PopupID::daily_chase_lobby_tooltip_popup, Popups::PopupID::daily_chase_lobby_tutorial_popup}) {
        SCOPED_TRACE(Popups::PopupIDs::ToString(id));
        acts.clear();
        icon->lifted.clear();
        EXPECT_TRUE(manager->Show(id));
        Run(0.5);
        EXPECT_FALSE(Showing(id));
        EXPECT_EQ(acts, std::vector<std::string>{"again once quiet"}) << "nothing recorded";
        EXPECT_TRUE(icon->lifted.empty());
    }
}

TEST_F(DailyChaseLobbyPopupsTest, WithoutTheLobbyButtonThePopupsStillWork) {
    withIcon = false;
    auto* tooltip = Open<DailyChaseLobbyTooltip>(Popups::PopupID::daily_chase_lobby_tooltip_popup);
    ASSERT_NE(tooltip, nullptr);
    // With no icon to lift, the press still has to do its work: the same two entries as with the
    // button there.
    tooltip->_dcButton->OnClick().Invoke();
    Run(0.5);
    EXPECT_EQ(acts, (std::vector<std::string>{"tooltip recorded", "chase level"}));
}

TEST_F(DailyChaseLobbyPopupsTest, TheCompletedPopupClosesOnOk) {
    auto* completed = Open<DailyChaseCompletedPopup>(Popups::PopupID::daily_chase_completed_popup);
    ASSERT_NE(completed, nullptr);
    // The closed popup's objects may be gone: the button is held as the scene's objects are.
    const Engine::ObjectPtr<Engine::UI::Button> ok(completed->_okButton.Get());
    ok->OnClick().Invoke();
    // Looked at before a frame runs, while the reaction to the press is still going on.
    EXPECT_FALSE(ok->Interactable()) << "no second press while it reacts";
    Run(0.5);
    EXPECT_FALSE(Showing(Popups::PopupID::daily_chase_completed_popup));
    EXPECT_TRUE(!ok || ok->Interactable()) << "the reaction has ended";
}

} // namespace
} // namespace Corvella::Tillora::Presentation
