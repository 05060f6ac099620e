/*
 * Connects the lobby button's rules to its widgets through a small adapter, so the rules never
 * hold the component itself. SetServices builds the rules over that adapter; the rules then push
 * visibility and timer text through it, and Press hands clicks back to them. Widgets are looked up
 * at the moment of use, so an absent part is skipped.
 */
#include "promotions/popups/ThreePartedPromotionButtonView.h"

namespace Corvella::Tillora {

namespace {

// The rules' view over the button's component (which may go first).
class ThreePartedButtonWidgets final : public IThreePartedPromotionButtonView {
public:
    explicit ThreePartedButtonWidgets(ThreePartedPromotionButtonView& view) : view_(&view) {}

    void SetEnabled(bool enabled) override {
        ThreePartedPromotionButtonView* view = view_.Get();
        if (Engine::GameObject* root = view != nullptr ? view->_root.Get() : nullptr) {
            root->SetActive(enabled);
        }
    }
    void SetTimerEnabled(bool enabled) override {
        if (ThreePartedPromotionButtonView* view = view_.Get()) {
            view->SetTimerEnabled(enabled);
        }
    }
    void SetTimerText(const std::string& text) override {
        if (ThreePartedPromotionButtonView* view = view_.Get()) {
            view->SetTimerText(text);
        }
    }

private:
    Engine::ObjectPtr<ThreePartedPromotionButtonView> view_;
};

} // namespace

// The copy constructor takes the source's references, so they must be remapped to the clone's own
// parts. The rules are not copied: a clone has none until SetServices is called on it.
void ThreePartedPromotionButtonView::OnCloned(const Engine::CloneMap& map) {
    PromotionButtonViewBase::OnCloned(map);
    _image.Reset(map.Remap(_image.Get()));
    _timerHandler.Reset(map.Remap(_timerHandler.Get()));
}

void ThreePartedPromotionButtonView::SetTimerEnabled(bool enabled) {
    // With a group set, the label's own active state is left alone.
    if (Engine::GameObject* group = _timerHandler.Get()) {
        group->SetActive(enabled);
    } else if (Engine::UI::TextLabel* timer = _timerText.Get()) {
        timer->GetGameObject()->SetActive(enabled);
    }
}

void ThreePartedPromotionButtonView::SetTimerText(const std::string& text) {
    if (Engine::UI::TextLabel* timer = _timerText.Get()) {
        timer->SetText(text);
    }
}

void ThreePartedPromotionButtonView::SetImageSprite(const std::string& sprite) {
    if (Engine::UI::Image* image = _image.Get()) {
        image->SetSprite(sprite);
    }
}

void ThreePartedPromotionButtonView::SetServices(ThreePartedPromotionButton::Kind kind,
                                                 ThreePartedPromotionButtonServices services) {
    rules_ = std::make_unique<ThreePartedPromotionButton>(kind, std::make_shared<ThreePartedButtonWidgets>(*this),
                                                          std::move(services));
    // A component already enabled when its rules arrive runs Start here; a disabled one is left as
    // it is.
    if (IsActiveAndEnabled()) {
        Start();
    }
}

void ThreePartedPromotionButtonView::Press() {
    rules_->OnClick();
    pressed_.Raise(*this);
}

} // namespace Corvella::Tillora
