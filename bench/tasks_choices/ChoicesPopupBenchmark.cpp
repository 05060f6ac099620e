// Opening the choices popup on 4 tiles, game logic only: the popup from the shipped layout, a farm that answers
// at once, the showing itself (the options' saved looks, the tiles made from the template and priced, the row's
// slide set up, the timers started). Goal: under 200 us. The hide that follows each round is not timed.

#include "common/BenchRuntime.h"
#include "common/SilentConsole.h"

#include "tasks/choices/ChoicesLayouts.h"
#include "tasks/choices/ChoicesPopup.h"

#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UILayoutLoader.h"
#include "platform/ui/UISystem.h"
#include "support/BuildPaths.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;
using TilloraShared::Objects::StateData;

// Times ChoicesPopup::Show on a popup that is built once and then shown again and again with the
// same data. ChoicesScene sets up the runtime, the UI system and the popup from its JSON layout,
// with QuietFarm as the farm the popup asks and FourLooks as the task it offers. Each round times
// one Show, then stops the clock while the popup hides and the runtime steps on, so the next Show
// does not start on top of the last one. The tile count is checked once, after the last round.
constexpr float FrameSeconds = 1.0f / 60.0f;

// Keeps no state: the setters drop what they are given and the getters return constants, so a
// later round meets the same farm as the first.
class QuietFarm final : public IChoicesFarm {
public:
    ChoiceSelectionMode CurrentChoiceSelectionMode() const override { return ChoiceSelectionMode::Initial; }
    void ShowChoicePreview(const ChoiceInfo&) override {}
    void ShowChoicePreviewForLocation(const ChoiceInfo&, const std::string&) override {}
    void CancelChoiceSelection(const ChoiceInfo*) override {}
    bool CommitChoiceSelection(const ChoiceInfo&, const ChoiceInfo*, bool) override { return true; }
    bool IsEnoughCoinsForChoice(const ChoiceInfo&, bool) const override { return true; }
    // Overwrites both out-parameters whatever the caller left in them. The first state carries the
    // name of the task made in FourLooks, and the second is the one that SavedStates also returns.
    bool TryGetLocationStates(const TaskInfo&, std::int32_t& index, std::vector<StateData>& states) const override {
        index = 0;
        states = {StateData("clean_fountain", 0), StateData("fix_benches", 1)};
        return true;
    }
    void SetLocationState(std::int32_t, const StateData&) override {}
    void UpdateFakeTasksState() override {}
    void SetPinchOn(bool) override {}
    std::vector<StateData> SavedStates() const override { return {StateData("fix_benches", 1)}; }
    std::int32_t CompletedTasks() const override { return 4; }
    void MarkPlayerChanged() override {}
};

std::shared_ptr<TaskInfo> FourLooks() {
    auto task = std::make_shared<TaskInfo>();
    task->name = "clean_fountain";
    task->groupName = "Square";
    std::vector<ChoiceInfo> options;
    for (std::int32_t i = 1; i <= 4; ++i) {
        ChoiceInfo option;
        option.name = "Look" + std::to_string(i);
        // Ordinals run against the order of insertion: Look1 gets 4 and Look4 gets 1, so sorting
        // by ordinal reverses the list.
        option.ordinal = 5 - i;
        option.choiceID = i;
        // The initial costs come out as 50, 100, 150 and 0, so Look4 covers the case of no initial
        // cost while its change cost is still 120.
        option.initialCoinCost = i == 4 ? 0 : 50 * i;
        option.changeCoinCost = 30 * i;
        options.push_back(option);
    }
    task->choicesList.push_back(std::move(options));
    return task;
}

struct ChoicesScene {
    ChoicesScene() {
        runtime = std::make_unique<Engine::EngineRuntime>(Bench::RuntimeOptions("tasks_choices"));
        ui = std::make_unique<Engine::UI::UISystem>(*runtime);
        Engine::EngineTweens::Install(*runtime);
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
        auto services = std::make_shared<Popups::PopupServices>();
        Popups::PopupEnvironment::Install(services);

        ChoicesPopupServices choices;
        // The lambda keeps the address of this scene, so the scene must stay where it was
        // constructed for as long as the popup can ask for the farm.
        choices.Farm = [this]() -> IChoicesFarm* { return &farm; };
        auto loader = Popups::PopupLayouts::CreateLoader();
        // Registration has to come before Build, because the layout is built through this same
        // loader.
        ChoicesLayouts::Register(*loader, choices);
        const auto layout = Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) /
                                                                   "layouts" / "choices_popup.json");
        Engine::GameObject* built = loader->Build(layout, canvas);
        popup = built->GetComponent<ChoicesPopup>();
        inData = std::make_shared<ChoicesPopupInData>();
        inData->TaskInfo = FourLooks();
        inData->ChoiceSelectionMode = ChoiceSelectionMode::Initial;
        // Three frames run here so that work the new objects do in their first frames stays out of
        // the timed loop.
        for (int i = 0; i < 3; ++i) {
            runtime->RunFrame(FrameSeconds);
        }
    }
    // Resetting ui and runtime by hand keeps the farm alive until both are gone; left to member
    // order, the farm would be destroyed first, as it is declared after them. The UI system goes
    // before the runtime it was constructed on.
    ~ChoicesScene() {
        Popups::PopupEnvironment::Install(nullptr);
        ui.reset();
        runtime.reset();
        Engine::EngineTweens::Uninstall();
    }

    // Declared first, so it is in place before the constructor body runs and is released last,
    // which keeps the log handler installed through teardown too.
    Engine::LogHandlerScope console{std::make_shared<Bench::SilentConsole>()};
    std::unique_ptr<Engine::EngineRuntime> runtime;
    std::unique_ptr<Engine::UI::UISystem> ui;
    QuietFarm farm;
    ChoicesPopup* popup = nullptr;
    std::shared_ptr<ChoicesPopupInData> inData;
};

void BM_OpenChoicesPopupWithFourTiles(benchmark::State& state) {
    ChoicesScene scene;
    for (auto _ : state) {
        scene.popup->Show(scene.inData, nullptr, nullptr, nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(scene.popup->Tiles().size());
        state.PauseTiming();
        scene.popup->Hide(false);
        // Thirty frames of 1/60 s give the hide half a second of game time, none of it measured.
        for (int i = 0; i < 30; ++i) {
            scene.runtime->RunFrame(FrameSeconds);
        }
        state.ResumeTiming();
    }
    // Reads the count after the final Hide and its frames, so this check relies on Tiles() keeping
    // its entries once the popup is hidden.
    if (scene.popup->Tiles().size() != 4) {
        state.SkipWithError("the popup did not show 4 tiles");
    }
}
BENCHMARK(BM_OpenChoicesPopupWithFourTiles);

} // namespace
