/*
 * Plays the ant move on the puzzle model and shows it as ants walking to the revealed cells.
 * InitHint or InitBooster must first supply the parent and spawn lines; Use then waits and calls
 * AntHintWordsUse, which plays the move, charges, and sends out the ants. The reveal runs on its
 * own delay and does not wait for the ants, so the cells open even when there is no pool. Finished
 * ants return to the pool through AntDied.
 */
#include "wordgame/hints/pregame/AntHint.h"

#include "wordgame/hints/pregame/IAntBehaviour.h"
#include "wordgame/screen/WordBoardGrid.h"

#include "platform/ui/RectTransform.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/engine/WordPuzzleGameAntExtensions.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/screen/ObjectPool.h"
#include "wordgame/screen/WordBoardCell.h"

namespace Corvella::Lexiweave {

using Tillora::SkuId;
using WordPuzzle::WordPuzzleMoveResultStatus;
using WordPuzzle::Extensions::Boosters::WordPuzzleGameAntExtensions;

AntHint::AntHint(std::shared_ptr<IHintGameManager> gameManager, std::shared_ptr<IRandom> random,
                 std::shared_ptr<Logging::ILoggerFactory> loggers)
    : AHint(HintData{SkuId::Ant}, std::move(gameManager), std::move(loggers)), random_(std::move(random)) {
    SetLoggerName("AntHint");
}

// Defined here because the header just forward-declares ObjectPool, and unique_ptr needs the full
// type to delete it.
AntHint::~AntHint() = default;

void AntHint::InitHint(Engine::UI::RectTransform* parent, float leftSpawn, float rightSpawn, float topSpawn,
                       float bottomSpawn) {
    _leftSpawn = leftSpawn;
    _rightSpawn = rightSpawn;
    _topSpawn = topSpawn;
    _bottomSpawn = bottomSpawn;
    _antParent.Reset(parent ? parent->GetGameObject() : nullptr);
    antsPool.reset();
    // antPrefab has to be set before this call. Without it or a parent there is no pool, and the
    // hint works without visible ants.
    if (parent && antPrefab) {
        antsPool = std::make_unique<ObjectPool>(*antPrefab, 0, parent);
    }
}

void AntHint::InitBooster(const PreGameBoostersDataHolderComponent& holder) {
    // A missing spawn point reads as coordinate 0.
    auto x = [](const Engine::UI::RectTransform* point) { return point ? point->Position().x : 0.0f; };
    auto y = [](const Engine::UI::RectTransform* point) { return point ? point->Position().y : 0.0f; };
    InitHint(holder.AntsParent(), x(holder.LeftSpawnPoint()), x(holder.RightSpawnPoint()), y(holder.TopSpawnPoint()),
             y(holder.BottomSpawnPoint()));
}

void AntHint::Use(const HintOptions*) {
    Tillora::WordGame* screen = LevelScreen();
    if (!screen || !screen->GetWordPuzzleGame()) {
        return;
    }
    Logger().LogInformation("Use");
    DelayOnLevel(_startDelay, [this](Tillora::WordGame&) { AntHintWordsUse(); });
}

void AntHint::AntHintWordsUse() {
    Tillora::WordGame* screen = LevelScreen();
    // Checked again although Use did so, because this runs after the start delay and can also be
    // called directly.
    if (!screen || !screen->GetWordPuzzleGame()) {
        return;
    }
    Logger().LogInformation("Start");
    const WordPuzzle::WordPuzzleMoveResult result = WordPuzzleGameAntExtensions::PlayAnt(*screen->GetWordPuzzleGame());
    Logger().LogTrace("Model result: {0}", result.ToString());
    if (result.Status() != WordPuzzleMoveResultStatus::CellsRevealed) {
        // A move that revealed nothing ends the hint here, before the charge and the used
        // notification.
        End();
        if (result.Status() == WordPuzzleMoveResultStatus::None) {
            return;
        }
        FailUnexpectedStatus("PlayAnt", result);
    }
    if (!IsTimerRunning(SkuId::AntUnlimited)) {
        screen->ChargePlayerUnsafe(SkuId::Ant);
    }
    NotifyHintUsed(SkuId::Ant, false);

    const std::vector<WordPuzzle::WordPuzzleCell*> revealed = result.CellsRevealed().ToVector();
    Tillora::WordBoardGrid* board = screen->GetWordBoardGrid();
    // At speed 2 an ant's whole walk takes 2 / 2 = 1 s. A speed of zero or less counts as 1, which
    // avoids dividing by zero.
    const float lifetime = _antAnimationDuration / (Speed() > 0 ? Speed() : 1.0f);
    for (WordPuzzle::WordPuzzleCell* cell : revealed) {
        Tillora::WordBoardCell* view = board && cell ? board->GetWordBoardCell(*cell) : nullptr;
        if (!view) {
            continue;
        }
        // Marked before an ant is fetched, so the cell takes the hint look even if no ant can be
        // sent to it.
        view->SetCurrentState(Tillora::WordBoardCellState::HintWordTarget);
        Engine::GameObject* ant = antsPool ? antsPool->GetObject() : nullptr;
        IAntBehaviour* behaviour = ant ? ant->GetComponent<IAntBehaviour>() : nullptr;
        if (!behaviour) {
            continue;
        }
        ant->SetActive(true);
        const Engine::Vector3 spawn = DrawRandomSpawnPosition();
        // The spawn point is passed as both the start and the way back, so the ant leaves where it
        // came in.
        behaviour->SetAntToHisDestiny(
            spawn, dynamic_cast<Engine::UI::RectTransform*>(view->GetTransform()), spawn, lifetime, cell->LetterStr(),
            [this](Engine::GameObject* died) { AntDied(died); }, 0.0f);
    }
    if (Engine::GameObject* parent = _antParent.Get()) {
        parent->SetActive(true);
    }
    PlaySound(Audio::AudioIndex::prebooster_ants);

    const bool completed = result.GameStatus() == WordPuzzle::WordPuzzleGameStatus::Completed;
    // The cells are captured by value because this method has returned by the time they are shown.
    // The fourth cell (i = 3) gets a delay of 3 * 0.05 = 0.15 s.
    DelayOnLevel(RevealDelay, [this, revealed, completed](Tillora::WordGame& current) {
        if (Tillora::WordBoardGrid* grid = current.GetWordBoardGrid()) {
            for (std::size_t i = 0; i < revealed.size(); ++i) {
                grid->ShowLetterForHint(*revealed[i], false, static_cast<float>(i) * CellDelay, false, true, true);
            }
        }
        End();
        if (completed) {
            // The ants send no board-completed message.
            DelayOnLevel(CompleteLevelDelay, [](Tillora::WordGame& level) {
                // The level may have been completed by other means during the 3 s wait; the check
                // keeps it from being completed twice.
                if (!level.IsLevelCompleted()) {
                    level.CompleteLevel(false);
                }
            });
        }
    });
}

// Works in either direction: from 10 to 4 with a draw of 0.5 gives 7. Without a random source the
// result is from.
float AntHint::Between(float from, float to) {
    const float t = random_ ? random_->NextFloat() : 0.0f;
    return from + (to - from) * t;
}

Engine::Vector3 AntHint::DrawRandomSpawnPosition() {
    // A side fixes one coordinate and the other is drawn along it: left and right draw y, top
    // draws x. Without a random source the ant starts on the left line at the top.
    const std::int32_t side = random_ ? random_->Next(0, 3) : 0;
    switch (side) {
    case 0:
        return {_leftSpawn, Between(_topSpawn, _bottomSpawn), 0.0f};
    case 1:
        return {_rightSpawn, Between(_topSpawn, _bottomSpawn), 0.0f};
    default:
        return {Between(_leftSpawn, _rightSpawn), _topSpawn, 0.0f};
    }
}

void AntHint::AntDied(Engine::GameObject* ant) {
    if (antsPool) {
        antsPool->ReturnObjectToPool(ant);
    }
}

void AntHint::End() {
    // Also reached when no ant was sent, so the parent may already be hidden.
    if (Engine::GameObject* parent = _antParent.Get()) {
        parent->SetActive(false);
    }
    NotifyHintEnded(SkuId::Ant);
}

} // namespace Corvella::Lexiweave
