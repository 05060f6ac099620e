// One accepted word on the level screen as the game composes it (app/LevelScreenView over
// resources/layouts/word_game_screen.json: the frame, the letter wheel, the selected-letters strip, the board,
// the side widgets and the moves counter), from the wheel's release (OnWordSelectedEvent, then the cleared
// selection) through the strip's flight set-up and the board's cells shown as found, beside the raw puzzle
// model's play of the same word. The drag that spells the word fills the strip before (untimed).
// The level is 12 x 12 with six 12-letter words across and three down, built once; each iteration plays the
// next word across. Between words the screen runs a second of frames (untimed), as it would while the player
// forms the next word, so that each word meets the screen the previous one left; when all six words are found
// the level is replayed on a new game of the same level (untimed). Goal: under 50 microseconds for the
// screen's path. "allocs" counts the heap allocations per word on the calling thread, "flying" the strip's
// flying copies active in the scene right after the release (the word's 12 letters on their way to the board).

#include "common/AllocationCounter.h"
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
#include "puzzle/plugins/WordPuzzleLetterWheelPlugin.h"
#include "puzzle/plugins/WordPuzzleLevelConfigPlugin.h"
#include "support/BuildPaths.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/screen/LetterWheel.h"
#include "wordgame/screen/SelectedLetters.h"
#include "wordgame/screen/WordBoardGrid.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Corvella;

// The config plugin reads the inventory only for the coin top-up, which these levels do not have.
class EmptyInventory final : public Tillora::IPlayerInventory {
public:
    bool Add(const Tillora::SkuBundle&, const Tillora::SkuTransactionContext&) override { return false; }
    bool Add(Tillora::SkuItem, const Tillora::SkuTransactionContext&) override { return false; }
    bool Consume(Tillora::SkuItem, const Tillora::SkuTransactionContext&) override { return false; }
    bool Trade(Tillora::SkuItem, const Tillora::SkuBundle&, const Tillora::SkuTransactionContext&) override {
        return false;
    }
    bool Contains(Tillora::SkuId) const override { return false; }
    std::int64_t GetAmount(Tillora::SkuId) const override { return 0; }
    Tillora::SkuDuration GetTimer(Tillora::SkuId) const override { return {}; }
    std::int32_t Count() const override { return 0; }
    std::vector<Tillora::SkuItem> SkuItems() const override { return {}; }
    Event<>& Changed() override { return changed_; }

private:
    Event<> changed_;
};

std::shared_ptr<WordPuzzle::WordPuzzleGame> NewGame(const std::shared_ptr<const WordPuzzle::WordPuzzleLevel>& level) {
    Tillora::WordPuzzleLevelConfigPlugin::State config;
    config.cid = 40;
    std::vector<WordPuzzle::PluginPtr> plugins{
        std::make_shared<Tillora::WordPuzzleLevelConfigPlugin>(std::make_shared<EmptyInventory>(), config),
        std::make_shared<Tillora::WordPuzzleLetterWheelPlugin>(Tillora::WordPuzzleLetterWheelPlugin::State{{"a"}})};
    return WordPuzzle::WordPuzzleGame::Create(level, std::move(plugins), "bench", std::make_shared<SeededRandom>(1),
                                              std::make_shared<ManualClock>());
}

nlohmann::json Layout(const char* name) {
    return Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / name);
}

struct LevelScreen : Bench::ScreenScene {
    LevelScreen() : ScreenScene("wordgame_game", 1080, 1920) {
        // The game's UI root, as the application makes it.
        ui_ = Engine::GameObject::Create("UI");
        ui_->AddComponent<Engine::UI::Canvas>()->SetReferenceResolution({1080, 1920});
        App::LevelScreenView::Services services;
        services.Player = Tillora::Testing::MakeTestPlayer(std::make_shared<ManualClock>());
        view = std::make_unique<App::LevelScreenView>(Layout("word_game_screen.json"),
                                                      Layout("level_moves_counter.json"), ui_, std::move(services));
        view->RegisterControllers();
        view->Activate();
        view->InitializeUIController();
        runtime->RunFrame(0.016f);
    }
    ~LevelScreen() { view.reset(); }

    // A new game of the level on the screen, once the previous game's flights and delayed calls have run out.
    void NewLevel() {
        Frames(1.0f);
        Tillora::WordGame* game = view->Game();
        // As the level start does it (WordGame::StartLevelAsync).
        game->Initialize();
        game->StartLevel(NewGame(level), false);
        Tillora::WordBoardGrid* board = game->wordBoardGrid.Get();
        for (int i = 0; i < 600 && !board->IsReadyToUse(); ++i) {
            runtime->RunFrame(0.016f);
        }
        Frames(1.0f);
    }
    // Frames of 50 ms for that many seconds.
    void Frames(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) {
            runtime->RunFrame(0.05f);
        }
    }

    std::shared_ptr<const WordPuzzle::WordPuzzleLevel> level = Bench::TwelveByTwelve(1000);
    std::unique_ptr<App::LevelScreenView> view;

private:
    Engine::GameObject* ui_ = nullptr;
};

// The release, as the wheel's pointer-up does it: the word is played, then the wheel clears its selection, which
// raises no change of the selected letters, so the strip keeps its tiles and their flying copies go on to the
// board (a function of its own, so that a profile of the benchmark finds the timed part by its name).
[[gnu::noinline]] void ReleaseOnTheWheel(Tillora::WordGame& game, const std::string& word) {
    game.OnWordSelectedEvent(word);
    if (Tillora::Presentation::LetterWheel* wheel = game.GetLetterWheel()) {
        wheel->ClearSelectedLetters();
    }
}

// The strip's flying copies seen in the scene right after the release: one per letter of the word.
std::size_t FlyingCopies(const Tillora::WordGame& game) {
    std::size_t count = 0;
    if (const Tillora::Presentation::SelectedLetters* strip = game.GetSelectedLetters()) {
        for (const auto& tile : strip->LetterObjects) {
            const Tillora::Presentation::SelectedLettersToCellAnimation* copy =
                tile ? tile->CurrentAnimation() : nullptr;
            count += copy != nullptr && copy->GetGameObject()->ActiveInHierarchy() ? 1 : 0;
        }
    }
    return count;
}

void BM_WordGameAcceptedWordFromWheelRelease(benchmark::State& state) {
    LevelScreen screen;
    const std::vector<std::string> words = Bench::WordsAcross();
    std::size_t next = words.size();
    std::uint64_t allocations = 0;
    std::uint64_t flying = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (next == words.size()) {
            screen.NewLevel();
            next = 0;
        } else {
            screen.Frames(1.0f);
        }
        // The drag across the wheel fills the strip letter by letter.
        Tillora::WordGame* game = screen.view->Game();
        const std::string& word = words[next++];
        for (std::size_t letters = 1; letters <= word.size(); ++letters) {
            game->OnSelectedLettersUpdated(word.substr(0, letters));
        }
        const auto before = Bench::ThreadAllocationCount();
        state.ResumeTiming();
        ReleaseOnTheWheel(*game, word);
        allocations += Bench::ThreadAllocationCount() - before;
        state.PauseTiming();
        flying += FlyingCopies(*game);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["flying"] = benchmark::Counter(static_cast<double>(flying), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WordGameAcceptedWordFromWheelRelease)->Unit(benchmark::kMicrosecond)->Iterations(300);

// The raw primitive: the puzzle model's play of the same words, with the same plugins.
void BM_RawPuzzlePlayWord(benchmark::State& state) {
    const auto level = Bench::TwelveByTwelve(1000);
    const std::vector<std::string> words = Bench::WordsAcross();
    std::size_t next = words.size();
    std::shared_ptr<WordPuzzle::WordPuzzleGame> game;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        if (next == words.size()) {
            state.PauseTiming();
            game = NewGame(level);
            game->Start(0);
            next = 0;
            state.ResumeTiming();
        }
        const auto before = Bench::ThreadAllocationCount();
        auto result = game->PlayWord(words[next++]);
        allocations += Bench::ThreadAllocationCount() - before;
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RawPuzzlePlayWord)->Unit(benchmark::kMicrosecond);

} // namespace
