// The puzzle adventure's saved states ("PuzzleAdventure", legacy `p` included, and "PuzzleAdventureCollection") and
// its data set, against the built-in campaigns and walls: any text restores both features without an error
// escaping; a restored current campaign is configured, not completed, and counts exactly its uncovered pieces;
// finishing it pays each piece and the campaign reward once; what the feature saves restores the same pieces; a
// wall pays once. The same text read as the "puzzleAdventure" record: whatever campaign it makes current finishes
// at most once and pays its reward once.

#include "FuzzSupport.h"

#include "tests/events/adventure/AdventureTestSupport.h"

#include "events/adventure/PuzzleAdventureActivation.h"

#include "support/BuildPaths.h"

#include "framework/json/FieldBasedJson.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

template <typename Config> std::shared_ptr<Config> BuiltIn(const char* file) {
    static const std::string text = [file] {
        std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    return std::make_shared<Config>(Json::FieldBased::FromJson<Config>(text));
}

// Opens every closed piece of the current campaign; answers the coins it paid.
std::int64_t Finish(Testing::AdventureWorld& world, std::int64_t& expected) {
    const std::int64_t before = world.Coins();
    auto campaign = world.adventure->CurrentCampaign();
    if (!campaign) {
        return 0;
    }
    const bool wasFinished = campaign->IsFinished();
    for (const auto& piece : campaign->Pieces()) {
        if (!piece.IsRevealed()) {
            expected += piece.Reward()->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins));
        }
    }
    for (const auto& piece : campaign->Pieces()) {
        world.adventure->OpenPiece(piece.ID(), false, nullptr);
    }
    if (!wasFinished && campaign->IsFinished()) {
        expected += campaign->Reward()->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins));
    }
    for (const auto& piece : campaign->Pieces()) {
        world.adventure->OpenPiece(piece.ID(), false, nullptr);
    }
    return world.Coins() - before;
}

void AdventureState(const std::string& text) {
    Testing::AdventureWorld world;
    world.records->adventure = BuiltIn<PuzzleAdventureConfig>("puzzleAdventure.json");
    world.records->collection = BuiltIn<PuzzleAdventureCollectionConfig>("puzzleAdventureCollection.json");
    world.SetShovels(100000);
    world.player->Features().SetValue(PuzzleAdventureFeature::FeatureTag, text);
    world.player->Features().SetValue(PuzzleAdventureCollectionFeature::FeatureTag, text);
    world.StartCollection();
    // Held past the restart below, which replaces the feature.
    const auto current = world.adventure->CurrentCampaign();
    if (current) {
        Fuzz::Check(world.adventure->Campaigns().contains(current->Id()), "a current campaign not configured");
        Fuzz::Check(!world.adventure->IsCampainCompleted(current->Id()), "a completed campaign came back");
        Fuzz::Check(world.adventure->RevealedPiecesCount() == current->RevealedPiecesCount(),
                    "the count differs from the uncovered pieces");
        std::vector<bool> revealed;
        for (const auto& piece : current->Pieces()) {
            revealed.push_back(piece.IsRevealed());
        }
        world.adventure->SaveFeatureState();
        world.Restart();
        world.StartCollection();
        Fuzz::Check(world.adventure->CurrentCampaign() && world.adventure->CurrentCampaign()->Id() == current->Id(),
                    "the saved current campaign did not restore");
        std::vector<bool> again;
        for (const auto& piece : world.adventure->CurrentCampaign()->Pieces()) {
            again.push_back(piece.IsRevealed());
        }
        Fuzz::Check(again == revealed, "the saved pieces did not restore as they were");
    }
    std::int64_t expected = 0;
    const std::int64_t paid = Finish(world, expected);
    Fuzz::Check(paid == expected, "a piece or the campaign paid other than once");
    for (const auto& wall : world.collection->CurrentCampaigns()) {
        const bool first = world.collection->TryCompleteWall(wall->Id(), nullptr);
        Fuzz::Check(!world.collection->TryCompleteWall(wall->Id(), nullptr), "a wall paid twice");
        Fuzz::Check(!first || world.collection->IsCampainCompleted(wall->Id()), "a paid wall not completed");
    }
}

void AdventureRecord(const std::string& text) {
    std::shared_ptr<PuzzleAdventureConfig> config;
    try {
        config = std::make_shared<PuzzleAdventureConfig>(Json::FieldBased::FromJson<PuzzleAdventureConfig>(text));
    } catch (...) {
        return;
    }
    Testing::AdventureWorld world;
    world.records->adventure = config;
    world.SetShovels(1000);
    world.farm->outOfContent = true;
    world.farm->lastTask["Venice"] = 3;
    world.farm->locations = {{"Venice/Square", 2}, {"Venice/Harbor", 4}};
    world.StartAdventure();
    for (int round = 0; round < 3; ++round) {
        PuzzleAdventureActivation::TryActivate(world.adventure.get(), world.farm.get());
        std::int64_t expected = 0;
        Fuzz::Check(Finish(world, expected) == expected, "a configured campaign paid other than once");
    }
    Fuzz::Check(world.Events("location_completed").size() <= world.adventure->Campaigns().size(),
                "a campaign completed twice");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    AdventureState(text);
    AdventureRecord(text);
    return 0;
}
