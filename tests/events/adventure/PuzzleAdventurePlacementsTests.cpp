// The adventure's placement listeners: a completed task that makes a campaign current queues the empty move to the
// lobby at priority 1000; the popups' listeners queue their makers' actions only while their features are on.

#include "AdventureTestSupport.h"

#include "events/adventure/PuzzleAdventurePlacements.h"

#include "framework/logging/NullLogger.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// Checks which placement listeners put actions into the UI queue, and at which priority. A test
// prepares the world, starts the feature under test, hands it to the registration calls and then
// uses Fire to invoke a placement by id. The listeners write into a recording queue that keeps the
// added actions with their priorities in call order and runs none of them. The assertions read
// that record, so registration has to come before firing.
class AdventureQueue final : public IUiActionQueue {
public:
    void Add(UiActionPtr action, std::int32_t priority) override { added.emplace_back(std::move(action), priority); }
    void Add(const std::vector<UiActionPtr>& actions) override {
        for (const auto& action : actions) {
            Add(action, 0);
        }
    }
    // Appended at the end with priority 0, so the record keeps the order of the calls and does not
    // show that the front was asked for.
    void AddFirst(UiActionPtr action) override { Add(std::move(action), 0); }
    // Removal and lookup do nothing here: an action stays in the record until Clear, and Contains
    // answers false even for one just added.
    void Remove(const ActionType&) override {}
    bool Contains(const ActionType&) const override { return false; }
    std::int32_t Count() const override { return static_cast<std::int32_t>(added.size()); }
    bool IsReadOnly() const override { return false; }
    void Add(UiActionPtr action) override { Add(std::move(action), 0); }
    void Clear() override { added.clear(); }
    bool Contains(const UiActionPtr&) const override { return false; }
    void CopyTo(std::span<UiActionPtr>, std::int32_t) const override {}
    bool Remove(const UiActionPtr&) override { return false; }
    std::vector<UiActionPtr> ToArray() const override { return {}; }

    std::vector<std::pair<UiActionPtr, std::int32_t>> added;
};

struct PlacementsWorld : AdventureWorld {
    PlacementsWorld() {
        // The ordinals bound the campaign's stretch of the farm: a last task of 3 lies between 2
        // and 4 and starts the campaign, while 1 comes before both and starts none.
        farm->locations = {{"Venice/Square", 2}, {"Venice/Harbor", 4}};
        records->adventure->c->push_back(AdventureCampaign(1));
    }
    // The args come by value, so the placement is set on this call's own copy before the listeners
    // see it.
    void Fire(const std::string& id, PlacementArgs args = PlacementArgs()) {
        args.SetPlacement(placements[id]);
        placements[id]->Invoke(queue, args, *Logging::NullLogger::Instance());
    }
    PlacementCollection placements;
    AdventureQueue queue;
};

TEST(PuzzleAdventurePlacements, ACompletedTaskThatStartsACampaignQueuesTheMoveToTheLobby) {
    for (const std::int32_t ordinal : {3, 1}) {
        SCOPED_TRACE(ordinal);
        PlacementsWorld world;
        world.farm->lastTask["Venice"] = ordinal;
        world.StartAdventure();
        PuzzleAdventurePlacements::RegisterPlacements(world.placements, world.adventure, world.farm);
        world.Fire("TaskCompleted");
        if (ordinal == 3) {
            // Asserted rather than expected, because the next lines index the first entry and must
            // not run on an empty record.
            ASSERT_EQ(world.queue.added.size(), 1u);
            EXPECT_NE(std::dynamic_pointer_cast<PuzzleAdventureMoveToLobbyAction>(world.queue.added[0].first), nullptr);
            EXPECT_EQ(world.queue.added[0].second, 1000);
            EXPECT_NE(world.adventure->CurrentCampaign(), nullptr);
        } else {
            EXPECT_TRUE(world.queue.added.empty()) << "no campaign applies";
        }
    }
}

TEST(PuzzleAdventurePlacements, ThePopupsQueueWhileTheirFeaturesAreOnWithTheInData) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        PlacementsWorld world;
        // The features are switched off through the player's segments, which have to change before
        // StartCollection.
        if (!on) {
            world.segments->members = {0};
        }
        world.StartCollection();
        std::shared_ptr<PuzzleAdventureInData> seen;
        PuzzleAdventurePlacements::RegisterPlacements(
            world.placements, world.adventure, world.farm,
            [&](std::shared_ptr<Placement> placement, std::shared_ptr<const Funnel> funnel,
                std::shared_ptr<PuzzleAdventureInData> in) -> UiActionPtr {
                // Stays null when the maker is not called, so a non-null pointer later proves that
                // the listener passed its in-data on.
                seen = std::move(in);
                return std::make_shared<PuzzleAdventureMoveToLobbyAction>(std::move(placement), std::move(funnel));
            });
        PuzzleAdventurePlacements::RegisterCollectionPlacements(
            world.placements, world.collection,
            [](std::shared_ptr<Placement> placement, std::shared_ptr<const Funnel> funnel) -> UiActionPtr {
                return std::make_shared<PuzzleAdventureMoveToLobbyAction>(std::move(placement), std::move(funnel));
            });
        world.Fire("PuzzleAdventure", PlacementArgs(std::make_shared<PuzzleAdventureInData>(
                                                        PuzzleAdventureInData{.PieceId = 2, .RewardedVideo = true}),
                                                    Funnel::CreateDefault()));
        world.Fire("PuzzleAdventureCollection");
        // Two placements are fired, so two actions are queued when the features are on: the
        // popup's at index 0 and the collection's at index 1.
        ASSERT_EQ(world.queue.added.size(), on ? 2u : 0u);
        if (on) {
            ASSERT_NE(seen, nullptr);
            EXPECT_EQ(seen->PieceId, 2);
            EXPECT_EQ(world.queue.added[0].second, 1000);
            EXPECT_EQ(world.queue.added[1].second, 1000);
        }
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
