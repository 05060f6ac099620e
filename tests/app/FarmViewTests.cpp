/*
 * Takes a farm view through a list of changes and checks after each that its text and its mark
 * move together. The view reads locations, names and done tasks through a source callback over the
 * test's local variables, so most steps change the farm simply by changing those variables. The
 * steps build on each other and must run in the order listed.
 */
#include "app/FarmView.h"

#include "farm/scene/location/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvella::App {
namespace {

using Tillora::DefaultTaskContainer;
using Tillora::LocationBehaviour;

class FarmViewMarkTest : public Tillora::Testing::SceneTest {};

// The text front end reads the farm's lines again only when the view's mark moves: the mark follows every change
// of what the lines read, and stays while nothing changed.
TEST_F(FarmViewMarkTest, ItsMarkMovesWhenItsLinesChangeAndOnlyThen) {
    LocationBehaviour* square = Location("Square");
    DefaultTaskContainer* fountain = Container("Fountain", "clean_fountain", 3, square->GetGameObject());
    DefaultTaskContainer* benches = Container("Benches", "fix_benches", 2, square->GetGameObject());
    square->_taskContainers = {Engine::ObjectPtr<DefaultTaskContainer>(fountain),
                               Engine::ObjectPtr<DefaultTaskContainer>(benches)};
    LocationBehaviour* harbor = Location("Harbor");
    std::string squareName = "Town square";
    std::set<std::string> done;
    std::vector<const LocationBehaviour*> inView = {square, harbor};
    FarmView* view = Engine::GameObject::Create("Lines")->AddComponent<FarmView>();
    // Captures by reference and builds a new source on each call, so the view sees the variables
    // as they are at that moment. Harbor gets an empty display name.
    view->SetSource([&] {
        Tillora::FarmSceneTextSource source;
        source.locations = inView;
        source.displayName = [&](const std::string& id) { return id == "Square" ? squareName : std::string(); };
        source.isTaskDone = [&](const std::string& task) { return done.contains(task); };
        return source;
    });

    // `changesTheLines` is relative to the step just before, not to the start.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool changesTheLines;
    };
    const std::vector<Step> steps = {
        {"left as it is", [] {}, false},
        {"a task object in its next look", [&] { fountain->SetState(1, false); }, true},
        {"a task done", [&] { done.insert("clean_fountain"); }, true},
        {"the camera arrived", [&] { view->SetCameraOn("Town square"); }, true},
        {"the camera arrived there again", [&] { view->SetCameraOn("Town square"); }, false},
        {"the location shown by another name", [&] { squareName = "Old square"; }, true},
        {"a location gone out of view", [&] { inView = {square}; }, true},
        {"a location back in view",
         [&] {
             // Restores the view of two steps ago, yet the lines differ from the previous step's,
             // so the mark must move again.
             inView = {square, harbor};
         },
         true},
    };
    std::vector<std::string> lines = view->PresentText();
    std::optional<std::uint64_t> mark = view->PresentTextMark();
    ASSERT_TRUE(mark.has_value());
    for (const Step& step : steps) {
        step.act();
        const std::vector<std::string> now = view->PresentText();
        const std::optional<std::uint64_t> nowMark = view->PresentTextMark();
        // Makes sure the step had its expected effect; otherwise the next check could pass with
        // nothing changed.
        EXPECT_EQ(now != lines, step.changesTheLines) << step.what;
        // Tests both directions: a mark that stays while the lines change fails, and so does one
        // that moves for nothing, as when the camera arrives at "Town square" a second time.
        EXPECT_EQ(nowMark == mark, now == lines) << step.what;
        lines = now;
        mark = nowMark;
    }
}

} // namespace
} // namespace Corvella::App
