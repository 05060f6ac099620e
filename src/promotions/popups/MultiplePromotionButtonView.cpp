#include "promotions/popups/MultiplePromotionButtonView.h"

#include "platform/engine/Time.h"

namespace Corvella::Tillora {

namespace {

// The button rules' view over the component's widgets (held by engine pointers: the widgets may go first).
class WidgetsView final : public IMultiplePromotionButtonView {
public:
    WidgetsView(Engine::ObjectPtr<Engine::GameObject> root, Engine::ObjectPtr<Engine::UI::TextLabel> timer,
                Engine::ObjectPtr<Engine::UI::Image> icon, std::shared_ptr<Assets::IImageLoader> images)
        : root_(std::move(root)), timer_(std::move(timer)), icon_(std::move(icon)), images_(std::move(images)) {}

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
    void LoadIcon(const std::string& url, std::shared_ptr<Logging::ILogger> logger) override {
        if (!icon_) {
            return;
        }
        iconSprite_.Load(images_, Assets::ImageId(MultiplePromotionButtonView::IconKind, url), std::move(logger),
                         [icon = icon_](const std::shared_ptr<Engine::Sprite>& sprite) {
                             if (Engine::UI::Image* image = icon.Get(); sprite && image != nullptr) {
                                 image->SetSprite(sprite->CatalogName());
                                 image->GetGameObject()->SetActive(true);
                             }
                         });
    }

private:
    Engine::ObjectPtr<Engine::GameObject> root_;
    Engine::ObjectPtr<Engine::UI::TextLabel> timer_;
    Engine::ObjectPtr<Engine::UI::Image> icon_;
    std::shared_ptr<Assets::IImageLoader> images_;
    PromotionSprite iconSprite_;
};

} // namespace

MultiplePromotionButtonView::MultiplePromotionButtonView(const MultiplePromotionButtonView& other)
    : Behaviour(other), _root(other._root), _button(other._button), _timerText(other._timerText), _icon(other._icon) {}

void MultiplePromotionButtonView::SetServices(MultiplePromotionButtonServices services,
                                              std::shared_ptr<Assets::IImageLoader> images) {
    rules_ = std::make_unique<MultiplePromotionButton>(
        std::make_shared<WidgetsView>(_root, _timerText, _icon, std::move(images)), std::move(services));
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
