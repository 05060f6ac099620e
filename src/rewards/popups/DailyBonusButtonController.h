#pragma once

// The lobby's daily bonus button ("Daily bonus"), refreshed once a second: hidden without an active campaign, when
// it is expired or when its campaign's lobby segments leave the player out; else its badge ("!") while a reward waits
// and its timer ("Next 15:22:04") while the next window is ahead. A press (ignored while the placements are busy)
// opens the daily bonus popup at once with the funnel "lobby"/"button_clicked" and sends "icon_clicked". A ready
// message opens it by itself ("lobby"/"auto_collect") when auto-collect applies, the farm lobby is on screen, the
// placements are idle and no popup shows. The controller sits on an object that stays active; the button's object
// is its view ("Badge", "Timer" children). Main thread only.

#include "rewards/features/DailyBonusFeature.h"
#include "rewards/popups/DailyBonusAction.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

#include "framework/app/IMessenger.h"
#include "framework/core/Event.h"

#include <functional>
#include <memory>

namespace Corvella::Segments {
class ISegmentQuery;
}

namespace Corvella::Tillora::Presentation {

struct DailyBonusButtonServices {
    std::function<std::shared_ptr<DailyBonusFeature>()> Feature;
    std::function<std::shared_ptr<IPlayer>()> Player;
    std::function<std::shared_ptr<const Segments::ISegmentQuery>()> Segments;
    // The farm lobby is the current game mode.
    std::function<bool()> IsFarmMode;
    std::function<bool()> PlacementsBusy;
    std::function<bool()> PopupShowing;
    // Runs the action at once in a queue of its own.
    std::function<void(UiActionPtr)> InvokeImmediate;
    std::shared_ptr<IMessenger> Messenger;
};

class DailyBonusButtonController final : public Engine::Behaviour {
public:
    void SetServices(DailyBonusButtonServices services);
    // The button's object with its "Badge" and "Timer" children.
    void SetView(Engine::GameObject* view);

    // The state now (the once-a-second refresh).
    void Refresh();
    void Press();
    void OnReady(const std::shared_ptr<const DailyBonusCampaign>& campaign);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    DailyBonusButtonServices services_;
    Engine::ObjectPtr<Engine::GameObject> view_;
    EventSubscription click_;
    float untilRefresh_ = 0;
    bool registered_ = false;
};

} // namespace Corvella::Tillora::Presentation
