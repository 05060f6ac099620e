// The main popup's rules over the feature and a recording host: the palette and row it sets up, an opening by
// shovels or videos, the flight's end with the reward and the interstitial, the last piece's congratulation with the
// reward granted once, and the automatic opening of the in-data.

#include "AdventureTestSupport.h"

#include "events/adventure/PuzzleAdventurePopupFlow.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// Drives the popup's flow without any view: the world starts one campaign, makes it current and
// builds the flow over it with a host that only records. The host's callbacks append a line to a
// shared list in call order, so a test can compare both what was shown and in which sequence,
// while releases of the locker are counted apart. Pieces given as revealed are opened before the
// flow is set up, so its palette and row start from them. Buy joins an opening with the end of its
// flight, because the reward, the interstitial and the congratulation are checked after that end.
struct PopupWorld : AdventureWorld {
    explicit PopupWorld(std::int32_t pieces = 6, std::vector<std::int32_t> revealed = {}) {
        SetShovels(100);
        // List positions are one below piece ids: index 1 gives piece 2 its 20 coins, and index 2
        // makes piece 3 open after two videos.
        auto campaign = AdventureCampaign(1, pieces);
        (*campaign.ps)[1].r = AdventureCoins(20);
        (*campaign.ps)[2].ap = 2;
        records->adventure->c->push_back(campaign);
        StartAdventure();
        adventure->SetCampaignAsActive(adventure->Campaigns().at(1));
        for (const auto id : revealed) {
            adventure->RevealPiece(id, nullptr);
        }
        // The callbacks capture this world and write into its members, so the world has to stay in
        // place for as long as the flow can call them.
        PuzzleAdventurePopupHost host;
        host.ShowOutOfShovels = [this] { shown.push_back("out_of_shovels"); };
        host.PresentPieceReward = [this](const SkuBundle& reward) {
            shown.push_back("reward " + std::to_string(reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins))));
        };
        host.RunInterstitial = [this](bool afterReward) {
            shown.push_back(afterReward ? "interstitial after reward" : "interstitial");
        };
        host.ShowCongratulation = [this](const std::string& image, const SkuBundle& reward) {
            shown.push_back("congratulation " + image + " " +
                            std::to_string(reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins))));
        };
        host.ReleaseLocker = [this] { ++released; };
        flow = std::make_unique<PuzzleAdventurePopupFlow>(adventure, std::move(host), nullptr);
        flow->SetUp();
    }
    // Tests speak of pieces by their id from 1, while the palette counts from 0: piece 3 is looked
    // up as 2.
    PieceData Offered(std::int32_t id) const {
        PieceData data;
        flow->Palette().TryGetPieceDataById(id - 1, data);
        return data;
    }
    // A bought piece and its flight.
    bool Buy(std::int32_t id) {
        if (!flow->OpenPuzzlePiece(Offered(id), false)) {
            return false;
        }
        // Reached only after a successful opening, since a refused one has no flight to end. The
        // flight also counts from 0, so piece 2 ends as 1.
        flow->FlightEnded(id - 1);
        return true;
    }

    std::unique_ptr<PuzzleAdventurePopupFlow> flow;
    std::vector<std::string> shown;
    std::int32_t released = 0;
};

TEST(PuzzleAdventurePopupFlow, ThePieceCountChoosesThePaletteAndTheRowSkipsOpenedPieces) {
    const std::pair<std::int32_t, PuzzlePalleteType> cases[] = {
        {9, PuzzlePalleteType::Grid3x3}, {16, PuzzlePalleteType::Grid4x4}, {6, PuzzlePalleteType::Grid2x3}};
    for (const auto& [pieces, type] : cases) {
        PopupWorld world(pieces, {3});
        EXPECT_EQ(world.flow->Palette().Type(), type);
        // Index 2 is piece 3, the one revealed before the set-up, so its cover is already gone.
        EXPECT_FALSE(world.flow->Palette().IsCoverShown(2));
        // The row offers three pieces at a time: with piece 3 open, the third slot takes piece 4.
        EXPECT_EQ(world.flow->Row().OfferedIds(), (std::vector<std::int32_t>{1, 2, 4}));
        EXPECT_EQ(world.flow->Progress(), IntProgress(1, pieces));
    }
}

TEST(PuzzleAdventurePopupFlow, ABoughtPieceFliesItsRewardThenTheInterstitialAndTheSlotRefills) {
    PopupWorld world;
    ASSERT_TRUE(world.Buy(2));
    EXPECT_EQ(world.shown, (std::vector<std::string>{"reward 20", "interstitial after reward"}));
    // The row began as 1, 2, 3. The freed middle slot takes the next piece, 4, and the other two
    // keep their places.
    EXPECT_EQ(world.flow->Row().OfferedIds(), (std::vector<std::int32_t>{1, 4, 3}));
    // Cleared so that the next comparison holds only what the second piece shows.
    world.shown.clear();
    ASSERT_TRUE(world.Buy(1));
    EXPECT_EQ(world.shown, (std::vector<std::string>{"interstitial"})) << "an empty reward: the interstitial alone";
    EXPECT_EQ(world.Events("bonus_task_ended").size(), 2u);
}

TEST(PuzzleAdventurePopupFlow, TooFewShovelsShowTheOutOfShovelsPopupAndOpenNothing) {
    PopupWorld world;
    world.SetShovels(0);
    EXPECT_FALSE(world.flow->OpenPuzzlePiece(world.Offered(1), false));
    EXPECT_EQ(world.shown, (std::vector<std::string>{"out_of_shovels"}));
    // The refused opening still has to release the locker, exactly once, or the popup would stay
    // locked.
    EXPECT_EQ(world.released, 1);
    EXPECT_EQ(world.adventure->RevealedPiecesCount(), 0);
}

TEST(PuzzleAdventurePopupFlow, TwoVideosOpenAPieceOfTargetTwoForFree) {
    PopupWorld world;
    world.flow->VideoWatched(world.Offered(3));
    // Slot 2 is the third of the row and holds piece 3.
    EXPECT_EQ(world.flow->Row().Slot(2)->RvProgress, IntProgress(1, 2)) << "the label reads 1/2, still offered";
    EXPECT_EQ(world.released, 1);
    const std::int64_t shovels = world.Shovels();
    // The second video passes the slot's present data, which carries the progress of 1, instead of
    // asking the palette again.
    world.flow->VideoWatched(*world.flow->Row().Slot(2));
    EXPECT_EQ(world.adventure->RevealedPiecesCount(), 1);
    EXPECT_EQ(world.Shovels(), shovels) << "opened without shovels";
    EXPECT_TRUE(world.Events("bonus_task_ended").empty());
    EXPECT_EQ(world.Events("puzzle_adventure_rv_watched").size(), 2u);
}

TEST(PuzzleAdventurePopupFlow, TheLastPieceShowsTheCongratulationWithTheRewardGrantedOnce) {
    PopupWorld world(6, {1, 2, 3, 4, 5});
    // Read after the five pieces are revealed, so the difference below comes from the last
    // purchase alone.
    const std::int64_t coins = world.Coins();
    ASSERT_TRUE(world.Buy(6));
    // Piece 6 has no reward of its own, so the plain interstitial comes first and the campaign's
    // 200 coins are named only in the congratulation.
    EXPECT_EQ(world.shown, (std::vector<std::string>{"interstitial", "congratulation venice.png 200"}));
    EXPECT_EQ(world.Coins(), coins + 200) << "granted with the last piece, not again at the congratulation";
    EXPECT_TRUE(world.flow->Row().OfferedIds().empty()) << "the freed slot is deactivated";
}

TEST(PuzzleAdventurePopupFlow, TheAutomaticOpeningNeedsAnUnopenedPieceOfThePalette) {
    struct Case {
        const char* name;
        PuzzleAdventureInData in;
        bool opened;
    };
    // The in-data counts pieces from 0, so six pieces have the indexes 0 to 5: -1 means none, 6 is
    // one past the end, 0 is piece 1 and 3 is piece 4.
    const Case cases[] = {
        {"none", {.PieceId = -1, .RewardedVideo = false}, false},
        {"out of range", {.PieceId = 6, .RewardedVideo = false}, false},
        {"opened meanwhile", {.PieceId = 0, .RewardedVideo = true}, false},
        {"by videos", {.PieceId = 3, .RewardedVideo = true}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PopupWorld world;
        // Piece 1 opened after the popup was set up: the palette still shows it alive.
        world.adventure->RevealPiece(1, nullptr);
        const std::int64_t shovels = world.Shovels();
        EXPECT_EQ(world.flow->OpenAutomatically(c.in), c.opened);
        // Piece 1 counts in each case. Only the case by videos adds piece 4 and reaches 2.
        EXPECT_EQ(world.adventure->RevealedPiecesCount(), c.opened ? 2 : 1) << "nothing charged or counted twice";
        // Holds for the successful case too, because an opening by videos takes no shovels.
        EXPECT_EQ(world.Shovels(), shovels);
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
