#include "challenges/collections/views/CollectionsInfoPopup.h"

#include "ui/popups/framework/PopupLayouts.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Corvella::Tillora {

void CollectionsInfoPopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                                     std::shared_ptr<ICompletionAware> completionAware) {
    DummyPopup::OnShowing(std::move(inData), std::move(completionAware));
    Engine::GameObject* back = GetGameObject()->FindChild("Back");
    if (auto* button = back != nullptr ? back->GetComponent<Engine::UI::Button>() : nullptr) {
        Engine::ObjectPtr<CollectionsInfoPopup> self(this);
        back_ = button->OnClick().Subscribe([self] {
            if (CollectionsInfoPopup* popup = self.Get()) {
                popup->Hide(true);
            }
        });
    }
    if (Engine::GameObject* icon = GetGameObject()->FindChild("Window/MilestoneIcon")) {
        const std::string url = services_ && services_->EventIconUrl ? services_->EventIconUrl() : std::string();
        icon->SetActive(!url.empty());
        if (auto* image = icon->GetComponent<Engine::UI::Image>(); image != nullptr && !url.empty()) {
            image->SetSprite(url);
        }
    }
}

void CollectionsInfoPopup::OnHiding() {
    back_.Dispose();
    DummyPopup::OnHiding();
}

void CollectionsInfoPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader,
                                          std::shared_ptr<const CollectionsInfoPopupServices> services) {
    Popups::PopupLayouts::Register<CollectionsInfoPopup>(
        loader, "CollectionsInfoPopup",
        [services](CollectionsInfoPopup& popup, Engine::GameObject&, const nlohmann::json&,
                   const Popups::PopupLayouts::Later&) { popup.SetServices(services); });
}

} // namespace Corvella::Tillora
