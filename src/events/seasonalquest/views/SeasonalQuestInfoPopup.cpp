/*
 * Subscribes the close button's click once the popup awakes and keeps that subscription for the
 * popup's lifetime. A click hides the popup with an empty result and an empty completion callback.
 */
#include "events/seasonalquest/views/SeasonalQuestInfoPopup.h"

#include "ui/popups/framework/PopupLayouts.h"

namespace Corvella::Tillora::Presentation {

SeasonalQuestInfoPopup::SeasonalQuestInfoPopup(const SeasonalQuestInfoPopup& other)
    : GenericPopup(other), _close(other._close) {}

// The copy constructor leaves _close on the source's button, so it is remapped here before the
// clone's own Awake subscribes to it. closed_ is not copied: each copy makes its own subscription.
void SeasonalQuestInfoPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _close.Reset(map.Remap(_close.Get()));
}

void SeasonalQuestInfoPopup::Awake() {
    GenericPopup::Awake();
    Engine::ObjectPtr<SeasonalQuestInfoPopup> self(this);
    if (_close) {
        closed_ = _close->OnClick().Subscribe([self] {
            if (SeasonalQuestInfoPopup* popup = self.Get()) {
                popup->Hide(true, std::shared_ptr<Popups::DummyPopupData>(), Popups::PopupCloseCompleted());
            }
        });
    }
}

void SeasonalQuestInfoPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    Popups::PopupLayouts::Register<SeasonalQuestInfoPopup>(
        loader, "SeasonalQuestInfoPopup",
        [](SeasonalQuestInfoPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const Popups::PopupLayouts::Later& later) {
            Popups::PopupLayouts::Reference(go, c, "_close", later, popup._close);
        });
}

} // namespace Corvella::Tillora::Presentation
