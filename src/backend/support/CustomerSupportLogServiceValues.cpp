#include "backend/support/CustomerSupportLogServiceValues.h"

#include "backend/settings/KeyValueStorageExtensions.h"
#include "backend/support/CustomerSupportRequestData.h"
#include "framework/app/IConfiguration.h"
#include "framework/app/ServiceProviderExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/platform/IObjectSerializer.h"

#include <algorithm>
#include <cctype>

namespace Corvella::Support {

std::string CustomerSupportCategoryName(CustomerSupportCategory category) {
    switch (category) {
    case CustomerSupportCategory::PaymentIssue:
        return "PaymentIssue";
    case CustomerSupportCategory::Bug:
        return "Bug";
    case CustomerSupportCategory::PrivacyRequest:
        return "PrivacyRequest";
    case CustomerSupportCategory::GeneralIssue:
        return "GeneralIssue";
    case CustomerSupportCategory::Loading:
        return "Loading";
    case CustomerSupportCategory::AnrInLastSession:
        return "AnrInLastSession";
    case CustomerSupportCategory::Feedback:
        return "Feedback";
    }
    return std::to_string(static_cast<std::int32_t>(category));
}

namespace {

// Two to four dot-separated components of decimal digits that fit a signed 32-bit number.
bool IsVersionNumber(const std::string& text) {
    int components = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (part.empty() || part.size() > 10 ||
            !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c) != 0; }) ||
            std::stoll(part) > 2147483647LL) {
            return false;
        }
        ++components;
        if (dot == std::string::npos) {
            break;
        }
        start = dot + 1;
    }
    return components >= 2 && components <= 4;
}

} // namespace

CustomerSupportLogServiceValues::CustomerSupportLogServiceValues(std::shared_ptr<IServiceProvider> serviceProvider,
                                                                 CustomerSupportLogServiceValueSources sources)
    : serviceProvider_(std::move(serviceProvider)), sources_(std::move(sources)) {
    if (!sources_.ServicesUrl) {
        throw ArgumentNullException("servicesUrl");
    }
}

std::string CustomerSupportLogServiceValues::ServicesUrl() const {
    return sources_.ServicesUrl();
}

std::string CustomerSupportLogServiceValues::Version() const {
    if (!IsVersionNumber(sources_.Version)) {
        throw FormatException("The application version '" + sources_.Version + "' is not a version number.");
    }
    return sources_.Version;
}

std::string CustomerSupportLogServiceValues::UserId() const {
    if (!sources_.UserId) {
        throw InvalidOperationException("Required service of type IPlayer does not exist");
    }
    return sources_.UserId();
}

std::vector<std::int32_t> CustomerSupportLogServiceValues::UserSegments() const {
    if (!sources_.UserSegments) {
        return {};
    }
    auto ids = sources_.UserSegments();
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::int32_t CustomerSupportLogServiceValues::ReadLimit(const char* key) const {
    if (!serviceProvider_) {
        return DefaultLogsSizeLimit;
    }
    const auto configuration = ServiceProviderExtensions::GetService<IConfiguration>(*serviceProvider_);
    if (!configuration) {
        return DefaultLogsSizeLimit;
    }
    return KeyValueStorageExtensions::GetInt(*configuration, key, DefaultLogsSizeLimit);
}

CustomerSupportLogServiceLogServiceDependencies::CustomerSupportLogServiceLogServiceDependencies(
    std::shared_ptr<IServiceProvider> serviceProvider)
    : serviceProvider_(std::move(serviceProvider)) {
    if (!serviceProvider_) {
        throw ArgumentNullException("serviceProvider");
    }
}

std::shared_ptr<IObjectSerializer> CustomerSupportLogServiceLogServiceDependencies::ObjectSerializer() {
    std::lock_guard lock(mutex_);
    if (!objectSerializer_) {
        objectSerializer_ = ServiceProviderExtensions::GetRequiredService<IObjectSerializer>(*serviceProvider_);
    }
    return objectSerializer_;
}

std::shared_ptr<Logging::ILogsProvider> CustomerSupportLogServiceLogServiceDependencies::LogProvider() {
    std::lock_guard lock(mutex_);
    if (!logProvider_) {
        logProvider_ = ServiceProviderExtensions::GetService<Logging::ILogsProvider>(*serviceProvider_);
    }
    return logProvider_;
}

std::shared_ptr<ITokenProvider> CustomerSupportLogServiceLogServiceDependencies::TokenProvider() {
    std::lock_guard lock(mutex_);
    if (!tokenProvider_) {
        tokenProvider_ = ServiceProviderExtensions::GetService<ITokenProvider>(*serviceProvider_);
    }
    return tokenProvider_;
}

} // namespace Corvella::Support
