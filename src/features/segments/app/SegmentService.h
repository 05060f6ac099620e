#pragma once

// Asks the backend which server segments the player is in, which BI properties it knows about the player and
// where the player came from:
//
//   GET <ServicesUrl>cfgs/api/segments/v1/?uid=<user id>&v=<version>&p=<platform>&l=<language>
//
// with every value percent-encoded. A successful answer with a body is parsed as BiSegmentInfoDto. When the
// backend cannot be reached (transport failure, time-out, cancellation, an error status) the last answer
// kept on the device is used instead, so that server segments survive offline starts; without one there is
// no answer (null). Every answer with a "segments" array is kept in the engine's stored preferences under
// "ServerSegments"; an acquisition source sets the player variable "acquisition_source". A body that is not
// JSON fails the task and leaves the kept answer as it was.
//
//   auto segments = std::make_shared<SegmentService>(player, appInfo, loggerFactory, httpFactory);
//   auto info = co_await segments->GetPlayerSegmentsAsync(AsyncActionPriority::Foreground, token);

#include "features/segments/app/ISegmentApi.h"
#include "features/segments/app/SegmentPropertyKinds.h"

#include "backend/config/IAppInfo.h"
#include "backend/http/HttpClientFactory.h"
#include "framework/logging/ILoggerFactory.h"
#include "placements/ITaggable.h"

#include <memory>
#include <string>

namespace Corvella::Segments {

class SegmentService final : public ISegmentApi, public Tillora::ITaggable {
public:
    static constexpr const char* TagName = "Segments";
    static constexpr const char* RequestPath = "cfgs/api/segments/v1/";
    // The stored-preferences key of the last answer with server segments.
    static constexpr const char* StorageKey = "ServerSegments";
    static constexpr const char* AcquisitionSourceVariable = "acquisition_source";

    // ArgumentNullException "player", "appInfo", "loggerFactory" or "httpClientFactory". The logger and the
    // HTTP client are both named "Segments".
    SegmentService(SegmentPlayerPtr player, std::shared_ptr<const IAppInfo> appInfo,
                   std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                   std::shared_ptr<Http::IHttpClientFactory> httpClientFactory);

    // Foreground asks with request priority Foreground, Background with Normal. Reads and writes the engine's
    // stored preferences, so an engine runtime must exist.
    Task<std::shared_ptr<BiSegmentInfoDto>> GetPlayerSegmentsAsync(AsyncActionPriority priority,
                                                                   CancellationToken cancellationToken) override;

    std::string GetSegmentsRequestUrl() const;

    const std::string& Tag() const override { return tag_; }

private:
    static Task<std::shared_ptr<BiSegmentInfoDto>> FetchAsync(std::shared_ptr<Http::HttpClient> httpClient,
                                                              std::shared_ptr<Logging::ILogger> logger,
                                                              SegmentPlayerPtr player, Http::HttpRequestPtr request,
                                                              CancellationToken cancellationToken);

    SegmentPlayerPtr player_;
    std::shared_ptr<const IAppInfo> appInfo_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<Http::HttpClient> httpClient_;
    std::string tag_ = TagName;
};

} // namespace Corvella::Segments
