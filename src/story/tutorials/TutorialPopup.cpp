/*
 * Ties the shared drawing tools to the popup's life cycle. Register has the layout loader fill the
 * parts, OnShowing switches the spare parts off and subscribes to the next button, Update moves
 * the hand, and Hide undoes the showing. InTutorial is static, so one flag serves every instance.
 */
#include "story/tutorials/TutorialPopup.h"

#include "ui/popups/framework/PopupLayouts.h"

#include "platform/engine/Time.h"

namespace Corvella::Story {

void TutorialPopup::Register(Engine::UI::UILayoutLoader& loader) {
    Popups::PopupLayouts::Register<TutorialPopup>(
        loader, "TutorialPopup",
        [](TutorialPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const Popups::PopupLayouts::Later& later) { TutorialOverlayParts::ReadParts(popup.parts, go, c, later); });
}

void TutorialPopup::OnCloned(const Engine::CloneMap& map) {
    DummyPopup::OnCloned(map);
    // The copy constructor took over the source's parts; the map turns them to the clone's own
    // objects.
    parts.Remap(map);
}

void TutorialPopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                              std::shared_ptr<ICompletionAware> completionAware) {
    DummyPopup::OnShowing(std::move(inData), std::move(completionAware));
    // Set after the base call, so the value given here is the one that stays.
    SetIsInProcessOfHiding(true);
    InTutorial = true;
    HideSpareParts();
    // Dropped even when no next button exists, so a click subscription from an earlier show cannot
    // linger.
    nextClick_.Dispose();
    if (Engine::UI::Button* next = parts._tutorialNextButton.Get()) {
        nextClick_ = next->OnClick().Subscribe([this] { OnNextTutorialButtonClicked(); });
    }
}

void TutorialPopup::Hide(bool cancelled, std::shared_ptr<Popups::DummyPopupData> outData,
                         Popups::PopupCloseCompleted customCloseCompleted) {
    ShowHand(false, {});
    DummyPopup::Hide(cancelled, std::move(outData), std::move(customCloseCompleted));
    SetIsInProcessOfHiding(false);
    InTutorial = false;
    nextClick_.Dispose();
}

void TutorialPopup::Update() {
    DummyPopup::Update();
    AdvanceHand(Engine::Time::DeltaTime());
}

} // namespace Corvella::Story
