#pragma once

// The loading screen's help button: shown after the delay the customer-support service configures (at once
// for a delay of 0 or less, never while the service has it disabled); a click starts one support request
// that sends the logs of the current run, and further clicks are ignored until it has ended. A failed request
// is logged, not shown to the player.

#include "framework/app/IServiceProvider.h"
#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "ui/screens/ICustomerSupportService.h"

#include <memory>

namespace Corvella::Screens {

class LoadingScreenCustomerSupportView : public Engine::Behaviour {
public:
    LoadingScreenCustomerSupportView() = default;
    LoadingScreenCustomerSupportView(const LoadingScreenCustomerSupportView& other);

    // Scene settings.
    Engine::ObjectPtr<Engine::UI::Button> button;
    Engine::ObjectPtr<Engine::UI::TextLabel> text;
    Engine::ObjectPtr<Engine::GameObject> container;

    // The process-wide customer-support service (read when the view is enabled) and the application's
    // services handed to the request.
    // A service set while the view is enabled takes effect at once.
    void SetService(std::shared_ptr<ICustomerSupportService> service);
    void SetServiceProvider(std::shared_ptr<IServiceProvider> services) { services_ = std::move(services); }

    // Shows the button with the service's text (showing again is harmless).
    void Show();
    void OnContactSupportClick();

    bool IsWaitingForLogs() const noexcept { return isWaitingForLogs_; }
    double SecondsTillShow() const noexcept { return secondsTillShow_; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Begin();
    static Task<> ContactSupportCore(Engine::ObjectPtr<LoadingScreenCustomerSupportView> self,
                                     std::shared_ptr<ICustomerSupportService> service,
                                     std::shared_ptr<IServiceProvider> services);

    std::shared_ptr<ICustomerSupportService> configured_;
    std::shared_ptr<ICustomerSupportService> service_;
    std::shared_ptr<IServiceProvider> services_;
    EventSubscription click_;
    double secondsTillShow_ = 0;
    bool isWaitingForLogs_ = false;
};

} // namespace Corvella::Screens
