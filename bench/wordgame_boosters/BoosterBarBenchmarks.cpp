// One recomputation of the booster bar (UIHintLayout::UpdateUI) on the level screen as the game composes it
// (app/LevelScreenView over resources/layouts/word_game_screen.json and booster_bar.json) with a level in
// progress: five buttons, all unlocked by the campaign, two sold on the spot (their price shown), the others
// with the plus sign; each button's state, its counter and both groups' slots are recomputed. The bar runs it on
// every inventory change, level start, board set-up start, booster end or cancel and coin purchase of a booster.
// Goal: under 20 microseconds. "allocs" counts the heap allocations per recomputation on the calling thread.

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
#include "wordgame/boosters/UIHintLayout.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/hints/BombHint.h"
#include "wordgame/hints/FireworksHint.h"
#include "wordgame/hints/HammerHint.h"
#include "wordgame/hints/HintController.h"
#include "wordgame/hints/MagicWandHint.h"
#include "wordgame/hints/WoodpeckerHint.h"
#include "wordgame/screen/WordBoardGrid.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace Corvella;
using Tillora::SkuId;

class BenchGameManager final : public Lexiweave::IHintGameManager {
public:
    Tillora::GameMode CurrentGameMode() const override { return Tillora::GameMode::Word; }
    // Answers null while no view is linked, which is the case during the view's construction and
    // again during its destruction. The hint controller lookup below follows the same rule.
    Tillora::WordGame* CurrentLevelScreen() override { return view ? view->Game() : nullptr; }
    Lexiweave::HintController* CurrentHintController() override { return view ? view->HintController() : nullptr; }
    // Not owned: LevelScreen holds the view and must clear this pointer before destroying it.
    App::LevelScreenView* view = nullptr;
};

// Every in-level booster unlocked; the hammer and the bomb sold on the spot.
class AllUnlocked final : public Tillora::IInGameBoostersFeature {
public:
    AllUnlocked() {
        for (SkuId sku : {SkuId::Hammer, SkuId::Fireworks, SkuId::MagicWand, SkuId::InGamePecker, SkuId::Bomb}) {
            // TryFromSku writes the type through this variable, so it needs a value beforehand;
            // the loop declares it afresh for each SKU and nothing carries over from the previous
            // one.
            Tillora::InGameBoosterType type = Tillora::InGameBoosterType::Hammer;
            Tillora::InGameBoosterTypes::TryFromSku(sku, type);
            // The hammer and the bomb get a price of 150 and the other three get 0; for example,
            // SkuId::Bomb yields 150 and SkuId::MagicWand yields 0.
            const std::int32_t price = sku == SkuId::Hammer || sku == SkuId::Bomb ? 150 : 0;
            boosters_[sku] = Tillora::InGameBooster(type, 1, 1000, 0, price, false);
        }
    }
    // The out pointer is cleared as well as false returned, so a caller's earlier campaign does
    // not survive the call.
    bool TryGetCampaign(std::shared_ptr<const Tillora::InGameBoostersCampaign>& campaign) const override {
        campaign = nullptr;
        return false;
    }
    // Succeeds for the five known boosters but changes nothing, so activation cannot alter what
    // the bar shows.
    bool TryActivateBooster(SkuId sku, std::int32_t) override { return boosters_.contains(sku); }
    // On an unknown SKU the caller's booster is left as it was; only a true result means that it
    // has been filled.
    bool TryGetActiveBooster(SkuId sku, Tillora::InGameBooster& booster) const override {
        const auto found = boosters_.find(sku);
        if (found == boosters_.end()) {
            return false;
        }
        booster = found->second;
        return true;
    }
    bool TryInstantBuyBooster(SkuId) const override { return false; }

private:
    std::map<SkuId, Tillora::InGameBooster> boosters_;
};

// The member initializers below run before the constructor body, so the level, the player and the
// manager already exist when the services are filled in. The runtime comes from the base class,
// which is destroyed after this struct's own members.
struct LevelScreen : Bench::ScreenScene {
    LevelScreen() : ScreenScene("wordgame_boosters", 1080, 1920) {
        ui_ = Engine::GameObject::Create("UI");
        ui_->AddComponent<Engine::UI::Canvas>()->SetReferenceResolution({1080, 1920});
        App::LevelScreenView::Services services;
        services.Player = player;
        services.Game.InGameBoosters = std::make_shared<AllUnlocked>();
        services.Hints.GameManager = manager;
        // All five hints share the one manager, whose view is still null at this point.
        services.Boosters = {
            std::make_shared<Lexiweave::HammerHint>(manager), std::make_shared<Lexiweave::FireworksHint>(manager),
            std::make_shared<Lexiweave::MagicWandHint>(manager), std::make_shared<Lexiweave::WoodpeckerHint>(manager),
            std::make_shared<Lexiweave::BombHint>(manager)};
        auto bar = std::make_shared<Lexiweave::BoosterBarServices>();
        bar->GameManager = manager;
        services.BoosterBarLayout = Bench::ShippedLayout("booster_bar.json");
        services.BoosterBar = bar;
        view = std::make_unique<App::LevelScreenView>(Bench::ShippedLayout("word_game_screen.json"),
                                                      Bench::ShippedLayout("level_moves_counter.json"), ui_,
                                                      std::move(services));
        // Linked before the controllers are registered and the view is activated, so that lookups
        // through the manager from here on reach the real game and hint controller.
        manager->view = view.get();
        view->RegisterControllers();
        view->Activate();
        view->InitializeUIController();
        runtime->RunFrame(0.016f);
        Tillora::WordGame* game = view->Game();
        game->Initialize();
        game->StartLevel(Bench::NewLevelGame(level, player), false);
        Tillora::WordBoardGrid* board = game->wordBoardGrid.Get();
        // Runs frames until the board reports ready, with a cap of 600 frames (600 x 0.016 s = 9.6
        // s of engine time) so that a board that never gets ready cannot hang the benchmark.
        for (int i = 0; i < 600 && !board->IsReadyToUse(); ++i) {
            runtime->RunFrame(0.016f);
        }
        // About one more second in 50 ms steps, so that what the level start still has running can
        // play on before the measurement.
        for (float t = 0; t < 1.0f; t += 0.05f) {
            runtime->RunFrame(0.05f);
        }
        // Stays null if the hierarchy has no bar; the benchmark checks for that before using it.
        barView = view->Root()->GetComponentInChildren<Lexiweave::UIHintLayout>(true);
    }
    ~LevelScreen() {
        // Unlinked first, because the hints share the manager and a lookup during the view's
        // teardown would otherwise reach an object that is being destroyed.
        manager->view = nullptr;
        view.reset();
    }

    std::shared_ptr<const WordPuzzle::WordPuzzleLevel> level = Bench::TwelveByTwelve(1000);
    std::shared_ptr<Tillora::Player2> player = Tillora::Testing::MakeTestPlayer(std::make_shared<ManualClock>());
    std::shared_ptr<BenchGameManager> manager = std::make_shared<BenchGameManager>();
    std::unique_ptr<App::LevelScreenView> view;
    Lexiweave::UIHintLayout* barView = nullptr;

private:
    Engine::GameObject* ui_ = nullptr;
};

void BM_BoosterBarUpdateUIWithFiveButtons(benchmark::State& state) {
    LevelScreen screen;
    // Without a bar there is nothing to call, and without a started level the time would describe
    // a different state, so the run is reported as an error. The null test comes first and the
    // return leaves before the timed loop.
    if (screen.barView == nullptr || !screen.view->Game()->IsLevelStarted()) {
        state.SkipWithError("the level screen has no booster bar with a level in progress");
        return;
    }
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // The count is read right before and after the call, so only allocations made on this
        // thread within UpdateUI are added. Both reads lie inside the timed part.
        const auto before = Bench::ThreadAllocationCount();
        screen.barView->UpdateUI();
        allocations += Bench::ThreadAllocationCount() - before;
    }
    state.SetItemsProcessed(state.iterations());
    // kAvgIterations divides the total by the iteration count: 300 allocations over 100 iterations
    // would be reported as 3.
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BoosterBarUpdateUIWithFiveButtons)->Unit(benchmark::kMicrosecond);

} // namespace
