#pragma once

// The game's side of the service composition (ServiceComposition of app/infrastructure): the values of the
// start it is given (the player, the fallback fonts, the deployment settings, the link the game was opened
// with) and, in PlayGame::ServiceParts (GameStartupDataParts.cpp), the parts the game
// builds for it (the state factory, the image loader that shows no remote pictures, placements, SKU costs,
// segments, payment pages, sharing over the desktop's share sheet, the offline cloud client with the inbox
// and the start-up's sign-in, purchasing, the initialization of the scene managers the game made with its
// player objects, the audio controller the ads mute), so that nothing is built twice.
// The billing service of the desktop game is the billing stand-in (compose/GamePurchasing.h). Main thread only.

#include "app/infrastructure/ServiceComposition.h"
#include "app/root/AMSettings.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace Corvella::Logging {
class ILogger;
}

namespace Corvella::App {

class AM;
class PlayGame;
struct PlayState;

struct GameServices {
    // The composition's values for this game on this root: the player record, the root's fallback fonts and
    // start-up timers, the deployment settings of the resources folder, the link
    // of "--deeplink", the save's load error (weakly: the game may go first). The
    // engine's addressable system learns the fonts' catalogue of the resources folder here, so that the font
    // service can load the fallback fonts the root's lists name.
    static Tillora::ServiceCompositionInputs Inputs(AM& root, const std::shared_ptr<PlayGame>& game,
                                                    const PlayState& state, const std::filesystem::path& resources,
                                                    Logging::ILogger& logger);
};

} // namespace Corvella::App
