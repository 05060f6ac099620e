#pragma once

// The X-parted promotion popup (`x_three_po`, 87) for the Stairs, OnePlusOne and OnePlusTwo campaigns: one variant
// layout each (XPartedPromotionVariantView), the campaign's one shown, and the time left ("Ends in 1:59:59"),
// over ThreePartedPromotionController's claim and video flows. Claimed gifts show their claimed look; the panels
// stay interactable while a claim runs (the controller ignores the presses meanwhile).
//
// Layout components: "XPartedPromotionPopup" (besides the shared popup members) with `_stairs`, `_onePlusOne`,
// `_onePlusTwo` (paths to the variant views), `_timerText` and `_imageLoader` (the header's image, which shows the
// campaign's header picture); "XPartedPromotionVariantView" with
// `_xPartedPromotionPanelViews` (list of paths to ThreePartedPromotionPanelView); template
// resources/layouts/x_three_po_popup.json. Main thread only.

#include "promotions/popups/ThreePartedPromotionController.h"
#include "promotions/popups/ThreePartedPromotionPanelView.h"

#include "ui/popups/framework/GenericPopup.h"

#include "platform/ui/TextLabel.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UILayoutLoader.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class XPartedPromotionVariantView : public Engine::UI::UIBehaviour {
public:
    static constexpr std::size_t StairsPanelsCount = 3;
    static constexpr std::size_t OnePlusOnePanelsCount = 2;
    static constexpr std::size_t OnePlusTwoPanelsCount = 3;

    XPartedPromotionVariantView() = default;
    XPartedPromotionVariantView(const XPartedPromotionVariantView& other);

    std::vector<Engine::ObjectPtr<ThreePartedPromotionPanelView>> _xPartedPromotionPanelViews;

    // Shows the layout and sets its panels up with the campaign's offers: Stairs and OnePlusTwo only with at least
    // three panels and one per offer; OnePlusOne its first two offers on its two panels (a missing one: the empty
    // look). False when the panels were left as they were.
    bool InitializePanels(const ThreePartedPromotionCampaign& campaign, ThreePartedPromotionController& controller);
    void SetShown(bool shown);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

class XPartedPromotionPopup final
    : public Popups::GenericPopup<ThreePartedPromotionInData, ThreePartedPromotionOutData> {
public:
    static constexpr const char* LayoutKey = "x_three_po_popup";

    XPartedPromotionPopup() = default;
    XPartedPromotionPopup(const XPartedPromotionPopup& other);

    Engine::ObjectPtr<XPartedPromotionVariantView> _stairs;
    Engine::ObjectPtr<XPartedPromotionVariantView> _onePlusOne;
    Engine::ObjectPtr<XPartedPromotionVariantView> _onePlusTwo;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    // The header picture.
    Engine::ObjectPtr<Presentation::ImageLoader> _imageLoader;

    // The layout of a variant (none for the other variants).
    XPartedPromotionVariantView* VariantView(ThreePartedPromotionType type) const;
    // The shown layout's panels as the player reads them, and a press on one.
    std::string PanelText(std::size_t index) const;
    void Press(std::size_t index);
    void SetTimerText(const std::string& text);
    const std::shared_ptr<ThreePartedPromotionController>& Controller() const noexcept { return controller_; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void Awake() override;
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<ThreePartedPromotionInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    void EnsureController();
    void RefreshTimer();
    ThreePartedPromotionPanelView* ShownPanel(std::size_t index) const;

    std::shared_ptr<ThreePartedPromotionController> controller_;
    XPartedPromotionVariantView* shown_ = nullptr;
    float timerIn_ = 0;
    EventSubscription headerArrived_;
};

} // namespace Corvella::Tillora
