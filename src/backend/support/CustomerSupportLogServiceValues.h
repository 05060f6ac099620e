#pragma once

// The values a support report reads, and the services it uses, each behind an interface so that the
// application supplies them.
//
// CustomerSupportLogServiceValues reads the two size limits from the configuration service
// ("logs_debugger_service_curr_logs_size", "logs_debugger_service_prev_logs_size": signed 32-bit, invariant
// culture; 524288 when the service is missing, the key absent or the value not a number) and takes the rest
// from its sources. The user id and the segments come from layers above the backend: the application
// passes them as functions (the player's user id, the ids of the current segments).

#include "backend/http/ITokenProvider.h"
#include "framework/app/IServiceProvider.h"
#include "framework/logging/ILogsProvider.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvella {
class IObjectSerializer;
} // namespace Corvella

namespace Corvella::Support {

class ICustomerSupportLogServiceValues {
public:
    virtual ~ICustomerSupportLogServiceValues() = default;
    // The backend services base address; the report's path is appended to it, so it ends with "/".
    virtual std::string ServicesUrl() const = 0;
    virtual std::string PlatformName() const = 0;
    virtual std::string DeviceModel() const = 0;
    // The application version, checked to be a version number (FormatException otherwise).
    virtual std::string Version() const = 0;
    // Bytes of the end of each log file to send; 0 or less sends "disabled".
    virtual std::int32_t CurrentLogsSizeLimit() const = 0;
    virtual std::int32_t PreviousLogsSizeLimit() const = 0;
    virtual std::string UserId() const = 0;
    // Sorted ascending; empty without a segment service.
    virtual std::vector<std::int32_t> UserSegments() const = 0;
};

class ICustomerSupportLogServiceDependencies {
public:
    virtual ~ICustomerSupportLogServiceDependencies() = default;
    // Required: InvalidOperationException when the provider has none.
    virtual std::shared_ptr<IObjectSerializer> ObjectSerializer() = 0;
    // Optional (null).
    virtual std::shared_ptr<Logging::ILogsProvider> LogProvider() = 0;
    virtual std::shared_ptr<ITokenProvider> TokenProvider() = 0;
};

struct CustomerSupportLogServiceValueSources {
    std::function<std::string()> ServicesUrl;
    // The player's user id (required: a report without the player fails).
    std::function<std::string()> UserId;
    // The ids of the player's current segments, in any order; none when there is no segment service.
    std::function<std::vector<std::int32_t>()> UserSegments;
    std::string PlatformName = "Android";
    std::string DeviceModel;
    std::string Version;
};

class CustomerSupportLogServiceValues : public ICustomerSupportLogServiceValues {
public:
    static constexpr std::int32_t DefaultLogsSizeLimit = 524288;
    static constexpr const char* CurrentLogsSizeKey = "logs_debugger_service_curr_logs_size";
    static constexpr const char* PreviousLogsSizeKey = "logs_debugger_service_prev_logs_size";

    // The configuration is looked up as IConfiguration in the provider (which may be null).
    CustomerSupportLogServiceValues(std::shared_ptr<IServiceProvider> serviceProvider,
                                    CustomerSupportLogServiceValueSources sources);

    std::string ServicesUrl() const override;
    std::string PlatformName() const override { return sources_.PlatformName; }
    std::string DeviceModel() const override { return sources_.DeviceModel; }
    std::string Version() const override;
    std::int32_t CurrentLogsSizeLimit() const override { return ReadLimit(CurrentLogsSizeKey); }
    std::int32_t PreviousLogsSizeLimit() const override { return ReadLimit(PreviousLogsSizeKey); }
    std::string UserId() const override;
    std::vector<std::int32_t> UserSegments() const override;

private:
    std::int32_t ReadLimit(const char* key) const;

    std::shared_ptr<IServiceProvider> serviceProvider_;
    CustomerSupportLogServiceValueSources sources_;
};

// Each service is looked up in the provider on first use and kept once found.
class CustomerSupportLogServiceLogServiceDependencies final : public ICustomerSupportLogServiceDependencies {
public:
    explicit CustomerSupportLogServiceLogServiceDependencies(std::shared_ptr<IServiceProvider> serviceProvider);

    std::shared_ptr<IObjectSerializer> ObjectSerializer() override;
    std::shared_ptr<Logging::ILogsProvider> LogProvider() override;
    std::shared_ptr<ITokenProvider> TokenProvider() override;

private:
    std::shared_ptr<IServiceProvider> serviceProvider_;
    std::mutex mutex_;
    std::shared_ptr<IObjectSerializer> objectSerializer_;
    std::shared_ptr<Logging::ILogsProvider> logProvider_;
    std::shared_ptr<ITokenProvider> tokenProvider_;
};

} // namespace Corvella::Support
