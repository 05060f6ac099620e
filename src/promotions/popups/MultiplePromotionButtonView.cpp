#include "promotions/popups/MultiplePromotionButtonView.h"

#include "platform/engine/Time.h"

namespace Corvella::Tillora {

namespace {

// The button rules' view over the component's widgets (held by engine pointers: the widgets may go first).
class WidgetsView final : public IMultiplePromotionButtonView {
public:
    WidgetsView(Engine::ObjectPtr<Engine::GameObject> root, Engine::ObjectPtr<Engine::UI::TextLabel> timer)
        : root_(std::move(root)), timer_(std::move(timer)) {}

    void SetEnabled(bool enabled) override {
        if (Engine::GameObject* root = root_.Get()) {
            root->SetActive(enabled);
        }
    }
    void SetTimerText(const std::string& text) override {
        if (Engine::UI::TextLabel* timer = timer_.Get()) {
            timer->SetText(text);
        }
    }
    void SetTimerEnabled(bool enabled) override {
        if (Engine::UI::TextLabel* timer = timer_.Get()) {
            timer->GetGameObject()->SetActive(enabled);
        }
    }
    // One built-in look for both kinds here.
    void SetImageSprite(MultiPromotionType) override {}

private:
    Engine::ObjectPtr<Engine::GameObject> root_;
    Engine::ObjectPtr<Engine::UI::TextLabel> timer_;
};

} // namespace

MultiplePromotionButtonView::MultiplePromotionButtonView(const MultiplePromotionButtonView& other)
    : Behaviour(other), _root(other._root), _button(other._button), _timerText(other._timerText) {}

void MultiplePromotionButtonView::SetServices(MultiplePromotionButtonServices services) {
    rules_ = std::make_unique<MultiplePromotionButton>(std::make_shared<WidgetsView>(_root, _timerText),
                                                       std::move(services));
    if (IsActiveAndEnabled()) {
        Start();
    }
}

void MultiplePromotionButtonView::Start() {
    click_.Dispose();
    if (Engine::UI::Button* button = _button.Get()) {
        Engine::ObjectPtr<MultiplePromotionButtonView> self(this);
        click_ = button->OnClick().Subscribe([self] {
            if (MultiplePromotionButtonView* view = self.Get(); view != nullptr && view->rules_) {
                view->rules_->OnClick();
            }
        });
    }
    if (rules_) {
        rules_->Enable();
    }
    nextRefreshIn_ = 1;
}

void MultiplePromotionButtonView::OnEnable() {
    Start();
}

void MultiplePromotionButtonView::OnDisable() {
    click_.Dispose();
}

void MultiplePromotionButtonView::OnDestroy() {
    click_.Dispose();
}

void MultiplePromotionButtonView::Update() {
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
