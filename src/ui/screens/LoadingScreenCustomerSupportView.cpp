/*
 * Hides a help button until its delay has passed and turns clicks on it into support requests, one
 * at a time. Begin runs when the view is enabled, or given a service while enabled: it adopts the
 * configured service, renews the click subscription, hides the container and starts the delay.
 * Update counts down to Show, and a click starts ContactSupportCore, which clears
 * isWaitingForLogs_ when the request ends.
 */
#include "ui/screens/LoadingScreenCustomerSupportView.h"

#include "framework/app/ServiceRegistry.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace Corvella::Screens {

// The click subscription, adopted service, countdown and waiting flag are left at their defaults:
// the subscription's handler captures the source's `this`, and the source's running request will
// not clear a flag in the copy.
LoadingScreenCustomerSupportView::LoadingScreenCustomerSupportView(const LoadingScreenCustomerSupportView& other)
    : Behaviour(other), button(other.button), text(other.text), container(other.container),
      configured_(other.configured_), services_(other.services_) {}

void LoadingScreenCustomerSupportView::SetService(std::shared_ptr<ICustomerSupportService> service) {
    configured_ = std::move(service);
    if (IsActiveAndEnabled()) {
        Begin();
    }
}

void LoadingScreenCustomerSupportView::OnEnable() {
    Begin();
}

void LoadingScreenCustomerSupportView::Begin() {
    service_ = configured_;
    // SetService can bring a second Begin without an OnDisable between, so the earlier
    // subscription ends here.
    click_.Dispose();
    if (Engine::UI::Button* b = button.Get()) {
        click_ = b->OnClick().Subscribe([this] { OnContactSupportClick(); });
    }
    if (Engine::GameObject* c = container.Get()) {
        c->SetActive(false);
    }
    if (service_ && service_->IsPreloaderButtonEnabled()) {
        const auto delay = service_->PreloaderButtonDelay();
        if (delay.count() <= 0) {
            Show();
        } else {
            // Keeps fractions: a delay of 1500 ms becomes 1.5.
            secondsTillShow_ = std::chrono::duration<double>(delay).count();
        }
    }
}

void LoadingScreenCustomerSupportView::Update() {
    // Asked on every frame, so the countdown stands still while the service has the button
    // disabled.
    if (!service_ || !service_->IsPreloaderButtonEnabled()) {
        return;
    }
    secondsTillShow_ -= Engine::Time::DeltaTime();
    if (secondsTillShow_ < 0) {
        Show();
    }
}

void LoadingScreenCustomerSupportView::OnDisable() {
    click_.Dispose();
}

void LoadingScreenCustomerSupportView::Show() {
    if (Engine::UI::TextLabel* label = text.Get(); label && service_) {
        label->SetText(service_->PreloaderButtonText());
    }
    if (Engine::GameObject* c = container.Get()) {
        c->SetActive(true);
    }
}

void LoadingScreenCustomerSupportView::OnContactSupportClick() {
    if (isWaitingForLogs_ || !service_) {
        return;
    }
    // Set before the request starts, since one that ends at once clears the flag before Forget
    // returns.
    isWaitingForLogs_ = true;
    Forget(ContactSupportCore(Engine::ObjectPtr<LoadingScreenCustomerSupportView>(this), service_, services_));
}

// Static, with its pointers taken by value, so service and provider stay alive across the wait
// even if the view does not.
Task<> LoadingScreenCustomerSupportView::ContactSupportCore(Engine::ObjectPtr<LoadingScreenCustomerSupportView> self,
                                                            std::shared_ptr<ICustomerSupportService> service,
                                                            std::shared_ptr<IServiceProvider> services) {
    try {
        IServiceProvider& provider = services ? *services : NullServiceProvider::Instance();
        auto request = service->ContactSupport(provider, CustomerSupportCategory::Loading);
        co_await request;
    } catch (const OperationCanceledException&) {
        // Ends quietly.
    } catch (...) {
        Engine::Debug::LogWarning(
            "[LoadingScreen] The support request failed: " + ExceptionToString(std::current_exception()), self.Get());
    }
    // Reached after success, cancellation and failure alike; the view is looked up again because
    // it may be gone by now.
    if (LoadingScreenCustomerSupportView* view = self.Get()) {
        view->isWaitingForLogs_ = false;
    }
}

} // namespace Corvella::Screens
