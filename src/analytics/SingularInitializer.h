#pragma once

// The attribution SDK as the game calls it: its start with the options, the ad revenue of each paid ad and the
// purchases. This build has no attribution SDK: the stand-in keeps what it was given and logs each call
// (without the key and the secret). A test or a platform build installs its own with SetSdk.

#include "analytics/SingularOptions.h"

#include "framework/logging/ILogger.h"

#include <memory>
#include <string>

namespace Corvella::Analytics {

// One paid ad as the attribution SDK records it.
struct SingularAdData {
    std::string AdPlatform;
    std::string Currency;
    double Revenue = 0;
    std::string AdUnitId;
    std::string AdType;
    std::string NetworkName;
    std::string AdPlacementName;
    std::string Precision;
};

class ISingularSdk {
public:
    virtual ~ISingularSdk() = default;
    virtual void Initialize(const SingularOptions& options) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void AdRevenue(const SingularAdData& data) = 0;
    virtual void CustomRevenue(const std::string& eventName, const std::string& currency, double amount) = 0;
};

struct SingularInitializer {
    // Starts the installed SDK (the stand-in when none is installed, which then logs to the logger). A second
    // start is ignored by the SDK.
    static void Initialize(const SingularOptions& options, std::shared_ptr<Logging::ILogger> logger = nullptr);
    // The installed SDK; the stand-in when none is installed.
    static std::shared_ptr<ISingularSdk> Sdk();
    // Installs the SDK (null: the stand-in again).
    static void SetSdk(std::shared_ptr<ISingularSdk> sdk);
};

} // namespace Corvella::Analytics
