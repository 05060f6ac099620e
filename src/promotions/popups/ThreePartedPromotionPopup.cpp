/*
 * Shows one offer per panel by passing the popup's in-data to its controller and then reading the
 * accepted campaign back from it. The controller answers through two callbacks, one that hides the
 * popup with the result and one that switches the panels' presses on or off. The controller is
 * made once per popup, in Awake or at the latest in OnShowing, and OnHiding tells it that the
 * popup is gone. Cloning copies the layout references and then remaps them, while each clone
 * builds its own controller.
 */
#include "promotions/popups/ThreePartedPromotionPopup.h"

#include "ui/effects/EffectLayoutMembers.h"
#include "ui/popups/framework/PopupLayouts.h"

#include "platform/engine/GameObject.h"

namespace Corvella::Tillora {

// Copies only the layout references, which still name the source's objects until OnCloned remaps
// them. The controller is left out because its callbacks hold the popup that made it: a shared one
// would hide the source instead of the copy.
ThreePartedPromotionPopup::ThreePartedPromotionPopup(const ThreePartedPromotionPopup& other)
    : GenericPopup(other), _panels(other._panels), _imageLoader(other._imageLoader) {}

void ThreePartedPromotionPopup::Awake() {
    GenericPopup::Awake();
    EnsureController();
}

void ThreePartedPromotionPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    for (auto& panel : _panels) {
        panel.Reset(map.Remap(panel.Get()));
    }
    _imageLoader.Reset(map.Remap(_imageLoader.Get()));
}

void ThreePartedPromotionPopup::EnsureController() {
    // Both Awake and OnShowing come here, so an existing controller is kept together with the
    // campaign it presents.
    if (controller_) {
        return;
    }
    // Controller() hands out shared ownership, so the controller can outlive the popup. The
    // callbacks therefore go through this pointer and test it on each call.
    Engine::ObjectPtr<ThreePartedPromotionPopup> self(this);
    controller_ = std::make_shared<ThreePartedPromotionController>(
        ThreePartedPromotionController::DefaultStyle(),
        [self](std::shared_ptr<ThreePartedPromotionOutData> out) {
            ThreePartedPromotionPopup* popup = self.Get();
            // False tells the controller that no popup took the result, because it is gone or no
            // longer showing.
            if (popup == nullptr || !popup->IsShowing()) {
                return false;
            }
            popup->Hide(false, std::move(out), nullptr);
            return true;
        },
        [self](bool interactable) {
            if (ThreePartedPromotionPopup* popup = self.Get()) {
                popup->SetInteractable(interactable);
            }
        });
}

void ThreePartedPromotionPopup::OnShowing(std::shared_ptr<ThreePartedPromotionInData> inData,
                                          std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    EnsureController();
    if (!controller_->Present(inData.get())) {
        return;
    }
    const auto& offers = controller_->Campaign()->Offers();
    // Checked before anything is sent or set up. It also keeps offers[i] in range below, since
    // that loop runs over the panels.
    if (offers.size() != _panels.size()) {
        return;
    }
    controller_->SendOpened();
    // A claim may already be running when the popup opens, so the starting state is read here and
    // not left to the callback.
    SetInteractable(!controller_->ClaimInFlight());
    for (std::size_t i = 0; i < _panels.size(); ++i) {
        controller_->SetupPanel(_panels[i].Get(), offers[i].get());
    }
    // The header keeps its width and takes its picture's aspect.
    ThreePartedPromotionPanelView::ShowPicture(_imageLoader.Get(), controller_->Campaign()->HeaderUrl(), headerArrived_,
                                               true);
}

void ThreePartedPromotionPopup::OnHiding() {
    GenericPopup::OnHiding();
    if (controller_) {
        controller_->Dismissed();
    }
}

void ThreePartedPromotionPopup::SetInteractable(bool interactable) {
    for (auto& panel : _panels) {
        if (ThreePartedPromotionPanelView* view = panel.Get()) {
            view->SetInteractable(interactable);
        }
    }
}

// An index past the end and an empty panel reference both give the empty string.
std::string ThreePartedPromotionPopup::PanelText(std::size_t index) const {
    const ThreePartedPromotionPanelView* panel = index < _panels.size() ? _panels[index].Get() : nullptr;
    return panel ? panel->Text() : std::string();
}

void ThreePartedPromotionPopup::Press(std::size_t index) {
    if (ThreePartedPromotionPanelView* panel = index < _panels.size() ? _panels[index].Get() : nullptr) {
        panel->Press();
    }
}

void ThreePartedPromotionPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    ThreePartedPromotionPanelView::RegisterLayout(loader);
    Popups::PopupLayouts::Register<ThreePartedPromotionPopup>(
        loader, "ThreePartedPromotionPopup",
        [](ThreePartedPromotionPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const Popups::PopupLayouts::Later& later) {
            const Effects::LayoutMembers::Members m{go, c, go.Name() + ".ThreePartedPromotionPopup", later};
            m.References("_panels", popup._panels);
            // The callback holds the popup by reference, so the popup must still exist when the
            // picture is handed over.
            ThreePartedPromotionPanelView::ReadPicture(
                go, c, "_imageLoader", later,
                [&popup](Presentation::ImageLoader& picture) { popup._imageLoader.Reset(&picture); });
        });
}

} // namespace Corvella::Tillora
