#include "backend/support/CustomerSupportLogsService.h"

#include "backend/http/HttpLogRedaction.h"
#include "backend/http/HttpStatusCode.h"
#include "backend/support/RequiredArgument.h"
#include "framework/common/HashUtility.h"
#include "framework/logging/LoggerExtensions.h"
#include "framework/platform/IObjectSerializer.h"

namespace Corvella::Support {

namespace {

// Disposes the form on every way out of the sending.
struct DisposeOnExit {
    std::shared_ptr<Http::HttpContent> Content;
    ~DisposeOnExit() {
        if (Content) {
            Content->Dispose();
        }
    }
};

} // namespace

CustomerSupportLogsService::CustomerSupportLogsService(
    std::shared_ptr<Logging::ILoggerFactory> loggerFactory, std::shared_ptr<Http::IHttpClientFactory> httpClientFactory,
    std::shared_ptr<ICustomerSupportLogServiceDependencies> dependencies,
    std::shared_ptr<ICustomerSupportLogServiceValues> values, ServiceEndpointPolicy endpointPolicy)
    : logger_(RequiredArgument(std::move(loggerFactory), "loggerFactory")->CreateLogger(ClientName)),
      client_(RequiredArgument(std::move(httpClientFactory), "httpClientFactory")->CreateClient(ClientName)),
      dependencies_(RequiredArgument(std::move(dependencies), "dependencies")),
      values_(RequiredArgument(std::move(values), "values")), endpointPolicy_(endpointPolicy) {}

void CustomerSupportLogsService::Dispose() {
    if (client_) {
        client_->Dispose();
    }
}

Task<> CustomerSupportLogsService::SendReportAsync(CustomerSupportCategory category, std::string ticketId,
                                                   CancellationToken cancellationToken) {
    return SendReportCoreAsync(shared_from_this(), category, std::move(ticketId), std::move(cancellationToken));
}

Task<> CustomerSupportLogsService::SendReportCoreAsync(std::shared_ptr<CustomerSupportLogsService> self,
                                                       CustomerSupportCategory category, std::string ticketId,
                                                       CancellationToken cancellationToken) {
    const std::string categoryName = CustomerSupportCategoryName(category);
    self->logger_->LogTrace("SendLogsServiceReport category: {category}, ticketId {ticketId}", categoryName, ticketId);
    auto obtain = GetTokenAsync(self);
    std::string token = co_await obtain;

    auto report = std::make_shared<Report>();
    report->Category = category;
    report->Data.Token = std::move(token);
    report->Data.TicketType = categoryName;
    report->Data.TicketId = ticketId;
    report->Data.DeviceType = self->values_->PlatformName();
    report->Data.AppVersion = self->values_->Version();
    report->Data.UserId = self->values_->UserId();
    report->Data.ExtraData.DeviceModel = self->values_->DeviceModel();
    report->Data.ExtraData.Segments = self->values_->UserSegments();
    report->ServicesUrl = self->values_->ServicesUrl();
    report->CurrentLimit = self->values_->CurrentLogsSizeLimit();
    report->PreviousLimit = self->values_->PreviousLogsSizeLimit();

    auto send = Task<>::Run([self, report, cancellationToken] { return SendAsync(self, report, cancellationToken); },
                            cancellationToken);
    co_await send;
}

Task<std::string> CustomerSupportLogsService::GetTokenAsync(std::shared_ptr<CustomerSupportLogsService> self) {
    const auto provider = self->dependencies_->TokenProvider();
    if (!provider) {
        self->logger_->LogWarning("Token provider is null. Sending without token.");
        co_return std::string();
    }
    CancellationTokenSource timeout;
    timeout.CancelAfter(TokenTimeout);
    try {
        auto request = provider->GetTokenAsync(false, timeout.Token());
        std::string token = co_await request;
        self->logger_->LogDebug("Token received.");
        co_return token;
    } catch (const OperationCanceledException&) {
        self->logger_->LogWarning("Token obtaining is timed out. Sending without token.");
    } catch (...) {
        self->logger_->LogWarning(std::current_exception(), "Token is absent. Sending without token.");
    }
    co_return std::string();
}

void CustomerSupportLogsService::AddLog(MultipartFormDataContent& form, const char* fieldName, bool current,
                                        std::int32_t limit) {
    const auto provider = dependencies_->LogProvider();
    if (!provider) {
        form.AddText(fieldName, "n/a", fieldName);
        return;
    }
    if (limit <= 0) {
        form.AddText(fieldName, "disabled", fieldName);
        return;
    }
    try {
        auto copy = current ? provider->GetCurrentLogForRead() : provider->GetPreviousLogForRead();
        auto window =
            std::make_unique<LimitedLengthStream>(LimitedLengthStream::ReadOrigin::LastBytes, limit, std::move(copy));
        form.AddStream(fieldName, std::move(window), fieldName);
    } catch (...) {
        const auto error = std::current_exception();
        form.AddText(fieldName, "An exception occurred during log creating " + ExceptionToString(error), fieldName);
        logger_->LogError(error, "An exception occurred during log creating");
    }
}

Task<> CustomerSupportLogsService::SendAsync(std::shared_ptr<CustomerSupportLogsService> self,
                                             std::shared_ptr<Report> report, CancellationToken cancellationToken) {
    const auto& data = report->Data;
    auto form = std::make_shared<MultipartFormDataContent>(HashUtility::GenerateHash32());
    DisposeOnExit disposeForm{form};
    form->AddText("ticketType", data.TicketType);
    form->AddText("ticketId", data.TicketId);
    form->AddText("deviceType", data.DeviceType);
    form->AddText("appVersion", data.AppVersion);
    if (!data.UserId.empty()) {
        form->AddText("uid", data.UserId);
    }
    try {
        const std::string extras = self->dependencies_->ObjectSerializer()->Serialize(data.ExtraData);
        if (!extras.empty() && extras != "null") {
            form->AddText("extras", extras);
        }
    } catch (...) {
        LoggerExtensions::LogException(*self->logger_, std::current_exception());
    }
    self->AddLog(*form, "currentLog", true, report->CurrentLimit);
    self->AddLog(*form, "prevLog", false, report->PreviousLimit);

    const Http::Uri address(report->ServicesUrl + RelativePath);
    ServiceEndpoints::EnsureAllowed(address, self->endpointPolicy_);

    const std::string categoryName = data.TicketType;
    std::exception_ptr failure;
    try {
        self->logger_->LogInformation("Sending request {category} with id {ticketId}", categoryName, data.TicketId);
        auto gzip = std::make_shared<GzipCompressedContent>(form);
        auto post = PostAsync(self, address, gzip, data.Token, Http::HttpRequestPriority::Realtime, cancellationToken);
        Http::HttpResponsePtr response = co_await post;
        std::string body;
        if (response->Content()) {
            auto read = response->Content()->ReadAsStringAsync(cancellationToken);
            body = co_await read;
        }
        self->logger_->LogInformation(
            "Support request {category} with id {ticketId} is sent. Response code: {responseCode}, {responseContent}",
            categoryName, data.TicketId, Http::HttpStatusCodes::Name(response->StatusCode()), body);
        response->Dispose();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        self->logger_->LogWarning(failure, "CS request failed {category} with id {ticketId}", categoryName,
                                  data.TicketId);
    }
}

Task<Http::HttpResponsePtr> CustomerSupportLogsService::PostAsync(std::shared_ptr<CustomerSupportLogsService> self,
                                                                  Http::Uri address,
                                                                  std::shared_ptr<Http::HttpContent> content,
                                                                  std::string token, Http::HttpRequestPriority priority,
                                                                  CancellationToken cancellationToken) {
    auto request = std::make_shared<Http::HttpRequestMessageWithMetadata>(Http::HttpMethods::Post, std::move(address));
    request->SetPriority(priority);
    if (!token.empty()) {
        // Content headers take only entity names; the token travels with the request's own headers.
        request->Headers().TryAddWithoutValidation("token", token);
        Http::HttpLogRedaction::AddHeader(*request, "token");
    }
    request->SetContent(std::move(content));
    std::exception_ptr failure;
    Http::HttpResponsePtr response;
    try {
        auto send = self->client_->SendAsync(request, cancellationToken);
        response = co_await send;
    } catch (...) {
        failure = std::current_exception();
    }
    request->Dispose();
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return response;
}

} // namespace Corvella::Support
