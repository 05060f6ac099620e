/*
 * Puts the shared promotion button rules over the widgets of one scene button. SetServices wraps
 * the root, timer label and icon in a WidgetsView and gives it, with the services, to a new rules
 * object. When those rules ask for the remote icon, its sprite is set through a callback once it
 * has loaded.
 */
#include "promotions/popups/MultiplePromotionButtonView.h"

namespace Corvella::Tillora {

namespace {

// The button rules' view over the component's widgets, with the remote icon.
class WidgetsView final : public PromotionButtonWidgets<IMultiplePromotionButtonView> {
public:
    WidgetsView(Engine::ObjectPtr<Engine::GameObject> root, Engine::ObjectPtr<Engine::UI::TextLabel> timer,
                Engine::ObjectPtr<Engine::UI::Image> icon, std::shared_ptr<Assets::IImageLoader> images)
        : PromotionButtonWidgets(std::move(root), std::move(timer)), icon_(std::move(icon)),
          images_(std::move(images)) {}

    // One built-in look for both kinds here.
    void SetImageSprite(MultiPromotionType) override {}
    void LoadIcon(const std::string& url, std::shared_ptr<Logging::ILogger> logger) override {
        if (!icon_) {
            return;
        }
        // The callback holds the icon's own pointer, not this view, and checks both it and the
        // sprite on arrival. A load without a sprite leaves the icon object as it was.
        iconSprite_.Load(images_, Assets::ImageId(MultiplePromotionButtonView::IconKind, url), std::move(logger),
                         [icon = icon_](const std::shared_ptr<Engine::Sprite>& sprite) {
                             if (Engine::UI::Image* image = icon.Get(); sprite && image != nullptr) {
                                 image->SetSprite(sprite->CatalogName());
                                 image->GetGameObject()->SetActive(true);
                             }
                         });
    }

private:
    Engine::ObjectPtr<Engine::UI::Image> icon_;
    std::shared_ptr<Assets::IImageLoader> images_;
    Assets::HeldSprite iconSprite_;
};

} // namespace

// The rules are not copied, so a copy has none until SetServices is called on it.
MultiplePromotionButtonView::MultiplePromotionButtonView(const MultiplePromotionButtonView& other)
    : PromotionButtonViewBase(other), _icon(other._icon) {}

void MultiplePromotionButtonView::SetServices(MultiplePromotionButtonServices services,
                                              std::shared_ptr<Assets::IImageLoader> images) {
    rules_ = std::make_unique<MultiplePromotionButton>(
        std::make_shared<WidgetsView>(_root, _timerText, _icon, std::move(images)), std::move(services));
    // An already enabled component is started here, now that its rules exist.
    if (IsActiveAndEnabled()) {
        Start();
    }
}

} // namespace Corvella::Tillora
