#pragma once

// The device's identifiers, gathered once at start-up and read-only afterwards: the engine's device id, the
// Android id, the advertising id (only when ad tracking is not limited) and the app-set id. The identifiers of
// other platforms (Idfa, Idfv) are always none here.
//
// GetAsync reads the Android id (a failure ends the task with that error; the application then uses the set
// made without arguments), starts the app-set request, reads the advertising id at once and then waits for
// both. Play services missing (a not-supported error) is a Warning, other reader errors an Error; either
// reader's failure leaves its fallback: the zeroed advertising id with tracking limited, the empty app-set id.
// When the advertising reader fails outright the app-set id is no longer waited for. A cancellation while
// gathering is not logged and keeps what was read so far. The waits do not return to the caller's context.

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"
#include "platform/android/AndroidAdvertisingId.h"
#include "platform/android/AndroidAppSetId.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace Corvella {

class AppIdentifiers {
public:
    // Only the device id: the fallback when gathering fails.
    AppIdentifiers();
    AppIdentifiers(const AndroidAdvertisingId& adid, const AndroidAppSetId& asid, std::optional<std::string> androidId);

    // The engine's device-unique identifier; none when the engine reports "n/a".
    const std::optional<std::string>& DeviceId() const noexcept { return deviceId_; }
    const std::optional<std::string>& AndroidId() const noexcept { return androidId_; }
    // Set only when ad tracking is not limited.
    const std::optional<std::string>& AdvertisingId() const noexcept { return advertisingId_; }
    bool IsAdvertisingTrackingEnabled() const noexcept { return isAdvertisingTrackingEnabled_; }
    const std::optional<AndroidAdvertisingId>& Adid() const noexcept { return adid_; }
    const std::optional<AndroidAppSetId>& Asid() const noexcept { return asid_; }
    const std::optional<std::string>& Idfa() const noexcept { return idfa_; }
    const std::optional<std::string>& Idfv() const noexcept { return idfv_; }

    // A token already cancelled gives a cancelled task. The logger may be null.
    static Task<AppIdentifiers> GetAsync(std::shared_ptr<Logging::ILogger> logger, CancellationToken cancellationToken);

    // "DeviceId=…, AndroidId=…, Asid=…, Idfv=…, AdvertisingId=…, IsAdvertisingTrackingEnabled=True|False";
    // a missing value is written as nothing.
    std::string ToString() const;

private:
    AppIdentifiers(std::optional<std::string> deviceId, const AndroidAdvertisingId& adid, const AndroidAppSetId& asid,
                   std::optional<std::string> androidId);

    static std::optional<std::string> GetDeviceId();
    static Task<AppIdentifiers> GetAndroidIdentifiersAsync(std::shared_ptr<Logging::ILogger> logger,
                                                           CancellationToken cancellationToken);

    static void LogAdvertisingIdError(Logging::ILogger* logger, const std::string& errorMsg,
                                      std::exception_ptr exception);
    static void LogAppSetIdError(Logging::ILogger* logger, const std::string& errorMsg, std::exception_ptr exception);
    static void LogAdvertisingIdUnsupported(Logging::ILogger* logger, const std::string& reason);
    static void LogAppSetIdUnsupported(Logging::ILogger* logger, const std::string& reason);

    std::optional<std::string> deviceId_;
    std::optional<std::string> androidId_;
    std::optional<std::string> advertisingId_;
    bool isAdvertisingTrackingEnabled_ = false;
    std::optional<AndroidAdvertisingId> adid_;
    std::optional<AndroidAppSetId> asid_;
    std::optional<std::string> idfa_;
    std::optional<std::string> idfv_;
};

} // namespace Corvella
