#pragma once

// The customer-support service while the game has no support desk: the loading screen's help button shows
// "Help" after a second, and a request only writes a line to the log. One instance for the process (Instance):
// the loading screen's and the one the start-up refreshes (RefreshData) are the same.

#include "ui/screens/ICustomerSupportService.h"

#include "framework/logging/ILogger.h"
#include "platform/engine/Debug.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::App {

class StandInCustomerSupport final : public Screens::ICustomerSupportService {
public:
    static constexpr std::chrono::milliseconds ButtonDelay{1000};

    bool IsPreloaderButtonEnabled() const override { return true; }
    std::chrono::milliseconds PreloaderButtonDelay() const override { return ButtonDelay; }
    std::string PreloaderButtonText() const override { return "Help"; }
    Task<> ContactSupport(IServiceProvider&, Screens::CustomerSupportCategory) override {
        Engine::Debug::Log("A support request was asked for; there is no support desk to send it to");
        return Task<>::CompletedTask();
    }

    static const std::shared_ptr<StandInCustomerSupport>& Instance() {
        static const auto instance = std::make_shared<StandInCustomerSupport>();
        return instance;
    }
    // The end of the start-up's refresh of the help button's settings from the configuration (its
    // "preloader_contact_support_delay", none when the key is absent): the stand-in keeps its fixed button, and
    // the log says the refresh ran.
    void RefreshData(const std::optional<std::string>& configuredDelay, Logging::ILogger& logger) {
        ++refreshes_;
        logger.LogInformation("The contact-support settings are refreshed (configured delay: {Delay})",
                              configuredDelay.value_or("none"));
    }
    int Refreshes() const noexcept { return refreshes_; }

private:
    int refreshes_ = 0;
};

} // namespace Corvella::App
