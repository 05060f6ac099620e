#pragma once

// The device and app facts that event-log records carry. The facts are published as one immutable snapshot:
// a record takes the snapshot of the moment the event is logged and reads it whole, from any thread, while the
// main thread publishes the next one.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Analytics::EventLog {

struct AnalyticsAppVersion {
    std::int32_t Major = 0;
    std::int32_t Minor = 0;
    std::int32_t Patch = 0;
    // "Major.Minor.Patch".
    std::string ToString() const;
};

struct AnalyticsScreenResolution {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    friend bool operator==(const AnalyticsScreenResolution&, const AnalyticsScreenResolution&) = default;
};

struct AnalyticsAppFacts {
    std::string SessionId;
    std::string PlatformName;
    // None until the advertising id is known; then the MD5 of its UTF-8 bytes in lower-case hexadecimal.
    std::optional<std::string> IdfaMasked;
    std::int32_t VersionCode = 0;
    bool IsAdvertisingTrackingEnabled = true;
    bool IsRelease = false;
    AnalyticsAppVersion Version;
    std::string DeviceUniqueIdentifier;
    std::string OperatingSystem;
    std::string DeviceModel;
    std::string SystemLanguageIsoCode;
    std::string GraphicDeviceName;
    std::optional<std::string> Idfv;
    // 0 not reachable, 1 carrier data network, 2 local network.
    std::int32_t InternetReachability = 0;
    std::int32_t GraphicMemorySize = 0;
    std::int32_t SystemMemorySize = 0;
    std::optional<AnalyticsScreenResolution> ScreenResolution;
};

class IAnalyticsAppInfo {
public:
    virtual ~IAnalyticsAppInfo() = default;
    // The current facts; never null. Any thread.
    virtual std::shared_ptr<const AnalyticsAppFacts> Facts() const = 0;
};

} // namespace Corvella::Analytics::EventLog
