#include "promotions/popups/ThreePartedPromotionButtonView.h"

namespace Corvella::Tillora {

void ThreePartedPromotionButtonView::SetServices(ThreePartedPromotionButton::Kind kind,
                                                 ThreePartedPromotionButtonServices services) {
    rules_ = std::make_unique<ThreePartedPromotionButton>(
        kind, std::make_shared<PromotionButtonWidgets<IThreePartedPromotionButtonView>>(_root, _timerText),
        std::move(services));
    if (IsActiveAndEnabled()) {
        Start();
    }
}

void ThreePartedPromotionButtonView::Press() {
    rules_->OnClick();
    pressed_.Raise(*this);
}

} // namespace Corvella::Tillora
