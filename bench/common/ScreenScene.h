#pragma once

// A screen for benchmarks of views: an engine runtime with tweens, the UI system and a canvas in screen
// pixels. The UI and the runtime go before the tweens are uninstalled, so that the scene's objects stop their
// tweens as they go. Header-only: the benchmark links the UI and tween libraries already.

#include "common/BenchRuntime.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <memory>
#include <string>

namespace Corvella::Bench {

struct ScreenScene {
    // `name` names the runtime's folders (see RuntimeOptions).
    ScreenScene(const std::string& name, int width, int height) {
        auto options = RuntimeOptions(name);
        options.screenWidth = width;
        options.screenHeight = height;
        runtime = std::make_unique<Engine::EngineRuntime>(options);
        Engine::EngineTweens::Install(*runtime);
        ui = std::make_unique<Engine::UI::UISystem>(*runtime);
        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>()->SetScaleMode(Engine::UI::CanvasScaleMode::ConstantPixelSize);
    }
    ~ScreenScene() {
        ui.reset();
        runtime.reset();
        Engine::EngineTweens::Uninstall();
    }
    ScreenScene(const ScreenScene&) = delete;
    ScreenScene& operator=(const ScreenScene&) = delete;

    // A child with a rectangle: `size` square at the parent's centre, or stretched over the whole parent.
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

    std::unique_ptr<Engine::EngineRuntime> runtime;
    std::unique_ptr<Engine::UI::UISystem> ui;
    Engine::GameObject* canvas = nullptr;
};

} // namespace Corvella::Bench
