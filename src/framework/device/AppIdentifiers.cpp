#include "framework/device/AppIdentifiers.h"

#include "framework/core/TaskUtilities.h"
#include "platform/android/AndroidUtility.h"
#include "platform/engine/SystemInfo.h"

namespace Corvella {

namespace {

constexpr std::string_view NotAvailable = "n/a";

std::string Text(const std::optional<std::string>& value) {
    return value.value_or(std::string());
}

bool IsNotSupported(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const NotSupportedException&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

AppIdentifiers::AppIdentifiers() : deviceId_(GetDeviceId()) {}

AppIdentifiers::AppIdentifiers(const AndroidAdvertisingId& adid, const AndroidAppSetId& asid,
                               std::optional<std::string> androidId)
    : AppIdentifiers(GetDeviceId(), adid, asid, std::move(androidId)) {}

AppIdentifiers::AppIdentifiers(std::optional<std::string> deviceId, const AndroidAdvertisingId& adid,
                               const AndroidAppSetId& asid, std::optional<std::string> androidId)
    : deviceId_(std::move(deviceId)), androidId_(std::move(androidId)), asid_(asid) {
    if (!adid.IsLimitAdTrackingEnabled()) {
        adid_ = adid;
        isAdvertisingTrackingEnabled_ = true;
        advertisingId_ = adid.Id();
    }
}

std::optional<std::string> AppIdentifiers::GetDeviceId() {
    std::string id = Engine::SystemInfo::DeviceUniqueIdentifier();
    if (id == NotAvailable) {
        return std::nullopt;
    }
    return id;
}

Task<AppIdentifiers> AppIdentifiers::GetAsync(std::shared_ptr<Logging::ILogger> logger,
                                              CancellationToken cancellationToken) {
    if (cancellationToken.IsCancellationRequested()) {
        return Task<AppIdentifiers>::FromCanceled(cancellationToken);
    }
    return GetAndroidIdentifiersAsync(std::move(logger), std::move(cancellationToken));
}

Task<AppIdentifiers> AppIdentifiers::GetAndroidIdentifiersAsync(std::shared_ptr<Logging::ILogger> logger,
                                                                CancellationToken cancellationToken) {
    // Read on the caller's thread: the rest may continue on the thread Java answers on.
    auto deviceId = GetDeviceId();
    auto androidId = AndroidUtility::GetAndroidId();

    std::optional<AndroidAdvertisingId> adid;
    std::optional<AndroidAppSetId> asid;
    std::optional<Task<AndroidAppSetId>> appSetTask;
    std::exception_ptr failure;
    try {
        appSetTask = AndroidUtility::Gms::GetAppSetIdInfoAsync(cancellationToken);
        auto advertisingTask = AndroidUtility::Gms::GetAdvertisingInfoAsync(cancellationToken);

        std::exception_ptr appSetError;
        try {
            auto appSetWait = *appSetTask;
            asid = co_await appSetWait.ConfigureAwait(false);
        } catch (const OperationCanceledException&) {
            throw;
        } catch (...) {
            appSetError = std::current_exception();
        }
        appSetTask.reset();
        if (appSetError) {
            if (IsNotSupported(appSetError)) {
                LogAppSetIdUnsupported(logger.get(), ExceptionMessage(appSetError));
            } else {
                LogAppSetIdError(logger.get(), ExceptionMessage(appSetError), nullptr);
            }
        }

        std::exception_ptr advertisingError;
        try {
            adid = co_await advertisingTask.ConfigureAwait(false);
        } catch (const OperationCanceledException&) {
            throw;
        } catch (...) {
            advertisingError = std::current_exception();
        }
        if (advertisingError) {
            if (IsNotSupported(advertisingError)) {
                LogAdvertisingIdUnsupported(logger.get(), ExceptionMessage(advertisingError));
            } else {
                LogAdvertisingIdError(logger.get(), ExceptionMessage(advertisingError), nullptr);
            }
        }
    } catch (const OperationCanceledException&) {
        // Cancelled: what was read so far is kept, without a log line.
    } catch (...) {
        failure = std::current_exception();
    }
    if (appSetTask) {
        // No longer waited for: its outcome is dropped.
        Forget(*appSetTask, [](std::exception_ptr) {});
    }
    if (failure) {
        LogAdvertisingIdError(logger.get(), ExceptionMessage(failure), failure);
    }
    co_return AppIdentifiers(std::move(deviceId), adid.value_or(AndroidAdvertisingId()),
                             asid.value_or(AndroidAppSetId()), std::move(androidId));
}

std::string AppIdentifiers::ToString() const {
    const std::string asid = asid_ ? asid_->ToString() : std::string();
    return "DeviceId=" + Text(deviceId_) + ", AndroidId=" + Text(androidId_) + ", Asid=" + asid +
           ", Idfv=" + Text(idfv_) + ", AdvertisingId=" + Text(advertisingId_) +
           ", IsAdvertisingTrackingEnabled=" + (isAdvertisingTrackingEnabled_ ? "True" : "False");
}

void AppIdentifiers::LogAdvertisingIdError(Logging::ILogger* logger, const std::string& errorMsg,
                                           std::exception_ptr exception) {
    if (logger) {
        logger->LogError(exception, "Failed to get Advertising ID: {Reason}", errorMsg);
    }
}

void AppIdentifiers::LogAppSetIdError(Logging::ILogger* logger, const std::string& errorMsg,
                                      std::exception_ptr exception) {
    if (logger) {
        logger->LogError(exception, "App set ID error: {Error}", errorMsg);
    }
}

void AppIdentifiers::LogAdvertisingIdUnsupported(Logging::ILogger* logger, const std::string& reason) {
    if (logger) {
        logger->LogWarning("Advertising ID is not available: {Reason}", reason);
    }
}

void AppIdentifiers::LogAppSetIdUnsupported(Logging::ILogger* logger, const std::string& reason) {
    if (logger) {
        logger->LogWarning("App set ID is not available: {Reason}", reason);
    }
}

} // namespace Corvella
