#pragma once

// What the hint controller and the boosters ask of the application: the game manager (the game mode, the
// level screen and its hint controller), the popups, the booster bar, the network, the random source and the
// touches. Everything about the running level (player, placements, analytics, segments, tutorials, sounds,
// in-game boosters campaign) is read from the level screen's services.

#include "framework/core/Random.h"
#include "framework/logging/ILoggerFactory.h"
#include "player/skus/SkuId.h"
#include "puzzle/plugins/FeatureServices.h"
#include "puzzle/plugins/GameMode.h"
#include "ui/popups/PopupEventData.h"
#include "ui/popups/PopupID.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
class WordGame;
}

namespace Corvella::Lexiweave {

class HintController;

class IHintGameManager {
public:
    virtual ~IHintGameManager() = default;
    virtual Tillora::GameMode CurrentGameMode() const = 0;
    // The level screen now loaded; null without one.
    virtual Tillora::WordGame* CurrentLevelScreen() = 0;
    // The level screen's hint controller; null without a level screen.
    virtual HintController* CurrentHintController() = 0;
};

// The popups the controller opens and closes.
class IHintPopups {
public:
    virtual ~IHintPopups() = default;
    virtual bool HasActivePopups() const = 0;
    // Hides the popup of that id when it is open.
    virtual void HidePopup(Popups::PopupID id, bool canceled) = 0;
    // The word-definition popup ("word_definition") with its entries, each the list [header, text].
    virtual void ShowWordDefinition(std::vector<std::vector<std::string>> entries,
                                    std::shared_ptr<Popups::PopupEventData> eventData) = 0;
    // A message popup with a header, a text, an alternative text and a button text (no coins, no action).
    virtual void ShowMessage(Popups::PopupID id, const std::string& header, const std::string& text,
                             const std::string& alternative, const std::string& buttonText,
                             std::shared_ptr<Popups::PopupEventData> eventData) = 0;
};

// The booster bar as the controller asks it.
class IHintLayout {
public:
    virtual ~IHintLayout() = default;
    virtual bool IsLockedSku(Tillora::SkuId sku) const = 0;
    virtual void PlayBoosterAccentAnimation(Tillora::SkuId sku) = 0;
};

struct HintControllerServices {
    // Required.
    std::shared_ptr<IHintGameManager> GameManager;
    // May be null: no popups.
    std::shared_ptr<IHintPopups> Popups;
    // May be null: no booster bar (no accent).
    std::shared_ptr<IHintLayout> BoosterBar;
    // May be null: never online.
    std::shared_ptr<Tillora::INetworkReachability> Network;
    // Picks the booster of the idle accent. May be null: the first.
    std::shared_ptr<IRandom> Random;
    // At least one touch is on the screen. May be empty: the engine's touch input (a finger down or the mouse
    // button held).
    std::function<bool()> IsTouching;
    std::shared_ptr<Logging::ILoggerFactory> Loggers;
};

} // namespace Corvella::Lexiweave
