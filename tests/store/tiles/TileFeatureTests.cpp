#include "store/tiles/TileCatalog.h"
#include "store/tiles/TileFeature.h"

#include "framework/json/FieldBasedJson.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace Corvella::Tillora::Presentation {
namespace {

class MapStore final : public ITileOwnershipStore {
public:
    bool TryGetValue(const std::string& key, std::string& value) const override {
        const auto found = values.find(key);
        if (found == values.end()) {
            return false;
        }
        value = found->second;
        return true;
    }
    void SetValue(const std::string& key, const std::string& value) override { values[key] = value; }
    std::map<std::string, std::string> values;
};

std::vector<TileInfo> Catalogue() {
    std::vector<TileInfo> tiles;
    for (auto [id, cost] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 250}, std::pair{3, -1}}) {
        TileInfo tile;
        tile.Id = id;
        tile.Name = "Style " + std::to_string(id);
        tile.Cost = cost;
        tiles.push_back(tile);
    }
    return tiles;
}

TEST(LocalTileFeatureTest, ThePlayerOwnsTheDefaultStyleAndThoseKeptInTheRecord) {
    auto store = std::make_shared<MapStore>();
    store->values[LocalTileFeature::AvailableTilesKey] = "3,x,,2,3";
    const LocalTileFeature feature(Catalogue(), true, store);
    EXPECT_EQ(feature.GetAvailableTiles(), (std::vector<std::int32_t>{0, 3, 2})) << "damaged and repeated ids skipped";
    EXPECT_TRUE(feature.IsTileAvailable(0));
    EXPECT_FALSE(feature.IsTileAvailable(1)) << "free is not owned";
    EXPECT_TRUE(feature.IsTileAvailable(2));
    EXPECT_FALSE(LocalTileFeature(Catalogue()).IsTileAvailable(2)) << "without a record only the default is owned";
}

TEST(LocalTileFeatureTest, AnAddedStyleIsKeptInTheRecordAndAnnouncedOnce) {
    auto store = std::make_shared<MapStore>();
    LocalTileFeature feature(Catalogue(), true, store);
    int changes = 0;
    auto subscription = feature.Changed().Subscribe([&] { ++changes; });
    feature.AddAvailableTile(2);
    feature.AddAvailableTile(2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(store->values[LocalTileFeature::AvailableTilesKey], "0,2");
    EXPECT_TRUE(LocalTileFeature(Catalogue(), true, store).IsTileAvailable(2)) << "read back next session";
}

TEST(LocalTileFeatureTest, OfferedStylesNotYetSeenCountUntilTheCatalogueIsShown) {
    auto store = std::make_shared<MapStore>();
    LocalTileFeature feature(Catalogue(), true, store);
    EXPECT_EQ(feature.GetCounter(), 2) << "styles 1 and 2; style 3 is not offered";
    feature.ResetCounter();
    EXPECT_EQ(feature.GetCounter(), 0);
    EXPECT_EQ(LocalTileFeature(Catalogue(), true, store).GetCounter(), 0) << "seen stays seen";
}

TEST(LocalTileFeatureTest, TheSelectedStyleIsKeptAndTakenBackNextSessionWhileItIsStillOwned) {
    auto store = std::make_shared<MapStore>();
    {
        LocalTileFeature feature(Catalogue(), true, store);
        feature.AddAvailableTile(2);
        feature.SetSelectedTile(2, "InGame", true, 250);
        EXPECT_EQ(store->values[LocalTileFeature::SelectedTileKey], "2");
    }
    EXPECT_EQ(LocalTileFeature(Catalogue(), true, store).SelectedTileId(), 2) << "read back next session";

    struct Case {
        const char* what;
        const char* selected;
        std::int32_t expected;
    };
    for (const Case& c : {Case{"a style no longer owned", "1", 0}, Case{"a style not in the catalogue", "9", 0},
                          Case{"a damaged record", "2x", 0}, Case{"two ids", "2,0", 0}, Case{"an owned one", "2", 2}}) {
        SCOPED_TRACE(c.what);
        auto saved = std::make_shared<MapStore>();
        saved->values[LocalTileFeature::AvailableTilesKey] = "0,2";
        saved->values[LocalTileFeature::SelectedTileKey] = c.selected;
        EXPECT_EQ(LocalTileFeature(Catalogue(), true, saved).SelectedTileId(), c.expected);
    }
}

TEST(TileCatalogTest, TheBuiltInCatalogueHasPricesAFreeStyleAndOneNotOffered) {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / "tiles.json");
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<TileInfo> tiles = TileCatalog::FromConfig(Json::FieldBased::FromJson<TileConfig>(text.str()));
    ASSERT_GE(tiles.size(), 4u);
    EXPECT_EQ(tiles.front().Id, 0);
    EXPECT_TRUE(tiles.front().IsDefault);
    const auto count = [&](auto predicate) { return std::count_if(tiles.begin(), tiles.end(), predicate); };
    EXPECT_GE(count([](const TileInfo& t) { return t.Id != 0 && t.Cost == 0; }), 1);
    EXPECT_GE(count([](const TileInfo& t) { return t.Cost > 0; }), 1);
    EXPECT_GE(count([](const TileInfo& t) { return t.Cost < 0; }), 1);
}

TEST(TileCatalogTest, TheDefaultComesFirstAndAnEmptyListStillHasOne) {
    TileConfig config;
    config.tiles = std::vector<TileDto>(2);
    (*config.tiles)[0].id = 5;
    (*config.tiles)[0].c = -20;
    (*config.tiles)[0].fc = "#FF0000";
    (*config.tiles)[1].id = 0;
    const std::vector<TileInfo> tiles = TileCatalog::FromConfig(config);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0].Id, 0);
    EXPECT_EQ(tiles[1].Cost, -1);
    EXPECT_EQ(tiles[1].TextColor, Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(TileCatalog::FromConfig(TileConfig{}).size(), 1u);
}

} // namespace
} // namespace Corvella::Tillora::Presentation
