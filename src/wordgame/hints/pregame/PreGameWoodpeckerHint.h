#pragma once

// The woodpecker picked before a level: the woodpecker in pre-game mode (Pecker, free while the
// PeckerUnlimited timer runs), its peckers shown under the level screen's woodpecker object.

#include "wordgame/boosters/pregame/PreGameBoosterController.h"
#include "wordgame/hints/WoodpeckerHint.h"

namespace Corvella::Lexiweave {

class PreGameWoodpeckerHint final : public WoodpeckerHint, public IPreGameBoosterHint {
public:
    explicit PreGameWoodpeckerHint(std::shared_ptr<IHintGameManager> gameManager,
                                   std::shared_ptr<Logging::ILoggerFactory> loggers = nullptr)
        : WoodpeckerHint(std::move(gameManager), true, std::move(loggers)) {}

    // The holder's woodpecker object becomes the pecker parent.
    void InitBooster(const PreGameBoostersDataHolderComponent& holder) override {
        InitHint(holder.WoodpeckerBoosterGO());
    }
};

} // namespace Corvella::Lexiweave
