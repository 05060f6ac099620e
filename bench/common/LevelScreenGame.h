#pragma once

// What the benchmarks on the composed level screen share: a game of a level with the level-config (config id 40)
// and letter-wheel plugins, charged to the given player, and the game's layouts read from resources/layouts.

#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/state/Player2.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/plugins/WordPuzzleLetterWheelPlugin.h"
#include "puzzle/plugins/WordPuzzleLevelConfigPlugin.h"
#include "support/BuildPaths.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <vector>

namespace Corvella::Bench {

inline std::shared_ptr<WordPuzzle::WordPuzzleGame>
NewLevelGame(const std::shared_ptr<const WordPuzzle::WordPuzzleLevel>& level,
             const std::shared_ptr<Tillora::Player2>& player) {
    Tillora::WordPuzzleLevelConfigPlugin::State config;
    config.cid = 40;
    std::vector<WordPuzzle::PluginPtr> plugins{
        std::make_shared<Tillora::WordPuzzleLevelConfigPlugin>(
            std::shared_ptr<Tillora::IPlayerInventory>(player, &player->Inventory()), config),
        std::make_shared<Tillora::WordPuzzleLetterWheelPlugin>(Tillora::WordPuzzleLetterWheelPlugin::State{{"a"}})};
    return WordPuzzle::WordPuzzleGame::Create(level, std::move(plugins), "bench", std::make_shared<SeededRandom>(1),
                                              std::make_shared<ManualClock>());
}

inline nlohmann::json ShippedLayout(const char* name) {
    return Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / name);
}

} // namespace Corvella::Bench
