// The store's saved feature states in the player's features store, as a start reads them.
// "Tiles" (the input split at NUL bytes: the tag, the state text, then an older save's variables "available_tiles",
// "seen_tiles" and "selected_tile"): the state written and read again is the same; a start over it (or, without it,
// over the variables) never fails, owns style 0, selects none or a style of the catalogue, counts no negative number,
// and what it saves restores the same styles at the next start.
// Any other input is a "VipBenefits" text: as the saved state, a subscription count never negative, saved and
// restored again the same, and a subscription bought after it pays its sign-up coins once, counts once and is in the
// saved state at once; as the "vip_benefits" record, whatever campaign it selects pays a won level's extra reward at
// most once, and only a multiplier above 1 pays anything.

#include "FuzzSupport.h"

#include "tests/features/framework/FrameworkTestSupport.h"
#include "tests/features/framework/product/ProductFeatureTestSupport.h"

#include "features/config/schema/StoreConfigs.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkuTestCatalog.h"
#include "store/features/VipBenefitsFeature.h"
#include "store/tiles/StoreTileFeature.h"
#include "store/tiles/TileLegacySave.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"

#include <limits>
#include <map>
#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

struct TilesWorld : Testing::FeatureTestWorld {
    TilesWorld() {
        Testing::AppCatalog();
        Serve(std::make_shared<Testing::ListedSegments>(std::vector<std::int32_t>{0, 41}), records);
        records->config = std::make_shared<TileConfig>();
        records->config->tiles.emplace();
        for (const auto& [id, cost] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 250}, std::pair{3, -1}}) {
            TileDto record;
            record.id = id;
            record.c = cost;
            records->config->tiles->push_back(record);
        }
    }
    std::shared_ptr<TileFeature> Start(TileFeature::LegacyStateProvider legacy) {
        auto feature =
            std::make_shared<TileFeature>(std::make_shared<FeatureContext>(services), nullptr, std::move(legacy));
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    std::shared_ptr<Testing::TaggedRecords<TileConfig>> records =
        std::make_shared<Testing::TaggedRecords<TileConfig>>("tiles");
};

void Tiles(const std::vector<std::string_view>& parts) {
    const std::string state(parts.size() > 1 ? parts[1] : std::string_view());
    try {
        const std::string written = Json::FieldBased::ToJson(Json::FieldBased::FromJson<TileFeatureState>(state));
        Fuzz::Check(Json::FieldBased::ToJson(Json::FieldBased::FromJson<TileFeatureState>(written)) == written,
                    "a saved state read back differs");
    } catch (const Exception& error) {
        Fuzz::Refused(error);
    }

    std::map<std::string, std::string> variables;
    const char* keys[] = {TileLegacySave::AvailableTilesKey, TileLegacySave::SeenTilesKey,
                          TileLegacySave::SelectedTileKey};
    for (std::size_t i = 0; i < 3 && i + 2 < parts.size(); ++i) {
        variables[keys[i]] = std::string(parts[i + 2]);
    }
    const TileFeature::LegacyStateProvider legacy = [variables] {
        return TileLegacySave::Read({}, 0, 0, [&variables](const std::string& key, std::string& value) {
            const auto found = variables.find(key);
            if (found == variables.end()) {
                return false;
            }
            value = found->second;
            return true;
        });
    };

    TilesWorld world;
    if (!state.empty()) {
        world.player->Features().SetValue(TileFeature::FeatureTag, state);
    }
    const auto feature = world.Start(legacy);
    Fuzz::Check(feature->IsInitialized(), "the saved state stopped the start");
    Fuzz::Check(feature->IsTileAvailable(0), "style 0 is not owned");
    Fuzz::Check(feature->SelectedTileId() == 0 || feature->GetTileByID(feature->SelectedTileId()) != nullptr,
                "a style outside the catalogue is selected");
    Fuzz::Check(feature->GetCounter() >= 0, "a negative counter");
    feature->ResetCounter();
    Fuzz::Check(feature->GetCounter() == 0, "styles unseen after the reset");
    // The flag goes with the next save: a style new to the player is one.
    feature->SetTileClickedToChangeStyle();
    std::int32_t added = 1;
    while (feature->IsTileAvailable(added)) {
        ++added;
    }
    Fuzz::Check(feature->AddAvailableTile(added), "a style not owned was not new");
    const std::set<std::int32_t> owned = feature->AvailableTiles();
    const std::int32_t selected = feature->SelectedTileId();
    const std::int32_t seen = feature->LastSeenTilesCount();

    const auto again = world.Start(legacy);
    Fuzz::Check(again->AvailableTiles() == owned, "the saved styles restore differently");
    Fuzz::Check(again->SelectedTileId() == selected, "the saved selection restores differently");
    Fuzz::Check(again->LastSeenTilesCount() == seen, "the saved seen count restores differently");
    Fuzz::Check(again->TileWasClickedToChangeStyle(), "the clicked flag is lost");
}

std::shared_ptr<VipBenefitsFeature> StartVip(Features::Testing::FrameworkFixture& fixture) {
    fixture.context.reset();
    auto feature = Features::AbstractFeature::Create<VipBenefitsFeature>(fixture.Context(), nullptr, nullptr);
    fixture.Pump(feature->InitializeAsync({}));
    fixture.queue.Pump();
    return feature;
}

std::string SavedVip(const Features::Testing::FrameworkFixture& fixture) {
    std::string text;
    fixture.player->Features().TryGetValue("VipBenefits", text);
    return text;
}

void VipBenefitsSaved(const std::string& text) {
    Features::Testing::FrameworkFixture fixture;
    VipBenefitsConfig config;
    config.sg = Segments::LogicGate::And;
    config.c.emplace();
    fixture.records->Set("vip_benefits", config);
    fixture.player->Features().SetValue("VipBenefits", text);

    auto feature = StartVip(fixture);
    const std::int32_t count = feature->SubscriptionCount();
    Fuzz::Check(count >= 0, "a negative subscription count");

    const std::int64_t coins = fixture.player->Inventory().GetAmount(SkuId::Coins);
    Store::PurchaseResult bought(11401, "vip.week", "t-1", std::string(), nullptr, std::string(),
                                 Store::PurchaseFlags::None);
    bought.SetReward(std::make_shared<SkuBundle>(SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 300)}));
    if (const auto consumer = fixture.purchases->consumers[VipBenefitsFeature::PaymentPage].lock()) {
        consumer->Consume(bought);
    }
    Fuzz::Check(fixture.player->Inventory().GetAmount(SkuId::Coins) == coins + 300, "not the sign-up coins once");
    const std::int32_t after = feature->SubscriptionCount();
    Fuzz::Check(after == count + 1 || (count == after && after == std::numeric_limits<std::int32_t>::max()),
                "not counted once");
    Fuzz::Check(SavedVip(fixture) == R"({"sc":)" + std::to_string(after) + "}", "not saved at once");

    auto again = StartVip(fixture);
    Fuzz::Check(again->SubscriptionCount() == after, "the count did not restore");
}

void VipBenefitsRecord(const std::string& text) {
    VipBenefitsConfig config;
    try {
        config = Json::FieldBased::FromJson<VipBenefitsConfig>(text);
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return;
    }
    Features::Testing::FrameworkFixture fixture;
    fixture.records->Set("vip_benefits", config);
    auto feature = StartVip(fixture);
    const auto campaign = feature->ActiveCampaign();
    if (!campaign) {
        return;
    }
    const std::int64_t coins = fixture.player->Inventory().GetAmount(SkuId::Coins);
    std::shared_ptr<SkuBundle> extra;
    const bool paid = campaign->TryCollectWordGameExtraReward(
        SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 25)}, Funnel::CreateDefault(), extra);
    Fuzz::Check(paid == (campaign->WordGameRewardMultiplier() > 1.0F), "paid without a multiplier above 1");
    const std::int64_t added = fixture.player->Inventory().GetAmount(SkuId::Coins) - coins;
    Fuzz::Check(paid ? extra && added == extra->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)) : added == 0,
                "the extra reward not paid once");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = Fuzz::Split(Fuzz::AsText(data, size), '\0', 5);
    const std::string_view tag = parts.empty() ? std::string_view() : parts[0];
    if (tag == TileFeature::FeatureTag) {
        Tiles(parts);
        return 0;
    }
    const std::string text(Fuzz::AsText(data, size));
    VipBenefitsSaved(text);
    VipBenefitsRecord(text);
    return 0;
}
