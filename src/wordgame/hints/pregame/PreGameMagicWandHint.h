#pragma once

// The magic wand picked before a level. At the level start it flies to the wheel, casts, spins the wheel and,
// once the stars are due, chooses a wheel letter again (the board may have changed meanwhile) and plays the
// wand on it in pre-game mode (free while the PreGameMagicWandUnlimited timer runs, else one PreGameMagicWand
// charged); stars fly from that letter to the cells it reveals, and the cells are revealed when the last star
// lands. When no wheel letter has a hidden cell left, the wand ends at once without charging.
//
// The three effects are the booster bar's wand view's (fly to the wheel, cast, fly back); without that view
// the wand goes on without them.

#include "wordgame/boosters/pregame/PreGameBoosterController.h"
#include "wordgame/hints/MagicWandHint.h"

#include "framework/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"

#include <functional>
#include <optional>
#include <vector>

namespace Corvella::Effects {
class BaseEffect;
}

namespace Corvella::WordPuzzle {
class WordPuzzleGame;
}

namespace Corvella::Lexiweave {

class PreGameMagicWandHint final : public MagicWandHint, public IPreGameBoosterHint {
public:
    static constexpr float WheelSpinAngle = -1800.0f;
    static constexpr float WheelSpinDuration = 2.0f;
    static constexpr float MoveToHolderAfter = 1.0f;

    // The booster bar's wand view's effects.
    struct WandEffects {
        Effects::BaseEffect* MoveToWheel = nullptr;
        Effects::BaseEffect* Magic = nullptr;
        Effects::BaseEffect* MoveToHolder = nullptr;
    };

    ~PreGameMagicWandHint() override;
    explicit PreGameMagicWandHint(std::shared_ptr<IHintGameManager> gameManager,
                                  std::shared_ptr<IRandom> random = nullptr,
                                  std::shared_ptr<Logging::ILoggerFactory> loggers = nullptr);

    // Asset set-up.
    float moveToWheelDelay = 0.0f;
    float magicDelay = 0.0f;
    float moveToHolderDelay = 0.0f;
    float rotateWheelDelay = 0.0f;
    Engine::ObjectPtr<Engine::GameObject> _starPrefab;
    Engine::Ease _xStarEase = Engine::Ease::Linear;
    Engine::Ease _yStarEase = Engine::Ease::Linear;
    float _starFlyDuration = 0.5f;
    float _starFlyDelay = 3.0f;
    // Finds the bar's wand view; false when the bar has none. Unset: none.
    std::function<bool(WandEffects&)> TryGetWandView;

    // Drops the earlier star-flight listeners (and the bar view's, which subscribes again).
    void Init() override;
    // Prepares the wand for this level's screen.
    void InitHint();
    // Init, then InitHint.
    void InitBooster(const PreGameBoostersDataHolderComponent& holder) override;
    void Use(const HintOptions* options) override;
    void End() override;

    // A wheel letter, uniformly among those whose text still hides a cell of a board word; false with none.
    bool TryGetLetterUIToShow(WordPuzzle::WordPuzzleGame& game,
                              const std::vector<Engine::ObjectPtr<Tillora::Presentation::LetterUI>>& letters,
                              Tillora::Presentation::LetterUI*& letter) const;
    // Stars from the anchor to each cell; `onEnd` when the last has landed (at once when none flies).
    void PlayStarsAnim(std::function<void()> onEnd, const std::vector<Tillora::WordBoardCell*>* cells,
                       Engine::Transform* anchor);

    // Stars in flight.
    std::size_t FlyingStars() const;

private:
    bool TryChooseLetter(Tillora::WordGame& screen, Tillora::Presentation::LetterUI*& letter) const;
    void CastMagic(Tillora::WordGame& screen);
    void PlayOnChosenLetter(Tillora::WordGame& screen);
    void ClearStars();

    std::shared_ptr<IRandom> random_;
    Engine::ObjectPtr<Effects::BaseEffect> _moveToWheelEffect;
    Engine::ObjectPtr<Effects::BaseEffect> _magicEffect;
    Engine::ObjectPtr<Effects::BaseEffect> _moveToHolderEffect;
    std::vector<EventSubscription> starFlights_;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> stars_;
    std::vector<Engine::Tween> starTweens_;
};

} // namespace Corvella::Lexiweave
