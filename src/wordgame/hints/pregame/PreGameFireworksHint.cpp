/*
 * Arms the base fireworks for pre-game mode and postpones their launch on the level, while the
 * effect itself stays in FireworksHint.
 */
#include "wordgame/hints/pregame/PreGameFireworksHint.h"

#include "wordgame/game/WordGame.h"

namespace Corvella::Lexiweave {

PreGameFireworksHint::PreGameFireworksHint(std::shared_ptr<IHintGameManager> gameManager,
                                           std::shared_ptr<Logging::ILoggerFactory> loggers)
    : FireworksHint(HintData{Tillora::SkuId::PreGameFireworks}, std::move(gameManager), true, std::move(loggers)) {
    SetLoggerName("PreGameFireworksHint");
}

void PreGameFireworksHint::Init() {
    SetIsAbleToUse(true);
    IsPreGameBooster = true;
}

void PreGameFireworksHint::Use(const HintOptions*) {
    Tillora::WordGame* screen = LevelScreen();
    if (!screen || !screen->GetWordPuzzleGame()) {
        return;
    }
    // Only the delayed call reaches FireworksHint::Use, and it gets null, so options passed to Use
    // are dropped.
    DelayOnLevel(UseDelay, [this](Tillora::WordGame&) { FireworksHint::Use(nullptr); });
}

} // namespace Corvella::Lexiweave
