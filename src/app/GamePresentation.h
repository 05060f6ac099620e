#pragma once

// The presentation step of the game's start-up: the root's presentation objects, each in its own guard and in
// this order (the in-game notification manager, the indicators controller, the word-game level controller, the
// challenge deep-link resolver), then the game's screens and scene components (PlayGame::CreatePresentation).
// The root runs the step before the features are composed; the game's part waits for them (GameSteps).
//
// Main thread only.

#include "ui/screens/IPlayer.h"

#include <memory>
#include <string>

namespace Corvella::Logging {
class ILogger;
} // namespace Corvella::Logging

namespace Corvella::App {

class AM;
class PlayGame;

// The player as the presentation's screens read it, over the game's profile and record (held weakly); without
// them a first run in no language with nothing won.
class GameScreensPlayer final : public Screens::IPlayer {
public:
    explicit GameScreensPlayer(std::weak_ptr<PlayGame> game) : game_(std::move(game)) {}
    bool FirstRun() const override;
    std::string LanguageCode() const override;
    std::int32_t LastLevelWon() const override;
    bool DidCompleteOrHasTasksForFarm(const std::string& farm) const override;

private:
    std::weak_ptr<PlayGame> game_;
};

struct GamePresentation {
    // The names the step logs (at Debug, "Presentation: {Object}") as it makes each object.
    static constexpr const char* IngameNotifications = "in-game notifications";
    static constexpr const char* Indicators = "indicators controller";
    static constexpr const char* WordGameLevelController = "word-game level controller";
    static constexpr const char* DeepLinkResolver = "challenge deep-link resolver";
    static constexpr const char* Screens = "screens";

    // The root's four objects, registered with it (an object already there is kept); `game` may be null (the
    // objects over it are then not made, and the log says so).
    static void CreateRootObjects(AM& root, const std::shared_ptr<PlayGame>& game, Logging::ILogger& logger);
    // The game's screens and scene components; false (and logged why) when there is no game to present.
    static bool CreateScreens(const std::shared_ptr<PlayGame>& game, Logging::ILogger& logger);
};

} // namespace Corvella::App
