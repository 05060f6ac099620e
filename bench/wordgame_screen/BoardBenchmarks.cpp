// The board of a 12 x 12 puzzle: building its views (the set-up routine run to its end, reusing the pooled
// cells from the second build on) beside instantiating the same number of cell templates, and one frame of
// an idle board beside one frame of an empty scene. "allocs/frame" counts the heap allocations made while
// the frames ran (the idle board's goal is none).

#include "common/TwelveByTwelveBoard.h"
#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "framework/globalization/Culture.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/engine/WordPuzzleLevelBuilder.h"
#include "wordgame/screen/WordBoardGrid.h"

#include "framework/core/ReplacedAllocator.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Corvella;
using Tillora::WordBoardCell;
using Tillora::WordBoardGrid;

// Four benchmarks each build their own scene, so no pooled cell or selection passes from one to
// the next. Those that need a board call MakeBoard once and then SetUp; the two raw ones leave the
// board pointer null and give the baseline cost. The board benchmarks run a first SetUp before
// their loop, so the timed part starts with a board that is already built.
struct BoardScene : Bench::ScreenScene {
    BoardScene() : ScreenScene("wordgame_board", 1080, 1920) {}

    WordBoardGrid* MakeBoard() {
        Engine::GameObject* root = Rect("Board", canvas, 1000);
        board = root->AddComponent<WordBoardGrid>();
        board->_grid.Reset(Rect("Grid", root, 1000)->AddComponent<Engine::UI::GridLayoutGroup>());
        board->wordBoardCellPrefab.Reset(Bench::MakeBoardCellTemplate(root));
        board->SetServices(std::make_shared<Tillora::WordBoardServices>());
        board->Initialize();
        return board;
    }

    // Setup only starts the routine; the frames run here carry it to its end. Their cost is
    // therefore part of each measured set-up.
    void SetUp() {
        board->SetWordGame(game);
        board->Setup(nullptr);
        while (!board->IsReadyToUse()) {
            runtime->RunFrame(0.016f);
        }
    }

    WordBoardGrid* board = nullptr;
    // The fixed seed and the single game object give each SetUp the same puzzle, so iterations
    // stay comparable.
    std::shared_ptr<WordPuzzle::WordPuzzleGame> game =
        WordPuzzle::WordPuzzleGame::Create(Bench::TwelveByTwelve(50), {}, "bench", std::make_shared<SeededRandom>(1));
};

void BM_RawInstantiate144CellTemplates(benchmark::State& state) {
    BoardScene scene;
    WordBoardCell* prototype = Bench::MakeBoardCellTemplate(scene.canvas);
    std::vector<Engine::GameObject*> made;
    // Reserved once, and clear() keeps the capacity, so the list itself does not allocate inside
    // the loop.
    made.reserve(144);
    for (auto _ : state) {
        for (int i = 0; i < 144; ++i) {
            made.push_back(Engine::GameObject::Instantiate(*prototype->GetGameObject(), scene.canvas));
        }
        for (Engine::GameObject* go : made) {
            // No frame runs in this loop, so the copies are destroyed at once instead of being
            // left for a later frame. The measured time covers both making and destroying them.
            Engine::Object::DestroyImmediate(go);
        }
        made.clear();
    }
}
BENCHMARK(BM_RawInstantiate144CellTemplates)->Unit(benchmark::kMicrosecond);

void BM_Board12x12SetUp(benchmark::State& state) {
    BoardScene scene;
    scene.MakeBoard();
    scene.SetUp();
    for (auto _ : state) {
        scene.SetUp();
    }
    benchmark::DoNotOptimize(scene.board->GetWordBoardCells().size());
}
BENCHMARK(BM_Board12x12SetUp)->Unit(benchmark::kMicrosecond);

void BM_RawEmptySceneFrame(benchmark::State& state) {
    BoardScene scene;
    scene.runtime->RunFrame(0.016f);
    // Opened after the warm-up frame, so scene construction is not counted.
    const Corvella::Testing::Allocations::CountingScope counting;
    for (auto _ : state) {
        scene.runtime->RunFrame(0.016f);
    }
    // An average over the run: 300 allocations in 100 frames would show as 3.
    state.counters["allocs/frame"] =
        static_cast<double>(counting.Allocations()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RawEmptySceneFrame);

void BM_IdleBoard12x12Frame(benchmark::State& state) {
    BoardScene scene;
    scene.MakeBoard();
    scene.SetUp();
    // Ten frames, 0.16 s of game time, let work left over from the set-up finish before the
    // counting starts.
    for (int i = 0; i < 10; ++i) {
        scene.runtime->RunFrame(0.016f);
    }
    const Corvella::Testing::Allocations::CountingScope counting;
    for (auto _ : state) {
        scene.runtime->RunFrame(0.016f);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(counting.Allocations()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleBoard12x12Frame);

} // namespace
