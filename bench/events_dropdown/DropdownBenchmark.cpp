// The level screen's feature dropdown on the frames it animates: one frame of the dropdown and its four slots
// while the list opens and closes (goal: under 20 µs), the frame's height, scale, pivot and the slots' fades.

#include "common/BenchRuntime.h"

#include "events/dropdown/WordGameFeatureDropdownView.h"
#include "events/dropdown/WordGameFeatureElementView.h"

#include "platform/engine/EngineRuntime.h"
#include "platform/engine/EngineRuntimeOptions.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora::Presentation;

// Builds a dropdown with a header, a frame, a list and four slots by hand, then times its
// animation. Rect makes the sized objects that the fixture hangs components on; the fixture wires
// them into the dropdown, switches the root on and runs one engine frame before enabling the
// dropdown. The benchmark then toggles the list at intervals and advances the dropdown, then its
// slots, by a fixed frame time, so the engine's own frame stays out of the timed loop.
Engine::GameObject* Rect(const char* name, Engine::GameObject* parent, Engine::Vector2 size) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    go->AddComponent<Engine::UI::RectTransform>()->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    return go;
}

struct FourElements {
    FourElements() {
        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
        root = Rect("Dropdown", canvas, {140, 90});
        // Kept inactive while the references are filled in, so nothing that runs on activation can
        // meet a half-wired dropdown; it is switched on after the last slot is listed.
        root->SetActive(false);
        dropdown = root->AddComponent<WordGameFeatureDropdownView>();
        Engine::GameObject* avatar = Rect("Header", root, {140, 90});
        auto* header = avatar->AddComponent<WordGameFeatureElementView>();
        header->featureId = WordGameFeatureDropdownView::DefaultId;
        header->groupFade.Reset(avatar->AddComponent<Engine::UI::CanvasGroup>());
        dropdown->mainButton.Reset(avatar->AddComponent<Engine::UI::Button>());
        dropdown->defaultMainElement.Reset(header);
        dropdown->avatarRoot.Reset(avatar);
        Engine::GameObject* frame = Rect("Frame", root, {320, 0});
        Engine::GameObject* list = Rect("List", frame, {320, 0});
        dropdown->containerView.Reset(frame->GetComponent<Engine::UI::RectTransform>());
        dropdown->container.Reset(list->GetComponent<Engine::UI::RectTransform>());
        dropdown->mainArrow.Reset(Rect("Arrow", root, {24, 24})->GetTransform());
        for (const char* id : {"LevelRush", "WeeklyBonus", "SeasonalQuest", "CollectionEvents"}) {
            Engine::GameObject* go = Rect(id, list, {320, 92});
            auto* slot = go->AddComponent<WordGameFeatureElementView>();
            slot->featureId = id;
            slot->groupFade.Reset(go->AddComponent<Engine::UI::CanvasGroup>());
            slot->defaultText.Reset(Rect("Value", go, {100, 92})->AddComponent<Engine::UI::TextLabel>());
            // The same slot goes into two lists: the dropdown's own and the fixture's, which the
            // benchmark walks to advance it. The header is in neither.
            dropdown->elements.emplace_back(slot);
            slots.push_back(slot);
        }
        root->SetActive(true);
        runtime.RunFrame(0);
        dropdown->EnableDropdown(true);
    }
    // The destructor body runs before the members are destroyed, so the scene goes while the UI
    // system and runtime still exist. The raw pointers below are dead from here on.
    ~FourElements() { Engine::Object::DestroyImmediate(canvas); }

    // Must stay ahead of the UI system, which is constructed from it, and is destroyed after it.
    Engine::EngineRuntime runtime{Bench::RuntimeOptions("events_dropdown")};
    Engine::UI::UISystem ui{runtime};
    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* root = nullptr;
    WordGameFeatureDropdownView* dropdown = nullptr;
    std::vector<WordGameFeatureElementView*> slots;
};

void BM_DropdownFrameWhileOpening(benchmark::State& state) {
    FourElements fixture;
    constexpr float Frame = 1.0f / 60;
    // Open and close again every 0.5 s, so that every measured frame moves the list (24 frames to settle open).
    int frames = 0;
    for (auto _ : state) {
        // The post-increment makes frame 0 toggle, then frames 30, 60 and so on. The toggle and
        // the text update are timed too, spread over 30 frames.
        if (frames++ % 30 == 0) {
            fixture.dropdown->ShowHideToaster();
            fixture.dropdown->UpdateFeatureElementAnimated("WeeklyBonus", std::string("3/12"), 0);
        }
        fixture.dropdown->Advance(Frame);
        for (WordGameFeatureElementView* slot : fixture.slots) {
            slot->Advance(Frame);
        }
        benchmark::DoNotOptimize(fixture.dropdown->IsShown());
    }
}
BENCHMARK(BM_DropdownFrameWhileOpening);

} // namespace

BENCHMARK_MAIN();
