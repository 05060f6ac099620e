/*
 * Builds reward bundles, pieces, campaigns and walls with defaults that tests then adjust, and
 * runs the two features over one shared set of services. A test fills the records and the player's
 * balance first, then starts the adventure or the collection, because the features take their data
 * up while initializing. The player record, the analytics lines and the data sets belong to the
 * world, so they outlive the features that a restart drops.
 */
#include "AdventureTestSupport.h"

#include "player/record/SkuTransactionContext.h"

namespace Corvella::Tillora::Testing {

SkuBundleDto AdventureCoins(std::int64_t coins) {
    SkuBundleDto bundle;
    // Zero coins give a bundle with its list untouched, not a pair of coin id and amount 0.
    if (coins != 0) {
        bundle.skus = {static_cast<std::int64_t>(SkuId::Coins), coins};
    }
    return bundle;
}

PuzzleAdventurePieceDto AdventurePiece(std::int32_t id, std::int32_t minimum, std::int32_t maximum, std::int32_t videos,
                                       std::int64_t coins) {
    PuzzleAdventurePieceDto piece;
    piece.id = id;
    piece.bpp = 0.5f;
    piece.minP = minimum;
    piece.maxP = maximum;
    piece.ap = videos;
    piece.r = AdventureCoins(coins);
    return piece;
}

PuzzleAdventureCampaignDto AdventureCampaign(std::int32_t id, std::int32_t pieces) {
    PuzzleAdventureCampaignDto campaign;
    campaign.id = id;
    campaign.sg = Segments::LogicGate::Or;
    campaign.s = std::vector<std::int32_t>{0};
    campaign.efid = "Venice";
    campaign.pln = "Square";
    campaign.nln = "Harbor";
    campaign.il = "venice.png";
    campaign.tem = pieces;
    campaign.r = AdventureCoins(200);
    campaign.ps.emplace();
    // Ids ascend from 1 without gaps; a campaign with swapped or repeated ids is never started.
    for (std::int32_t piece = 1; piece <= pieces; ++piece) {
        campaign.ps->push_back(AdventurePiece(piece));
    }
    return campaign;
}

PuzzleAdventureCollectionCampaignDto AdventureWall(std::int32_t id, std::vector<std::int32_t> pictures,
                                                   std::int64_t coins) {
    PuzzleAdventureCollectionCampaignDto wall;
    wall.id = id;
    wall.sg = Segments::LogicGate::Or;
    wall.s = std::vector<std::int32_t>{0};
    wall.pacids = std::move(pictures);
    wall.eol = true;
    wall.eomp = true;
    wall.lcn = "Venice";
    wall.r = AdventureCoins(coins);
    return wall;
}

AdventureWorld::AdventureWorld() {
    Serve(segments, records);
    services->Add<Analytics::IAnalyticsProvider>(analytics);
    // Both lists are created empty so that a test can push records through them directly.
    records->adventure->c.emplace();
    records->collection->c.emplace();
}

std::shared_ptr<PuzzleAdventureFeature> AdventureWorld::StartAdventure() {
    adventure = std::make_shared<PuzzleAdventureFeature>(std::make_shared<FeatureContext>(services));
    Pump(adventure->InitializeAsync({}));
    return adventure;
}

std::shared_ptr<PuzzleAdventureCollectionFeature> AdventureWorld::StartCollection() {
    // The collection is built on the adventure, so one must exist, also after a restart has
    // cleared both.
    if (!adventure) {
        StartAdventure();
    }
    collection =
        std::make_shared<PuzzleAdventureCollectionFeature>(std::make_shared<FeatureContext>(services), adventure);
    Pump(collection->InitializeAsync({}));
    return collection;
}

void AdventureWorld::SetShovels(std::int64_t amount) {
    // Moves the balance by the difference: a target of 100 with 4 held adds 96, and an equal
    // amount makes no transaction.
    const std::int64_t have = Shovels();
    const SkuTransactionContext context("test", "test", nullptr);
    if (amount > have) {
        player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::Shovel), amount - have), context);
    } else if (amount < have) {
        player->Inventory().Consume(SkuItem(static_cast<std::uint16_t>(SkuId::Shovel), have - amount), context);
    }
}

std::vector<std::string> AdventureWorld::Events(const std::string& name) const {
    std::vector<std::string> lines;
    for (const auto& line : analytics->sent) {
        // The space after the name keeps out events whose longer name merely begins with this one.
        if (line == name || line.rfind(name + " ", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

} // namespace Corvella::Tillora::Testing
