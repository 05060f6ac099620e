// The order and availability of the built-in farms, the farm fraction, farm completion, the enter-farm button,
// the next-farm placement listeners and the transition icons file.

#include "SwitchTestSupport.h"

#include "farm/scene/switching/EnterFarmController.h"
#include "farm/scene/switching/FarmTransitionIconsReader.h"
#include "farm/scene/switching/GoToNextFarmAction.h"

#include "placements/PlacementArgs.h"
#include "support/BuildPaths.h"

#include <fstream>

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;

namespace {

class FarmOrderTest : public SwitchTest {
protected:
    FarmOrderTest() {
        // A seasonal room after the regular farms, so that the content limit can lie beyond the last farm.
        auto room = std::make_shared<FarmData_SO>();
        // Only the type is filled in. The room therefore has a task count of 0, which the farm
        // fraction test relies on.
        room->_farmStringType = "Winter";
        farms->_seasonals.push_back(room);
        Make();
    }
};

// An empty limit means that no content limit is set; an empty next or previous means that no such
// neighbour is expected.
struct NeighbourCase {
    const char* name;
    std::optional<std::string> limit;
    std::string farm;
    std::optional<std::string> next;
    std::optional<std::string> previous;
};

// A limit equal to the farm asked about takes away both neighbours: with the limit at Villa, Villa
// loses even Venice as its previous farm. Having no limit does not release everything either,
// since Venice then has no next farm.
TEST_F(FarmOrderTest, NextAndPreviousFarm_AtTheEndsAndWithinTheReleasedContent) {
    const NeighbourCase cases[] = {
        {"first farm, everything released", "Winter", "Venice", "Villa", std::nullopt},
        {"last farm, everything released", "Winter", "Villa", std::nullopt, "Venice"},
        {"the farm after the first is not released", "Venice", "Venice", std::nullopt, std::nullopt},
        {"the farm after the last is not released", "Villa", "Villa", std::nullopt, std::nullopt},
        {"a seasonal room is no farm of the list", "Winter", "Winter", std::nullopt, std::nullopt},
        {"no content limit", std::nullopt, "Venice", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Changed without another Make(), so the controller has to read the limit on each call and
        // not keep the one it started with.
        contentLimit = c.limit;
        EXPECT_EQ(controller->GetNextFarmName(c.farm), c.next);
        EXPECT_EQ(controller->GetPrevFarmName(c.farm), c.previous);
    }
    contentLimit = "Winter";
    currentFarm = "Venice";
    EXPECT_EQ(controller->GetNextFarmName(), std::optional<std::string>("Villa")) << "the current farm by default";
}

TEST_F(FarmOrderTest, OrderedId_IsTheIndexInTheCombinedListAndZeroForAMissingAsset) {
    EXPECT_EQ(controller->GetFarmOrderedId("Venice"), 0);
    EXPECT_EQ(controller->GetFarmOrderedId("Villa"), 1);
    // After the built-in seasonal room (SpringGarden) that precedes the fixture's own.
    EXPECT_EQ(controller->GetFarmOrderedId("SpringGarden"), 2);
    EXPECT_EQ(controller->GetFarmOrderedId("Winter"), 3);
    // The answer 0 is also the index of Venice, so the id alone cannot tell a missing farm from
    // the first one. A null from GetFarmData can.
    EXPECT_EQ(controller->GetFarmOrderedId("Atlantis"), 0);
    EXPECT_EQ(controller->GetFarmData("Atlantis"), nullptr);
    ASSERT_NE(controller->GetFarmData("Winter"), nullptr);
}

// The conditions are broken one at a time while the others hold, so each refusal has a single
// cause.
TEST_F(FarmOrderTest, CheckFarmReady_NeedsTheConditionFarmCompletedReleasedAndDeveloped) {
    contentLimit = "Winter";
    // An empty name sets no condition farm, so the answer is yes although no farm has been
    // completed yet.
    EXPECT_TRUE(controller->CheckFarmReady(""));
    EXPECT_FALSE(controller->CheckFarmReady("Venice")) << "not completed";
    completedFarms.insert("Venice");
    EXPECT_TRUE(controller->CheckFarmReady("Venice"));
    // With the limit at Venice, Venice has no next farm, as the neighbour cases above show, so
    // completing it is not enough.
    contentLimit = "Venice";
    EXPECT_FALSE(controller->CheckFarmReady("Venice")) << "the next farm is not released";
    // The limit goes back first, so that the developed flag is the sole reason for the refusal
    // that follows.
    contentLimit = "Winter";
    farms->_farms.front()->SetIsFarmDeveloped(false);
    EXPECT_FALSE(controller->CheckFarmReady("Venice")) << "not developed";
}

TEST_F(FarmOrderTest, FarmFraction_OfAnInactiveFarmAndOfAFarmWithoutTasks) {
    // Villa is not the active farm, so its fraction is the completed count over its task count: 2
    // of 5 gives 0.4.
    completedTasks["Villa"] = 2;
    EXPECT_FLOAT_EQ(controller->FarmTasksProgress("Villa"), 2.0f / 5.0f);
    // Four completed tasks over a count of 0 would be a division by zero; the expected answer is a
    // plain 0.
    completedTasks["Winter"] = 4;
    EXPECT_FLOAT_EQ(controller->FarmTasksProgress("Winter"), 0.0f) << "a task count of 0 answers 0";
    EXPECT_FLOAT_EQ(controller->FarmTasksProgress("Atlantis"), 0.0f);
    // Once Venice is active, its own controller supplies the fraction. The 0.5 set below comes
    // back as it is, whatever completedTasks holds.
    const auto venice = StartOn("Venice");
    venice->Controller()->progress = 0.5f;
    EXPECT_FLOAT_EQ(controller->FarmTasksProgress("Venice"), 0.5f);
    EXPECT_EQ(venice->Controller()->progressTracked, 1) << "the active farm tracks its own progress";
}

// Winter is in the combined list but is a seasonal room, and Atlantis is in no list; neither may
// reach the visited record.
TEST_F(FarmOrderTest, MarkFarmVisited_RecordsRegularFarmsOnly) {
    controller->MarkFarmVisited("Villa");
    controller->MarkFarmVisited("Winter");
    controller->MarkFarmVisited("Atlantis");
    EXPECT_EQ(visited, std::vector<std::string>{"Villa"});
}

// The result tells whether the tutorial was started. Its name is the farm name followed by
// _NewFarmTutorial, and once that name is among the watched ones the check answers false, so it is
// not played again.
TEST_F(FarmOrderTest, FarmCompleteHandler_RunsTheNewFarmTutorialOnceTheCurrentFarmIsCompleted) {
    currentFarm = "Venice";
    EXPECT_FALSE(controller->FarmCompleteHandler("Venice"));
    completedFarms.insert("Venice");
    EXPECT_TRUE(controller->FarmCompleteHandler("Venice"));
    EXPECT_EQ(Journal(), std::vector<std::string>{"tutorial Venice_NewFarmTutorial"});
    watched.insert("Venice_NewFarmTutorial");
    EXPECT_FALSE(controller->CheckEndFarmTutorial("Venice"));
}

TEST_F(FarmOrderTest, IsFarmCompleteStory_MarksTheFarmOnceEveryTaskIsDone) {
    std::vector<std::string> marked;
    // Stands in for the service that records completion. It pushes the new-farm event itself, so
    // the opened list below shows that a push reaches the subscribers of NewFarmOpenedEvent.
    services.MarkFarmAsCompleted = [&marked](TasksInfoData&, const std::string& farm) {
        marked.push_back(farm);
        VistaraSwitchController::PushNewFarmStartedEvent(farm);
        return true;
    };
    // The fixture's constructor has already made a controller, so another is made to work with the
    // replaced service.
    Make();
    std::vector<std::string> opened;
    // The event is static and not tied to one controller. The subscription is held in a local
    // because the handler writes to a local of this test.
    auto subscription = VistaraSwitchController::NewFarmOpenedEvent().Subscribe(
        [&opened](const std::string& farm) { opened.push_back(farm); });
    const auto venice = StartOn("Venice");
    controller->IsFarmCompleteStory("Venice");
    EXPECT_TRUE(marked.empty()) << "no task data";
    // Without this object the call above returned without marking anything; from here on the task
    // count decides.
    venice->Controller()->tasks = std::make_shared<TasksInfoData>();
    // One short of the seven tasks of Venice, to pin the boundary: 6 does not mark the farm, 7
    // does.
    completedTasks["Venice"] = 6;
    controller->IsFarmCompleteStory("Venice");
    EXPECT_TRUE(marked.empty());
    completedTasks["Venice"] = 7;
    controller->IsFarmCompleteStory("Venice");
    EXPECT_EQ(marked, std::vector<std::string>{"Venice"});
    EXPECT_EQ(opened, std::vector<std::string>{"Venice"});
}

// --- the enter-farm button ---

class EnterFarmTest : public FarmOrderTest {
protected:
    EnterFarmTest() {
        Engine::GameObject* go = Engine::GameObject::Create("EnterFarm");
        // Kept inactive while it is put together. The refresh on enabling then runs when a test
        // activates the object, with the button, farm and services already in place.
        go->SetActive(false);
        Engine::GameObject* buttonGo = Engine::GameObject::Create("Button", go);
        button = buttonGo->AddComponent<Engine::UI::Button>();
        enter = go->AddComponent<EnterFarmController>();
        enter->SetFarmEnterButton(button);
        enter->SetFarmIdToEnter("Villa");
        enter->SetGoToNextFarm(true);
        EnterFarmServices enterServices;
        enterServices.SwitchController = controller;
        // This and the next two functions read the fixture's fields when called, so a test changes
        // the situation by setting a field, without a new Setup.
        enterServices.CurrentFarm = [this] { return currentFarm; };
        enterServices.IsFarmCompleted = [this](const std::string& farm) { return completedFarms.contains(farm); };
        enterServices.HasContentLeft = [this] { return contentLeft; };
        enter->Setup(enterServices, &placements);
        currentFarm = "Venice";
    }
    PlacementCollection placements;
    Engine::UI::Button* button = nullptr;
    EnterFarmController* enter = nullptr;
};

// With going to the next farm switched on, the current farm, Venice, must be completed and content
// must be left. Each condition is seen failing before both hold.
TEST_F(EnterFarmTest, GoToNextFarmButton_ShownOnlyForACompletedFarmWithContentLeft) {
    enter->GetGameObject()->SetActive(true);
    EXPECT_FALSE(button->GetGameObject()->ActiveSelf()) << "refreshed when enabled";
    completedFarms.insert("Venice");
    contentLeft = false;
    enter->RefreshButton();
    EXPECT_FALSE(button->GetGameObject()->ActiveSelf()) << "out of content";
    contentLeft = true;
    enter->RefreshButton();
    EXPECT_TRUE(button->GetGameObject()->ActiveSelf());
}

TEST_F(EnterFarmTest, Button_IsRefreshedWhenTaskCompletedOrAppLoadedIsRaised) {
    enter->GetGameObject()->SetActive(true);
    ASSERT_FALSE(button->GetGameObject()->ActiveSelf());
    // Each placement has to show the button and then hide it again. The hidden state left by the
    // first round means that the second placement must show it by itself.
    for (const char* placement : {"TaskCompleted", "AppLoaded"}) {
        SCOPED_TRACE(placement);
        completedFarms.insert("Venice");
        placements.Invoke(placement);
        EXPECT_TRUE(button->GetGameObject()->ActiveSelf());
        completedFarms.clear();
        placements.Invoke(placement);
        EXPECT_FALSE(button->GetGameObject()->ActiveSelf());
    }
    // The fixture has already called Setup once with these placements; a repeated call must not
    // add a second listener, or one event would refresh the button twice.
    enter->Setup(EnterFarmServices{}, &placements);
    EXPECT_EQ(placements["TaskCompleted"]->ListenerCount(), 1u) << "listens once per object";
}

TEST_F(EnterFarmTest, Click_SwitchesToTheFarmToEnterUnlessItIsTheCurrentOne) {
    enter->GetGameObject()->SetActive(true);
    StartOn("Venice");
    enter->OnClick();
    // Gives the switch started by the click a frame to run before its results are read.
    Frame();
    EXPECT_EQ(controller->ActiveFarmType(), "Villa");
    EXPECT_EQ(currentFarm, "Villa");
    // Drops the entries of the first switch, so that an empty journal proves the second click
    // started nothing.
    journal->clear();
    enter->OnClick();
    EXPECT_TRUE(Journal().empty()) << "already on the farm to enter";
}

// --- the next-farm placement listeners ---

class NextFarmActionTest : public FarmOrderTest {
protected:
    // The controller is handed over as a function that reads the fixture's field, so a controller
    // made later is found as well. The second function supplies the group of the last task, which
    // a test sets through lastGroup.
    NextFarmActionTest() {
        GoToNextFarmAction::RegisterPlacements(
            placements, [this] { return controller; }, [this](const std::string&) { return lastGroup; });
        contentLimit = "Winter";
        // The value 0 lets the preload go ahead, while an empty value holds it back; the preload
        // test below uses both.
        config[VistaraSwitchController::SmoothLoadSegmentsKey] = "0";
    }
    // Raises the placement and returns what was queued, without running it. No queue gives an
    // empty list, and a queued entry of another type would appear as null.
    std::vector<std::shared_ptr<PlacementAction>> Queued(const std::string& placement) {
        std::vector<std::shared_ptr<PlacementAction>> actions;
        placements.Reset();
        const auto queue = placements.Invoke(placement);
        if (!queue) {
            return actions;
        }
        for (const auto& action : queue->ToArray()) {
            actions.push_back(std::dynamic_pointer_cast<PlacementAction>(action));
        }
        return actions;
    }

    PlacementCollection placements;
    std::string lastGroup;
};

TEST_F(NextFarmActionTest, AppLoadedAndLocationCompleted_QueueTheProgressCheckLast) {
    const auto venice = StartOn("Venice");
    for (const char* placement : {"AppLoaded", "LocationCompleted"}) {
        SCOPED_TRACE(placement);
        const auto actions = Queued(placement);
        ASSERT_EQ(actions.size(), 1u);
        ASSERT_NE(std::dynamic_pointer_cast<GoToNextFarmAction>(actions.front()), nullptr);
        // Taken anew in each round because the counter keeps growing; what matters is that one run
        // adds exactly one.
        const int before = venice->Controller()->progressTracked;
        // Result() waits for the action to finish, so the counter can be read on the next line.
        actions.front()->InvokeAsync(CancellationToken()).Result();
        EXPECT_EQ(venice->Controller()->progressTracked, before + 1);
    }
    farms->_farms.front()->SetIsFarmDeveloped(false);
    const int before = venice->Controller()->progressTracked;
    // Built directly, without a placement, to test the action by itself. The first two arguments
    // may be null because this path gets by with the controller.
    GoToNextFarmAction(nullptr, nullptr, [this] { return controller; }).InvokeAsync(CancellationToken()).Result();
    EXPECT_EQ(venice->Controller()->progressTracked, before) << "a farm not developed is not tracked";
}

TEST_F(NextFarmActionTest, TaskCompleted_PreloadsTheNextFarmNearTheEndOfTheFarmOnce) {
    currentFarm = "Venice";
    struct Case {
        const char* name;
        std::string group;
        const char* segments;
        bool preloads;
    };
    // The case that preloads must stay last. The preload happens once, so a case placed after it
    // would find it already done.
    const Case cases[] = {
        {"the player is not in the segment", "Palace", "", false},
        {"no last task", "", "0", false},
        {"a location among the last five (a farm of four)", "Square", "0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lastGroup = c.group;
        config[VistaraSwitchController::SmoothLoadSegmentsKey] = c.segments;
        journal->clear();
        // The returned actions are dropped without being run, so the preload has to come from
        // raising the placement itself.
        Queued("TaskCompleted");
        EXPECT_EQ(Count("preload Villa"), c.preloads ? 1 : 0);
    }
    // The group and segments are still those of the preloading case, so the earlier preload is all
    // that can hold this one back.
    journal->clear();
    Queued("TaskCompleted");
    EXPECT_EQ(Count("preload Villa"), 0) << "preloaded once until the next loading switch";
    // Farm and limit are both Villa, which leaves no next farm, as in the neighbour cases, so
    // there is nothing to preload.
    currentFarm = "Villa";
    contentLimit = "Villa";
    Queued("TaskCompleted");
    EXPECT_EQ(Count("preload Winter"), 0) << "no next farm";
}

// --- the transition icons ---

TEST(FarmTransitionIconsTest, BuiltInFile_HoldsAnIconForEveryBuiltInFarm) {
    // The recorder collects what the reader logs; an empty record shows that the built-in file was
    // read without complaint.
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
    const auto logger = factory->CreateLogger("Icons");
    const auto icons =
        FarmTransitionIconsReader::ReadFile(
            std::filesystem::path(TILLORA_RESOURCES_DIR) / "farms" / FarmTransitionIconsReader::BuiltInFile, *logger)
            .GetFarmTransitionIcons();
    EXPECT_TRUE(recorder->Entries().empty());
    // The farm data come from the same folder as the icons, so a farm added there without an icon
    // fails this test. Seasonal rooms are in the combined list and need an icon too.
    FarmDataReader reader(FarmDataReader::FromFolder(std::filesystem::path(TILLORA_RESOURCES_DIR) / "farms"),
                          Logging::NullLogger::Instance());
    const auto builtIn = reader.ReadFarmDataSet();
    for (const auto& farm : builtIn->CombinedData()) {
        EXPECT_TRUE(icons.contains(farm->FarmStringType())) << farm->FarmStringType();
    }
}

// Input that cannot be used gives an empty map instead of an error, and one faulty entry does not
// cost the others. A missing name is logged, while a blank name or a repeated one is passed over
// silently.
TEST(FarmTransitionIconsTest, Reader_LogsAndFallsBackOnBadInput) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> farms;
        bool logged;
    };
    const Case cases[] = {
        {"not JSON", "{\"Icons\": [", {}, true},
        {"no list", "{\"Icons\": 3}", {}, true},
        {"a document of another shape", "[1, 2]", {}, true},
        {"an entry without a name is left out",
         R"({"Icons": [{"TransitionImage": {}}, {"FarmName": "Villa"}]})",
         {"Villa"},
         true},
        {"blank names and later duplicates are left out of the map",
         R"({"Icons": [{"FarmName": " ", "TransitionImage": {}}, {"FarmName": "Villa", "TransitionImage": {"Color": "#FF0000"}},
                       {"FarmName": "Villa", "TransitionImage": {"Color": "#00FF00"}}]})",
         {"Villa"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so that entries logged by one case cannot satisfy the
        // next.
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        const auto icons =
            FarmTransitionIconsReader::Read(c.text, *factory->CreateLogger("Icons")).GetFarmTransitionIcons();
        std::vector<std::string> names;
        // No case expects more than one name, so the order in which the map is walked does not
        // matter.
        for (const auto& [name, image] : icons) {
            names.push_back(name);
        }
        EXPECT_EQ(names, c.farms);
        // Checks whether anything was logged, not how much or in which words.
        EXPECT_EQ(!recorder->Entries().empty(), c.logged);
    }
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
    const auto icons = FarmTransitionIconsReader::Read(
                           R"({"Icons": [{"FarmName": "Villa", "TransitionImage": {"Color": "#FF0000"}},
                                         {"FarmName": "Villa", "TransitionImage": {"Color": "#00FF00"}},
                                         {"FarmName": "Venice", "TransitionImage": {"Shape": "hexagon", "Color": 7}}]})",
                           *factory->CreateLogger("Icons"))
                           .GetFarmTransitionIcons();
    // The first entry is pure red, so its red part is 1; the second is pure green and would give
    // 0.
    EXPECT_FLOAT_EQ(icons.at("Villa").Color.r, 1.0f) << "the first entry of a name wins";
    EXPECT_EQ(icons.at("Venice"), FarmTransitionImage{}) << "a bad shape and colour give the white circle";
    // One entry for the unknown shape and one for the colour that is a number. The repeated Villa
    // adds none, and Venice stays in the map with default values.
    EXPECT_EQ(recorder->Entries().size(), 2u);
}

} // namespace
