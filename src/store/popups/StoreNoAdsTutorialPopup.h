#pragma once

// The no-ads bundle tutorial popup ("no_ads_bundle_tutorial_popup", 185; resources/layouts/
// store_no_ads_tutorial_popup.json), which the no-ads tooltip shows before it opens the store at the no-ads
// bundle. While it shows, the lobby HUD's coin panel is lifted above everything and its coin store area button
// shows and leads here too; hiding puts both back and plays the animator's "out". A click on `_button` (or that
// area) hides the popup, not cancelled, with the icon click's funnel "no_ads_bundle_tutorial" / "store", the
// store source "main_menu" and "icon_clicked" sent; the tooltip then opens the store. The HUD is the installed
// one (StorePopupRedesignEnvironment); without it only the popup's own button leads on. Main thread only.

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/framework/GenericPopup.h"

namespace Corvella::Tillora {

class StoreNoAdsTutorialPopup final : public Popups::DummyPopup {
public:
    static constexpr const char* LayoutKey = "store_no_ads_tutorial_popup";

    StoreNoAdsTutorialPopup() = default;
    StoreNoAdsTutorialPopup(const StoreNoAdsTutorialPopup& other) : DummyPopup(other), _button(other._button) {}

    Engine::ObjectPtr<Engine::UI::Button> _button;

    void OnClick();

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void Awake() override;
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::ObjectPtr<Engine::AnimatorComponent> _mainAnimator;
    EventSubscription click_;
};

} // namespace Corvella::Tillora
