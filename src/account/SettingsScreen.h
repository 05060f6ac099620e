#pragma once

// The settings screen as the lobby opens it. The game has no settings screen yet: its stand-in writes the
// click to the log.

#include "framework/logging/ILogger.h"

#include <memory>

namespace Corvella::Tillora {

class ISettingsScreen {
public:
    virtual ~ISettingsScreen() = default;
    virtual void Open() = 0;
};

class LoggingSettingsScreen final : public ISettingsScreen {
public:
    explicit LoggingSettingsScreen(std::shared_ptr<Logging::ILogger> logger) : logger_(std::move(logger)) {}
    void Open() override {
        if (logger_) {
            logger_->LogInformation("Settings clicked");
        }
    }

private:
    std::shared_ptr<Logging::ILogger> logger_;
};

} // namespace Corvella::Tillora
