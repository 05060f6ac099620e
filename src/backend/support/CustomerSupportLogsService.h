#pragma once

// Uploads a support report: one gzip-compressed multipart form posted to <ServicesUrl>"redoriz/log/debugger/"
// with the parts ticketType, ticketId, deviceType, appVersion, uid (only with a user id), extras (the JSON
// of the device model and the segment ids; left out when the serializer gives nothing or fails), currentLog
// and prevLog (the last CurrentLogsSizeLimit / PreviousLogsSizeLimit bytes of the log files, streamed from
// temporary copies; "n/a" without a logs provider, "disabled" for a limit of 0 or less, "An exception
// occurred during log creating <error>" when a copy cannot be made). A backend token (asked for with a
// 5-second limit) goes in the "token" header; without one the report is sent without it.
//
// The values are read on the caller's thread; the form is built and sent on the thread pool. From the
// sending on every failure is logged as a Warning and the task completes normally; the answer's status is
// logged, not judged. Failures before that (values, form, the address) fail the task.
//
// The address receives the user id and the token: it must be https (ServiceEndpoints). The token header is
// registered with HttpLogRedaction, so the tracing handler never writes it.
//
// Logs (category "ContactSupport"):
//   Trace "SendLogsServiceReport category: {category}, ticketId {ticketId}"
//   Warning "Token provider is null. Sending without token."
//   Debug "Token received."
//   Warning "Token obtaining is timed out. Sending without token."
//   Warning "Token is absent. Sending without token." with the error
//   Error "Unexpected exception" (the serializer failed)
//   Error "An exception occurred during log creating" with the error
//   Information "Sending request {category} with id {ticketId}"
//   Information "Support request {category} with id {ticketId} is sent. Response code: {responseCode},
//   {responseContent}" Warning "CS request failed {category} with id {ticketId}" with the error

#include "backend/http/HttpClientFactory.h"
#include "backend/http/HttpRequestMessageWithMetadata.h"
#include "backend/support/CustomerSupportLogServiceValues.h"
#include "backend/support/ICustomerSupportLogsService.h"
#include "backend/support/ServiceEndpoints.h"
#include "backend/support/SupportContents.h"
#include "framework/core/IDisposable.h"
#include "framework/logging/ILoggerFactory.h"

#include <chrono>
#include <memory>
#include <string>

namespace Corvella::Support {

class CustomerSupportLogsService final : public ICustomerSupportLogsService,
                                         public IDisposable,
                                         public std::enable_shared_from_this<CustomerSupportLogsService> {
public:
    static constexpr const char* ClientName = "ContactSupport";
    static constexpr const char* RelativePath = "redoriz/log/debugger/";
    static constexpr std::chrono::seconds TokenTimeout{5};

    CustomerSupportLogsService(std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                               std::shared_ptr<Http::IHttpClientFactory> httpClientFactory,
                               std::shared_ptr<ICustomerSupportLogServiceDependencies> dependencies,
                               std::shared_ptr<ICustomerSupportLogServiceValues> values,
                               ServiceEndpointPolicy endpointPolicy = {});

    // Hold the service in a shared_ptr: the sending keeps it alive.
    Task<> SendReportAsync(CustomerSupportCategory category, std::string ticketId,
                           CancellationToken cancellationToken) override;
    // Disposes the HTTP client.
    void Dispose() override;

private:
    struct Report {
        CustomerSupportCategory Category;
        CustomerSupportRequestData Data;
        std::string ServicesUrl;
        std::int32_t CurrentLimit = 0;
        std::int32_t PreviousLimit = 0;
    };

    static Task<> SendReportCoreAsync(std::shared_ptr<CustomerSupportLogsService> self,
                                      CustomerSupportCategory category, std::string ticketId,
                                      CancellationToken cancellationToken);
    static Task<std::string> GetTokenAsync(std::shared_ptr<CustomerSupportLogsService> self);
    static Task<> SendAsync(std::shared_ptr<CustomerSupportLogsService> self, std::shared_ptr<Report> report,
                            CancellationToken cancellationToken);
    void AddLog(MultipartFormDataContent& form, const char* fieldName, bool current, std::int32_t limit);
    static Task<Http::HttpResponsePtr> PostAsync(std::shared_ptr<CustomerSupportLogsService> self, Http::Uri address,
                                                 std::shared_ptr<Http::HttpContent> content, std::string token,
                                                 Http::HttpRequestPriority priority,
                                                 CancellationToken cancellationToken);

    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<Http::HttpClient> client_;
    std::shared_ptr<ICustomerSupportLogServiceDependencies> dependencies_;
    std::shared_ptr<ICustomerSupportLogServiceValues> values_;
    ServiceEndpointPolicy endpointPolicy_;
};

} // namespace Corvella::Support
