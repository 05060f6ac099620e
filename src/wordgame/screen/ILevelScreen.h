#pragma once

// What the level screen's frame (UIController) needs of the level screen it belongs to: the running level
// for the top-bar text, the lives gate, the level start, the popups of the level flow and the backgrounds.
// The level screen implements it and hands itself to the frame.

#include "framework/core/Task.h"
#include "platform/engine/Color.h"
#include "puzzle/plugins/LevelType.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/ScreenSource.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::Tillora::Presentation {

// A popup of the level flow as it is asked for: by id, with the popup event data {Name = the id's text,
// IsInapp, TriggerPlace} and the screen it is opened from.
struct LevelScreenPopup {
    static constexpr std::int32_t OutOfLivesId = 19;
    static constexpr std::int32_t QuitLevelId = 38;

    Popups::PopupID id{};
    std::string name;
    ScreenSource source = ScreenSource::None;
    bool isInapp = false;
    std::string triggerPlace;
};

class ILevelScreen {
public:
    struct LevelText {
        // The rules row's id (the level number everywhere in the level flow), its difficulty, and the
        // player's difficulty group ("A", "B", "C").
        std::int32_t configId = 0;
        std::int32_t difficulty = 0;
        std::string difficultyGroup;
    };

    virtual ~ILevelScreen() = default;
    // The running puzzle's level; none while there is no puzzle game.
    virtual std::optional<LevelText> CurrentLevel() const = 0;
    // The lives logic's permission to play (true without a lives service).
    virtual bool CanPlay() = 0;
    virtual bool IsDailyChaseActive() const = 0;
    virtual std::int32_t LastLevelWon() const = 0;
    virtual Task<> StartLevelAsync(LevelType levelType, std::int32_t levelIndex, bool doesCostLife, bool showHud) = 0;
    virtual void OpenPopup(const LevelScreenPopup& popup) = 0;
    // The game manager's word-game background sprite, and the saga background; "" when there is none.
    virtual std::string WordGameBackground() const = 0;
    virtual std::string SagaBackground() const = 0;
    // The colour a shipped background stands in with (the desktop game's pictures are colours): the background
    // image then shows that colour instead of a sprite. None: the sprite above is drawn.
    virtual std::optional<Engine::Color> WordGameBackgroundColor() const { return std::nullopt; }
};

} // namespace Corvella::Tillora::Presentation
