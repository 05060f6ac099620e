#pragma once

// The base of a booster fired inside a level: a shared object bound to one SKU (its HintData) that checks the
// player may use it, plays its move on the level's puzzle, charges the player through the level screen,
// animates the revealed cells on the board, reports its use and end to the hint controller and completes the
// level when its move filled the board.
//
// Hints outlive level screens. Their delayed steps (DelayOnLevel) and the landings their views call back
// (OnLevel) are tied to the level screen and the game it played when they were asked for: a step whose screen
// has gone, or which now plays another game, does nothing, and DeInit kills what is pending.

#include "wordgame/hints/HintData.h"
#include "wordgame/hints/HintOptions.h"
#include "wordgame/hints/HintServices.h"

#include "framework/core/Event.h"
#include "framework/logging/ILogger.h"
#include "platform/tween/Tween.h"
#include "player/skus/SkuId.h"
#include "puzzle/engine/WordPuzzleMoveResult.h"
#include "ui/audio/AudioIndex.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
class WordBoardCell;
class WordGame;
} // namespace Corvella::Tillora

namespace Corvella::Lexiweave {

class HintController;

class AHint {
public:
    AHint(HintData data, std::shared_ptr<IHintGameManager> gameManager,
          std::shared_ptr<Logging::ILoggerFactory> loggers = nullptr);
    virtual ~AHint();
    AHint(const AHint&) = delete;
    AHint& operator=(const AHint&) = delete;

    virtual bool IsAbleToUse() const { return isAbleToUse_; }
    virtual void SetIsAbleToUse(bool value) { isAbleToUse_ = value; }
    virtual void Init() {}
    // Kills the pending delayed steps.
    virtual void DeInit();
    // Options may be null (none given).
    virtual void Use(const HintOptions* options) = 0;
    virtual void End() = 0;

    const HintData& Data() const noexcept { return hintData_; }
    IHintGameManager* GameManager() const noexcept { return gameManager_.get(); }
    HintController* GetHintController() const;
    float Speed() const noexcept { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    Event<Tillora::SkuId>& HintUsed() noexcept { return hintUsed_; }
    Event<Tillora::SkuId>& HintEnded() noexcept { return hintEnded_; }

    // The delayed steps not run or killed yet.
    std::size_t PendingSteps() const;

protected:
    void NotifyHintUsed(Tillora::SkuId sku, bool unlockHints);
    void NotifyHintEnded(Tillora::SkuId sku);

    Tillora::WordGame* LevelScreen() const;
    bool InWordMode() const;
    // One in stock, or an instant-buy booster of the campaign is active for the SKU.
    bool IsAvailable(Tillora::SkuId sku) const;
    // The inventory's timer of the SKU runs.
    bool IsTimerRunning(Tillora::SkuId sku) const;
    void PlaySound(Audio::AudioIndex sound) const;
    // The step bound to the level played now: run later, it runs only while the level screen still plays this
    // game in this session; a level started meanwhile, or a screen gone (or none now), runs `otherwise` instead.
    std::function<void()> OnLevel(std::function<void(Tillora::WordGame&)> step,
                                  std::function<void()> otherwise = {}) const;
    // After `seconds` (ignoring the time scale), while the level screen still plays the game it plays now.
    Engine::Tween DelayOnLevel(float seconds, std::function<void(Tillora::WordGame&)> step);
    // The board-completed message now, the screen's CompleteLevel(false) after `seconds`; the returned delay
    // does nothing when the level was completed or quit meanwhile.
    Engine::Tween CompleteLevelAfter(Tillora::WordGame& screen, float seconds);
    // Gives the board views of the cells the hint look (HintLetterTarget); the views, in the cells' order.
    static std::vector<Tillora::WordBoardCell*>
    MarkLetterTargets(Tillora::WordGame& screen, const std::vector<WordPuzzle::WordPuzzleCell*>& cells);
    // The characters react as to a valid word.
    void CharactersReact() const;
    [[noreturn]] void FailUnexpectedStatus(const char* move, const WordPuzzle::WordPuzzleMoveResult& result) const;
    Logging::ILogger& Logger() const;

private:
    HintData hintData_;
    std::shared_ptr<IHintGameManager> gameManager_;
    std::shared_ptr<Logging::ILoggerFactory> loggers_;
    mutable std::shared_ptr<Logging::ILogger> logger_;
    std::string loggerName_;
    Event<Tillora::SkuId> hintUsed_;
    Event<Tillora::SkuId> hintEnded_;
    std::vector<Engine::Tween> pending_;
    float speed_ = 1.0f;
    bool isAbleToUse_ = true;

protected:
    // The logger's name (the class's).
    void SetLoggerName(std::string name) { loggerName_ = std::move(name); }
};

} // namespace Corvella::Lexiweave
