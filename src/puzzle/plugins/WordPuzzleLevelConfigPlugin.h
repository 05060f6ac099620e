#pragma once

#include "player/record/IPlayerInventory.h"
#include "puzzle/engine/IWordPuzzlePlugin.h"
#include "puzzle/plugins/LevelType.h"
#include "puzzle/plugins/WordLevelRulesV2.h"

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

// "Config": the level's type, rules-row id, difficulty and rewards, carried with the game.
class WordPuzzleLevelConfigPlugin final : public Corvella::WordPuzzle::WordPuzzlePlugin {
public:
    static constexpr const char* PluginId = "Config";

    struct State {
        LevelType lt = LevelType::Main;
        std::int32_t cid = 0;
        std::int32_t diff = 0;
        std::int32_t shs = 0;
        std::int32_t cns = 0;
        std::int32_t cnsc = 0;

        bool operator==(const State&) const = default;
        CORVELLA_JSON_FRIEND_FIELDS(State, lt, cid, diff, shs, cns, cnsc)
    };

    // The inventory is read for the coin top-up; a missing one fails with an ArgumentNullException.
    WordPuzzleLevelConfigPlugin(std::shared_ptr<IPlayerInventory> playerInventory, const State& state);

    LevelType GetLevelType() const { return levelType_; }
    std::int32_t ConfigId() const { return configId_; }
    std::int32_t Difficulty() const { return difficulty_; }
    std::int32_t Shovels() const { return shovels_; }

    // The coins the level pays now: with a top-up target above 0 and a balance below it, the coins plus what
    // lifts the balance to the target; otherwise the coins.
    std::int32_t CalcLevelCoins() const;

    State GetState() const;

private:
    std::shared_ptr<IPlayerInventory> playerInventory_;
    LevelType levelType_;
    std::int32_t configId_;
    std::int32_t difficulty_;
    std::int32_t shovels_;
    std::int32_t coins_;
    std::int32_t coinsComplement_;
};

struct WordPuzzleLevelConfigPluginExtensions {
    // lt = the level type, cid = id, diff = d, shs = s, cns = c, cnsc = cmlpmt.
    static WordPuzzleLevelConfigPlugin::State ToConfigPluginState(const WordLevelRulesV2& levelRules,
                                                                  LevelType levelType);
};

} // namespace Corvella::Tillora
