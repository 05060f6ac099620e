#pragma once

// The level screen's widgets that have no view of their own here yet: the in-level HUD, the booster bar, the
// pre-game booster controller, the flying gift, the excellent-word banner and the weekly-bonus icon (the
// in-level characters hear the played words through Story::InGameCharactersController).
// PlainWordGameHud (in WordGameStandIns.h) shows nothing.

#include "player/skus/SkuItem.h"

#include <string>

namespace Corvella::Tillora {

class WordGame;

class IWordGameHud {
public:
    virtual ~IWordGameHud() = default;
    // False when the screen has no HUD (a warning is logged and the level starts without it).
    virtual bool HasHud() const = 0;
    virtual void ShowHud() = 0;
    virtual void HideHud() = 0;
    // One-time wiring of the booster bar to the screen (it follows LevelStarted and BoardSetupStarted).
    virtual void InitializeBoosterBar(WordGame& game) = 0;
    // The board is ready: the pre-game boosters take effect.
    virtual void OnPreGameBoostersGameStarted() = 0;
    // The in-level flying gift may start (it waits for the player to stop touching the screen).
    virtual void RunFlyingGift() = 0;
    // Shows the excellent-word banner with the congratulation; false when the screen has no banner.
    virtual bool ShowExcellentWord(const std::string& congratulation) = 0;
    // The level was skipped to its end: the HUD stops showing the moves.
    virtual void CompleteLevelSkip() = 0;
    // The weekly-bonus icon takes one more item.
    virtual void AddWeeklyBonusItem(const SkuItem& item) = 0;
};

} // namespace Corvella::Tillora
