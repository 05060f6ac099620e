#pragma once

// The boosters as the parts reach them (BoostersInstaller): the in-game boosters campaign ("inGameBoosters"), the
// game manager the boosters and the hint controller ask, and the in-level boosters the level screens share.

#include <memory>
#include <vector>

namespace Corvella::Lexiweave {
class AHint;
class IHintGameManager;
} // namespace Corvella::Lexiweave
namespace Corvella::Tillora {
class IInGameBoostersFeature;
}

namespace Corvella::App {

class GameBoosters {
public:
    virtual ~GameBoosters() = default;

    // Null before the features step read the campaign (or when it does not read).
    virtual std::shared_ptr<Tillora::IInGameBoostersFeature> InGameBoosters() const = 0;
    // Null before the features step made them.
    virtual std::shared_ptr<Lexiweave::IHintGameManager> HintGameManager() const = 0;
    virtual const std::vector<std::shared_ptr<Lexiweave::AHint>>& Boosters() const = 0;
};

} // namespace Corvella::App
