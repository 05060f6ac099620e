/*
 * Answers index lookups in parallel string lists, one set ordered by crown and one by rush type,
 * and logs every miss instead of failing. `Game()` holds the shared built-in lists; the getters
 * work on whichever instance they are called on and return copies.
 */
#include "wordgame/levelrush/LevelRushDataContainer.h"

#include "player/skus/SkuId.h"
#include "ui/items/SkuIconTable.h"

#include "platform/engine/Debug.h"

namespace Corvella::Tillora::Presentation {

namespace {

// The entry `index` of `list`, when there is one.
const std::string* RushEntryAt(const std::vector<std::string>& list, std::int32_t index) {
    // With three entries, 0 to 2 give a pointer, and 3 or -1 gives null. The pointer is into the
    // caller's list, so it holds only while that list is unchanged.
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

} // namespace

std::optional<std::string> LevelRushDataContainer::GetFeatureIcon(std::int32_t id) const {
    const std::string* sprite = RushEntryAt(_featuresSprites, id);
    if (sprite == nullptr || sprite->empty()) {
        Engine::Debug::LogError("No icon founded with this ID");
        return std::nullopt;
    }
    return *sprite;
}

const LevelRushDataContainer& LevelRushDataContainer::Game() {
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // reference.
    static const LevelRushDataContainer game = [] {
        LevelRushDataContainer made;
        made._crownSprites = {"level_rush/crown_bronze", "level_rush/crown_silver", "level_rush/crown_gold"};
        // The three feature lists share one index and must keep the same order and length: type 1
        // reads "level_rush/trophy", "Trophies" and "level_rush.trophies".
        made._featuresSprites = {SkuIconTable::SpriteOf(SkuId::Coins), "level_rush/trophy", "level_rush/seasonal"};
        made._featuresNames = {"Coins", "Trophies", "Seasonal"};
        made._featuresLocalized = {"level_rush.coins", "level_rush.trophies", "level_rush.seasonal"};
        return made;
    }();
    return game;
}

std::optional<std::string> LevelRushDataContainer::GetCrowIcon(std::int32_t index) const {
    const std::string* sprite = RushEntryAt(_crownSprites, index);
    if (sprite == nullptr) {
        Engine::Debug::LogError("No icon founded with this ID = " + std::to_string(index));
        return std::nullopt;
    }
    if (sprite->empty()) {
        Engine::Debug::LogError("No icon founded with this ID");
        return std::nullopt;
    }
    return *sprite;
}

std::string LevelRushDataContainer::GetFeatureName(
    std::int32_t id, const std::function<std::string(const std::string&, const std::string&)>& localize) const {
    const std::string* name = RushEntryAt(_featuresNames, id);
    const std::string* key = RushEntryAt(_featuresLocalized, id);
    // The key is required even when `localize` is empty and only the default name would be used.
    if (name == nullptr || key == nullptr) {
        Engine::Debug::LogError("No feature with this ID");
        return "NONE";
    }
    return localize ? localize(*key, *name) : *name;
}

} // namespace Corvella::Tillora::Presentation
