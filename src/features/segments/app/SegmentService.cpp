#include "features/segments/app/SegmentService.h"

#include "backend/http/HttpClientExtensions.h"
#include "backend/http/HttpRequestException.h"
#include "backend/http/HttpRequestMessageWithMetadata.h"
#include "framework/common/UriExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"
#include "platform/engine/PlayerPrefs.h"

namespace Corvella::Segments {

SegmentService::SegmentService(SegmentPlayerPtr player, std::shared_ptr<const IAppInfo> appInfo,
                               std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                               std::shared_ptr<Http::IHttpClientFactory> httpClientFactory)
    : player_(std::move(player)), appInfo_(std::move(appInfo)) {
    if (player_ == nullptr) {
        throw ArgumentNullException("player");
    }
    if (appInfo_ == nullptr) {
        throw ArgumentNullException("appInfo");
    }
    if (loggerFactory == nullptr) {
        throw ArgumentNullException("loggerFactory");
    }
    if (httpClientFactory == nullptr) {
        throw ArgumentNullException("httpClientFactory");
    }
    logger_ = loggerFactory->CreateLogger(TagName);
    httpClient_ = httpClientFactory->CreateClient(TagName);
}

std::string SegmentService::GetSegmentsRequestUrl() const {
    // Every value is outside text (the user id comes from saves and sign-in): encoded, it can neither add
    // parameters nor change the path.
    return appInfo_->ServicesUrl() + RequestPath + "?uid=" + UriExtensions::EscapeDataString(player_->UserId()) +
           "&v=" + UriExtensions::EscapeDataString(appInfo_->VersionStr()) +
           "&p=" + UriExtensions::EscapeDataString(appInfo_->PlatformName()) +
           "&l=" + UriExtensions::EscapeDataString(player_->Language());
}

Task<std::shared_ptr<BiSegmentInfoDto>> SegmentService::GetPlayerSegmentsAsync(AsyncActionPriority priority,
                                                                               CancellationToken cancellationToken) {
    auto request =
        std::make_shared<Http::HttpRequestMessageWithMetadata>(Http::HttpMethods::Get, GetSegmentsRequestUrl());
    request->SetPriority(Http::HttpClientExtensions::ToHttpRequestPriority(priority));
    request->SetIsText(true);
    return FetchAsync(httpClient_, logger_, player_, std::move(request), std::move(cancellationToken));
}

Task<std::shared_ptr<BiSegmentInfoDto>>
SegmentService::FetchAsync(std::shared_ptr<Http::HttpClient> httpClient, std::shared_ptr<Logging::ILogger> logger,
                           SegmentPlayerPtr player, Http::HttpRequestPtr request, CancellationToken cancellationToken) {
    std::string text;
    try {
        Task<Http::HttpResponsePtr> send = httpClient->SendAsync(request, cancellationToken);
        const Http::HttpResponsePtr response = co_await send;
        if (response != nullptr && response->IsSuccessStatusCode() && response->Content() != nullptr) {
            Task<std::string> read = response->Content()->ReadAsStringAsync(cancellationToken);
            text = co_await read;
        }
        if (response != nullptr) {
            response->Dispose();
        }
    } catch (const OperationCanceledException&) {
        text.clear();
    } catch (const Http::HttpRequestException&) {
        text.clear();
    }
    request->Dispose();

    if (text.empty()) {
        text = Engine::PlayerPrefs::GetString(StorageKey);
        if (!text.empty()) {
            logger->LogDebug("[{Tag}] The backend gave no answer; using the stored server segments", TagName);
        }
    }
    if (text.empty()) {
        co_return nullptr;
    }
    std::optional<BiSegmentInfoDto> info = Json::FieldBased::FromJsonOrNone<BiSegmentInfoDto>(text);
    if (!info) {
        co_return nullptr;
    }
    if (info->segments && Engine::PlayerPrefs::GetString(StorageKey) != text) {
        Engine::PlayerPrefs::SetString(StorageKey, text);
        Engine::PlayerPrefs::Save();
    }
    if (info->HasAcquisitionSource()) {
        player->Vars().SetValue(AcquisitionSourceVariable, *info->aq_source);
    }
    co_return std::make_shared<BiSegmentInfoDto>(std::move(*info));
}

} // namespace Corvella::Segments
