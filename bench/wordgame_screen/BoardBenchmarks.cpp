// The board of a 12 x 12 puzzle: building its views (the set-up routine run to its end, reusing the pooled
// cells from the second build on) beside instantiating the same number of cell templates, and one frame of
// an idle board beside one frame of an empty scene. "allocs/frame" counts the heap allocations made while
// the frames ran (the idle board's goal is none).

#include "common/BenchRuntime.h"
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

// Six 12-letter words across (even rows) and three down (columns 1, 5 and 9); the letter at (x, y) is
// 'a' + (x + 2y) mod 26, so crossings agree and no two words are equal.
std::shared_ptr<const WordPuzzle::WordPuzzleLevel> TwelveByTwelve() {
    WordPuzzle::WordPuzzleLevelBuilder builder("bench", 12, 12, 50, Globalization::Culture::Get("en"));
    auto letter = [](int x, int y) { return static_cast<char>('a' + (x + 2 * y) % 26); };
    for (int y = 0; y < 12; y += 2) {
        std::string word;
        for (int x = 0; x < 12; ++x) {
            word += letter(x, y);
        }
        builder.AddWord(word, std::nullopt, std::nullopt, 0, y, WordPuzzle::WordPuzzleAxis::Horizontal, std::nullopt,
                        0);
    }
    for (int x : {1, 5, 9}) {
        std::string word;
        for (int y = 0; y < 12; ++y) {
            word += letter(x, y);
        }
        builder.AddWord(word, std::nullopt, std::nullopt, x, 0, WordPuzzle::WordPuzzleAxis::Vertical, std::nullopt, 0);
    }
    return builder.Build();
}

struct BoardScene {
    BoardScene() {
        auto options = Bench::RuntimeOptions("wordgame_board");
        options.screenWidth = 1080;
        options.screenHeight = 1920;
        runtime = std::make_unique<Engine::EngineRuntime>(options);
        Engine::EngineTweens::Install(*runtime);
        ui = std::make_unique<Engine::UI::UISystem>(*runtime);
        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>()->SetScaleMode(Engine::UI::CanvasScaleMode::ConstantPixelSize);
    }
    ~BoardScene() {
        ui.reset();
        runtime.reset();
        Engine::EngineTweens::Uninstall();
    }

    static Engine::GameObject* Rect(const char* name, Engine::GameObject* parent, float size, bool stretch = false) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        auto* rect = go->AddComponent<Engine::UI::RectTransform>();
        if (stretch) {
            rect->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
        } else {
            rect->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size, size});
        }
        return go;
    }

    WordBoardCell* MakeCellTemplate(Engine::GameObject* parent) {
        Engine::GameObject* go = Rect("CellTemplate", parent, 0, true);
        go->SetActive(false);
        auto* cell = go->AddComponent<WordBoardCell>();
        cell->tileBackground.Reset(Rect("EmptyTile", go, 0, true)->AddComponent<Engine::UI::Image>());
        cell->letterBackground.Reset(Rect("LetterBackground", go, 0, true)->AddComponent<Engine::UI::Image>());
        cell->letterText.Reset(Rect("Letter", go, 0, true)->AddComponent<Engine::UI::TextLabel>());
        return cell;
    }

    WordBoardGrid* MakeBoard() {
        Engine::GameObject* root = Rect("Board", canvas, 1000);
        board = root->AddComponent<WordBoardGrid>();
        board->_grid.Reset(Rect("Grid", root, 1000)->AddComponent<Engine::UI::GridLayoutGroup>());
        board->wordBoardCellPrefab.Reset(MakeCellTemplate(root));
        board->SetServices(std::make_shared<Tillora::WordBoardServices>());
        board->Initialize();
        return board;
    }

    void SetUp() {
        board->SetWordGame(game);
        board->Setup(nullptr);
        while (!board->IsReadyToUse()) {
            runtime->RunFrame(0.016f);
        }
    }

    std::unique_ptr<Engine::EngineRuntime> runtime;
    std::unique_ptr<Engine::UI::UISystem> ui;
    Engine::GameObject* canvas = nullptr;
    WordBoardGrid* board = nullptr;
    std::shared_ptr<WordPuzzle::WordPuzzleGame> game =
        WordPuzzle::WordPuzzleGame::Create(TwelveByTwelve(), {}, "bench", std::make_shared<SeededRandom>(1));
};

void BM_RawInstantiate144CellTemplates(benchmark::State& state) {
    BoardScene scene;
    WordBoardCell* prototype = scene.MakeCellTemplate(scene.canvas);
    std::vector<Engine::GameObject*> made;
    made.reserve(144);
    for (auto _ : state) {
        for (int i = 0; i < 144; ++i) {
            made.push_back(Engine::GameObject::Instantiate(*prototype->GetGameObject(), scene.canvas));
        }
        for (Engine::GameObject* go : made) {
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
    const Corvella::Testing::Allocations::CountingScope counting;
    for (auto _ : state) {
        scene.runtime->RunFrame(0.016f);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(counting.Allocations()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RawEmptySceneFrame);

void BM_IdleBoard12x12Frame(benchmark::State& state) {
    BoardScene scene;
    scene.MakeBoard();
    scene.SetUp();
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
