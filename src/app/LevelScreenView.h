#pragma once

// The level screen as the application loads it for a level: the frame, the letter wheel, the selected letters
// and the board, put together from resources/layouts/word_game_screen.json under the UI root, inactive until
// shown. ShowLevel hands the board a puzzle and lays the wheel out with its letters.
//
// (The board's own headers are kept out of this header: the level plugins' board seams share their names.)

#include "analytics/IAnalyticsProvider.h"
#include "backend/localization/ILocalizationProvider.h"
#include "framework/app/IMessenger.h"
#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "platform/engine/GameObject.h"
#include "puzzle/engine/WordPuzzleGame.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::App {

class LevelScreenView {
public:
    struct Services {
        std::shared_ptr<const IReadOnlyKeyValueStorage> Configuration;
        std::shared_ptr<IMessenger> Messenger;
        std::shared_ptr<const Localization::ILocalizationProvider> Localization;
        std::shared_ptr<Analytics::IAnalyticsProvider> Analytics;
    };

    // Builds the screen under `parent`, inactive; the layout's errors are thrown (nothing of it stays).
    LevelScreenView(const nlohmann::json& layout, Engine::GameObject* parent, const Services& services);
    ~LevelScreenView();
    LevelScreenView(const LevelScreenView&) = delete;
    LevelScreenView& operator=(const LevelScreenView&) = delete;

    Engine::GameObject* Root() const;
    void SetActive(bool active);
    void InitializeUIController();
    void ShowHud();
    // The board shows the game's cells; the wheel its letters.
    void ShowLevel(std::shared_ptr<WordPuzzle::WordPuzzleGame> game, const std::vector<std::string>& letters);
    // Destroys the screen's objects.
    void Release();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace Corvella::App
