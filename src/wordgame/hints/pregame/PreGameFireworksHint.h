#pragma once

// The fireworks picked before a level: one second after its use at the level start, the fireworks in
// pre-game mode (free while the PreGameFireworksUnlimited timer runs, else one PreGameFireworks charged).

#include "wordgame/boosters/pregame/PreGameBoosterController.h"
#include "wordgame/hints/FireworksHint.h"

namespace Corvella::Lexiweave {

class PreGameFireworksHint final : public FireworksHint, public IPreGameBoosterHint {
public:
    static constexpr float UseDelay = 1.0f;

    explicit PreGameFireworksHint(std::shared_ptr<IHintGameManager> gameManager,
                                  std::shared_ptr<Logging::ILoggerFactory> loggers = nullptr);

    // Makes it usable in pre-game mode; keeps the listeners of its flight.
    void Init() override;
    void Use(const HintOptions* options) override;
    // Init.
    void InitBooster(const PreGameBoostersDataHolderComponent&) override { Init(); }
};

} // namespace Corvella::Lexiweave
