#pragma once

// The in-level boosters as the game's parts reach them (BoostersInstaller): the five boosters the level screens
// share, the game manager they and the hint controller ask, and what the buy popup and the out-of-moves offer use.
//
// Main thread only.

#include "wordgame/boosters/BuyBoostersByCoinsPopup.h"

#include <memory>
#include <vector>

namespace Corvella::Lexiweave {
class AHint;
class IHintGameManager;
} // namespace Corvella::Lexiweave

namespace Corvella::Tillora {
class IWoodpeckerBooster;
}

namespace Corvella::App {

class ILevelBoosters {
public:
    virtual ~ILevelBoosters() = default;

    virtual const std::vector<std::shared_ptr<Lexiweave::AHint>>& Boosters() const = 0;
    virtual const std::shared_ptr<Lexiweave::IHintGameManager>& HintGameManager() const = 0;
    // The buy popup's services ("booster_buy").
    virtual Lexiweave::BuyBoostersByCoinsPopupServices BuyPopupServices() const = 0;
    // The pre-game woodpecker the out-of-moves offer plays after its purchase (null without the controller).
    virtual std::shared_ptr<Tillora::IWoodpeckerBooster> Woodpecker() const = 0;
};

// The boosters the living root holds, or null (also without a root).
std::shared_ptr<ILevelBoosters> FindLevelBoosters();

} // namespace Corvella::App
