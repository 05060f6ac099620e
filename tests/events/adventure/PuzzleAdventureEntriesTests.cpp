// The adventure's ways in: the lobby's adventure button in the tasks button's place, the collection button and its
// label, and the task-list entry with its price and its videos played back to back.

#include "AdventureTestSupport.h"

#include "events/adventure/PuzzleAdventureEntries.h"
#include "events/adventure/PuzzleAdventurePopupFlow.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// A world where the location rule holds: the last task's ordinal 3 lies after Square at 2 and not
// beyond Harbor at 4. Piece 1 needs three videos, and the one wall asks for picture 1.
struct EntriesWorld : AdventureWorld {
    EntriesWorld() {
        // Set before the start because prices are taken from the balance then: 0.5 x 100 is capped
        // at 3 per piece.
        SetShovels(100);
        farm->locations = {{"Venice/Square", 2}, {"Venice/Harbor", 4}};
        farm->lastTask["Venice"] = 3;
        auto campaign = AdventureCampaign(1);
        (*campaign.ps)[0].ap = 3;
        records->adventure->c->push_back(campaign);
        records->collection->c->push_back(AdventureWall(1, {1}));
        StartCollection();
    }
    // Pays for the whole campaign with shovels, 6 x 3 = 18 of the 100. It needs a current
    // campaign, which the constructor does not choose.
    void FinishCurrent() {
        for (const auto& piece : adventure->CurrentCampaign()->Pieces()) {
            adventure->OpenPiece(piece.ID(), false, nullptr);
        }
    }
};

TEST(PuzzleAdventureLobbyButton, ShowsInTheTasksButtonsPlaceWhileACampaignRuns) {
    EntriesWorld world;
    // The test itself makes no campaign current; the later call to FinishCurrent relies on one
    // being current after this update.
    auto state = PuzzleAdventureLobbyButton::Update(world.adventure.get(), world.farm.get(), {});
    EXPECT_TRUE(state.ButtonShown);
    EXPECT_FALSE(state.TasksButtonShown);
    EXPECT_EQ(state.Progress, IntProgress(0, 6)) << "\"0/6\"";
    EXPECT_TRUE(state.StartTutorial);
    state = PuzzleAdventureLobbyButton::Update(world.adventure.get(), world.farm.get(),
                                               {.LobbyTutorialWatched = false, .PopupShown = true});
    EXPECT_FALSE(state.StartTutorial) << "not over a popup";

    world.FinishCurrent();
    // With no campaign left to show, the tasks button returns to its place, except in the season
    // room, where both stay hidden.
    for (const bool seasonRoom : {false, true}) {
        state =
            PuzzleAdventureLobbyButton::Update(world.adventure.get(), world.farm.get(), {.InSeasonRoom = seasonRoom});
        EXPECT_FALSE(state.ButtonShown) << "a completed campaign and no other";
        EXPECT_EQ(state.TasksButtonShown, !seasonRoom);
        EXPECT_FALSE(state.StartTutorial);
    }
}

TEST(PuzzleAdventureCollectionButton, ShowsAfterTheMainTutorialInTheLanguagesLabel) {
    EntriesWorld world;
    // The wall's picture has to be known before the button can show, and then the main tutorial
    // must also be done, so the checks below change one condition at a time.
    EXPECT_FALSE(PuzzleAdventureCollectionButton::IsShown(world.collection.get(), true)) << "no picture known yet";
    world.adventure->SetCampaignAsActive(world.adventure->Campaigns().at(1));
    EXPECT_FALSE(PuzzleAdventureCollectionButton::IsShown(world.collection.get(), false));
    EXPECT_TRUE(PuzzleAdventureCollectionButton::IsShown(world.collection.get(), true));
    const std::pair<const char*, PuzzleAdventureCollectionButton::Label> labels[] = {
        {"he", PuzzleAdventureCollectionButton::Label::Hebrew},
        {"ar", PuzzleAdventureCollectionButton::Label::Arabic},
        {"en", PuzzleAdventureCollectionButton::Label::Default}};
    for (const auto& [language, label] : labels) {
        EXPECT_EQ(PuzzleAdventureCollectionButton::LabelFor(language), label) << language;
    }
}

TEST(PuzzleAdventureTaskEntry, ThreeVideosBackToBackOpenThePieceInThePopupForFree) {
    EntriesWorld world;
    ASSERT_TRUE(PuzzleAdventureTaskEntry::IsAbleToShowTaskItem(world.adventure.get(), world.farm.get()));
    // Ten videos left exceed piece 1's target of 3, so the video button is offered.
    auto offer = PuzzleAdventureTaskEntry::Fill(*world.adventure, 10);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->PieceId, 1);
    EXPECT_TRUE(offer->VideoButtonShown);
    std::int32_t videos = 0;
    std::optional<PuzzleAdventureInData> opened;
    PuzzleAdventureTaskEntry::Host host;
    host.PlayNextVideo = [&] { ++videos; };
    host.OpenMainPopup = [&](const PuzzleAdventureInData& in) { opened = in; };
    // The first two videos each ask the host for another, and the third reaches the target and
    // opens the popup instead. That is why the host is asked twice for three views.
    for (int watched = 0; watched < 3; ++watched) {
        PuzzleAdventureTaskEntry::VideoWatched(*world.adventure, *offer, host, nullptr);
    }
    EXPECT_EQ(videos, 2) << "the next video follows at once until the target";
    ASSERT_TRUE(opened);
    // The popup takes a position from 0, while the offer carries the piece's id, so piece 1
    // becomes 0.
    EXPECT_EQ(opened->PieceId, 0);
    EXPECT_TRUE(opened->RewardedVideo);

    // Read before the popup opens the piece, so that a charge of its price of 3 would show.
    const std::int64_t shovels = world.Shovels();
    PuzzleAdventurePopupFlow flow(world.adventure, {}, nullptr);
    ASSERT_TRUE(flow.SetUp());
    EXPECT_TRUE(flow.OpenAutomatically(*opened));
    EXPECT_TRUE(world.adventure->CurrentCampaign()->Pieces()[0].IsRevealed());
    EXPECT_EQ(world.Shovels(), shovels) << "no shovels taken";
    // Piece 1 is now uncovered, and the entry moves on to the next covered piece.
    EXPECT_EQ(PuzzleAdventureTaskEntry::Fill(*world.adventure, 10)->PieceId, 2);
}

TEST(PuzzleAdventureTaskEntry, TooFewShovelsOfferTheOutOfShovelsPopup) {
    EntriesWorld world;
    ASSERT_TRUE(PuzzleAdventureTaskEntry::IsAbleToShowTaskItem(world.adventure.get(), world.farm.get()));
    const auto offer = PuzzleAdventureTaskEntry::Fill(*world.adventure, 3);
    ASSERT_TRUE(offer);
    EXPECT_FALSE(offer->VideoButtonShown) << "3 videos left before the cap, target 3";
    // The offer was priced at a balance of 100 and keeps its cost of 3, so a balance of 2 falls
    // one short. Lowering the balance before the start could have lowered the price with it.
    world.SetShovels(offer->ShovelsCost - 1);
    bool outOfShovels = false;
    bool opened = false;
    PuzzleAdventureTaskEntry::Host host;
    host.ShowOutOfShovels = [&] { outOfShovels = true; };
    host.OpenMainPopup = [&](const PuzzleAdventureInData&) { opened = true; };
    PuzzleAdventureTaskEntry::RunPuzzleAdventureInLobby(*world.adventure, *offer, false, host);
    EXPECT_TRUE(outOfShovels);
    EXPECT_FALSE(opened);
}

} // namespace
} // namespace Corvella::Tillora::Testing
