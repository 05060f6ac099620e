/*
 * Turns the JSON icon table into SkuIcon records, and those into what the views need. Read checks
 * the text entry by entry, ToAssets builds the picture list and SpriteColors maps each picture key
 * to its colour. Both take their keys from SpriteOf, so the two results match when built from the
 * same icons. ReadAssetsFile chains the file, Read and ToAssets. The functions keep no state
 * between calls.
 */
#include "ui/items/SkuIconTable.h"

#include "framework/core/Exceptions.h"
#include "framework/core/HexDigits.h"
#include "framework/logging/LoggerExtensions.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace Corvella::Tillora {

namespace {

using json = nlohmann::json;

// Compares the name exactly, case included, with those of the ids from 1 up to but not including
// SkuId::Max. On a miss sku is left as it was.
bool TryParseSku(const std::string& name, SkuId& sku) {
    for (std::uint16_t id = 1; id < static_cast<std::uint16_t>(SkuId::Max); ++id) {
        if (GetName(static_cast<SkuId>(id)) == name) {
            sku = static_cast<SkuId>(id);
            return true;
        }
    }
    return false;
}

// The text cut to at most `bytes`, never inside a UTF-8 sequence.
std::string CutLabel(const std::string& text, std::size_t bytes) {
    if (text.size() <= bytes) {
        return text;
    }
    std::size_t end = bytes;
    // text[end] is the first byte dropped. While it is a continuation byte (10xxxxxx) the cut
    // would split a character, so it moves back to the lead byte. With a limit of 16 and a
    // three-byte character at bytes 14 to 16, end goes 16, 15, 14, and 14 bytes remain.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

void Warn(Logging::ILogger* logger, const std::string& message) {
    if (logger) {
        // The message is passed as an argument, not as the format, because it can hold text from
        // the table that contains braces.
        logger->LogWarning("{0}", message);
    }
}

} // namespace

bool SkuIconTable::TryParseColor(std::string_view text, Engine::Color& color) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    float parts[4] = {1, 1, 1, 1};
    // Pair i starts at 1 + 2i, so 7 characters give three passes, with alpha staying 1, and 9 give
    // four. In "#F5C542" the first pair is 15 * 16 + 5 = 245, a red of about 0.96. color is
    // written only after the loop, so a refused text leaves it unchanged.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int high = HexDigitValue(text[1 + i * 2]);
        const int low = HexDigitValue(text[2 + i * 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        parts[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    color = Engine::Color(parts[0], parts[1], parts[2], parts[3]);
    return true;
}

std::string SkuIconTable::FormatColor(Engine::Color color) {
    const auto byte = [](float v) {
        // Clamping makes values outside 0 to 1 fit two hex digits. Rounding instead of truncating
        // gives back the byte that TryParseColor divided by 255.
        const float clamped = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<unsigned>(std::lround(clamped * 255.0f));
    };
    char text[16];
    // An alpha that rounds to 255 is left out, since the short form reads back as opaque.
    if (byte(color.a) == 255) {
        std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
    } else {
        std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b),
                      byte(color.a));
    }
    return text;
}

std::vector<SkuIcon> SkuIconTable::Read(std::string_view text, Logging::ILogger* logger) {
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& error) {
        // Rethrown as the type the form check below uses, so a caller catches one type for a
        // refused table.
        throw InvalidDataException(std::string("SKU icon table: not JSON: ") + error.what());
    }
    if (!root.is_object() || !root.contains("icons") || !root["icons"].is_array()) {
        throw InvalidDataException("SKU icon table: an object with the array \"icons\" is expected.");
    }
    std::vector<SkuIcon> icons;
    std::set<SkuId> seen;
    std::size_t index = 0;
    for (const json& entry : root["icons"]) {
        // The index also advances for skipped entries, so a warning gives the zero-based position
        // in the array.
        const std::string where = "SKU icon table: entry " + std::to_string(index++);
        if (!entry.is_object() || !entry.contains("sku") || !entry["sku"].is_string()) {
            Warn(logger, where + " has no SKU name; skipped.");
            continue;
        }
        SkuIcon icon;
        const std::string name = entry["sku"].get<std::string>();
        if (!TryParseSku(name, icon.sku)) {
            Warn(logger, where + ": unknown SKU \"" + CutLabel(name, 64) + "\"; skipped.");
            continue;
        }
        // A missing colour keeps the default white; only one that is present and malformed costs
        // the entry.
        if (entry.contains("color")) {
            if (!entry["color"].is_string() || !TryParseColor(entry["color"].get<std::string>(), icon.color)) {
                Warn(logger, where + " (" + name + "): the colour is not \"#RRGGBB\" or \"#RRGGBBAA\"; skipped.");
                continue;
            }
        }
        // A label that is missing or not a string stays empty, without a warning.
        if (entry.contains("label") && entry["label"].is_string()) {
            icon.label = CutLabel(entry["label"].get<std::string>(), MaxLabelBytes);
        }
        // Checked last, so that a skipped entry does not claim its SKU: after a Coins entry with a
        // malformed colour, a later valid Coins entry is still taken.
        if (!seen.insert(icon.sku).second) {
            Warn(logger, where + " (" + name + "): the SKU is listed twice; the first entry is kept.");
            continue;
        }
        icons.push_back(std::move(icon));
    }
    return icons;
}

std::string SkuIconTable::Write(const std::vector<SkuIcon>& icons) {
    json list = json::array();
    for (const SkuIcon& icon : icons) {
        list.push_back(
            {{"sku", std::string(GetName(icon.sku))}, {"color", FormatColor(icon.color)}, {"label", icon.label}});
    }
    // The replace handler turns invalid UTF-8 in a label into U+FFFD, where the default handler
    // would throw.
    return json{{"icons", list}}.dump(2, ' ', false, json::error_handler_t::replace);
}

std::string SkuIconTable::SpriteOf(SkuId sku) {
    return "sku/" + std::string(GetName(sku));
}

std::shared_ptr<SkuAssetData_SO> SkuIconTable::ReadAssetsFile(const std::filesystem::path& file,
                                                              std::shared_ptr<Logging::ILogger> logger) {
    // An unreadable file, text that is not JSON and a wrong form all throw in this block and end
    // in the one catch below. Skipped entries do not throw, so the assets are then built from the
    // rest.
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            throw IOException("Could not read the file '" + file.string() + "'.");
        }
        std::ostringstream text;
        text << in.rdbuf();
        return ToAssets(Read(text.str(), logger.get()), logger);
    } catch (const std::exception& error) {
        if (logger) {
            logger->LogError("The SKU pictures are not available: {Error}", error.what());
        }
        return nullptr;
    }
}

std::shared_ptr<SkuAssetData_SO> SkuIconTable::ToAssets(const std::vector<SkuIcon>& icons,
                                                        std::shared_ptr<Logging::ILogger> logger) {
    std::vector<SkuAsset> assets;
    assets.reserve(icons.size());
    for (const SkuIcon& icon : icons) {
        // The order is kept, so GetAsset, which takes the first match, finds the first icon of a
        // SKU.
        assets.push_back({icon.sku, SpriteOf(icon.sku), icon.label});
    }
    return std::make_shared<SkuAssetData_SO>(std::move(assets), std::move(logger));
}

std::map<std::string, Engine::Color, std::less<>> SkuIconTable::SpriteColors(const std::vector<SkuIcon>& icons) {
    std::map<std::string, Engine::Color, std::less<>> colors;
    for (const SkuIcon& icon : icons) {
        // emplace leaves an existing key alone, so the first colour of a repeated SKU wins here
        // too.
        colors.emplace(SpriteOf(icon.sku), icon.color);
    }
    return colors;
}

} // namespace Corvella::Tillora
