#pragma once

// The customer-support service while the game has no support desk: the loading screen's help button shows
// "Help" after a second, and a request only writes a line to the log.

#include "ui/screens/ICustomerSupportService.h"

#include "platform/engine/Debug.h"

#include <chrono>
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
};

} // namespace Corvella::App
