/*
 * Runs the rules popup from showing to hiding. Showing wires the Back button, opens the rules view
 * found among the popup's children and gives that view the event's picture; hiding drops the
 * subscription and closes the view again. Registration teaches the layout loader to build the
 * view's component and hands the shared services to the popup. The button, the view and the icon
 * are each optional, so a layout without one of them still shows the rest.
 */
#include "challenges/collections/views/CollectionsInfoPopup.h"

#include "challenges/collections/views/CollectionsAlbumInfoView.h"
#include "ui/popups/framework/PopupLayouts.h"

#include "platform/ui/LayoutReaders.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Corvella::Tillora {

void CollectionsInfoPopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                                     std::shared_ptr<ICompletionAware> completionAware) {
    DummyPopup::OnShowing(std::move(inData), std::move(completionAware));
    Engine::GameObject* back = GetGameObject()->FindChild("Back");
    if (auto* button = back != nullptr ? back->GetComponent<Engine::UI::Button>() : nullptr) {
        // The handler holds an object handle instead of a raw `this`, so a click that comes after
        // the popup is destroyed finds null and does nothing.
        Engine::ObjectPtr<CollectionsInfoPopup> self(this);
        back_ = button->OnClick().Subscribe([self] {
            if (CollectionsInfoPopup* popup = self.Get()) {
                popup->Hide(true);
            }
        });
    }
    auto* view = GetGameObject()->GetComponentInChildren<CollectionsAlbumInfoView>(true);
    if (view != nullptr) {
        view->Open();
    }
    if (Engine::GameObject* icon = GetGameObject()->FindChild("Window/MilestoneIcon")) {
        // Missing services, a missing callback and an empty answer all end as an empty address,
        // which hides the icon below.
        const std::string url = services_ && services_->EventIconUrl ? services_->EventIconUrl() : std::string();
        icon->SetActive(!url.empty());
        if (view != nullptr && !url.empty()) {
            view->SetupItemIconByURL(url, services_->Images ? services_->Images() : nullptr);
        }
    }
}

void CollectionsInfoPopup::OnHiding() {
    back_.Dispose();
    if (auto* view = GetGameObject()->GetComponentInChildren<CollectionsAlbumInfoView>(true)) {
        view->CloseView();
    }
    DummyPopup::OnHiding();
}

void CollectionsInfoPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader,
                                          std::shared_ptr<const CollectionsInfoPopupServices> services) {
    // The rules' view: "picture" (a path below it), its "out" clip's "outFrameRate" and "outSeconds", and the
    // animator on its object.
    loader.RegisterComponent("CollectionsAlbumInfoView", [](Engine::GameObject& go, const nlohmann::json& c,
                                                            const std::function<void(std::function<void()>)>& later) {
        auto* view = go.AddComponent<CollectionsAlbumInfoView>();
        const std::string what = go.Name() + ".CollectionsAlbumInfoView";
        // 60 frames per second and a length of 0 are the fallbacks; a number in the layout
        // replaces its own field only.
        Engine::AnimationClip out{CollectionsAlbumInfoView::OutClip, 60.0f, 0.0f, false};
        Engine::UI::LayoutReaders::IfNumber(c, "outFrameRate", what, [&](float rate) { out.frameRate = rate; });
        Engine::UI::LayoutReaders::IfNumber(c, "outSeconds", what, [&](float seconds) { out.length = seconds; });
        view->_clips.push_back(out);
        std::string picture;
        Engine::UI::LayoutReaders::IfText(c, "picture", what, [&](std::string path) { picture = std::move(path); });
        Engine::ObjectPtr<CollectionsAlbumInfoView> held(view);
        // Animator and image are looked up in the deferred step, so this reader does not depend on
        // them being built already. The handle covers a view destroyed before then.
        later([held, picture] {
            if (CollectionsAlbumInfoView* found = held.Get()) {
                Engine::GameObject* object = found->GetGameObject();
                found->_animator.Reset(object->GetComponent<Engine::AnimatorComponent>());
                // An empty path means no picture here, unlike `CollectionsViewParts::Find`, where
                // it means the root itself.
                Engine::GameObject* part = picture.empty() ? nullptr : object->FindChild(picture);
                found->_picture.Reset(part != nullptr ? part->GetComponent<Engine::UI::Image>() : nullptr);
            }
        });
    });
    Popups::PopupLayouts::Register<CollectionsInfoPopup>(
        loader, "CollectionsInfoPopup",
        [services](CollectionsInfoPopup& popup, Engine::GameObject&, const nlohmann::json&,
                   const Popups::PopupLayouts::Later&) { popup.SetServices(services); });
}

} // namespace Corvella::Tillora
