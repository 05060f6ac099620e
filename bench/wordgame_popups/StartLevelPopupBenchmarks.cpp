// The booster buttons of the start-level popup with the pre-game boosters set up once
// (StartLevelPreGameBoostersPopup::InitHintButtons), game logic only: the popup from the shipped layout with its
// four buttons, a player owning two ants and running an unlimited woodpecker, each button's pick told to the
// pre-game booster controller and its amount and timer shown. The popup runs it when it shows and after every
// balance change. Goal: under 20 us.

#include "common/BenchRuntime.h"
#include "common/SilentConsole.h"
#include "player/profile/ProfileTestSupport.h"

#include "wordgame/popups/StartLevelPopupLayouts.h"
#include "wordgame/popups/StartLevelPreGameBoostersPopup.h"

#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UILayoutLoader.h"
#include "platform/ui/UISystem.h"
#include "support/BuildPaths.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupServices.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;

// Times InitHintButtons on a popup built once per run, so the loop measures repeated set-up of the
// same buttons and not the layout load. The scene's constructor starts the runtime, the UI system
// and the tweens before it makes the canvas, then fills the inventory that the popup and the
// booster controller both reach through one player pointer. The benchmark looks at the resulting
// buttons only after the loop, which keeps the check out of the measured time.
struct BoosterPopupScene {
    BoosterPopupScene() {
        runtime = std::make_unique<Engine::EngineRuntime>(Bench::RuntimeOptions("wordgame_popups"));
        ui = std::make_unique<Engine::UI::UISystem>(*runtime);
        Engine::EngineTweens::Install(*runtime);
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
        Popups::PopupEnvironment::Install(std::make_shared<Popups::PopupServices>());

        profile.profile->Initialize(profile.record);
        auto& inventory = profile.record->Inventory();
        inventory.Add(SkuItem(static_cast<std::uint16_t>(SkuId::Ant), 2), "Bench", "bench", nullptr,
                      SkuTransactionFlags::None, 0);
        inventory.Add(SkuItem(static_cast<std::uint16_t>(SkuId::PeckerUnlimited), 60), "Bench", "bench", nullptr,
                      SkuTransactionFlags::None, 0);
        // Aliases an empty shared_ptr, so the pointer owns nothing: dropping the last copy does
        // not delete the player. The profile fixture keeps ownership and has to outlive each
        // holder of this pointer.
        const auto player = std::shared_ptr<Player>(std::shared_ptr<void>(), profile.profile.get());
        Lexiweave::PreGameBoosterControllerServices boosterServices;
        boosterServices.Player = player;
        boosters = std::make_shared<Lexiweave::PreGameBoosterController>(Lexiweave::PreGameBoosterAssets{},
                                                                         std::move(boosterServices));

        auto loader = Popups::PopupLayouts::CreateLoader();
        StartLevelPopupLayouts::Register(*loader, nullptr, nullptr);
        const auto layout = Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) /
                                                                   "layouts" / "play_game_pboosters_popup.json");
        popup = loader->Build(layout, canvas)->GetComponent<StartLevelPreGameBoostersPopup>();
        StartLevelPopupServices services;
        services.boosters = boosters;
        services.player = player;
        services.clock = profile.clock;
        services.hasCoinCost = [](SkuId) { return true; };
        popup->SetServices(std::move(services));
        // One untimed frame, so work the engine leaves for the first frame is not charged to the
        // loop.
        runtime->RunFrame(1.0f / 60.0f);
    }
    // The UI system was built on the runtime, so it goes first. Resetting both here ends them
    // while the boosters and the profile still exist; plain member destruction would take those
    // two first, because they are declared later.
    ~BoosterPopupScene() {
        Popups::PopupEnvironment::Install(nullptr);
        ui.reset();
        runtime.reset();
        Engine::EngineTweens::Uninstall();
    }

    // Declared first, so it is in place before the runtime starts and is destroyed last, which
    // keeps teardown logging silent too.
    Engine::LogHandlerScope console{std::make_shared<Bench::SilentConsole>()};
    std::unique_ptr<Engine::EngineRuntime> runtime;
    std::unique_ptr<Engine::UI::UISystem> ui;
    Testing::ProfileFixture profile;
    std::shared_ptr<Lexiweave::PreGameBoosterController> boosters;
    StartLevelPreGameBoostersPopup* popup = nullptr;
};

void BM_InitHintButtonsWithFourButtons(benchmark::State& state) {
    BoosterPopupScene scene;
    for (auto _ : state) {
        scene.popup->InitHintButtons();
        benchmark::DoNotOptimize(scene.boosters->PickedBoosters().size());
    }
    // The size test comes first, so button 1 is not read when the popup made fewer than two.
    if (scene.popup->hintButtons.size() != 4 || !scene.popup->hintButtons[1]->Picked) {
        state.SkipWithError("the popup did not set up four buttons with the woodpecker picked");
    }
}
BENCHMARK(BM_InitHintButtonsWithFourButtons);

} // namespace
