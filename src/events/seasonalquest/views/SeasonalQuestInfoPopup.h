#pragma once

// The seasonal quest's information popup (`seasonal_quest_info_popup`), opened by the quest popup's info button:
// how the quest is played, and a close button that hides it. It has no data of its own.
//
// Layout component "SeasonalQuestInfoPopup" (besides the shared popup members): path _close (button).

#include "ui/popups/framework/GenericPopup.h"

#include "platform/ui/Button.h"

#include "framework/core/Event.h"
#include "platform/ui/UILayoutLoader.h"

namespace Corvella::Tillora::Presentation {

class SeasonalQuestInfoPopup : public Popups::GenericPopup<Popups::DummyPopupData, Popups::DummyPopupData> {
public:
    static constexpr const char* LayoutKey = "seasonal_quest_info_popup";

    SeasonalQuestInfoPopup() = default;
    SeasonalQuestInfoPopup(const SeasonalQuestInfoPopup& other);

    Engine::ObjectPtr<Engine::UI::Button> _close;

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    EventSubscription closed_;
};

} // namespace Corvella::Tillora::Presentation
