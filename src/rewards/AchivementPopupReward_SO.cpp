/*
 * Reads a popup reward from JSON text, writes it back, and loads it by name from a resources
 * folder. Read stops at the first problem with an InvalidDataException; Load turns that into a
 * warning and an empty result. Reading and writing both name the SKU through GetName, which keeps
 * the two forms matched.
 */
#include "rewards/AchivementPopupReward_SO.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/Debug.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <sstream>

namespace Corvella::Tillora {

namespace {

using json = nlohmann::json;

constexpr const char* Where = "Reward popup settings: ";

// An absent key gives an empty text, but a key that is present with null or a number is refused,
// since only a JSON string passes.
std::string Text(const json& root, const char* key) {
    if (!root.contains(key)) {
        return {};
    }
    if (!root[key].is_string()) {
        throw InvalidDataException(std::string(Where) + "\"" + key + "\" is not a text.");
    }
    return root[key].get<std::string>();
}

// Compares the name with GetName of the values from 1 to Max - 1, so value 0 and Max are not
// tried. The match is exact, including case.
SkuId ParseSku(const std::string& name) {
    for (std::uint16_t value = 1; value < static_cast<std::uint16_t>(SkuId::Max); ++value) {
        if (GetName(static_cast<SkuId>(value)) == name) {
            return static_cast<SkuId>(value);
        }
    }
    throw InvalidDataException(std::string(Where) + "unknown reward SKU.");
}

} // namespace

AchivementPopupReward_SO AchivementPopupReward_SO::Read(std::string_view text) {
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& error) {
        throw InvalidDataException(std::string(Where) + "not JSON: " + error.what());
    }
    if (!root.is_object()) {
        throw InvalidDataException(std::string(Where) + "an object is expected.");
    }
    AchivementPopupReward_SO setting;
    setting.id = Text(root, "id");
    if (setting.id.empty()) {
        throw InvalidDataException(std::string(Where) + "\"id\" is missing.");
    }
    setting.headerText = Text(root, "headerText");
    setting.contentSprite = Text(root, "contentSprite");
    setting.contentText = Text(root, "contentText");
    if (!root.contains("reward") || !root["reward"].is_string()) {
        throw InvalidDataException(std::string(Where) + "\"reward\" is not a SKU name.");
    }
    setting.reward = ParseSku(root["reward"].get<std::string>());
    if (root.contains("rewardAmount")) {
        const json& amount = root["rewardAmount"];
        // The bounds are checked in 64 bits before the narrowing cast: 2147483647 passes,
        // 2147483648 is refused. An unsigned number too large for int64 turns negative in get and
        // fails the first bound; 50.0 is no integer to the parser and fails too.
        if (!amount.is_number_integer() || amount.get<std::int64_t>() < 0 ||
            amount.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
            throw InvalidDataException(std::string(Where) + "\"rewardAmount\" is not a whole number from 0.");
        }
        setting.rewardAmount = static_cast<std::int32_t>(amount.get<std::int64_t>());
    }
    return setting;
}

std::string AchivementPopupReward_SO::Write(const AchivementPopupReward_SO& setting) {
    json root = json::object();
    root["id"] = setting.id;
    root["headerText"] = setting.headerText;
    root["contentSprite"] = setting.contentSprite;
    root["contentText"] = setting.contentText;
    root["reward"] = std::string(GetName(setting.reward));
    root["rewardAmount"] = setting.rewardAmount;
    // The replace handler writes U+FFFD for bytes that are not valid UTF-8, where the default
    // handler would make dump throw. Such a text reads back changed.
    return root.dump(2, ' ', false, json::error_handler_t::replace);
}

bool FolderRewardPopupSettings::IsSafeName(std::string_view name) {
    // Two dots are refused anywhere in the name, so "a..b" fails as well as "..".
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<AchivementPopupReward_SO> FolderRewardPopupSettings::Load(const std::string& name) {
    if (!IsSafeName(name)) {
        return std::nullopt;
    }
    std::ifstream file(root_ / "RewardPopupSettings" / (name + ".json"), std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << file.rdbuf();
    try {
        return AchivementPopupReward_SO::Read(content.str());
    } catch (const InvalidDataException& error) {
        Engine::Debug::LogWarning(std::string(AchivementPopupReward_SO::SETTINGS_PATH) + name + ": " + error.what());
        return std::nullopt;
    }
}

} // namespace Corvella::Tillora
