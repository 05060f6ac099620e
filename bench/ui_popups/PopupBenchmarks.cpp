// Showing and hiding a popup the manager already holds (a cached popup: no load), one frame for the show
// and one for the hide to end, beside the raw step it stands on: switching the same object on and off over
// the same two frames. Then one frame while the popup stays shown, beside a frame without it. "allocs" counts
// the heap allocations per round; a shown popup adds none to the frame's own.

#include "common/BenchRuntime.h"
#include "common/SilentConsole.h"
#include "ui/popups/framework/GenericPopup.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "framework/core/ReplacedAllocator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace Corvella;
using namespace Corvella::Popups;

constexpr float FrameSeconds = 1.0f / 60.0f;

// Every show writes a console line; the benchmark keeps them off the terminal.
using Bench::SilentConsole;

struct PopupScene {
    PopupScene() {
        auto options = Bench::RuntimeOptions("ui_popups");
        runtime = std::make_unique<Engine::EngineRuntime>(options);
        ui = std::make_unique<Engine::UI::UISystem>(*runtime);
        Engine::EngineTweens::Install(*runtime);
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
        manager = Engine::GameObject::Create("PopupManager", canvas)->AddComponent<PopupManager>();
        auto services = std::make_shared<PopupServices>();
        services->popupManager.Reset(manager);
        PopupEnvironment::Install(services);

        popupObject = Engine::GameObject::Create("Popup", manager->GetGameObject());
        popupObject->AddComponent<Engine::UI::RectTransform>()->Stretch();
        popupObject->SetActive(false);
        popupObject->AddComponent<Engine::UI::CanvasGroup>();
        Engine::GameObject::Create("Label", popupObject)->AddComponent<Engine::UI::TextLabel>()->SetText("Popup");
        popup = popupObject->AddComponent<DummyPopup>();
        popup->animType = AnimType::Fade;
        popup->animDuration = 0;
        PopupInfo& entry = manager->popupInfos.emplace_back();
        entry.popupId = PopupID::settings;
        entry.popup.Reset(popup);
        manager->Init();

        rawObject = Engine::GameObject::Create("Raw", canvas);
        rawObject->AddComponent<Engine::UI::RectTransform>()->Stretch();
        rawObject->AddComponent<Engine::UI::CanvasGroup>();
        Engine::GameObject::Create("Label", rawObject)->AddComponent<Engine::UI::TextLabel>()->SetText("Raw");
        rawObject->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            runtime->RunFrame(FrameSeconds);
        }
    }
    ~PopupScene() {
        PopupEnvironment::Install(nullptr);
        ui.reset();
        runtime.reset();
        Engine::EngineTweens::Uninstall();
    }

    Engine::LogHandlerScope console{std::make_shared<SilentConsole>()};
    std::unique_ptr<Engine::EngineRuntime> runtime;
    std::unique_ptr<Engine::UI::UISystem> ui;
    PopupManager* manager = nullptr;
    Engine::GameObject* popupObject = nullptr;
    DummyPopup* popup = nullptr;
    Engine::GameObject* rawObject = nullptr;
};

namespace Allocations = Corvella::Testing::Allocations;

// Counts the allocations of the rounds on this thread from its construction to Report.
class AllocationCount {
public:
    void Report(benchmark::State& state) {
        state.counters["allocs"] =
            static_cast<double>(counting_.Allocations()) / static_cast<double>(state.iterations());
    }

private:
    Allocations::CountingScope counting_;
};

void BM_ShowAndHideCachedPopup(benchmark::State& state) {
    PopupScene scene;
    AllocationCount allocations;
    for (auto _ : state) {
        scene.manager->Show(PopupID::settings);
        scene.runtime->RunFrame(FrameSeconds);
        scene.popup->Hide(false);
        scene.runtime->RunFrame(FrameSeconds);
    }
    allocations.Report(state);
    if (scene.manager->HasActivePopups() || scene.popupObject->ActiveSelf()) {
        state.SkipWithError("the popup did not close");
    }
}
BENCHMARK(BM_ShowAndHideCachedPopup);

void BM_RawActivateAndDeactivate(benchmark::State& state) {
    PopupScene scene;
    AllocationCount allocations;
    for (auto _ : state) {
        scene.rawObject->SetActive(true);
        scene.runtime->RunFrame(FrameSeconds);
        scene.rawObject->SetActive(false);
        scene.runtime->RunFrame(FrameSeconds);
    }
    allocations.Report(state);
}
BENCHMARK(BM_RawActivateAndDeactivate);

void BM_FrameWithShownPopup(benchmark::State& state) {
    PopupScene scene;
    scene.manager->Show(PopupID::settings);
    for (int i = 0; i < 3; ++i) {
        scene.runtime->RunFrame(FrameSeconds);
    }
    AllocationCount allocations;
    for (auto _ : state) {
        scene.runtime->RunFrame(FrameSeconds);
    }
    allocations.Report(state);
}
BENCHMARK(BM_FrameWithShownPopup);

void BM_FrameWithoutPopup(benchmark::State& state) {
    PopupScene scene;
    AllocationCount allocations;
    for (auto _ : state) {
        scene.runtime->RunFrame(FrameSeconds);
    }
    allocations.Report(state);
}
BENCHMARK(BM_FrameWithoutPopup);

} // namespace
