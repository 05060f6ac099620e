#pragma once

// The three-parted promotion's default popup (`three_po`, 71) for a Default campaign: one panel per offer (items,
// look, button) over ThreePartedPromotionController's claim and video flows. A campaign with another number of
// offers than the popup has panels shows nothing and sends no analytics. The panels take no press while a claim
// runs. Layout component "ThreePartedPromotionPopup" (besides the shared popup members): `_panels` (list of paths
// to ThreePartedPromotionPanelView) and `_imageLoader` (the header's image, which shows the campaign's header
// picture); template resources/layouts/three_po_popup.json. Main thread only.

#include "promotions/popups/ThreePartedPromotionController.h"
#include "promotions/popups/ThreePartedPromotionPanelView.h"

#include "ui/popups/framework/GenericPopup.h"

#include "platform/ui/UILayoutLoader.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class ThreePartedPromotionPopup final
    : public Popups::GenericPopup<ThreePartedPromotionInData, ThreePartedPromotionOutData> {
public:
    static constexpr const char* LayoutKey = "three_po_popup";

    ThreePartedPromotionPopup() = default;
    ThreePartedPromotionPopup(const ThreePartedPromotionPopup& other);

    std::vector<Engine::ObjectPtr<ThreePartedPromotionPanelView>> _panels;
    // The header picture.
    Engine::ObjectPtr<Presentation::ImageLoader> _imageLoader;

    const std::vector<Engine::ObjectPtr<ThreePartedPromotionPanelView>>& Panels() const noexcept { return _panels; }
    // Every panel's claim button.
    void SetInteractable(bool interactable);
    // The panel's text as the player reads it ("" without one).
    std::string PanelText(std::size_t index) const;
    void Press(std::size_t index);
    const std::shared_ptr<ThreePartedPromotionController>& Controller() const noexcept { return controller_; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<ThreePartedPromotionInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    void EnsureController();

    std::shared_ptr<ThreePartedPromotionController> controller_;
    EventSubscription headerArrived_;
};

// The default popup's view.
using ThreePartedPromotionView = ThreePartedPromotionPopup;

} // namespace Corvella::Tillora
