// The tile styles as a product feature on the player's real record and inventory: the catalogue by id and in
// cost order, the saved state and the older save's, the owned styles from every awarded Tile item, the unseen
// styles' counter, the selection with its pictures (late, overtaken and failed loads) and "tile_changed".

#include "store/tiles/StoreTileFeature.h"

#include "features/framework/product/ProductFeatureTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture2D.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkuTestCatalog.h"
#include "player/tools/ProductMessages.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/json/FieldBasedJson.h"
#include "support/AnsweredImages.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

// An empty name makes TileCatalogue write one from the id, so {2, 250} is enough for a style
// called "Style 2".
struct TileShape {
    std::int32_t id;
    std::int32_t cost;
    std::string name = {};
};

// Copies the shapes into records in the order given, with repeated ids and negative costs left as
// they are, so that sorting, duplicates and the -1 rule are the feature's work and not the
// helper's. The picture addresses are built from the id, and the selection test expects them in
// its requests.
std::shared_ptr<TileConfig> TileCatalogue(const std::vector<TileShape>& shapes) {
    auto config = std::make_shared<TileConfig>();
    // The list is optional, so it is created even for no shapes; push_back below needs it to hold
    // a value.
    config->tiles.emplace();
    for (const TileShape& shape : shapes) {
        TileDto record;
        record.id = shape.id;
        record.c = shape.cost;
        record.n = shape.name.empty() ? "Style " + std::to_string(shape.id) : shape.name;
        record.bg = "https://cdn.test/tiles/" + std::to_string(shape.id) + ".png";
        record.bge = "https://cdn.test/tiles/" + std::to_string(shape.id) + "_empty.png";
        config->tiles->push_back(record);
    }
    return config;
}

// Runs the feature on a test player, with pictures and queued work held back until a test answers
// and drains them. The default catalogue has styles 0 and 1 free, 2 and 3 for 250 and 500, and 4
// not for sale at -1. A test that wants other records or segments changes them and then calls
// Start.
struct TileWorld : ::testing::Test, FeatureTestWorld {
    TileWorld() {
        AppCatalog();
        Serve(segments, records);
        services->Add<Analytics::IAnalyticsProvider>(analytics);
        records->config = TileCatalogue({{0, 0}, {1, 0}, {2, 250}, {3, 500}, {4, -1}});
    }
    ~TileWorld() override {
        // A picture still asked for ends as a real loader's would at its end: its waiting load goes on and
        // lets go of what it holds.
        for (const auto& request : images->requests) {
            request->answer.TrySetResult(nullptr);
        }
        Drain();
        // A test that did not call Start has no messenger. The handler names this fixture as its
        // receiver, so it is taken off while the fixture still exists.
        if (messenger) {
            MessengerExtensions::UnregisterAll(*messenger, *this);
        }
    }

    // Starts the feature, or restarts it when called again: the player and services stay, so the
    // new feature finds what the earlier one saved. The messages list is not cleared between
    // starts.
    std::shared_ptr<TileFeature> Start(TileFeature::LegacyStateProvider legacy = nullptr) {
        if (messenger) {
            MessengerExtensions::UnregisterAll(*messenger, *this);
        }
        // Without this the fixture would still hold the earlier feature while the next one is
        // built on the same player.
        feature.reset();
        feature = std::make_shared<TileFeature>(std::make_shared<FeatureContext>(services), images, std::move(legacy));
        messenger = feature->Messenger();
        // Registered before InitializeAsync, so that an announcement made during the start would
        // be recorded too.
        MessengerExtensions::Register<TileChangedMessage>(
            *messenger, *this,
            [](TileWorld& world, TileChangedMessage& message) { world.messages.push_back(message.TileIndex()); });
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    // None means that no state text was stored, which tells "nothing saved" from a saved state
    // full of defaults.
    std::optional<TileFeatureState> Saved() const {
        const std::string text = FeatureState("Tiles");
        if (text.empty()) {
            return std::nullopt;
        }
        return Json::FieldBased::FromJson<TileFeatureState>(text);
    }
    // Gives the events as their full text, so one comparison covers the values, their order and a
    // parameter left out.
    std::vector<std::string> Changes() const {
        std::vector<std::string> texts;
        for (const auto& event : analytics->Events()) {
            if (event.Name == "tile_changed") {
                texts.push_back(event.ToString());
            }
        }
        return texts;
    }
    // The item's amount is the style's id, not a quantity: Award(7) gives style 7. It goes through
    // the inventory, so the feature has to notice the award itself. The 64-bit amount lets a test
    // pass a value too large for a style id.
    void Award(std::int64_t amount) {
        player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::Tile), amount),
                                SkuTransactionContext("Purchase", "Store", nullptr));
    }
    // Work that runs may queue more, so pumping goes on until a round runs nothing.
    void Drain() {
        while (queue.Pump() > 0) {
        }
    }
    // Answers both pictures of style `id` (style 0 asks only its empty-cell one).
    void AnswerPictures(std::int32_t id) {
        if (id != 0) {
            images->AnswerOpen("tile_" + std::to_string(id));
        }
        images->AnswerOpen("tile_empty_" + std::to_string(id));
        Drain();
    }

    std::shared_ptr<ListedSegments> segments = std::make_shared<ListedSegments>(std::vector<std::int32_t>{0, 41});
    std::shared_ptr<TaggedRecords<TileConfig>> records = std::make_shared<TaggedRecords<TileConfig>>("tiles");
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::shared_ptr<Testing::AnsweredImages> images = std::make_shared<Testing::AnsweredImages>();
    std::vector<std::int32_t> messages;
    // Kept apart from the feature so that the destructor can still unregister after a test has
    // dropped the feature.
    std::shared_ptr<IMessenger> messenger;
    std::shared_ptr<TileFeature> feature;
};

// --- the catalogue

TEST_F(TileWorld, TheCatalogueIsInCostOrderAndTheFirstRecordOfAnIdWins) {
    // Both records of id 3 stay in the cost list, as 20 and 500, but the lookup by id finds Honey.
    // It comes first in the records although the other one is cheaper, so the lookup has to follow
    // record order and not the sorted list.
    records->config = TileCatalogue({{3, 500, "Honey"}, {4, -7}, {1, 0}, {3, 20, "Second honey"}, {2, 250}});
    Start();
    std::vector<std::int64_t> costs;
    for (const auto& tile : feature->Tiles()) {
        costs.push_back(tile.Cost);
    }
    EXPECT_EQ(costs, (std::vector<std::int64_t>{-1, 0, 20, 250, 500})) << "a negative cost counts as -1";
    ASSERT_NE(feature->GetTileByID(3), nullptr);
    EXPECT_EQ(feature->GetTileByID(3)->Name, "Honey");
    EXPECT_EQ(feature->GetTileByID(9), nullptr);
    EXPECT_TRUE(feature->DefaultTile().IsNull()) << "no record of id 0";
    EXPECT_TRUE(feature->IsInitializedAndEnabled());
}

TEST_F(TileWorld, TheFeatureIsOnlyForSegment41AndAMissingCatalogueLeavesItEmpty) {
    segments->members = {0};
    Start();
    EXPECT_FALSE(feature->IsInitializedAndEnabled());

    segments->members = {0, 41};
    records->config.reset();
    Start();
    EXPECT_TRUE(feature->Tiles().empty());
    EXPECT_EQ(feature->GetTileByID(0), nullptr);
    EXPECT_TRUE(feature->SelectedTile().IsNull()) << "every lookup falls back on a style without a record";
}

TEST_F(TileWorld, TheBuiltInCatalogueHasStyleZeroAFreeStyleOneForCoinsAndOneNotOffered) {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / "tiles.json");
    std::stringstream text;
    text << in.rdbuf();
    // The file is parsed and run through the feature, so the ids and costs checked are those the
    // feature arrives at. The counts below are lower bounds, which lets the file gain styles
    // without a change here.
    records->config = std::make_shared<TileConfig>(Json::FieldBased::FromJson<TileConfig>(text.str()));
    Start();
    ASSERT_NE(feature->GetTileByID(0), nullptr);
    EXPECT_TRUE(feature->DefaultTile().IsDefault);
    const auto& tiles = feature->Tiles();
    const auto count = [&](auto predicate) { return std::count_if(tiles.begin(), tiles.end(), predicate); };
    EXPECT_GE(count([](const Presentation::TileInfo& t) { return t.Id != 0 && t.Cost == 0; }), 1);
    EXPECT_GE(count([](const Presentation::TileInfo& t) { return t.Cost > 0; }), 1);
    EXPECT_GE(count([](const Presentation::TileInfo& t) { return t.Cost < 0; }), 1);
}

// --- owned styles and the saved state

TEST_F(TileWorld, TheFirstRunOwnsStyleZeroSelectsNoneAndSavesNothing) {
    Start([] { return std::optional<TileFeatureState>(); });
    EXPECT_EQ(feature->AvailableTiles(), (std::set<std::int32_t>{0}));
    EXPECT_EQ(feature->SelectedTileId(), 0);
    EXPECT_TRUE(feature->SelectedTile().IsDefault) << "the board shows style 0 while none is selected";
    EXPECT_FALSE(Saved().has_value());
    // Choosing style 0 with SetSelectedTile does ask for its empty-cell picture; a start with
    // nothing selected asks for none.
    EXPECT_TRUE(images->requests.empty());
}

TEST_F(TileWorld, AnOlderSavesStateIsTakenAndSavedAtOnce) {
    int asked = 0;
    Start([&] {
        ++asked;
        return std::optional<TileFeatureState>(TileFeatureState::FromLegacy({2, 3}, 4, 3));
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(feature->SelectedTileId(), 3);
    EXPECT_EQ(feature->AvailableTiles(), (std::set<std::int32_t>{0, 2, 3}));
    const auto saved = Saved();
    ASSERT_TRUE(saved.has_value()) << "the migration is saved at once";
    EXPECT_EQ(saved->s, 3);
    EXPECT_EQ(saved->ls, 4);
    EXPECT_EQ(saved->t, (std::vector<std::int32_t>{2, 3})) << "saved with the selection, before style 0 joins";
    EXPECT_FALSE(saved->c);

    // This provider would select style 1. The state saved by the first start keeps it from being
    // called, so asked stays 1 and style 3 stays selected.
    Start([&] {
        ++asked;
        return std::optional<TileFeatureState>(TileFeatureState::FromLegacy({1}, 0, 1));
    });
    EXPECT_EQ(asked, 1) << "a saved state of its own wins over the older save's";
    EXPECT_EQ(feature->SelectedTileId(), 3);
}

TEST_F(TileWorld, ASavedStateIsRestoredWithoutSavingAgainAndTheClickedFlagIsKept) {
    // Style 7 is owned though the catalogue has no such record: ownership is kept as saved and not
    // cut down to known styles. The stored list has no 0, and the exact text comparison below
    // shows that adding style 0 in memory does not write it back.
    player->Features().SetValue("Tiles", R"({"s":2,"ls":3,"t":[2,7],"c":true})");
    Start();
    EXPECT_EQ(feature->SelectedTileId(), 2);
    EXPECT_EQ(feature->AvailableTiles(), (std::set<std::int32_t>{0, 2, 7})) << "style 0 is always owned";
    EXPECT_EQ(feature->LastSeenTilesCount(), 3);
    EXPECT_TRUE(feature->TileWasClickedToChangeStyle());
    EXPECT_EQ(FeatureState("Tiles"), R"({"s":2,"ls":3,"t":[2,7],"c":true})") << "a restore is no change";

    player->Features().SetValue("Tiles", R"({"s":2})");
    Start();
    feature->SetTileClickedToChangeStyle();
    feature->AddAvailableTile(1);
    EXPECT_TRUE(Saved()->c) << "the flag goes with the next save";
}

TEST_F(TileWorld, AStyleAwardedTwiceIsOwnedAndSavedOnce) {
    Start();
    int saves = 0;
    // Subscribed after Start, so it counts just the writes that the awards cause.
    auto counted = player->Features().Changed().Subscribe([&] { ++saves; });
    Award(7);
    Award(7);
    EXPECT_TRUE(feature->IsTileAvailable(7));
    EXPECT_EQ(saves, 1);
    // The saved list is the whole owned set, so style 0, which joined at the start, is in it,
    // unlike in the migration's save.
    EXPECT_EQ(Saved()->t, (std::vector<std::int32_t>{0, 7}));
    EXPECT_FALSE(feature->AddAvailableTile(7)) << "no longer new";
    EXPECT_TRUE(feature->AddAvailableTile(8));
}

TEST_F(TileWorld, ATileAmountOutsideThirtyTwoBitsIsIgnoredWithAWarning) {
    Start();
    // 2147483648 is one more than the largest 32-bit value, and widening before the addition keeps
    // the sum from overflowing. The low 32 bits of 1 << 40 are all zero, so an unchecked narrowing
    // would turn it into style 0, which is owned already, and the award would vanish without a
    // warning.
    for (const std::int64_t amount :
         {std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1, std::int64_t{1} << 40}) {
        Award(amount);
    }
    EXPECT_EQ(feature->AvailableTiles(), (std::set<std::int32_t>{0}));
    EXPECT_FALSE(Saved().has_value());
    EXPECT_TRUE(Logged("A Tile item of amount 2147483648 names no tile style; ignored"));
    EXPECT_TRUE(Logged("A Tile item of amount 1099511627776 names no tile style; ignored"));
}

// --- the counter

TEST_F(TileWorld, TheCounterCountsStylesForSaleAndAResetLeavesRoomForOneAddedLater) {
    std::vector<TileShape> shapes;
    for (std::int32_t id = 0; id < 10; ++id) {
        shapes.push_back({id, id < 2 ? -1 : 100});
    }
    records->config = TileCatalogue(shapes);
    Start();
    EXPECT_EQ(feature->GetCounter(), 8) << "2 of 10 are not for sale";
    feature->ResetCounter();
    EXPECT_EQ(feature->GetCounter(), 0);
    EXPECT_EQ(Saved()->ls, 8) << "the styles for sale, not every record";

    // Nine styles are now for sale and 8 were stored, so the counter is 9 - 8 = 1. Had the reset
    // stored all 10 records, the new style would not show.
    shapes.push_back({10, 100});
    records->config = TileCatalogue(shapes);
    Start();
    EXPECT_EQ(feature->GetCounter(), 1) << "the style added for sale counts";

    // The difference here is -1, and the counter stops at 0 instead of going negative.
    player->Features().SetValue("Tiles", R"({"ls":10})");
    Start();
    EXPECT_EQ(feature->GetCounter(), 0) << "a stored count is read as it is: 9 - 10";
}

// --- the selection and its pictures

TEST_F(TileWorld, SelectingAStyleLoadsItsPicturesThenAnnouncesItAndSendsTheChange) {
    player->Features().SetValue("Tiles", R"({"s":2,"t":[2,4]})");
    Start();
    AnswerPictures(2);
    // Drops the announcement of style 2, made when the start's pictures came in, so that the list
    // below holds just the change to 4.
    messages.clear();
    int changed = 0;
    auto subscription = static_cast<Presentation::TileFeature&>(*feature).Changed().Subscribe([&] { ++changed; });
    // The request list keeps the earlier ones, so this is the index of the first new request: the
    // tile picture, with the empty-cell one at asked + 1.
    const std::size_t asked = images->requests.size();

    // Style 4's record has a cost of -1, yet the event reports 250: the cost, source and purchase
    // flag are the caller's and are not looked up.
    feature->SetSelectedTile(4, "TilesPopup", true, 250);
    EXPECT_EQ(feature->SelectedTileId(), 4);
    EXPECT_EQ(Saved()->s, 4) << "saved before the pictures are in";
    ASSERT_EQ(images->requests.size(), asked + 2);
    for (std::size_t i = asked; i < images->requests.size(); ++i) {
        EXPECT_EQ(images->requests[i]->priority, AsyncActionPriority::Foreground);
        EXPECT_EQ(images->requests[i]->timeout, std::chrono::nanoseconds::zero());
    }
    EXPECT_EQ(images->requests[asked]->id.Url(), "https://cdn.test/tiles/4.png");
    EXPECT_EQ(images->requests[asked + 1]->id.Url(), "https://cdn.test/tiles/4_empty.png");
    ASSERT_EQ(Changes().size(), 1u);
    EXPECT_EQ(Changes().front(),
              "tile_changed(old_tile_id=2, new_tile_id=4, change_source=TilesPopup, is_purchase=True, tile_cost=250)");
    EXPECT_TRUE(messages.empty()) << "nothing announced before the pictures";
    // Style 2's pictures are given up at the selection, so until the new ones arrive there is no
    // empty-cell picture rather than the old style's.
    EXPECT_FALSE(feature->SelectedTileEmptyImage().has_value());

    AnswerPictures(4);
    EXPECT_EQ(messages, (std::vector<std::int32_t>{4}));
    EXPECT_EQ(changed, 1);
    ASSERT_NE(feature->SelectedTileEmptyPicture(), nullptr);
    EXPECT_EQ(feature->SelectedTileEmptyPicture()->ImageId().Id(), "tile_empty_4");
    EXPECT_EQ(feature->SelectedTileEmptyImage(), feature->SelectedTileEmptyPicture()->Sprite()->CatalogName())
        << "the loaded picture, not an address";
}

TEST_F(TileWorld, SelectingTheSelectedStyleOnlySendsTheChangeAndAnUnknownOneSelectsNone) {
    player->Features().SetValue("Tiles", R"({"s":2,"t":[2]})");
    Start();
    AnswerPictures(2);
    const std::size_t asked = images->requests.size();
    int saves = 0;
    auto counted = player->Features().Changed().Subscribe([&] { ++saves; });

    feature->SetSelectedTile(2, "", false, 0);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(images->requests.size(), asked) << "no load";
    ASSERT_EQ(Changes().size(), 1u);
    EXPECT_EQ(Changes().back(), "tile_changed(old_tile_id=2, new_tile_id=2, is_purchase=False, tile_cost=0)")
        << "no change source without one";
    EXPECT_TRUE(feature->SelectedTileEmptyImage().has_value());

    // The selection falls back to 0, while the event keeps the 99 that was asked for. Falling back
    // does not ask for style 0's empty-cell picture, unlike choosing style 0.
    feature->SetSelectedTile(99, "TilesPopup", false, 0);
    EXPECT_EQ(feature->SelectedTileId(), 0);
    EXPECT_EQ(Saved()->s, 0);
    EXPECT_EQ(images->requests.size(), asked) << "no pictures for a style not in the catalogue";
    EXPECT_FALSE(feature->SelectedTileEmptyImage().has_value()) << "the earlier pictures are released";
    EXPECT_EQ(Changes().back(),
              "tile_changed(old_tile_id=2, new_tile_id=99, change_source=TilesPopup, is_purchase=False, tile_cost=0)");
}

TEST_F(TileWorld, APictureArrivingAfterTheSelectionMovedOnIsReleased) {
    Start();
    feature->SetSelectedTile(2, "", false, 0);
    // Style 3 is chosen while both of style 2's pictures are still open, so the first load is
    // overtaken before it can finish.
    feature->SetSelectedTile(3, "", false, 0);
    const auto latePicture = images->AnswerOpen("tile_2");
    const auto lateEmpty = images->AnswerOpen("tile_empty_2");
    Drain();
    // The selection did not take these pictures over, so the overtaken load has to let go of them.
    // A count of exactly 1 catches both a leak and a double release.
    EXPECT_EQ(latePicture->disposals, 1);
    EXPECT_EQ(lateEmpty->disposals, 1);
    EXPECT_TRUE(messages.empty()) << "a stale load announces nothing";

    const auto picture = images->AnswerOpen("tile_3");
    const auto empty = images->AnswerOpen("tile_empty_3");
    Drain();
    EXPECT_EQ(messages, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(picture->disposals + empty->disposals, 0) << "the selected style's pictures are held";

    feature->SetSelectedTile(1, "", false, 0);
    // Checked before style 1's pictures are answered, so the release cannot wait for the new load
    // to finish.
    EXPECT_EQ(picture->disposals, 1) << "released as the selection moves";
    EXPECT_EQ(empty->disposals, 1);
    AnswerPictures(1);
    feature.reset();
    EXPECT_FALSE(images->requests.empty());
}

TEST_F(TileWorld, StyleZeroHasNoTilePictureAndAFailedPictureStillAnnouncesTheStyle) {
    player->Features().SetValue("Tiles", R"({"s":3,"t":[3]})");
    Start();
    images->AnswerOpen("tile_3");
    // Just the empty-cell picture fails, so the load ends half filled: the tile picture is kept,
    // the other stays absent, and the style is announced all the same.
    images->AnswerOpenWithNone("tile_empty_3");
    Drain();
    EXPECT_EQ(messages, (std::vector<std::int32_t>{3}));
    EXPECT_NE(feature->SelectedTilePicture(), nullptr);
    EXPECT_FALSE(feature->SelectedTileEmptyImage().has_value());

    feature->SetSelectedTile(0, "", false, 0);
    const std::vector<std::string> names = images->Names();
    EXPECT_EQ(names.back(), "tile_empty_0");
    EXPECT_EQ(std::count(names.begin(), names.end(), "tile_0"), 0);
    AnswerPictures(0);
    EXPECT_EQ(messages, (std::vector<std::int32_t>{3, 0}));
    EXPECT_EQ(feature->SelectedTilePicture(), nullptr);
}

// --- the style's values

TEST(TileInfoTest, EachMissingValueTakesItsOwnDefault) {
    // Mixes missing, unreadable and out-of-range values. The unset selected text and outline
    // colours give white, the unreadable outline text gives black, and the negative scale, width
    // and cost give 1, 0 and -1. "#FF0000" carries no alpha, which is read as 1.
    auto record = std::make_shared<TileDto>();
    record->id = 5;
    record->n = "Plum";
    record->fc = "#FF0000";
    record->ocs = "not a colour";
    record->s = -2;
    record->ow = -3;
    record->c = -40;
    const auto tile = Presentation::TileInfo::FromRecord(record);
    EXPECT_EQ(tile.TextColor, Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(tile.SelectedTextColor, Engine::Color::White()) << "not a copy of the plain text colour";
    EXPECT_EQ(tile.OutlineColor, Engine::Color::White());
    EXPECT_EQ(tile.SelectedOutlineColor, Engine::Color::Black()) << "unreadable text";
    EXPECT_EQ(tile.TextScale, 1.0f);
    EXPECT_EQ(tile.OutlineWidth, 0);
    EXPECT_EQ(tile.Cost, -1);
    EXPECT_EQ(tile.ToString(), "Plum (5)");
    EXPECT_FALSE(tile.IsNullOrDefault());

    const auto none = Presentation::TileInfo::FromRecord(nullptr);
    EXPECT_TRUE(none.IsNull());
    EXPECT_TRUE(none.IsNullOrDefault());
    EXPECT_EQ(none.ToString(), "Null");
    EXPECT_EQ(none.Cost, -1);
    EXPECT_EQ(none.TextColor, Engine::Color(99.0f / 255.0f, 41.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_TRUE(none.ImageUrl.empty());
    EXPECT_TRUE(none.EmptyImageUrl.empty());
}

TEST(TileInfoTest, TwoStylesAreTheSameWhenTheyWrapTheSameRecord) {
    const auto record = std::make_shared<TileDto>();
    record->id = 2;
    const auto twin = std::make_shared<TileDto>(*record);
    EXPECT_EQ(Presentation::TileInfo::FromRecord(record), Presentation::TileInfo::FromRecord(record));
    EXPECT_FALSE(Presentation::TileInfo::FromRecord(record) == Presentation::TileInfo::FromRecord(twin))
        << "the same id in another record";
    const std::hash<Presentation::TileInfo> hash;
    EXPECT_EQ(hash(Presentation::TileInfo::FromRecord(record)), hash(Presentation::TileInfo::FromRecord(record)));
    // Equality rules do not demand different hashes for unequal styles. This asks for more: the
    // hash has to tell the two records apart although their fields are equal.
    EXPECT_NE(hash(Presentation::TileInfo::FromRecord(record)), hash(Presentation::TileInfo::FromRecord(twin)));
    EXPECT_TRUE(Presentation::TileInfo::FromRecord(record).IsNullOrDefault() == false);
    // The record is changed in place and wrapped again, which shows that being the default style
    // follows from id 0 alone.
    record->id = 0;
    EXPECT_TRUE(Presentation::TileInfo::FromRecord(record).IsDefault);
    EXPECT_TRUE(Presentation::TileInfo::FromRecord(record).IsNullOrDefault());
}

TEST(TileInfoTest, TheFourFontStyleNamesAreReadAndAnythingElseIsNormal) {
    using Presentation::TileTextStyle;
    struct Case {
        std::optional<std::string> name;
        TileTextStyle expected;
    };
    // Digits are read as the number of a style, so "2" gives Italic, while "7" matches none and
    // gives Normal like an unknown word. An absent name and an empty one are separate cases with
    // the same result.
    for (const Case& c : {Case{"Normal", TileTextStyle::Normal}, Case{"Bold", TileTextStyle::Bold},
                          Case{"Italic", TileTextStyle::Italic}, Case{"BoldAndItalic", TileTextStyle::BoldAndItalic},
                          Case{"2", TileTextStyle::Italic}, Case{"ExtraBold", TileTextStyle::Normal},
                          Case{"Bold Italic", TileTextStyle::Normal}, Case{"", TileTextStyle::Normal},
                          Case{std::nullopt, TileTextStyle::Normal}, Case{"7", TileTextStyle::Normal}}) {
        EXPECT_EQ(Presentation::TileInfo::ParseTextStyle(c.name), c.expected) << c.name.value_or("(none)");
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
