/*
 * Checks the icon table from its JSON text to the pictures looked up by SKU. The shipped file must
 * read without a message and survive writing and reading again. Damage is handled at two levels: a
 * bad entry is skipped with a message, while text of the wrong form makes Read throw, which
 * ReadAssetsFile turns into null and one logged message.
 */
#include "ui/items/SkuIconTable.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "support/BuildPaths.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

TEST(SkuIconTable, BuiltInTableNamesEverySkuOnceAndReadsBackAfterWriting) {
    const std::string text =
        Corvella::Testing::ReadBytes(std::filesystem::path(TILLORA_RESOURCES_DIR) / "items" / "sku_icons.json");
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
    const auto logger = factory->CreateLogger("Icons");
    const std::vector<SkuIcon> icons = SkuIconTable::Read(text, logger.get());
    EXPECT_TRUE(recorder->Messages().empty());
    // Walks the ids from 1 up to but not including Max. An id without a name is a gap in the
    // enumeration and needs no icon.
    for (std::uint16_t id = 1; id < static_cast<std::uint16_t>(SkuId::Max); ++id) {
        if (GetName(static_cast<SkuId>(id)).empty()) {
            continue;
        }
        // Exactly one: zero means a SKU without an icon, two a duplicate entry.
        EXPECT_EQ(std::count_if(icons.begin(), icons.end(), [id](const SkuIcon& i) { return i.sku == SkuId(id); }), 1)
            << GetName(static_cast<SkuId>(id));
    }
    const std::vector<SkuIcon> again = SkuIconTable::Read(SkuIconTable::Write(icons), nullptr);
    ASSERT_EQ(again.size(), icons.size());
    EXPECT_EQ(SkuIconTable::FormatColor(again.front().color), SkuIconTable::FormatColor(icons.front().color));
    const auto assets = SkuIconTable::ToAssets(icons, nullptr);
    ASSERT_NE(assets->GetAsset(SkuId::Coins), nullptr);
    EXPECT_EQ(assets->GetAsset(SkuId::Coins)->sprite, "sku/Coins");
}

TEST(SkuIconTable, SkipsBadEntriesWithAWarningAndRefusesAnotherForm) {
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
    const auto logger = factory->CreateLogger("Icons");
    const auto icons = SkuIconTable::Read(
        R"({"icons": [{"sku": "Coins", "color": "#F5C542", "label": "C"}, {"sku": "Nothing"}, {"sku": "Coins"},
                      {"sku": "Tile", "color": "red"}, 7, {"sku": "Hammer", "color": "#11223344",
                      "label": "a label far longer than sixteen bytes"}]})",
        logger.get());
    // Of six entries the first Coins and the Hammer stay. "Nothing", the second Coins, the Tile
    // coloured "red" and the bare 7 are dropped with one message each, which makes the 4 below;
    // cutting the long label adds none.
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].label, "C");
    EXPECT_EQ(icons[1].sku, SkuId::Hammer);
    EXPECT_EQ(icons[1].label.size(), SkuIconTable::MaxLabelBytes);
    // The fourth pair of digits is alpha: 0x44 is 68, and 68 / 255 is about 0.267.
    EXPECT_NEAR(icons[1].color.a, 0x44 / 255.0f, 1e-6);
    EXPECT_EQ(recorder->Messages().size(), 4u);
    // Empty text, an array, "icons" as an object, cut-off JSON and null all lack an object with an
    // "icons" array, so there is nothing to salvage.
    for (const char* bad : {"", "[]", R"({"icons": {}})", "{\"icons\": [", "null"}) {
        EXPECT_THROW(SkuIconTable::Read(bad, nullptr), InvalidDataException) << bad;
    }
}

TEST(SkuIconTable, TheTableFileGivesItsPicturesAndAFileItCannotReadGivesNoneWithAnError) {
    const auto shipped = SkuIconTable::ReadAssetsFile(
        std::filesystem::path(TILLORA_RESOURCES_DIR) / "items" / "sku_icons.json", nullptr);
    ASSERT_NE(shipped, nullptr);
    ASSERT_NE(shipped->GetAsset(SkuId::Coins), nullptr);
    EXPECT_EQ(shipped->GetAsset(SkuId::Coins)->sprite, "sku/Coins");

    Corvella::Testing::ScratchFolder folder("sku_icons");
    Corvella::Testing::WriteBytes(folder.Path() / "broken.json", "{\"icons\": [");
    for (const char* name : {"missing.json", "broken.json"}) {
        // A new recorder for each file, so the single message counted below belongs to that file.
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        EXPECT_EQ(SkuIconTable::ReadAssetsFile(folder.Path() / name, factory->CreateLogger("Icons")), nullptr) << name;
        EXPECT_EQ(recorder->Messages().size(), 1u) << name;
    }
}

} // namespace
