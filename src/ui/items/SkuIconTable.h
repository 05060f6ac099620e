#pragma once

// The icon table of the SKU pictures: each SKU (by its name) with a colour and a short label, which the window
// draws as a coloured shape until pictures exist. Read from resources/items/sku_icons.json, the same way a
// downloaded table would be:
//
//   {"icons": [{"sku": "Coins", "color": "#F5C542", "label": "C"}, ...]}
//
// A table that is not that form is refused with an InvalidDataException naming the problem; an entry with an
// unknown SKU or a malformed colour is skipped with a warning, and a SKU listed twice keeps its first entry.
// Write gives the text Read reads back.

#include "platform/engine/Color.h"
#include "player/skus/SkuId.h"
#include "ui/items/SkuAssetData_SO.h"

#include "framework/logging/ILogger.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora {

struct SkuIcon {
    SkuId sku = SkuId::None;
    Engine::Color color = Engine::Color::White();
    std::string label;

    friend bool operator==(const SkuIcon&, const SkuIcon&) = default;
};

struct SkuIconTable {
    // The longest label kept (in bytes, cut at a code point boundary).
    static constexpr std::size_t MaxLabelBytes = 16;

    static std::vector<SkuIcon> Read(std::string_view json, Logging::ILogger* logger);
    static std::string Write(const std::vector<SkuIcon>& icons);
    // The picture key of a SKU's icon ("sku/Coins").
    static std::string SpriteOf(SkuId sku);
    // The data asset of the table: one picture per SKU, the label as its description.
    static std::shared_ptr<SkuAssetData_SO> ToAssets(const std::vector<SkuIcon>& icons,
                                                     std::shared_ptr<Logging::ILogger> logger);
    // The data asset of the table file (resources/items/sku_icons.json); a file that cannot be read or is not a
    // table is logged at Error and gives none.
    static std::shared_ptr<SkuAssetData_SO> ReadAssetsFile(const std::filesystem::path& file,
                                                           std::shared_ptr<Logging::ILogger> logger);
    // The colour of each SKU's picture key, for the window to draw the pictures as coloured shapes.
    static std::map<std::string, Engine::Color, std::less<>> SpriteColors(const std::vector<SkuIcon>& icons);
    // "#RRGGBB" or "#RRGGBBAA"; false for anything else.
    static bool TryParseColor(std::string_view text, Engine::Color& color);
    static std::string FormatColor(Engine::Color color);
};

} // namespace Corvella::Tillora
