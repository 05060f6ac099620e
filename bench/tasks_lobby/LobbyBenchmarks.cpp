// The lobby's costs: building the farm map's tiles for ten farms (goal: under 1 ms), and one lobby frame with
// every view that works per frame: the HUD's bottom-bar slide and panel fades, a counting coin counter and the
// UI pass (goal: under 50 us).

#include "tasks/lobby/FarmsTabController.h"
#include "tasks/lobby/UISkuCounter.h"
#include "tasks/lobby/UIVistaraHUD.h"

#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"

#include "common/BenchRuntime.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;

// Measures two lobby costs, each on a small object tree wired by hand instead of a shipped layout.
// Both benchmarks create the runtime, the tweens and the UI system inside an inner block, keep
// their root inactive until its references are set, and only then enter the timed loop. The map
// benchmark calls the tab directly and runs no frames, while the frame benchmark lets RunFrame
// drive the views. Each removes its data directory after the block has closed, when the runtime no
// longer exists.
Engine::GameObject* Child(const char* name, Engine::GameObject* parent) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    go->AddComponent<Engine::UI::RectTransform>();
    return go;
}

void BM_FarmMapWithTenFarms(benchmark::State& state) {
    // Lives outside the inner block because its path is needed again for the clean-up after the
    // runtime is destroyed.
    const Engine::EngineRuntimeOptions options = Bench::RuntimeOptions("tasks_lobby_map");
    {
        Engine::EngineRuntime runtime(options);
        Engine::EngineTweens::Install(runtime);
        Engine::UI::UISystem ui(runtime);
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();

        std::vector<FarmDataPtr> farms;
        for (int i = 0; i < 10; ++i) {
            auto farm = std::make_shared<FarmData_SO>();
            farm->_farmStringType = "Farm" + std::to_string(i);
            farm->_farmName = "Farm " + std::to_string(i);
            // From the second farm on, each names the farm before it as its condition, so Farm4
            // waits on "Farm3".
            farm->_openStringCondition = i == 0 ? "" : "Farm" + std::to_string(i - 1);
            farms.push_back(farm);
        }
        LobbyServices services;
        // The lambda returns the vector by value, so a call copies ten shared pointers; a call
        // made inside the timed loop counts towards the result.
        services.Farms.Farms = [&farms] { return farms; };
        services.Farms.ContentLimitFarm = [] { return std::string("Farm9"); };
        services.Farms.CurrentFarm = [] { return std::string("Farm3"); };
        // Compares text, and it is the condition that is compared, not the farm's own name:
        // "Farm4" passes and "Farm5" does not, so Farm5 is ready and Farm6 is not. This order
        // holds only for single digits, since "Farm10" sorts before "Farm5".
        services.Farms.CheckFarmReady = [](const std::string& condition) { return condition < "Farm5"; };
        // Farm0 to Farm2 report full progress and the rest 0.4, which agrees with the 4 of 10
        // tasks returned below.
        services.Farms.FarmTasksProgress = [](const std::string& farm) { return farm < "Farm3" ? 1.0f : 0.4f; };
        services.Farms.CompletedTasksCount = [](const std::string&) { return 4; };
        services.Farms.TasksCount = [](const std::string&) { return 10; };

        Engine::GameObject* tabGo = Child("tab", canvas);
        // Inactive while it is being wired, so that the tab is first activated with its tile,
        // content parent and services already in place.
        tabGo->SetActive(false);
        auto* tab = tabGo->AddComponent<FarmsTabController>();
        Engine::GameObject* tileGo = Engine::GameObject::CreateTemplate("tile");
        tileGo->AddComponent<Engine::UI::RectTransform>()->SetSizeDelta({900, 200});
        auto* tile = tileGo->AddComponent<NavigationFarmItemUI>();
        tile->summaryText.Reset(Child("summary", tileGo)->AddComponent<Engine::UI::TextLabel>());
        tile->vistaraName.Reset(Child("name", tileGo)->AddComponent<Engine::UI::TextLabel>());
        tile->progressText.Reset(Child("progress", tileGo)->AddComponent<Engine::UI::TextLabel>());
        tile->progressHandler.Reset(Child("group", tileGo));
        tile->enterButton.Reset(Child("enter", tileGo)->AddComponent<Engine::UI::Button>());
        tab->farmItem.Reset(tile);
        tab->farmContentParent.Reset(Child("content", tabGo)->GetComponent<Engine::UI::RectTransform>());
        tab->SetServices(services);
        tabGo->SetActive(true);

        for (auto _ : state) {
            // Nothing is cleared between rounds, so whatever this call does about the tiles of the
            // round before is part of the measured time.
            tab->InstantiateFarmsItems();
            // Index 3 is the position of "Farm3", the farm that CurrentFarm reports.
            tab->ScrollToItem(3);
            benchmark::DoNotOptimize(tab->FarmItems().size());
        }
        // Runs while the runtime still exists; ui and runtime are destroyed at the closing brace
        // that follows.
        Engine::EngineTweens::Uninstall();
    }
    std::error_code ec;
    // The error_code overload reports a failure through ec instead of throwing, and ec is not
    // read, so a directory that cannot be removed does not affect the benchmark.
    std::filesystem::remove_all(options.persistentDataPath.parent_path(), ec);
}
BENCHMARK(BM_FarmMapWithTenFarms)->Unit(benchmark::kMicrosecond);

void BM_LobbyFrame(benchmark::State& state) {
    const Engine::EngineRuntimeOptions options = Bench::RuntimeOptions("tasks_lobby_frame");
    {
        Engine::EngineRuntime runtime(options);
        Engine::EngineTweens::Install(runtime);
        Engine::UI::UISystem ui(runtime);
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();

        Engine::GameObject* hudGo = Child("lobby", canvas);
        hudGo->SetActive(false);
        auto* hud = hudGo->AddComponent<UIVistaraHUD>();
        for (int i = 0; i < 3; ++i) {
            Engine::GameObject* panel = Child("panel", hudGo);
            hud->taskTabHidePanelsGroup.emplace_back(panel->AddComponent<Engine::UI::CanvasGroup>());
            // GetComponent finds the group added on the line above, so the same three panels are
            // in both lists and a fade through either list acts on the same groups.
            hud->chooseTasksHidePanelsGroup.emplace_back(panel->GetComponent<Engine::UI::CanvasGroup>());
            Child("label", panel)->AddComponent<Engine::UI::TextLabel>()->SetText("Panel");
        }
        hud->bottomBarRoot.Reset(Child("bar", hudGo)->GetComponent<Engine::UI::RectTransform>());
        Engine::GameObject* coinsGo = Child("coins", hudGo);
        auto* coins = coinsGo->AddComponent<UISkuCounter>();
        coins->text.Reset(coinsGo->AddComponent<Engine::UI::TextLabel>());
        hudGo->SetActive(true);

        int frame = 0;
        for (auto _ : state) {
            // Every second the bar slides and the panels fade again, and coins count in.
            if (frame % 60 == 0) {
                // Alternates once per 60 frames: frame 0 gives true, frame 60 false, frame 120
                // true. The cost of starting the animations falls on one frame in 60 and is
                // averaged into the reported time.
                const bool show = (frame / 60) % 2 == 0;
                hud->ShowBottomBar(show);
                hud->SetTaskTabLobbyIconsState(show);
                coins->Animate(25);
            }
            ++frame;
            // A fixed step makes 60 iterations one second of game time however fast the machine
            // runs them.
            runtime.RunFrame(1.0f / 60);
        }
        Engine::EngineTweens::Uninstall();
    }
    std::error_code ec;
    std::filesystem::remove_all(options.persistentDataPath.parent_path(), ec);
}
BENCHMARK(BM_LobbyFrame)->Unit(benchmark::kMicrosecond);

} // namespace
