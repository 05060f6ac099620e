/*
 * Shows one of three variant layouts, chosen by the campaign's type, and keeps a countdown label
 * up to date while the popup is showing. OnShowing hides all the layouts, lets the controller
 * accept the in-data, then shows the matching layout and has it set up its own panels through the
 * controller. The layout picked is remembered in shown_, which PanelText and Press use to find a
 * panel. Update counts down to the next label refresh, about once a second.
 */
#include "promotions/popups/XPartedPromotionPopup.h"

#include "ui/effects/EffectLayoutMembers.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupServices.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Corvella::Tillora {

XPartedPromotionVariantView::XPartedPromotionVariantView(const XPartedPromotionVariantView& other)
    : UIBehaviour(other), _xPartedPromotionPanelViews(other._xPartedPromotionPanelViews) {}

// After the copy the list still names the source's panels. Each entry is replaced by what the
// clone map gives for it, so that setting up the clone does not write to the original.
void XPartedPromotionVariantView::OnCloned(const Engine::CloneMap& map) {
    UIBehaviour::OnCloned(map);
    for (auto& panel : _xPartedPromotionPanelViews) {
        panel.Reset(map.Remap(panel.Get()));
    }
}

void XPartedPromotionVariantView::SetShown(bool shown) {
    if (Engine::GameObject* go = GetGameObject()) {
        go->SetActive(shown);
    }
}

bool XPartedPromotionVariantView::InitializePanels(const ThreePartedPromotionCampaign& campaign,
                                                   ThreePartedPromotionController& controller) {
    // The layout becomes visible before the counts are checked, so a false result leaves it shown
    // with its panels untouched.
    SetShown(true);
    const auto& panels = _xPartedPromotionPanelViews;
    const auto& offers = campaign.Offers();
    switch (campaign.Type()) {
    case ThreePartedPromotionType::Stairs:
    case ThreePartedPromotionType::OnePlusTwo: {
        const std::size_t least =
            campaign.Type() == ThreePartedPromotionType::Stairs ? StairsPanelsCount : OnePlusTwoPanelsCount;
        // Equal sizes keep offers[i] in range. For Stairs, 3 panels with 3 offers pass and so do 4
        // with 4, while 3 panels with 2 offers, or 2 with 2, are refused.
        if (panels.size() < least || panels.size() != offers.size()) {
            return false;
        }
        for (std::size_t i = 0; i < panels.size(); ++i) {
            controller.SetupPanel(panels[i].Get(), offers[i].get());
        }
        return true;
    }
    case ThreePartedPromotionType::OnePlusOne:
        if (panels.size() < OnePlusOnePanelsCount) {
            return false;
        }
        for (std::size_t i = 0; i < OnePlusOnePanelsCount; ++i) {
            // With a single offer, panel 0 gets it and panel 1 gets null. Offers and panels from
            // the third on are not touched.
            controller.SetupPanel(panels[i].Get(), i < offers.size() ? offers[i].get() : nullptr);
        }
        return true;
    default:
        return false;
    }
}

// shown_ is not copied, as it is a raw pointer to one of the source's layouts. The controller is
// not copied either, since its callback is bound to the popup that created it; the copy makes its
// own in EnsureController.
XPartedPromotionPopup::XPartedPromotionPopup(const XPartedPromotionPopup& other)
    : GenericPopup(other), _stairs(other._stairs), _onePlusOne(other._onePlusOne), _onePlusTwo(other._onePlusTwo),
      _timerText(other._timerText), _imageLoader(other._imageLoader) {}

void XPartedPromotionPopup::Awake() {
    GenericPopup::Awake();
    EnsureController();
}

void XPartedPromotionPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _stairs.Reset(map.Remap(_stairs.Get()));
    _onePlusOne.Reset(map.Remap(_onePlusOne.Get()));
    _onePlusTwo.Reset(map.Remap(_onePlusTwo.Get()));
    _timerText.Reset(map.Remap(_timerText.Get()));
    _imageLoader.Reset(map.Remap(_imageLoader.Get()));
}

void XPartedPromotionPopup::EnsureController() {
    if (controller_) {
        return;
    }
    // The callback captures this pointer and not `this`, because the shared controller may still
    // call it after the popup is gone. Get() is tested before each use.
    Engine::ObjectPtr<XPartedPromotionPopup> self(this);
    controller_ = std::make_shared<ThreePartedPromotionController>(
        ThreePartedPromotionController::XPartedStyle(),
        [self](std::shared_ptr<ThreePartedPromotionOutData> out) {
            XPartedPromotionPopup* popup = self.Get();
            if (popup == nullptr || !popup->IsShowing()) {
                return false;
            }
            popup->Hide(false, std::move(out), nullptr);
            return true;
        },
        nullptr);
}

// The result can also be null for a known type, when the layout file gave no reference for it, so
// callers must test it.
XPartedPromotionVariantView* XPartedPromotionPopup::VariantView(ThreePartedPromotionType type) const {
    switch (type) {
    case ThreePartedPromotionType::Stairs:
        return _stairs.Get();
    case ThreePartedPromotionType::OnePlusOne:
        return _onePlusOne.Get();
    case ThreePartedPromotionType::OnePlusTwo:
        return _onePlusTwo.Get();
    default:
        return nullptr;
    }
}

void XPartedPromotionPopup::OnShowing(std::shared_ptr<ThreePartedPromotionInData> inData,
                                      std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    EnsureController();
    // Cleared before Present, so that after a refused campaign ShownPanel finds nothing and does
    // not reach into the layout of an earlier showing.
    shown_ = nullptr;
    // The popup can be shown again with a campaign of another type, so every layout is hidden
    // first and InitializePanels turns on just the one needed.
    for (auto* view : {_stairs.Get(), _onePlusOne.Get(), _onePlusTwo.Get()}) {
        if (view != nullptr) {
            view->SetShown(false);
        }
    }
    if (!controller_->Present(inData.get())) {
        return;
    }
    controller_->SendOpened();
    const ThreePartedPromotionCampaign& campaign = *controller_->Campaign();
    if (XPartedPromotionVariantView* view = VariantView(campaign.Type())) {
        shown_ = view;
        view->InitializePanels(campaign, *controller_);
    }
    ThreePartedPromotionPanelView::ShowPicture(_imageLoader.Get(), campaign.HeaderUrl(), headerArrived_);
    timerIn_ = 0;
    // Writes the time at once, so the label does not show old text until the first Update.
    RefreshTimer();
}

void XPartedPromotionPopup::OnHiding() {
    GenericPopup::OnHiding();
    if (controller_) {
        controller_->Dismissed();
    }
}

void XPartedPromotionPopup::Update() {
    GenericPopup::Update();
    if (!IsShowing()) {
        return;
    }
    // With frames of 0.4 s the counter runs 1.0, 0.6, 0.2, -0.2, and the third frame refreshes.
    // The overshoot is not carried over, so the interval is never shorter than a second but can be
    // slightly longer.
    timerIn_ -= Engine::Time::DeltaTime();
    if (timerIn_ <= 0) {
        RefreshTimer();
    }
}

void XPartedPromotionPopup::RefreshTimer() {
    // Restarted before the early returns, so a refresh that finds nothing to show is tried again
    // after a second and not on every frame.
    timerIn_ = 1.0f;
    const auto& campaign = controller_ ? controller_->Campaign() : nullptr;
    if (!campaign) {
        return;
    }
    // The cast drops fractions: 59.9 s left becomes 59, and 0.4 s becomes 0, in which case the
    // label keeps its last text.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(campaign->TimeLeft());
    if (left.count() == 0) {
        return;
    }
    const auto& services = ThreePartedPromotionPopupServices::Current();
    // Without a formatter the plain count of seconds is used, so 125 seconds left reads "Ends in
    // 125s" with the default wording.
    const std::string time = services.TimerText ? services.TimerText(left) : std::to_string(left.count()) + "s";
    SetTimerText(Popups::PopupEnvironment::Current().Localized("three_parted_promo.ends_in", "Ends in") + " " + time);
}

void XPartedPromotionPopup::SetTimerText(const std::string& text) {
    if (Engine::UI::TextLabel* label = _timerText.Get()) {
        label->SetText(text);
    }
}

// Null when no layout is shown, when the index is past that layout's panels, or when the entry
// itself is empty. PanelText and Press rely on this one check for all three cases.
ThreePartedPromotionPanelView* XPartedPromotionPopup::ShownPanel(std::size_t index) const {
    if (shown_ == nullptr || index >= shown_->_xPartedPromotionPanelViews.size()) {
        return nullptr;
    }
    return shown_->_xPartedPromotionPanelViews[index].Get();
}

std::string XPartedPromotionPopup::PanelText(std::size_t index) const {
    const ThreePartedPromotionPanelView* panel = ShownPanel(index);
    return panel ? panel->Text() : std::string();
}

void XPartedPromotionPopup::Press(std::size_t index) {
    if (ThreePartedPromotionPanelView* panel = ShownPanel(index)) {
        panel->Press();
    }
}

// Registers the panel and variant components as well as the popup, because the popup's layout
// refers to variants and these in turn to panels.
void XPartedPromotionPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    ThreePartedPromotionPanelView::RegisterLayout(loader);
    loader.RegisterComponent("XPartedPromotionVariantView", [](Engine::GameObject& go, const nlohmann::json& c,
                                                               const Engine::UI::LayoutReaders::Later& later) {
        auto* view = go.AddComponent<XPartedPromotionVariantView>();
        const Effects::LayoutMembers::Members m{go, c, go.Name() + ".XPartedPromotionVariantView", later};
        m.References("_xPartedPromotionPanelViews", view->_xPartedPromotionPanelViews);
    });
    Popups::PopupLayouts::Register<XPartedPromotionPopup>(
        loader, "XPartedPromotionPopup",
        [](XPartedPromotionPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const Popups::PopupLayouts::Later& later) {
            Popups::PopupLayouts::Reference(go, c, "_stairs", later, popup._stairs);
            Popups::PopupLayouts::Reference(go, c, "_onePlusOne", later, popup._onePlusOne);
            Popups::PopupLayouts::Reference(go, c, "_onePlusTwo", later, popup._onePlusTwo);
            Popups::PopupLayouts::Reference(go, c, "_timerText", later, popup._timerText);
            ThreePartedPromotionPanelView::ReadPicture(
                go, c, "_imageLoader", later,
                [&popup](Presentation::ImageLoader& picture) { popup._imageLoader.Reset(&picture); });
        });
}

} // namespace Corvella::Tillora
