// The built-in data sets: both campaigns are playable pictures (Venice's six pieces between Square and Harbor,
// Villa's nine at the end of content), nothing built in expires, and the one wall names both and is paid once
// they are finished.

#include "AdventureTestSupport.h"

#include "events/adventure/PuzzleAdventureActivation.h"

#include "support/BuildPaths.h"

#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Corvella::Tillora::Testing {
namespace {

// Plays the shipped configuration files from start to end with a player who has ample shovels. The
// files are parsed into the world's records before the features start, then each campaign is
// activated by the farm's progress and its pieces are opened one after another. The wall is
// completed last, because it names both campaigns. Coins are read before the payments under test,
// so the amounts are checked as differences.
template <typename Config> std::shared_ptr<Config> ShippedAdventureData(const char* file) {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / file);
    // The empty braces stand for the end-of-stream iterator, so the whole file is read. A file
    // that cannot be opened gives an empty text.
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    return std::make_shared<Config>(Json::FieldBased::FromJson<Config>(text));
}

TEST(PuzzleAdventureShipped, TheBuiltInCampaignsArePlayableForAFreshPlayerOfTheirSegmentsAndPayOnce) {
    AdventureWorld world;
    world.records->adventure = ShippedAdventureData<PuzzleAdventureConfig>("puzzleAdventure.json");
    world.records->collection = ShippedAdventureData<PuzzleAdventureCollectionConfig>("puzzleAdventureCollection.json");
    // The last task equals Harbor's ordinal of 3, and Venice's campaign still applies at that
    // point.
    world.farm->locations = {{"Venice/Square", 2}, {"Venice/Harbor", 3}};
    world.farm->lastTask["Venice"] = 3;
    world.SetShovels(1000);
    world.StartCollection();
    ASSERT_EQ(world.adventure->FilteredCampaigns().size(), 2u) << "both in their window for a fresh player";
    for (const auto& campaign : world.adventure->FilteredCampaigns()) {
        EXPECT_TRUE(campaign->IsPlayable()) << campaign->Id();
        EXPECT_EQ(campaign->PiecesCount(), static_cast<std::int32_t>(campaign->Pieces().size()));
        EXPECT_EQ(campaign->EndTime(), UtcTime::max()) << "nothing built in expires";
    }
    ASSERT_TRUE(PuzzleAdventureActivation::TryActivate(world.adventure.get(), world.farm.get()));
    const auto venice = world.adventure->CurrentCampaign();
    EXPECT_EQ(venice->FarmName(), "Venice");
    EXPECT_EQ(venice->Pieces().size(), 6u);
    // Index 2 is piece 3, which needs two videos.
    EXPECT_EQ(venice->Pieces()[2].VideoTarget(), 2);
    const std::int64_t coins = world.Coins();
    for (const auto& piece : venice->Pieces()) {
        world.adventure->OpenPiece(piece.ID(), false, nullptr);
    }
    EXPECT_EQ(world.Coins(), coins + 20 + 200) << "piece 2's 20 coins and the campaign's 200";

    // Villa's campaign waits for the end of content. Venice is finished by now, so a second
    // activation can move on to it.
    world.farm->outOfContent = true;
    ASSERT_TRUE(PuzzleAdventureActivation::TryActivate(world.adventure.get(), world.farm.get()));
    const auto villa = world.adventure->CurrentCampaign();
    EXPECT_EQ(villa->FarmName(), "Villa");
    EXPECT_EQ(villa->Pieces().size(), 9u);
    for (const auto& piece : villa->Pieces()) {
        world.adventure->OpenPiece(piece.ID(), false, nullptr);
    }
    ASSERT_EQ(world.collection->CurrentCampaigns().size(), 1u);
    const auto& wall = *world.collection->CurrentCampaigns().front();
    EXPECT_EQ(wall.CollectionCampaignIds(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(wall.IsButtonEnabledInLobby());
    EXPECT_TRUE(wall.IsbuttonEnabledInMainScreen());
    // Read after Villa's pieces are opened, so its own rewards stay out of the difference and the
    // 1000 coins are the wall's alone.
    const std::int64_t before = world.Coins();
    EXPECT_TRUE(world.collection->TryCompleteWall(wall.Id(), nullptr));
    // The repeated call has to be refused: true here would mean a second payment.
    EXPECT_FALSE(world.collection->TryCompleteWall(wall.Id(), nullptr));
    EXPECT_EQ(world.Coins(), before + 1000);
}

} // namespace
} // namespace Corvella::Tillora::Testing
