// The daily chase's lobby button: its faces and visibility per campaign state (a done chase keeps the button only
// when its record says so, and asks for a new campaign), what a press does, and the lifted look the lobby
// popups give it, and the campaign's pictures loaded once.

#include "wordgame/dailychase/DailyChaseLobbyButtonController.h"

#include "framework/core/SynchronizationContext.h"
#include "support/AnsweredImages.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

using namespace std::chrono_literals;

// Drives the lobby button controller against a fake campaign and checks what the player would see
// and what a press causes. The services hand the controller callbacks that read this fixture's
// `campaign` and `mode` at call time, so a test edits those fields and then calls UpdateState or
// lets time run. Outgoing calls are written to `acts` as text, in order, and comparing the whole
// list also catches extra calls. The picture tests build a second button, which replaces `view`
// and `button`, around a loader whose requests they answer by hand.
class DailyChaseLobbyButtonTest : public Popups::Testing::PopupTest {
protected:
    DailyChaseLobbyButtonTest() {
        auto services = std::make_shared<DailyChaseLobbyServices>();
        services->Campaign = [this] { return campaign; };
        services->RequestNewCampaign = [this] { acts.push_back("new campaign"); };
        services->CurrentMode = [this] { return mode; };
        services->StartChaseLevel = [this] { acts.push_back("chase level"); };
        services->InvokePopup = [this](Popups::PopupID id) { acts.push_back(Popups::PopupIDs::ToString(id)); };
        // Prints the raw number of seconds, so 5000s reads "5000s left" and a test can see exactly
        // which TimeLeft reached the label.
        services->TimerText = [](std::chrono::seconds left) { return std::to_string(left.count()) + "s left"; };
        Engine::GameObject* holder = Engine::GameObject::Create("Lobby", canvasObject);
        view = DailyChaseLobbyButtonController::BuildView(*holder);
        button = holder->AddComponent<DailyChaseLobbyButtonController>();
        button->SetServices(services);
        button->SetView(view);
    }
    // The scene is released here and not left to the base destructor: the callbacks capture
    // `this`, and `campaign`, `mode` and `acts` are gone once this destructor has finished.
    ~DailyChaseLobbyButtonTest() override { ReleaseScene(); }

    // Reads the child's own active flag, whatever its parents' state. A path that finds no child
    // counts as hidden.
    bool Shown(const char* path) const {
        Engine::GameObject* found = view->FindChild(path);
        return found != nullptr && found->ActiveSelf();
    }
    // Expects the timer label to exist, but it may be hidden: the text is readable on either face.
    std::string TimerText() const {
        return view->FindChild("Countdown/Timer")->GetComponent<Engine::UI::TextLabel>()->Text();
    }
    // Goes through the Button's click event, so it also covers the controller's subscription to
    // it, which a direct OnPressed call would bypass.
    void Click() { view->GetComponent<Engine::UI::Button>()->OnClick().Invoke(); }
    // A button of its own under `name`, whose campaign names an icon and an item picture loaded by `images`; it
    // becomes the fixture's `view` and `button`.
    void BuildPicturedButton(const char* name, const std::shared_ptr<Testing::AnsweredImages>& images) {
        // The callbacks for a new campaign, a level start and a popup stay unset, so tests using
        // this button keep the campaign open and do not press it.
        auto services = std::make_shared<DailyChaseLobbyServices>();
        services->Campaign = [this] { return campaign; };
        services->CurrentMode = [this] { return mode; };
        services->Images = [images]() -> std::shared_ptr<Assets::IImageLoader> { return images; };
        services->Pictures = [] {
            return DailyChaseLobbyPictures{.LobbyButtonIconUrl = "https://content/chase/icon.png",
                                           .ItemImageUrl = "https://content/chase/item.png"};
        };
        Engine::GameObject* holder = Engine::GameObject::Create(name, canvasObject);
        view = DailyChaseLobbyButtonController::BuildView(*holder);
        button = holder->AddComponent<DailyChaseLobbyButtonController>();
        // Once services and view are both set, the controller has already run a state update. If
        // the level is loaded at this point, the icon's request is open before the test calls
        // anything.
        button->SetServices(services);
        button->SetView(view);
    }

    // An open chase by default: level loaded, neither completed nor expired, 5000 seconds left.
    std::optional<DailyChaseLobbyCampaign> campaign = DailyChaseLobbyCampaign{true, false, false, false, false, 5000s};
    GameMode mode = GameMode::Vistara;
    std::vector<std::string> acts;
    Engine::GameObject* view = nullptr;
    DailyChaseLobbyButtonController* button = nullptr;
};

TEST_F(DailyChaseLobbyButtonTest, TheButtonShowsItsFacePerCampaignState) {
    // `playFace` is checked just for visible rows, while `asksForNew` is checked for hidden ones
    // too.
    struct Case {
        const char* name;
        std::optional<DailyChaseLobbyCampaign> campaign;
        GameMode mode;
        bool visible;
        bool playFace;
        bool asksForNew;
    };
    const DailyChaseLobbyCampaign open{true, false, false, false, false, 5000s};
    DailyChaseLobbyCampaign notLoaded = open;
    notLoaded.LevelDataLoaded = false;
    DailyChaseLobbyCampaign doneKept = open;
    doneKept.Completed = true;
    doneKept.LobbyButtonVisible = true;
    // Copied from `doneKept`, so it is still completed and differs from it in the visibility
    // record alone.
    DailyChaseLobbyCampaign doneGone = doneKept;
    doneGone.LobbyButtonVisible = false;
    DailyChaseLobbyCampaign expired = open;
    expired.Expired = true;
    // Visibility and the request for a new campaign are separate results: a completed chase asks
    // for one whether its button stays or goes, and so does an expired one that was not completed.
    for (const Case& c : {Case{"open", open, GameMode::Vistara, true, true, false},
                          Case{"open, in a level", open, GameMode::Word, true, true, false},
                          Case{"in a seasonal room", open, GameMode::SeasonRoom, false, false, false},
                          Case{"no campaign", std::nullopt, GameMode::Vistara, false, false, false},
                          Case{"level not there", notLoaded, GameMode::Vistara, false, false, false},
                          Case{"done, lbv true", doneKept, GameMode::Vistara, true, false, true},
                          Case{"done, lbv false", doneGone, GameMode::Vistara, false, false, true},
                          Case{"expired, lbv false", expired, GameMode::Vistara, false, false, true}}) {
        SCOPED_TRACE(c.name);
        campaign = c.campaign;
        mode = c.mode;
        // Drops what earlier rows recorded, so the check below sees the calls of this row's single
        // update.
        acts.clear();
        button->UpdateState();
        EXPECT_EQ(view->ActiveSelf(), c.visible);
        if (c.visible) {
            EXPECT_EQ(Shown("Play"), c.playFace);
            // Exactly one of the two faces shows at a time. The label is filled in on the play
            // face as well, where the countdown is hidden.
            EXPECT_EQ(Shown("Countdown"), !c.playFace);
            EXPECT_EQ(TimerText(), "5000s left");
        }
        EXPECT_EQ(acts, c.asksForNew ? std::vector<std::string>{"new campaign"} : std::vector<std::string>{});
    }
}

TEST_F(DailyChaseLobbyButtonTest, TheCountdownFollowsTheTimeLeftAboutOnceASecond) {
    campaign->Completed = true;
    campaign->LobbyButtonVisible = true;
    // No UpdateState call here: the controller has to refresh by itself, and 1.2 seconds leaves
    // some slack over a period of about one second.
    Run(1.2);
    EXPECT_EQ(TimerText(), "5000s left");
    // The fake campaign does not count down, so the label can change only by reading TimeLeft
    // again.
    campaign->TimeLeft = 4999s;
    Run(1.2);
    EXPECT_EQ(TimerText(), "4999s left");
    EXPECT_TRUE(Shown("Countdown"));
}

TEST_F(DailyChaseLobbyButtonTest, APressPlaysTheOpenChaseOrOpensTheCompletedPopup) {
    button->UpdateState();
    Click();
    EXPECT_EQ(acts, std::vector<std::string>{"chase level"});

    acts.clear();
    campaign->Completed = true;
    campaign->LobbyButtonVisible = true;
    button->UpdateState();
    // The update on a completed campaign has just recorded "new campaign". Without this second
    // clear the popup would not be the sole entry.
    acts.clear();
    Click();
    EXPECT_EQ(acts, std::vector<std::string>{"daily_chase_completed_popup"});

    acts.clear();
    campaign.reset();
    // Called directly and without an update after the campaign went, so the press itself must
    // notice that there is no campaign.
    button->OnPressed();
    EXPECT_TRUE(acts.empty()) << "no campaign, nothing";
}

TEST_F(DailyChaseLobbyButtonTest, AHiddenButtonTakesNoPress) {
    campaign.reset();
    button->UpdateState();
    // Stops the test if the button still shows, since the press below would then say nothing about
    // a hidden one.
    ASSERT_FALSE(view->ActiveSelf());
    Click();
    EXPECT_TRUE(acts.empty());
}

TEST_F(DailyChaseLobbyButtonTest, TheTutorialStateLiftsTheButtonAndPutsItBack) {
    auto* canvas = view->GetComponent<Engine::UI::Canvas>();
    button->SetTutorialState(true);
    EXPECT_TRUE(Shown("Glow"));
    // Overriding the sorting gives the button's canvas its own place in the draw order instead of
    // its parent's, which is what lets it stand above a popup.
    EXPECT_TRUE(canvas->OverrideSorting());
    button->SetTutorialState(false);
    EXPECT_FALSE(Shown("Glow"));
    EXPECT_FALSE(canvas->OverrideSorting());
    // The transform handed out for the icon is that of the whole button view, not of a child.
    EXPECT_EQ(button->IconTransform(), view->GetTransform());
}

TEST_F(DailyChaseLobbyButtonTest, TheCampaignsPicturesLoadOnceTheLevelHasArrivedAndDressTheButton) {
    // No context: a load goes on inline as the test answers it.
    SynchronizationContextScope inline_{nullptr};
    auto images = std::make_shared<Testing::AnsweredImages>();
    // Must come before the button is built, because the updates during its setup would otherwise
    // start the icon's load.
    campaign->LevelDataLoaded = false;
    // A button of its own, whose first state updates meet the loader.
    BuildPicturedButton("PicturedLobby", images);
    button->UpdateState();
    EXPECT_TRUE(images->requests.empty()) << "not before the level has arrived";

    campaign->LevelDataLoaded = true;
    button->UpdateState();
    // The second update meets a load still under way and must not ask for the icon again.
    button->UpdateState();
    // One after the other: the item's picture is asked for only once the icon's load has ended.
    ASSERT_EQ(images->Names(), std::vector<std::string>{DailyChaseLobbyButtonController::ButtonImageId});
    EXPECT_EQ(images->requests[0]->id.Url(), std::optional<std::string>("https://content/chase/icon.png"));
    EXPECT_EQ(images->requests[0]->priority, AsyncActionPriority::Background);
    // Taken while the icon's request is still open, so this is the look the loaded picture has to
    // replace.
    const std::string builtIn = view->GetComponent<Engine::UI::Image>()->Sprite();
    const auto icon = images->AnswerOpen(DailyChaseLobbyButtonController::ButtonImageId);
    EXPECT_EQ(view->GetComponent<Engine::UI::Image>()->Sprite(), images->sprites.at(0)->CatalogName());
    EXPECT_NE(view->GetComponent<Engine::UI::Image>()->Sprite(), builtIn);

    button->UpdateState();
    ASSERT_EQ(images->Names(), (std::vector<std::string>{DailyChaseLobbyButtonController::ButtonImageId,
                                                         DailyChaseLobbyButtonController::ItemImageId}))
        << "once per controller";
    EXPECT_EQ(images->requests[1]->id.Url(), std::optional<std::string>("https://content/chase/item.png"));
    EXPECT_EQ(images->requests[1]->priority, AsyncActionPriority::Background);
    // The item's picture has been asked for but not answered, so its child stays hidden.
    EXPECT_FALSE(Shown("Item"));

    // The item's picture that never comes leaves the built-in look.
    images->AnswerOpenWithNone(DailyChaseLobbyButtonController::ItemImageId);
    EXPECT_FALSE(Shown("Item"));

    // Released with the controller.
    Engine::Object::DestroyImmediate(button->GetGameObject());
    // The controller went with its game object, so the pointer must not be used again.
    button = nullptr;
    // One disposal means that the picture was given back, and not twice.
    EXPECT_EQ(icon->disposals, 1);
}

TEST_F(DailyChaseLobbyButtonTest, AnIconThatNeverComesStillLetsTheItemsPictureLoadAfterIt) {
    SynchronizationContextScope inline_{nullptr};
    auto images = std::make_shared<Testing::AnsweredImages>();
    BuildPicturedButton("ItemAfterIcon", images);
    const std::string builtIn = view->GetComponent<Engine::UI::Image>()->Sprite();
    // The request is already there without an UpdateState call, because the level was loaded when
    // the button was built.
    ASSERT_EQ(images->Names(), std::vector<std::string>{DailyChaseLobbyButtonController::ButtonImageId});

    images->AnswerOpenWithNone(DailyChaseLobbyButtonController::ButtonImageId);
    EXPECT_EQ(view->GetComponent<Engine::UI::Image>()->Sprite(), builtIn);
    // The failed icon's answer alone moves the sequence on to the item; no further update is
    // needed.
    ASSERT_EQ(images->Names(), (std::vector<std::string>{DailyChaseLobbyButtonController::ButtonImageId,
                                                         DailyChaseLobbyButtonController::ItemImageId}));
    const auto item = images->AnswerOpen(DailyChaseLobbyButtonController::ItemImageId);
    EXPECT_TRUE(Shown("Item"));

    Engine::Object::DestroyImmediate(button->GetGameObject());
    button = nullptr;
    EXPECT_EQ(item->disposals, 1);
}

} // namespace
} // namespace Corvella::Tillora::Presentation
