#pragma once

// Reports taps on a story character in the farm: from its start on, every click of its button sends the
// analytics event "InGame_Character_Clicked" without parameters. Without an analytics provider or a button
// nothing is sent.

#include "analytics/IAnalyticsProvider.h"
#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "ui/effects/RunTime.h"

#include <memory>

namespace Corvella::Tillora {

class SendCharacterClickedEvent : public Engine::Behaviour {
public:
    static constexpr const char* EventName = "InGame_Character_Clicked";

    SendCharacterClickedEvent() = default;
    explicit SendCharacterClickedEvent(std::shared_ptr<Analytics::IAnalyticsProvider> analytics)
        : analytics_(std::move(analytics)) {}
    SendCharacterClickedEvent(const SendCharacterClickedEvent&) = default;

    Engine::ObjectPtr<Engine::UI::Button> button;
    void SetAnalytics(std::shared_ptr<Analytics::IAnalyticsProvider> analytics) { analytics_ = std::move(analytics); }

protected:
    void Start() override;
    void OnCloned(const Engine::CloneMap& map) override { button.Reset(map.Remap(button.Get())); }

private:
    std::shared_ptr<Analytics::IAnalyticsProvider> analytics_;
    Effects::RunTime<EventSubscription> clicked_;
};

} // namespace Corvella::Tillora
