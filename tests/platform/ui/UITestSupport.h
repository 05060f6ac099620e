#pragma once

// A runtime with a UI system and a screen-filling canvas whose units are screen pixels, plus helpers that
// build rectangles in one line.

#include "platform/engine/EngineTestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <memory>
#include <string>

namespace Corvella::Engine::UI::Testing {

class UITest : public Engine::Testing::EngineTest {
protected:
    UITest() {
        ui = std::make_unique<UISystem>(*runtime);
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        SetScreen(1000, 2000);
    }
    ~UITest() override {
        // The UI system goes first; the runtime's shutdown then finds none.
        ui.reset();
    }

    void SetScreen(int width, int height) {
        runtime->MutableOptions().screenWidth = width;
        runtime->MutableOptions().screenHeight = height;
        ui->UpdateLayout();
    }

    // A rectangle under `parent` (the canvas when null) with pinned anchors at `anchor`.
    RectTransform* Rect(const std::string& name, GameObject* parent, Vector2 anchoredPosition, Vector2 size,
                        Vector2 anchor = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f}) {
        GameObject* go = GameObject::Create(name, parent ? parent : canvasObject);
        auto* rect = go->AddComponent<RectTransform>();
        rect->SetPivot(pivot);
        rect->SetPlacement(anchor, anchor, anchoredPosition, size);
        return rect;
    }

    std::unique_ptr<UISystem> ui;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

// The rectangle within a hundredth of a unit, member by member.
inline void ExpectRect(const Engine::Rect& actual, const Engine::Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

} // namespace Corvella::Engine::UI::Testing
