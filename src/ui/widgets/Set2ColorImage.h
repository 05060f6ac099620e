#pragma once

// Swaps an image between a normal and a pressed colour: the normal colour when it starts and when it is
// destroyed, the pressed one while a pointer is down on its object (SetClickedColor and SetNormalColor, which
// scenes may also call). Without an image nothing changes.

#include "platform/engine/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIBehaviour.h"

namespace Corvella::Widgets {

class Set2ColorImage : public Engine::UI::UIBehaviour,
                       public Engine::UI::IPointerDownHandler,
                       public Engine::UI::IPointerUpHandler {
public:
    Set2ColorImage() = default;
    Set2ColorImage(const Set2ColorImage&) = default;

    Engine::Color clickedColor{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Color normalColor = Engine::Color::White();
    Engine::ObjectPtr<Engine::UI::Image> image;

    void SetClickedColor();
    void SetNormalColor();

    void OnPointerDown(Engine::UI::PointerEventData& data) override;
    void OnPointerUp(Engine::UI::PointerEventData& data) override;

protected:
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Widgets
