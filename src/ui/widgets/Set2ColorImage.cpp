/*
 * Lifetime and pointer callbacks end in one of two setters, which look the image up on each call
 * and write a fixed colour, so no pressed state is kept.
 */
#include "ui/widgets/Set2ColorImage.h"

namespace Corvella::Widgets {

// The copy constructor copies the source's image reference, so it is passed through the clone map
// here.
void Set2ColorImage::OnCloned(const Engine::CloneMap& map) {
    image.Reset(map.Remap(image.Get()));
}

void Set2ColorImage::SetClickedColor() {
    if (Engine::UI::Image* target = image.Get()) {
        target->SetColor(clickedColor);
    }
}

void Set2ColorImage::SetNormalColor() {
    if (Engine::UI::Image* target = image.Get()) {
        target->SetColor(normalColor);
    }
}

void Set2ColorImage::OnPointerDown(Engine::UI::PointerEventData& data) {
    (void)data;
    SetClickedColor();
}

void Set2ColorImage::OnPointerUp(Engine::UI::PointerEventData& data) {
    (void)data;
    SetNormalColor();
}

void Set2ColorImage::Start() {
    SetNormalColor();
}

void Set2ColorImage::OnDestroy() {
    SetNormalColor();
}

} // namespace Corvella::Widgets
