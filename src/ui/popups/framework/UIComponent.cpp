/*
 * Gives popups and screens access to their rectangle and group opacity component, and fits a
 * rectangle to the device's safe area.
 */
#include "ui/popups/framework/UIComponent.h"

#include "platform/engine/Screen.h"
#include "platform/ui/UISystem.h"

namespace Corvella::Larkspire {

Engine::UI::RectTransform* UIComponent::RectT() const {
    return dynamic_cast<Engine::UI::RectTransform*>(GetTransform());
}

Engine::UI::CanvasGroup* UIComponent::CG() {
    if (!canvasGroup_) {
        Engine::GameObject* go = GetGameObject();
        Engine::UI::CanvasGroup* group = go->GetComponent<Engine::UI::CanvasGroup>();
        canvasGroup_.Reset(group != nullptr ? group : go->AddComponent<Engine::UI::CanvasGroup>());
    }
    return canvasGroup_.Get();
}

void SafeAreaComponent::Start() {
    Engine::UI::RectTransform* rect = RectT();
    Engine::UI::UISystem* ui = Engine::UI::UISystem::Current();
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    // Screen sizes of zero would be divided by below; in these cases the rectangle keeps its
    // layout.
    if (rect == nullptr || ui == nullptr || width <= 0 || height <= 0) {
        return;
    }
    const Engine::Rect area = ui->SafeArea();
    // Anchors are fractions of the screen: on a height of 2000, an area with y 100 and height 1800
    // gives 0.05 to 0.95.
    rect->SetAnchors({area.x / width, area.y / height},
                     {(area.x + area.width) / width, (area.y + area.height) / height});
    // With both offsets at zero the edges lie exactly on the anchors.
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

} // namespace Corvella::Larkspire
