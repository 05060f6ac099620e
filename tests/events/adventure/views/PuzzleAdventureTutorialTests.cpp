// The adventure's lobby tutorial over its shipped layout: tapping the background hides it (not cancelled) and its
// button loses its listener; the placement queues the tutorial's action 1 s later at priority −100, never at once,
// and nothing once the placements are gone.

#include "events/adventure/views/PuzzleAdventureLayouts.h"
#include "events/adventure/views/PuzzleAdventureTutorialAction.h"
#include "events/adventure/views/PuzzleAdventureTutorialPopup.h"

#include "placements/PlacementArgs.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include <gtest/gtest.h>

#include "framework/core/TaskCompletionSource.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

// The base class supplies the popup manager. This fixture adds only the adventure's layouts and
// maps the tutorial popup's ID to its shipped JSON file, so the test drives the real layout.
class PuzzleAdventureTutorialTest : public Popups::Testing::PopupTest {
protected:
    PuzzleAdventureTutorialTest() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        PuzzleAdventureLayouts::Register(*loader);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::puzzle_adventure_tutorial_popup,
                        std::string(PuzzleAdventureLayouts::TutorialLayout) + ".json");
    }
    // The scene is released here, while the base's members still exist, because a derived
    // destructor runs before them.
    ~PuzzleAdventureTutorialTest() override { ReleaseScene(); }
};

TEST_F(PuzzleAdventureTutorialTest, TappingTheBackgroundHidesItNotCancelled) {
    std::vector<bool> closed;
    // Each closing appends its cancelled flag, so the vector records both how the popup closed and
    // how many times.
    ASSERT_TRUE(manager->Show(Popups::PopupID::puzzle_adventure_tutorial_popup, nullptr,
                              [&](bool cancelled, Popups::PopupDataPtr) { closed.push_back(cancelled); }));
    Run(0.5);
    auto* popup = dynamic_cast<PuzzleAdventureTutorialPopup*>(
        manager->GetPopupByIdIfLoaded(Popups::PopupID::puzzle_adventure_tutorial_popup));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->_backgroundButton.Get(), nullptr);
    // Held as an engine handle: the manager may release the hidden popup's objects.
    const Engine::ObjectPtr<Engine::UI::Button> background(popup->_backgroundButton.Get());
    background->OnClick().Invoke();
    Run(0.5);
    EXPECT_FALSE(manager->HasActivePopup(Popups::PopupID::puzzle_adventure_tutorial_popup));
    EXPECT_EQ(closed, (std::vector<bool>{false}));
    // A released button leaves nothing to tap, and the count below then holds trivially. A
    // surviving one must have lost its listener.
    if (background) {
        background->OnClick().Invoke();
    }
    Run(0.5);
    EXPECT_EQ(closed.size(), 1u) << "the hidden popup's button does nothing";
}

TEST(PuzzleAdventureTutorialAction, ThePlacementQueuesTheTutorialOneSecondLaterAfterWhatIsQueued) {
    // The kept run checks timing and order. The other drops the placements first and checks that
    // the late callback does nothing.
    for (const bool placementsKept : {true, false}) {
        SCOPED_TRACE(placementsKept);
        auto placements = std::make_shared<PlacementCollection>();
        // The injected delay stores its span and callback instead of waiting, so the test decides
        // when the second has passed.
        std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> waiting;
        PuzzleAdventureTutorialAction::RegisterPlacements(
            placements, [&](std::chrono::milliseconds span, std::function<void()> then) {
                waiting.emplace_back(span, std::move(then));
            });
        // The default queue busy with an action that never ends, so that what joins it waits there.
        TaskCompletionSource<> never;
        auto queue = placements->Invoke(std::make_shared<Popups::WaitAction>(never.Task(), nullptr, nullptr), 0);
        ASSERT_NE(queue, nullptr);
        placements->Invoke("PuzzleAdventureTutorial", std::make_shared<PlacementArgs>());
        ASSERT_EQ(waiting.size(), 1u);
        EXPECT_EQ(waiting[0].first, std::chrono::milliseconds(1000));
        // Marks each queued action in queue order, 1 for the tutorial and 0 for anything else. The
        // last entry is the one that will run last.
        const auto tutorials = [&] {
            std::vector<int> kinds;
            for (const auto& action : queue->ToArray()) {
                kinds.push_back(std::dynamic_pointer_cast<PuzzleAdventureTutorialAction>(action) ? 1 : 0);
            }
            return kinds;
        };
        const auto before = tutorials();
        EXPECT_EQ(std::count(before.begin(), before.end(), 1), 0) << "nothing before the second passed";
        std::weak_ptr<PlacementCollection> weak = placements;
        if (!placementsKept) {
            // The test's own references go first, so only the stored callback could still keep the
            // placements alive when it is called.
            queue.reset();
            placements.reset();
            waiting[0].second();
            EXPECT_TRUE(weak.expired()) << "the wait held the placements";
            continue;
        }
        waiting[0].second();
        // This action joins after the tutorial, so plain arrival order would leave a 0 at the end.
        // Priority puts the tutorial behind it, for example 0, 1 or 0, 0, 1 depending on whether
        // the running action is listed.
        placements->Invoke(std::make_shared<Popups::WaitAction>(never.Task(), nullptr, nullptr), 0);
        const auto kinds = tutorials();
        ASSERT_GE(kinds.size(), 2u);
        EXPECT_EQ(kinds.back(), 1) << "at priority -100, after an action queued later at 0";
        // Ends the blocking task before the locals it was used with go out of scope.
        never.TrySetResult();
    }
}

} // namespace
} // namespace Corvella::Tillora::Presentation
