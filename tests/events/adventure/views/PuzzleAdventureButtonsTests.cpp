// The adventure's lobby buttons over their shipped lobby nodes: the adventure button takes the tasks button's place
// while a campaign runs and gives it back afterwards, never touching it while the adventure is off; its tutorial
// starts once; its press opens the main popup. The collection button waits for the main popup's tutorial and shows
// one label by language.

#include "events/adventure/AdventureTestSupport.h"

#include "events/adventure/views/PuzzleAdventureButtons.h"
#include "events/adventure/views/PuzzleAdventureViewServices.h"

#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "placements/PlacementArgs.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "support/BuildPaths.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

using Testing::AdventureWorld;

// Searches depth first, testing the node itself before its children, so the first match in
// document order wins. The result points into the JSON passed in, which must therefore outlive it.
// Null means that no node carries the name.
const nlohmann::json* FindLobbyNode(const nlohmann::json& node, const std::string& name) {
    if (node.value("name", "") == name) {
        return &node;
    }
    // A node may lack children. It is then a leaf, and the search goes on with its next sibling.
    if (const auto children = node.find("children"); children != node.end()) {
        for (const auto& child : *children) {
            if (const nlohmann::json* found = FindLobbyNode(child, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Fixture that binds the button controllers to nodes taken from the real lobby layout, with a
// started adventure world behind them and the view services replaced by recorders.
class PuzzleAdventureLobbyButtonsTest : public Popups::Testing::PopupTest {
protected:
    PuzzleAdventureLobbyButtonsTest() {
        lobby = Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" /
                                                       "lobby.json");
        root = Engine::GameObject::Create("LobbyRoot", container);
        tasks = Engine::GameObject::Create("TasksButton", root);
        // 100 shovels, the farm's locations and a last Venice task of 3 make the campaign apply.
        // Tests turn the adventure off by lowering that task to 1.
        world.SetShovels(100);
        world.farm->locations = {{"Venice/Square", 2}, {"Venice/Harbor", 4}};
        world.farm->lastTask["Venice"] = 3;
        world.records->adventure->c->push_back(Testing::AdventureCampaign(1));
        world.records->collection->c->push_back(Testing::AdventureWall(1, {1}));
        // The campaign and the wall are put into the records before the start, and the services
        // take the two features from the world after it.
        world.StartCollection();
        auto& services = PuzzleAdventureViewServices::Current();
        services.Feature = world.adventure;
        services.Collection = world.collection;
        // The callbacks hold this fixture by pointer and sit in the shared services object, so
        // they must be cleared before the fixture goes.
        services.IsTutorialWatched = [this](const std::string& key) { return tutorials.contains(key); };
        services.RecordTutorial = [this](const std::string& key) { tutorials.insert(key); };
        services.InvokePlacement = [this](const std::string& placement, std::shared_ptr<PlacementArgs> args) {
            // Each call is kept as the placement and its funnel type joined by a space, as in
            // "PuzzleAdventure PuzzleAdventure". Without args or a funnel the placement's name
            // stands alone.
            invoked.push_back(placement + (args && args->Funnel() ? " " + args->Funnel()->Type().value_or("") : ""));
        };
    }
    ~PuzzleAdventureLobbyButtonsTest() override {
        // Drops the callbacks that point at this fixture, so that the next test does not find them
        // in the shared services. The scene is released in the destructor's body, while the
        // fixture's own fields still exist.
        PuzzleAdventureViewServices::Current() = {};
        ReleaseScene();
    }
    // Builds one lobby node under the root. A missing node is reported as a failure that lets the
    // test go on and gives null, which is why tests assert on the button before using it.
    Engine::GameObject* Build(const char* name) {
        const nlohmann::json* node = FindLobbyNode(lobby, name);
        EXPECT_NE(node, nullptr) << name << " in lobby.json";
        return node != nullptr ? Popups::PopupLayouts::DefaultLoader()->Build(*node, root) : nullptr;
    }
    // The button and the tasks button are handed over before Bind, because Bind already decides
    // which of the two shows: tests read the result without running a frame.
    PuzzleAdventureButtonController* AdventureButton() {
        auto* controller = root->AddComponent<PuzzleAdventureButtonController>();
        controller->button.Reset(Build("PuzzleAdventureButton"));
        controller->tasksButton.Reset(tasks);
        PuzzleAdventureLobbyContext context;
        context.Farm = world.farm;
        controller->Bind(std::move(context));
        return controller;
    }
    std::string Text(Engine::GameObject* object, const char* path) const {
        Engine::GameObject* found = object->FindChild(path);
        return found != nullptr ? found->GetComponent<Engine::UI::TextLabel>()->Text() : "<none>";
    }

    nlohmann::json lobby;
    Engine::GameObject* root = nullptr;
    Engine::GameObject* tasks = nullptr;
    AdventureWorld world;
    // The tutorials counted as watched. The controllers add to it through RecordTutorial, and a
    // test inserts a key to pretend that the tutorial was seen.
    std::set<std::string> tutorials;
    std::vector<std::string> invoked;
};

TEST_F(PuzzleAdventureLobbyButtonsTest, TheAdventureButtonTakesTheTasksButtonsPlaceWhileItsCampaignRuns) {
    PuzzleAdventureButtonController* controller = AdventureButton();
    Engine::GameObject* button = controller->button.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_FALSE(tasks->ActiveSelf());
    EXPECT_EQ(Text(button, "Label"), "Puzzle");
    EXPECT_EQ(Text(button, "Progress"), "0/6");
    // Opening all six pieces completes the single campaign in the records, which leaves none to
    // show.
    for (const auto& piece : world.adventure->CurrentCampaign()->Pieces()) {
        world.adventure->OpenPiece(piece.ID(), false, nullptr);
    }
    // Updates by hand, so the test does not depend on the controller's own timed check.
    controller->UpdateState();
    EXPECT_FALSE(button->ActiveSelf()) << "a completed campaign and no other";
    EXPECT_TRUE(tasks->ActiveSelf()) << "the tasks button it hid comes back";
}

TEST_F(PuzzleAdventureLobbyButtonsTest, WhileTheAdventureIsOffTheTasksButtonIsLeftAsItIs) {
    // Lowered before the controller is bound, so the adventure is off from its first update on.
    world.farm->lastTask["Venice"] = 1;
    // Both starting states are tried: with one alone, a controller that forced the tasks button to
    // that state would pass unnoticed.
    for (const bool tasksShown : {false, true}) {
        SCOPED_TRACE(tasksShown);
        tasks->SetActive(tasksShown);
        PuzzleAdventureButtonController* controller = AdventureButton();
        // Long enough for the controller's repeated check to run more than once, not just the
        // update in Bind.
        Run(2.5);
        EXPECT_FALSE(controller->button->ActiveSelf());
        EXPECT_EQ(tasks->ActiveSelf(), tasksShown) << "another screen decides it";
        EXPECT_TRUE(invoked.empty());
    }
}

TEST_F(PuzzleAdventureLobbyButtonsTest, ACampaignThatComesToApplyShowsTheButtonWithinASecond) {
    world.farm->lastTask["Venice"] = 1;
    PuzzleAdventureButtonController* controller = AdventureButton();
    Run(0.5);
    ASSERT_FALSE(controller->button->ActiveSelf());
    // Nothing tells the controller about the change. It has to notice by its own check, and the
    // 1.5 seconds that follow cover a full second wherever the check stands.
    world.farm->lastTask["Venice"] = 3;
    Run(1.5);
    EXPECT_TRUE(controller->button->ActiveSelf());
    EXPECT_FALSE(tasks->ActiveSelf());
}

TEST_F(PuzzleAdventureLobbyButtonsTest, TheLobbyTutorialStartsOnceAndThePressOpensTheMainPopup) {
    PuzzleAdventureButtonController* controller = AdventureButton();
    // The run goes on well past the tutorial's start, so a second start would appear as another
    // entry in the list.
    Run(3.5);
    EXPECT_EQ(invoked, (std::vector<std::string>{"PuzzleAdventureTutorial PuzzleAdventure"}));
    EXPECT_TRUE(tutorials.contains(PuzzleAdventureButtonController::LobbyTutorial));
    // Emptied so that the press is compared alone. Its placement differs from the tutorial's while
    // the funnel type is the same.
    invoked.clear();
    controller->button->GetComponent<Engine::UI::Button>()->OnClick().Invoke();
    EXPECT_EQ(invoked, (std::vector<std::string>{"PuzzleAdventure PuzzleAdventure"}));
}

TEST_F(PuzzleAdventureLobbyButtonsTest, TheCollectionButtonWaitsForTheMainTutorialAndShowsTheLanguagesLabel) {
    AdventureButton();
    std::string language = "en";
    auto* controller = root->AddComponent<PuzzleAdventureCollectionButtonController>();
    controller->button.Reset(Build("PuzzleAdventureCollectionButton"));
    PuzzleAdventureLobbyContext context;
    // The language is read through a reference, so assigning the local variable is enough for the
    // next update to see it.
    context.Language = [&language] { return language; };
    controller->Bind(std::move(context));
    Engine::GameObject* button = controller->button.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->ActiveSelf()) << "before the main popup's tutorial";
    tutorials.insert(PuzzleAdventureCollectionButtonController::MainTutorial);
    // The default label comes last, so the loop also proves that a label chosen for a language is
    // taken down again.
    const std::pair<const char*, const char*> labels[] = {{"he", "Hebrew"}, {"ar", "Arabic"}, {"en", "Default"}};
    for (const auto& [code, shown] : labels) {
        SCOPED_TRACE(code);
        language = code;
        controller->UpdateState();
        EXPECT_TRUE(button->ActiveSelf());
        // All three labels are checked in every pass, which catches two labels shown at once as
        // well as the wrong one.
        for (const char* name : {"Default", "Hebrew", "Arabic"}) {
            EXPECT_EQ(button->FindChild(name)->ActiveSelf(), std::string(name) == shown) << name;
        }
    }
    invoked.clear();
    button->GetComponent<Engine::UI::Button>()->OnClick().Invoke();
    EXPECT_EQ(invoked, (std::vector<std::string>{"PuzzleAdventureCollection PuzzleAdventureCollectionLobby"}));
}

// A change of language redraws the label at once while the button is enabled, not a second later.
TEST_F(PuzzleAdventureLobbyButtonsTest, TheCollectionButtonsLabelFollowsALanguageChangeAtOnceWhileEnabled) {
    AdventureButton();
    // Marked as watched before Bind, so the button is already active when the test begins.
    tutorials.insert(PuzzleAdventureCollectionButtonController::MainTutorial);
    std::string language = "en";
    const auto messenger = std::make_shared<StrongReferenceMessenger>();
    auto* controller = root->AddComponent<PuzzleAdventureCollectionButtonController>();
    controller->button.Reset(Build("PuzzleAdventureCollectionButton"));
    PuzzleAdventureLobbyContext context;
    context.Language = [&language] { return language; };
    context.Messenger = messenger;
    controller->Bind(std::move(context));
    Engine::GameObject* button = controller->button.Get();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->ActiveSelf());
    // Joins the names of the active labels, so two at once would read as "DefaultHebrew" and none
    // as an empty string.
    const auto shown = [button] {
        std::string names;
        for (const char* name : {"Default", "Hebrew", "Arabic"}) {
            names += button->FindChild(name)->ActiveSelf() ? name : "";
        }
        return names;
    };
    EXPECT_EQ(shown(), "Default");
    // The language changes before the message goes out, so the provider and the message agree when
    // the controller redraws. No time runs in between, which rules out the timed check as the
    // cause.
    language = "he";
    MessengerExtensions::Send(*messenger, LanguageChangedMessage("he"));
    EXPECT_EQ(shown(), "Hebrew");

    // The message sent while the controller is disabled is lost to it, so enabling must read the
    // language afresh instead of relying on the last message.
    controller->SetEnabled(false);
    language = "ar";
    MessengerExtensions::Send(*messenger, LanguageChangedMessage("ar"));
    EXPECT_EQ(shown(), "Hebrew") << "not listened to while disabled";
    controller->SetEnabled(true);
    EXPECT_EQ(shown(), "Arabic") << "drawn again when enabled";
    // A last change proves that enabling also took up the messages again, beyond the one redraw.
    language = "en";
    MessengerExtensions::Send(*messenger, LanguageChangedMessage("en"));
    EXPECT_EQ(shown(), "Default");
}

} // namespace
} // namespace Corvella::Tillora::Presentation
