#pragma once

// The level screen's moves counter. It shows the turns left of the running level (hidden from
// `movesToHideCounter` moves on, and at level end), and it is the one road by which moves reach the running
// level: every award of the `Moves` SKU in the player inventory is added to the level screen's turns.
//
// Only a gain adds turns. The inventory reports a consumption with the consumed amount (positive) in its
// item-changed event, right after its item-consumed event for the same SKU; the counter takes that pair as
// a loss, so spending moves never makes the level longer. A reset reports a negative change and adds none
// either.
//
// A component of the level screen; the application root registers it and calls Init. Main thread only.

#include "wordgame/game/IWordGameScreen.h"
#include "wordgame/moves/MovesSeams.h"
#include "wordgame/screen/ObjectPool.h"

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/ui/RectTransform.h"
#include "player/state/Player2.h"
#include "ui/effects/CompositorEffect.h"
#include "ui/effects/UITextCounterEffect.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class MovesController : public Engine::Behaviour, public IMovesCounter {
public:
    static constexpr std::int32_t DefaultMovesToHideCounter = 200;
    static constexpr const char* MissingLabelLog = "<color=red>MovesText object is null!</color>";

    MovesController() = default;
    MovesController(const MovesController&) = delete;
    MovesController& operator=(const MovesController&) = delete;

    // Scene set-up. `animateTo`, the two timings and the compositor are kept for the scene and not used.
    Engine::ObjectPtr<Engine::UI::RectTransform> animateTo;
    // Parent of the pooled fly objects and their template.
    Engine::ObjectPtr<Engine::UI::RectTransform> animationContainer;
    Engine::ObjectPtr<Engine::UI::RectTransform> movesPrefab;
    float animationDuration = 0;
    float delayBetweenCoins = 0;
    // The counter: hidden at level end and while the count is large.
    Engine::ObjectPtr<Engine::GameObject> counterObject;
    // The counter shows only while the moves left are below this.
    std::int32_t movesToHideCounter = DefaultMovesToHideCounter;
    Engine::ObjectPtr<Effects::CompositorEffect> _coinsAnimationComposer;
    Engine::ObjectPtr<Effects::UITextCounterEffect> _fakeCoinBalance;
    // Shows the moves left.
    Engine::ObjectPtr<Effects::UITextCounterEffect> _moveBalance;

    // Services, set before the component starts: the player whose inventory it follows (none: nothing to
    // follow) and the level screen now loaded.
    void SetPlayer(std::shared_ptr<Player2> player) { player_ = std::move(player); }
    void SetScreenProvider(std::shared_ptr<IWordGameScreenProvider> screens) { screens_ = std::move(screens); }

    // Makes the pool of fly objects (one object of `movesPrefab` under `animationContainer`) once.
    void Init();
    // Forgets the pool and makes a new one.
    void Reinit();
    bool IsInited() const noexcept { return isInited_; }
    Lexiweave::ObjectPool* CoinPool() const noexcept { return coinPool_.get(); }

    // IMovesCounter. A negative count shows 0. Nothing happens once the component is destroyed.
    void SetMovesText(std::int32_t moves) override;
    void DisableMoves() override;
    // Shows 0 (the level was skipped to its end).
    void CompleteLevelSkip() override;
    // The value last shown.
    std::int32_t StoreMoves() const noexcept { return storeMoves_; }

    // Raises ExtraMovesToCoinsAnimationStarted (nothing once destroyed).
    void AnimateConvertExtraMovesToCoins() override;
    Event<>& ExtraMovesToCoinsAnimationStarted() noexcept { return extraMovesToCoinsAnimationStarted_; }
    void Animate() {}
    // The player's coins; 0 without a player.
    std::int64_t CurrentPlayerCoins() const;

    // The inventory's item-changed handler: a gain of `Moves` goes to the level screen's turns (at most the
    // largest 32-bit count at once); losses, other SKUs and a missing level screen change nothing.
    void OnSkuChanged(PlayerInventory& sender, const SkuItemChangedEventArgs& args);

    bool IsDestroyed() const noexcept { return isDestroyed_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    std::shared_ptr<Player2> player_;
    std::shared_ptr<IWordGameScreenProvider> screens_;
    std::unique_ptr<Lexiweave::ObjectPool> coinPool_;
    bool isInited_ = false;
    bool isDestroyed_ = false;
    std::int32_t storeMoves_ = 0;
    // The counter has shown a value (the first one appears at once).
    bool shownMoves_ = false;
    Event<> extraMovesToCoinsAnimationStarted_;
    Engine::Coroutine _coinsCounterCoroutine;
    Engine::Coroutine _waitThenSetCoinsTextCoroutine;
    EventSubscription itemChanged_;
    EventSubscription itemConsumed_;
    // The inventory announced a consumption of `Moves`; its item change follows.
    bool movesConsumed_ = false;
};

} // namespace Corvella::Tillora
