/*
 * Runs one beetle move as a countdown: PlayBeetleAnimation sets the count to the number of targets
 * and each call of Landed takes one off. Landed serves both routes, called straight from a loop
 * when there is no panel to fly on, or by the view as a beetle touches down. The landing that
 * brings the count to zero ends the hint first and then runs the caller's callback.
 */
#include "wordgame/hints/pregame/BeetleHint.h"

#include "wordgame/hints/pregame/InGameBoosterBeeFlyView.h"
#include "wordgame/screen/WordBoardGrid.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/GameObject.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "wordgame/game/WordGame.h"

namespace Corvella::Lexiweave {

using Tillora::SkuId;

BeetleHint::BeetleHint(std::shared_ptr<IHintGameManager> gameManager, std::shared_ptr<Logging::ILoggerFactory> loggers)
    : AHint(HintData{SkuId::Beetle}, std::move(gameManager), std::move(loggers)) {
    SetLoggerName("BeetleHint");
}

BeetleHint::~BeetleHint() = default;

InGameBoosterBeeFlyView* BeetleHint::FlyView() const {
    return _beetleFlyView.Get();
}

void BeetleHint::Use(const HintOptions*) {
    throw NotImplementedException("The beetle is not used from a button.");
}

void BeetleHint::End() {
    NotifyHintEnded(SkuId::Beetle);
}

void BeetleHint::PlayBeetleAnimation(const std::vector<Tillora::BeetleTargetWordData>& targets,
                                     std::int64_t beetlesBefore, std::function<void()> finished, bool isBonusWord) {
    _flyingBeetlesCount = static_cast<std::int32_t>(targets.size());
    // Shared, because the landing lambda gets copied into the flights; emptying the function
    // through one copy empties it for all of them.
    auto done = std::make_shared<std::function<void()>>(std::move(finished));
    Engine::Transform* parent = BeetleParent ? BeetleParent() : nullptr;
    if (!parent || (!_beetleFlyView && !beetlePrefab)) {
        // The beetles are paid for: the player gets their cells, and the caller its end, without the flight.
        Logger().LogWarning("No beetle panel parent. Revealing without the flight.");
        for (const Tillora::BeetleTargetWordData& target : targets) {
            // A target without cells passes null, which skips the reveal in Landed but still
            // counts, so the countdown reaches zero.
            Landed(target.Cells.empty() ? nullptr : target.Cells.front(), done);
        }
        return;
    }
    NotifyHintUsed(SkuId::Beetle, false);
    parent->GetGameObject()->SetActive(true);
    if (!_beetleFlyView) {
        _beetleFlyView.Reset(Engine::GameObject::Instantiate(*beetlePrefab, parent->GetGameObject()));
        _beetleFlyView->GetGameObject()->SetActive(true);
    }
    InGameBoosterBeeFlyView* view = _beetleFlyView.Get();
    // CreateBeetles must come first: it stores the words and fills the pool that FlyBeetles draws
    // on.
    view->CreateBeetles(targets, beetlesBefore, isBonusWord);
    view->FlyBeetles(Speed(), [this, done](Tillora::IWordBoardCell* cell) { Landed(cell, done); });
}

void BeetleHint::Landed(Tillora::IWordBoardCell* cell, const std::shared_ptr<std::function<void()>>& finished) {
    if (cell && GetHintController()) {
        PlaySound(Audio::AudioIndex::booster_hammer);
        RevealCell(*cell);
    }
    --_flyingBeetlesCount;
    if (_flyingBeetlesCount <= 0) {
        End();
        // Taken out before the call, so a landing that comes in from within the callback finds it
        // empty and cannot run it twice.
        if (auto callback = std::exchange(*finished, nullptr)) {
            callback();
        }
    }
}

// Looks up the puzzle model's cell by the board cell's column and row, since the board shows
// letters by model cell. With no screen, game or matching cell it does nothing, and Landed counts
// on regardless.
void BeetleHint::RevealCell(Tillora::IWordBoardCell& cell) {
    Tillora::WordGame* screen = LevelScreen();
    const auto game = screen ? screen->GetWordPuzzleGame() : nullptr;
    Tillora::WordBoardGrid* board = screen ? screen->GetWordBoardGrid() : nullptr;
    WordPuzzle::WordPuzzleCell* puzzleCell = nullptr;
    if (game && board && game->Grid().TryGetCellAt(cell.Col(), cell.Row(), puzzleCell) && puzzleCell) {
        board->ShowLetterForHint(*puzzleCell, false, 0.0f, false, true, true);
    }
}

} // namespace Corvella::Lexiweave
