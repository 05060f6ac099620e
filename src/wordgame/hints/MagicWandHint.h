#pragma once

// The magic wand: waits for a wheel letter (the hint controller's letter-selection mode) and reveals every
// hidden cell under that letter in any word. A letter with nothing left keeps it waiting. The booster's view
// plays the flight to the board through AnimStartEvent and calls the callback when it lands; without a view
// the cells are revealed on the next frame.

#include "wordgame/hints/AHint.h"

namespace Corvella::Tillora {
class WordBoardCell;
}

namespace Corvella::Tillora::Presentation {
class LetterUI;
}

namespace Corvella::Lexiweave {

class MagicWandHint : public AHint {
public:
    static constexpr float CompleteLevelDelay = 1.5f;
    static constexpr float EndDelay = 1.0f;
    static constexpr float CellDelay = 0.05f;

    explicit MagicWandHint(std::shared_ptr<IHintGameManager> gameManager, bool isPreGameBooster = false,
                           std::shared_ptr<Logging::ILoggerFactory> loggers = nullptr);

    bool IsPreGameBooster = false;
    Event<std::function<void()>, std::vector<Tillora::WordBoardCell*>>& AnimStartEvent() noexcept {
        return animStartEvent_;
    }

    void Init() override;
    void DeInit() override;
    void Use(const HintOptions* options) override;
    void End() override;
    void LetterSelected(Tillora::Presentation::LetterUI* letter);
    void SubscribeOnLetterWheel();
    void UnsubscribeFromLetterWheel();
    void PlayMagicWand(const std::string& letter);
    // 1 free, 2 paid, 0 unavailable.
    std::int32_t GetBoosterAvailability() const;
    void KillAndClear();
    bool WaitsForLetter() const noexcept { return _waitForLetterSelecting; }

protected:
    // A variant bound to another SKU (the pre-game wand).
    MagicWandHint(HintData data, std::shared_ptr<IHintGameManager> gameManager, bool isPreGameBooster,
                  std::shared_ptr<Logging::ILoggerFactory> loggers);

private:
    Event<std::function<void()>, std::vector<Tillora::WordBoardCell*>> animStartEvent_;
    std::vector<EventSubscription> letterTaps_;
    Engine::Tween _endDelayCoroutine;
    Engine::Tween _completeDelayCoroutine;
    bool _waitForLetterSelecting = false;
};

} // namespace Corvella::Lexiweave
