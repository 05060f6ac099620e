#pragma once

// The tile styles of the board ("tiles"). The record keeps what the configuration says; the getters give the
// values the board uses, with out-of-range numbers brought back into range.

#include "backend/data/StructuredData.h"
#include "framework/json/JsonFields.h"
#include "framework/json/JsonInstantiation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct TileDto {
    // 0 is the default style.
    std::int32_t id = 0;
    std::string n;
    std::int32_t c = 0;
    // Grid spacing.
    float sp = 0.0f;
    // Text scale.
    float s = 0.0f;
    // Text shadow width.
    std::int32_t sw = 0;
    // Images of a tile and of an empty tile.
    std::optional<std::string> bg;
    std::optional<std::string> bge;
    std::optional<std::string> f;
    // Font-style name (bold, italic and the like); anything else is the normal style.
    std::optional<std::string> fs;
    // Text colours, plain and selected, in HTML notation; missing or invalid: the default colour.
    std::optional<std::string> fc;
    std::optional<std::string> fcs;
    // Outline width and colours.
    std::int32_t ow = 0;
    std::optional<std::string> oc;
    std::optional<std::string> ocs;
    bool lw = false;
    // Text spacing at the top and at the bottom.
    float spt = 0.0f;
    float spb = 0.0f;

    static constexpr std::int32_t DefaultStyleId = 0;

    const std::string& Name() const { return n; }
    // A negative cost reads as -1.
    std::int32_t Cost() const { return c < 0 ? -1 : c; }
    // 0 or less (or not a number) reads as 1.
    float TextScale() const { return s > 0.0f ? s : 1.0f; }
    // Negative widths read as 0.
    std::int32_t ShadowWidth() const { return sw < 0 ? 0 : sw; }
    std::int32_t OutlineWidth() const { return ow < 0 ? 0 : ow; }
};
CORVELLA_JSON_FIELDS(TileDto, id, n, c, sp, s, sw, bg, bge, f, fs, fc, fcs, ow, oc, ocs, lw, spt, spb)

struct TileConfig : Data::StructuredData {
    static constexpr Data::StructuredDataAttribute DataAttribute{"tiles"};

    std::optional<std::vector<TileDto>> tiles;
};
CORVELLA_JSON_DERIVED_FIELDS(TileConfig, Data::StructuredData, tiles)

} // namespace Corvella::Tillora

// Reading and writing these records is compiled once, in TileConfig.cpp.
CORVELLA_JSON_EXTERN(Corvella::Tillora::TileDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::TileConfig);
