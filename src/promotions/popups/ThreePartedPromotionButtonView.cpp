#include "promotions/popups/ThreePartedPromotionButtonView.h"

#include "platform/engine/Time.h"

namespace Corvella::Tillora {

namespace {

// The rules' view over the component's widgets (held by engine pointers: the widgets may go first); each call
// touches only the parts that exist.
class ButtonWidgets final : public IThreePartedPromotionButtonView {
public:
    ButtonWidgets(Engine::ObjectPtr<Engine::GameObject> root, Engine::ObjectPtr<Engine::UI::TextLabel> timer)
        : root_(std::move(root)), timer_(std::move(timer)) {}

    void SetEnabled(bool enabled) override {
        if (Engine::GameObject* root = root_.Get()) {
            root->SetActive(enabled);
        }
    }
    void SetTimerEnabled(bool enabled) override {
        if (Engine::UI::TextLabel* timer = timer_.Get()) {
            timer->GetGameObject()->SetActive(enabled);
        }
    }
    void SetTimerText(const std::string& text) override {
        if (Engine::UI::TextLabel* timer = timer_.Get()) {
            timer->SetText(text);
        }
    }

private:
    Engine::ObjectPtr<Engine::GameObject> root_;
    Engine::ObjectPtr<Engine::UI::TextLabel> timer_;
};

} // namespace

ThreePartedPromotionButtonView::ThreePartedPromotionButtonView(const ThreePartedPromotionButtonView& other)
    : Behaviour(other), _root(other._root), _button(other._button), _timerText(other._timerText) {}

void ThreePartedPromotionButtonView::SetServices(ThreePartedPromotionButton::Kind kind,
                                                 ThreePartedPromotionButtonServices services) {
    rules_ = std::make_unique<ThreePartedPromotionButton>(kind, std::make_shared<ButtonWidgets>(_root, _timerText),
                                                          std::move(services));
    if (IsActiveAndEnabled()) {
        Start();
    }
}

void ThreePartedPromotionButtonView::Start() {
    click_.Dispose();
    if (Engine::UI::Button* button = _button.Get()) {
        Engine::ObjectPtr<ThreePartedPromotionButtonView> self(this);
        click_ = button->OnClick().Subscribe([self] {
            ThreePartedPromotionButtonView* view = self.Get();
            if (view == nullptr || !view->rules_) {
                return;
            }
            view->rules_->OnClick();
            view->pressed_.Raise(*view);
        });
    }
    if (rules_) {
        rules_->Enable();
    }
    nextRefreshIn_ = 1;
}

void ThreePartedPromotionButtonView::OnEnable() {
    Start();
}

void ThreePartedPromotionButtonView::OnDisable() {
    click_.Dispose();
}

void ThreePartedPromotionButtonView::OnDestroy() {
    click_.Dispose();
}

void ThreePartedPromotionButtonView::Update() {
    nextRefreshIn_ -= Engine::Time::UnscaledDeltaTime();
    if (nextRefreshIn_ > 0) {
        return;
    }
    nextRefreshIn_ = 1;
    if (rules_) {
        rules_->Refresh();
    }
}

} // namespace Corvella::Tillora
