#pragma once

// The application's segment collection: the segment definitions of the remote configuration (data set
// "segments") together with the server segments and BI properties of the segment service.
//
// Initialize starts, without waiting: the service request (Foreground) and the configuration read; when both
// are in and nothing has been registered yet, Reset registers them; the BI properties of the answer are
// offered once more; "user_segments" is sent; InitializeAsync completes. Then, while the service has not
// reported an acquisition source, the collection asks again every 120 seconds (Background, on the current
// timer queue) and, once a source arrives, resets with that answer and sends "attribution_received"; Dispose
// ends that wait. A failure before "user_segments" fails InitializeAsync; a failure of the wait only ends it.
//
// Reset rules: configured segments in array order, skipping null entries, the ids 0 and 500, and those whose
// version range ("vmin", "vmax"; 0 or less: open) leaves out the application's version code; a definition
// whose property factory fails is logged and reported as "app_errors" (code 17) and skipped; a duplicate id
// keeps the first. Server segments (null entries and id 0 skipped) replace configured ones of the same id
// unless doNotOverrideSegments is set; a replacement that fails (id 500) is logged. BI properties keep the
// first value of a name for the rest of the process.
//
// Main thread only, like its base. Must be owned by a std::shared_ptr (the background work keeps a weak one).
//
//   auto segments = std::make_shared<SegmentCollection>(appInfo, configuration, segmentService, properties,
//                                                       biProperties, false, clock, loggerFactory);
//   segments->Initialize(analytics, token);
//   co_await segments->InitializeAsync(token);
//   if (segments->IsPlayerSegment(12)) { ... }

#include "features/segments/BiPropertyCollection.h"
#include "features/segments/LazySegmentCollection.h"
#include "features/segments/SegmentConfig.h"
#include "features/segments/SegmentPropertyExpressionFactory.h"
#include "features/segments/app/ISegmentApi.h"

#include "analytics/IAnalyticsProvider.h"
#include "backend/config/IAppInfo.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/ILoggerFactory.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace Corvella::Data {
class IDataProvider;
} // namespace Corvella::Data

namespace Corvella::Segments {

class SegmentCollection final : public LazySegmentCollection, public std::enable_shared_from_this<SegmentCollection> {
public:
    static constexpr const char* TagName = "Segments";
    // The "code" of the "app_errors" event of a segment that failed to parse.
    static constexpr std::int32_t ParseErrorCode = 17;
    static constexpr std::chrono::seconds AttributionRetryInterval{120};
    // The longest text of one "segments_<k>" parameter.
    static constexpr std::size_t MaxSegmentsParameterLength = 100;

    // ArgumentNullException "appInfo", "configAccess", "segmentApi", "propFactory", "biProperties", "clock" or
    // "loggerFactory".
    SegmentCollection(std::shared_ptr<const IAppInfo> appInfo, std::shared_ptr<Data::IDataProvider> configAccess,
                      std::shared_ptr<ISegmentApi> segmentApi,
                      std::shared_ptr<SegmentPropertyExpressionFactory> propFactory,
                      std::shared_ptr<BiPropertyCollection> biProperties, bool doNotOverrideSegments,
                      std::shared_ptr<IClock> clock, std::shared_ptr<Logging::ILoggerFactory> loggerFactory);
    ~SegmentCollection() override;

    // Starts the initialization and returns at once; a second call does nothing. The analytics provider may
    // be null (no events are sent).
    void Initialize(std::shared_ptr<Analytics::IAnalyticsProvider> analytics, CancellationToken cancellationToken);
    // The running initialization (its failure, when it failed), or a completed task once it succeeded.
    Task<> InitializeAsync(CancellationToken cancellationToken = {});
    // Ends the attribution wait. Idempotent.
    void Dispose();

    // Registers the segments anew (see the rules above). Every argument may be absent.
    void Reset(Analytics::IAnalyticsProvider* analytics, const SegmentConfig* config,
               std::span<const std::optional<PredefinedSegmentDto>> predefinedSegments,
               std::span<const std::optional<BiPropertyDto>> biProperties);
    // Skips a null record or one without a name; a name already registered is kept (and logged).
    void TryAddBiProperty(const BiPropertyDto* propertyDto);

    bool IsPlayerSegment(std::int32_t segment);
    bool IsPlayerSegmentAny(std::span<const std::int32_t> ids);
    bool IsPlayerSegmentAll(std::span<const std::int32_t> ids);

    // "user_segments": the member ids in rank order as ";"-joined "segments_0", "segments_1", ... of at most
    // 100 characters each, and "segment_count".
    void SendSegmentsEvent(Analytics::IAnalyticsProvider& analytics);

    // The service's answer; any failure (cancellation included) is logged and gives null.
    Task<std::shared_ptr<BiSegmentInfoDto>> GetPredefinedSegmentsAsync(AsyncActionPriority priority,
                                                                       CancellationToken cancellationToken);

    const BiPropertyCollection& BiProperties() const noexcept { return *biProperties_; }

private:
    static Task<> RunAsync(std::weak_ptr<SegmentCollection> weakSelf,
                           std::shared_ptr<Analytics::IAnalyticsProvider> analytics, TaskCompletionSource<> initTcs,
                           std::shared_ptr<Logging::ILogger> logger, CancellationToken cancellationToken,
                           CancellationToken lifetime);
    static Task<std::shared_ptr<BiSegmentInfoDto>> FetchAsync(std::shared_ptr<ISegmentApi> segmentApi,
                                                              std::shared_ptr<Logging::ILogger> logger,
                                                              AsyncActionPriority priority,
                                                              CancellationToken cancellationToken);
    void ResetFrom(Analytics::IAnalyticsProvider* analytics, const SegmentConfig* config,
                   const BiSegmentInfoDto* response);
    void AddConfiguredSegment(Analytics::IAnalyticsProvider* analytics, const SegmentDto& dto);
    void AddServerSegment(const PredefinedSegmentDto& dto);
    void CompleteInitialization();

    std::shared_ptr<const IAppInfo> appInfo_;
    std::shared_ptr<Data::IDataProvider> configAccess_;
    std::shared_ptr<ISegmentApi> segmentApi_;
    bool doNotOverrideSegments_;
    std::shared_ptr<SegmentPropertyExpressionFactory> properties_;
    std::shared_ptr<BiPropertyCollection> biProperties_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::optional<TaskCompletionSource<>> initTcs_;
    bool initializeStarted_ = false;
    CancellationTokenSource lifetime_;
    bool disposed_ = false;
};

} // namespace Corvella::Segments
