/*
 * Keeps the moves counter's label up to date and passes moves gained in the player's inventory on
 * to the current game screen. Start subscribes to two inventory events that work as a pair: the
 * consumed event sets movesConsumed_, and the following change event reads and clears it to tell
 * spending from gaining. SetMovesText is the separate path that displays a total. After OnDestroy,
 * isDestroyed_ turns late display and animation calls into no-ops.
 */
#include "wordgame/moves/MovesController.h"

#include "platform/engine/Debug.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace Corvella::Tillora {

void MovesController::Init() {
    if (isInited_) {
        return;
    }
    Engine::GameObject* prefab = movesPrefab ? movesPrefab->GetGameObject() : nullptr;
    // isInited_ stays false without a prefab, so a later call can still create the pool.
    if (prefab == nullptr) {
        return;
    }
    coinPool_ = std::make_unique<Lexiweave::ObjectPool>(*prefab, 1, animationContainer.Get());
    isInited_ = true;
}

void MovesController::Reinit() {
    // Clearing the flag gets past the early return in Init, which then replaces the pool with one
    // built from the current prefab.
    isInited_ = false;
    Init();
}

void MovesController::Start() {
    if (!player_) {
        return;
    }
    Engine::ObjectPtr<MovesController> self(this);
    PlayerInventory& inventory = player_->Inventory();
    itemConsumed_ = inventory.ItemConsumed().Subscribe([self](PlayerInventory&, const SkuItemConsumedEventArgs& args) {
        if (MovesController* controller = self.Get(); controller != nullptr && args.Sku() == SkuId::Moves) {
            controller->movesConsumed_ = true;
        }
    });
    itemChanged_ =
        inventory.ItemChanged().Subscribe([self](PlayerInventory& sender, const SkuItemChangedEventArgs& args) {
            if (MovesController* controller = self.Get()) {
                controller->OnSkuChanged(sender, args);
            }
        });
}

void MovesController::OnDestroy() {
    Unsubscribe();
    isDestroyed_ = true;
    if (_coinsCounterCoroutine.IsRunning()) {
        StopCoroutine(_coinsCounterCoroutine);
    }
    if (_waitThenSetCoinsTextCoroutine.IsRunning()) {
        StopCoroutine(_waitThenSetCoinsTextCoroutine);
    }
}

void MovesController::Unsubscribe() {
    itemChanged_.Dispose();
    itemConsumed_.Dispose();
}

void MovesController::SetMovesText(std::int32_t moves) {
    if (isDestroyed_) {
        return;
    }
    // Negative totals are shown and stored as 0.
    moves = std::max(moves, 0);
    storeMoves_ = moves;
    if (Engine::GameObject* counter = counterObject.Get()) {
        // The counter is visible only below the threshold; a total equal to movesToHideCounter
        // already hides it.
        counter->SetActive(moves < movesToHideCounter);
    }
    if (Effects::UITextCounterEffect* label = _moveBalance.Get()) {
        // With a counting time, moves added (bought, given, a new level) count up; any other change shows at once.
        const std::int32_t shown = label->oldValue + static_cast<std::int32_t>(label->addValue);
        if (shownMoves_ && moves > shown && label->Duration() > 0) {
            label->SetValues(shown, moves - shown);
            label->Play();
        } else {
            // A running count is stopped before the final value is set, so it cannot go on writing
            // over it.
            label->Interrupting();
            label->SetValues(moves, 0);
        }
        shownMoves_ = true;
    } else {
        Engine::Debug::LogError(MissingLabelLog, this);
    }
}

void MovesController::DisableMoves() {
    if (Engine::GameObject* counter = counterObject.Get()) {
        counter->SetActive(false);
    }
}

void MovesController::CompleteLevelSkip() {
    if (Effects::UITextCounterEffect* label = _moveBalance.Get()) {
        // Ends any running count and leaves the label at 0; storeMoves_ is not changed.
        label->Interrupting();
        label->SetValues(0, 0);
    }
}

void MovesController::AnimateConvertExtraMovesToCoins() {
    if (isDestroyed_) {
        return;
    }
    extraMovesToCoinsAnimationStarted_.Raise();
}

std::int64_t MovesController::CurrentPlayerCoins() const {
    return player_ ? player_->Inventory().GetSkuAmount(SkuId::Coins) : 0;
}

void MovesController::OnSkuChanged(PlayerInventory& sender, const SkuItemChangedEventArgs& args) {
    (void)sender;
    if (args.Sku() != SkuId::Moves) {
        return;
    }
    // A consumption (or a reset) follows its item-consumed announcement, whatever the sign of its change.
    const bool consumed = std::exchange(movesConsumed_, false);
    const std::int64_t delta = args.SkuAmountDelta();
    // A consumption is forced negative: a delta of 3 marked as consumed becomes -3 and is ignored
    // below, while an unmarked 3 adds three moves to the screen.
    const std::int64_t change = consumed ? -std::abs(delta) : delta;
    IWordGameScreen* screen = screens_ ? screens_->CurrentScreen() : nullptr;
    if (screen == nullptr || change <= 0) {
        return;
    }
    const std::int64_t largest = std::numeric_limits<std::int32_t>::max();
    // The 64-bit change is capped at the largest 32-bit value before the cast, so a huge grant
    // cannot wrap to a negative number.
    screen->AddMoves(static_cast<std::int32_t>(std::min(change, largest)));
}

} // namespace Corvella::Tillora
