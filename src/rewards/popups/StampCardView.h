#pragma once

// The stamp card panel of the store: the running card's slots (as the stamp card popup lays them out), its timer,
// the golden reward slot, a video button on the next empty position only when the card marks that position for a
// video, and the expand and collapse of the panel. While it is expanded a scroll of the store's list collapses it
// (the list grows under it); a tap on the panel toggles it; after about four timer ticks without a scroll a
// collapsed panel expands again. The panel's own object is switched on and off with the card.
//
// Layout component "StampCardView": `_timer`, `_counter` (labels), `_timerContainer` (object), `_setMaxButton`,
// `_infoButton` (buttons), `_max`, `_min`, `_minToMax`, `_maxToMin` (effects), `_stampsCollection` (paths of StampItem
// slots),
// `_stampCardItemScale` (number, 1 unless given), `_scrollPanel` (the list's ScrollRect), `_scrollViewDependsState`;
// every member is optional. Main thread only.

#include "rewards/popups/ScrollViewDependsState.h"
#include "rewards/popups/StampItem.h"

#include "rewards/features/StampCardCampaign.h"

#include "ui/effects/BaseEffect.h"

#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include "framework/core/Event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

class StampCardController;

class StampCardView final : public Engine::Behaviour {
public:
    // The expanded panel's list opens its insets over this long after this delay.
    static constexpr float ExpandDuration = 0.3f;
    static constexpr float ExpandDelay = 0.3f;
    // A collapsed panel expands again at the timer tick after this many ticks without a scroll.
    static constexpr std::int32_t ExpandAfterTicks = 3;

    Engine::ObjectPtr<Engine::UI::TextLabel> _timer;
    // The stamps on the card of the stamps needed ("1/3").
    Engine::ObjectPtr<Engine::UI::TextLabel> _counter;
    Engine::ObjectPtr<Engine::GameObject> _timerContainer;
    Engine::ObjectPtr<Engine::UI::Button> _setMaxButton;
    Engine::ObjectPtr<Engine::UI::Button> _infoButton;
    Engine::ObjectPtr<Effects::BaseEffect> _max;
    Engine::ObjectPtr<Effects::BaseEffect> _min;
    Engine::ObjectPtr<Effects::BaseEffect> _minToMax;
    Engine::ObjectPtr<Effects::BaseEffect> _maxToMin;
    std::vector<Engine::ObjectPtr<StampItem>> _stampsCollection;
    float _stampCardItemScale = 1.0f;
    Engine::ObjectPtr<Engine::UI::ScrollRect> _scrollPanel;
    Engine::ObjectPtr<ScrollViewDependsState> _scrollViewDependsState;

    // With the list's insets: on, the expanded insets at once; off, the unchanged ones. Then the panel's object.
    void SetEnabled(bool flag);
    // Lays the card out; `controller` wires the video button of the slot that offers one (none: no video).
    void OnShowing(std::shared_ptr<StampCardCampaign> card, StampCardController* controller);
    // One timer tick.
    void SetTimer(const std::string& text);
    void OnPanelClick();
    // The list's vertical position (0 bottom, 1 top).
    void OnScrollChanged(double position);
    void OnInfoClick();

    bool IsMax() const noexcept { return isMax_; }
    std::int32_t Downtime() const noexcept { return downtime_; }
    const std::shared_ptr<StampCardCampaign>& Card() const noexcept { return card_; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDisable() override;

private:
    void Detach();

    std::shared_ptr<StampCardCampaign> card_;
    Engine::ObjectPtr<StampItem> goldCard_;
    Engine::ObjectPtr<StampCardController> controller_;
    bool isMax_ = true;
    double scrollPosition_ = 1.0;
    std::int32_t downtime_ = 0;
    EventSubscription panelClick_;
    EventSubscription infoClick_;
    EventSubscription scrolled_;
};

} // namespace Corvella::Tillora::Presentation
