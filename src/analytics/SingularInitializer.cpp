#include "analytics/SingularInitializer.h"

#include "framework/logging/NullLogger.h"

#include <mutex>

namespace Corvella::Analytics {
namespace {

class StandInSingularSdk final : public ISingularSdk {
public:
    void Initialize(const SingularOptions& options) override {
        if (initialized_) {
            return;
        }
        initialized_ = true;
        Log().LogInformation("Attribution started for user {Uid} (session timeout {Timeout}s)", options.Uid,
                             static_cast<std::int64_t>(options.SessionTimeout.count()));
    }
    bool IsInitialized() const override { return initialized_; }
    void AdRevenue(const SingularAdData& data) override {
        Log().LogDebug("Attribution ad revenue {Revenue} {Currency} of {AdType} from {Network}", data.Revenue,
                       data.Currency, data.AdType, data.NetworkName);
    }
    void CustomRevenue(const std::string& eventName, const std::string& currency, double amount) override {
        Log().LogDebug("Attribution revenue {Event} {Amount} {Currency}", eventName, amount, currency);
    }
    void SetLogger(std::shared_ptr<Logging::ILogger> logger) {
        if (logger) {
            logger_ = std::move(logger);
        }
    }

private:
    Logging::ILogger& Log() { return logger_ ? *logger_ : *Logging::NullLogger::Instance(); }
    std::shared_ptr<Logging::ILogger> logger_;
    bool initialized_ = false;
};

std::mutex& SdkMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<ISingularSdk>& Installed() {
    static std::shared_ptr<ISingularSdk> sdk;
    return sdk;
}

} // namespace

void SingularInitializer::Initialize(const SingularOptions& options, std::shared_ptr<Logging::ILogger> logger) {
    const std::shared_ptr<ISingularSdk> sdk = Sdk();
    if (auto* standIn = dynamic_cast<StandInSingularSdk*>(sdk.get())) {
        standIn->SetLogger(std::move(logger));
    }
    sdk->Initialize(options);
}

std::shared_ptr<ISingularSdk> SingularInitializer::Sdk() {
    std::lock_guard lock(SdkMutex());
    if (!Installed()) {
        Installed() = std::make_shared<StandInSingularSdk>();
    }
    return Installed();
}

void SingularInitializer::SetSdk(std::shared_ptr<ISingularSdk> sdk) {
    std::lock_guard lock(SdkMutex());
    Installed() = std::move(sdk);
}

} // namespace Corvella::Analytics
