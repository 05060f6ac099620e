/*
 * Wraps a button, an image and a label as one view: clicks on the button are passed on as the
 * view's own event, and text and sprite go to the parts. Each part is optional; getters return an
 * empty string and setters do nothing when it is not set.
 */
#include "ui/widgets/FeatureButtonView.h"

#include "backend/localization/LabelExtensions.h"
#include "platform/engine/GameObject.h"

namespace Corvella::Widgets {

void FeatureButtonView::OnCloned(const Engine::CloneMap& map) {
    button.Reset(map.Remap(button.Get()));
    image.Reset(map.Remap(image.Get()));
    text.Reset(map.Remap(text.Get()));
}

void FeatureButtonView::Awake() {
    // The listener is added only here, so a button assigned after Awake does not raise the event.
    if (Engine::UI::Button* b = button.Get()) {
        Engine::ObjectPtr<FeatureButtonView> self(this);
        b->OnClick().AddListener([self] {
            // The button can outlive the view, so the listener checks that the view still exists
            // before raising.
            if (FeatureButtonView* view = self.Get()) {
                view->pressed_.Raise(view);
            }
        });
    }
}

void FeatureButtonView::SetEnabled(bool enabled) {
    GetGameObject()->SetActive(enabled);
}

bool FeatureButtonView::Enabled() const {
    return GetGameObject()->ActiveSelf();
}

std::string FeatureButtonView::Text() const {
    return text ? text->Text() : std::string{};
}

void FeatureButtonView::SetText(std::string value) {
    if (Engine::UI::TextLabel* label = text.Get()) {
        Localization::LabelExtensions::SetLocalizedText(*label, std::move(value), false);
    }
}

std::string FeatureButtonView::Sprite() const {
    return image ? image->Sprite() : std::string{};
}

void FeatureButtonView::SetSprite(std::string sprite) {
    if (Engine::UI::Image* i = image.Get()) {
        i->SetSprite(std::move(sprite));
    }
}

} // namespace Corvella::Widgets
