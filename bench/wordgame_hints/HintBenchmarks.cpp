// One hammer move on the level screen as the game composes it (app/LevelScreenView over
// resources/layouts/word_game_screen.json) with a hint controller on it: from the press of the hammer (its Use,
// which opens the cell-selection mode) through the tap on a hidden cell to the cell revealed on the board and
// the use reported. The level is 12 x 12 (six 12-letter words across, three down); each iteration hits the next
// hidden cell, and a new game of the level starts when none is left (untimed). Between moves the screen runs a
// few frames (untimed). The use is free (no player inventory in this scene), so the charge skips the
// inventory. Goal: under 50 microseconds. "allocs" counts the heap allocations per move on the calling thread.

#include "common/AllocationCounter.h"
#include "common/LevelScreenGame.h"
#include "common/ScreenScene.h"
#include "common/TwelveByTwelveBoard.h"
#include "player/state/PlayerTestSupport.h"

#include "app/LevelScreenView.h"
#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UILayoutLoader.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/plugins/WordPuzzleLetterWheelPlugin.h"
#include "puzzle/plugins/WordPuzzleLevelConfigPlugin.h"
#include "support/BuildPaths.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/hints/HammerHint.h"
#include "wordgame/hints/HintController.h"
#include "wordgame/screen/WordBoardGrid.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Corvella;

class BenchGameManager final : public Lexiweave::IHintGameManager {
public:
    Tillora::GameMode CurrentGameMode() const override { return Tillora::GameMode::Word; }
    Tillora::WordGame* CurrentLevelScreen() override { return screen.Get(); }
    Lexiweave::HintController* CurrentHintController() override { return controller.Get(); }
    Engine::ObjectPtr<Tillora::WordGame> screen;
    Engine::ObjectPtr<Lexiweave::HintController> controller;
};

struct LevelScreen : Bench::ScreenScene {
    LevelScreen() : ScreenScene("wordgame_hints", 1080, 1920) {
        ui_ = Engine::GameObject::Create("UI");
        ui_->AddComponent<Engine::UI::Canvas>()->SetReferenceResolution({1080, 1920});
        App::LevelScreenView::Services services;
        services.Player = player;
        view = std::make_unique<App::LevelScreenView>(Bench::ShippedLayout("word_game_screen.json"),
                                                      Bench::ShippedLayout("level_moves_counter.json"), ui_,
                                                      std::move(services));
        view->RegisterControllers();
        view->Activate();
        view->InitializeUIController();
        controller = view->Root()->AddComponent<Lexiweave::HintController>();
        Lexiweave::HintControllerServices hintServices;
        hintServices.GameManager = manager;
        controller->SetServices(std::move(hintServices));
        manager->screen.Reset(view->Game());
        manager->controller.Reset(controller);
        hammer = std::make_shared<Lexiweave::HammerHint>(manager);
        runtime->RunFrame(0.016f);
    }
    ~LevelScreen() {
        hammer.reset();
        view.reset();
    }

    void NewLevel() {
        Frames(2.0f);
        Tillora::WordGame* game = view->Game();
        game->Initialize();
        game->StartLevel(Bench::NewLevelGame(level, player), false);
        Tillora::WordBoardGrid* board = game->wordBoardGrid.Get();
        for (int i = 0; i < 600 && !board->IsReadyToUse(); ++i) {
            runtime->RunFrame(0.016f);
        }
        controller->SetWordGame(game);
        controller->Reinit();
        hammer->Init();
        Frames(1.0f);
    }
    void Frames(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) {
            runtime->RunFrame(0.05f);
        }
    }
    // The next hidden cell, row by row; false when none is left.
    bool NextHidden(std::int32_t& row, std::int32_t& column) {
        for (WordPuzzle::WordPuzzleCell* cell : view->Game()->GetWordPuzzleGame()->Grid().GetUnrevealedCells()) {
            row = cell->Y();
            column = cell->X();
            return true;
        }
        return false;
    }

    std::shared_ptr<const WordPuzzle::WordPuzzleLevel> level = Bench::TwelveByTwelve(1000);
    std::shared_ptr<Tillora::Player2> player = Tillora::Testing::MakeTestPlayer(std::make_shared<ManualClock>());
    std::unique_ptr<App::LevelScreenView> view;
    std::shared_ptr<BenchGameManager> manager = std::make_shared<BenchGameManager>();
    Lexiweave::HintController* controller = nullptr;
    std::shared_ptr<Lexiweave::HammerHint> hammer;

private:
    Engine::GameObject* ui_ = nullptr;
};

void BM_HammerMoveFromPressToCellRevealed(benchmark::State& state) {
    LevelScreen screen;
    screen.NewLevel();
    const Lexiweave::HintOptions free{.IsFree = true};
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::int32_t row = 0;
        std::int32_t column = 0;
        if (!screen.NextHidden(row, column)) {
            screen.NewLevel();
            screen.NextHidden(row, column);
        } else {
            screen.Frames(0.2f);
        }
        screen.hammer->SetIsAbleToUse(true);
        Tillora::WordBoardGrid* board = screen.view->Game()->wordBoardGrid.Get();
        const auto before = Bench::ThreadAllocationCount();
        state.ResumeTiming();
        screen.hammer->Use(&free);
        board->OnWordBoardCellClicked()(row, column);
        allocations += Bench::ThreadAllocationCount() - before;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HammerMoveFromPressToCellRevealed)->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace
