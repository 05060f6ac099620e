/*
 * Builds the player's segments from two sources, the configuration and the segment service, and
 * answers membership questions about them. Initialize launches the static coroutine RunAsync,
 * which fetches both inputs, passes them through ResetFrom to Reset, completes the task
 * InitializeAsync hands out, and then polls for an acquisition source. Reset empties the base
 * collection and refills it, configured definitions first and server segments second, because the
 * second group may replace the first. The coroutine reaches the collection through a weak pointer
 * and locks it only while it has work to do on it. Membership checks and the analytics event read
 * the base's Query().
 */
#include "features/segments/app/SegmentCollection.h"

#include "backend/data/IDataProvider.h"
#include "features/segments/SegmentPropertyExpressionParser.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "framework/common/DateTimeUtility.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"

#include <string>
#include <vector>

namespace Corvella::Segments {

namespace {

// The application's error event: "app_errors" with "code" and "message".
void LogErrorEvent(Analytics::IAnalyticsProvider* analytics, std::int32_t code, const std::string& message) {
    // Null stands for "send no events", so callers pass their provider on without checking it.
    if (analytics == nullptr) {
        return;
    }
    Analytics::AnalyticsExtensions::GetEventBuilder(*analytics, "app_errors")
        .AddParameter("code", code)
        .AddParameter("message", message)
        .Send();
}

// The span only views the list, so the list must outlive it; an absent list becomes an empty span
// and the loops over it do nothing.
template <typename T>
std::span<const std::optional<T>> SpanOf(const std::optional<std::vector<std::optional<T>>>& list) {
    return list ? std::span<const std::optional<T>>(*list) : std::span<const std::optional<T>>();
}

} // namespace

// The null checks read the members, not the parameters, because the parameters have already been
// moved from by then. loggerFactory is not stored, so it is checked as a parameter, and before it
// is used to create the logger.
SegmentCollection::SegmentCollection(std::shared_ptr<const IAppInfo> appInfo,
                                     std::shared_ptr<Data::IDataProvider> configAccess,
                                     std::shared_ptr<ISegmentApi> segmentApi,
                                     std::shared_ptr<SegmentPropertyExpressionFactory> propFactory,
                                     std::shared_ptr<BiPropertyCollection> biProperties, bool doNotOverrideSegments,
                                     std::shared_ptr<IClock> clock,
                                     std::shared_ptr<Logging::ILoggerFactory> loggerFactory)
    : LazySegmentCollection(std::move(clock)), appInfo_(std::move(appInfo)), configAccess_(std::move(configAccess)),
      segmentApi_(std::move(segmentApi)), doNotOverrideSegments_(doNotOverrideSegments),
      properties_(std::move(propFactory)), biProperties_(std::move(biProperties)), initTcs_(std::in_place) {
    if (appInfo_ == nullptr) {
        throw ArgumentNullException("appInfo");
    }
    if (configAccess_ == nullptr) {
        throw ArgumentNullException("configAccess");
    }
    if (segmentApi_ == nullptr) {
        throw ArgumentNullException("segmentApi");
    }
    if (properties_ == nullptr) {
        throw ArgumentNullException("propFactory");
    }
    if (biProperties_ == nullptr) {
        throw ArgumentNullException("biProperties");
    }
    if (loggerFactory == nullptr) {
        throw ArgumentNullException("loggerFactory");
    }
    logger_ = loggerFactory->CreateLogger(TagName);
}

// Cancelling here wakes a pending attribution delay at once instead of leaving it to run out its
// 120 seconds. By now the weak pointer has expired, so the coroutine cannot reach the object any
// more.
SegmentCollection::~SegmentCollection() {
    Dispose();
}

void SegmentCollection::Dispose() {
    if (disposed_) {
        return;
    }
    // Set before Cancel, so that a cancellation callback that calls Dispose again returns at once.
    disposed_ = true;
    try {
        lifetime_.Cancel();
    } catch (...) {
        // A failing cancellation callback must not stop the disposal.
    }
}

void SegmentCollection::Initialize(std::shared_ptr<Analytics::IAnalyticsProvider> analytics,
                                   CancellationToken cancellationToken) {
    if (initializeStarted_ || !initTcs_) {
        return;
    }
    // Never set back, so a failed or cancelled initialization cannot be started again on the same
    // collection.
    initializeStarted_ = true;
    // Everything the coroutine needs after the collection is gone is passed by value: the
    // completion source, the logger and the lifetime token. For an object not owned by a
    // shared_ptr, weak_from_this() is empty and the run cancels the initialization straight away.
    const Task<> run = RunAsync(weak_from_this(), std::move(analytics), *initTcs_, logger_,
                                std::move(cancellationToken), lifetime_.Token());
    // RunAsync deals with its own failures, so this handler sees only what escapes it. It captures
    // the logger by copy because it may run after the collection is destroyed.
    Forget(run, [logger = logger_](std::exception_ptr error) {
        logger->LogError(error, "[{Tag}] {MethodName} failed", TagName, "Initialize");
    });
}

// Called before Initialize, this gives a task that stays pending until Initialize has been called
// and its run has ended.
Task<> SegmentCollection::InitializeAsync(CancellationToken) {
    return initTcs_ ? initTcs_->Task() : Task<>::CompletedTask();
}

// Dropping the source is what makes later InitializeAsync calls return a completed task. After a
// failure the source stays, so that later callers receive the same failure.
void SegmentCollection::CompleteInitialization() {
    if (initTcs_) {
        initTcs_->TrySetResult();
        initTcs_.reset();
    }
}

// Static, so the coroutine frame holds no raw this pointer; members are reached only through a
// locked weakSelf. config and response are declared outside the try block because the attribution
// loop uses them again.
Task<> SegmentCollection::RunAsync(std::weak_ptr<SegmentCollection> weakSelf,
                                   std::shared_ptr<Analytics::IAnalyticsProvider> analytics,
                                   TaskCompletionSource<> initTcs, std::shared_ptr<Logging::ILogger> logger,
                                   CancellationToken cancellationToken, CancellationToken lifetime) {
    std::shared_ptr<SegmentConfig> config;
    std::shared_ptr<BiSegmentInfoDto> response;
    bool initialized = false;
    try {
        // This strong reference lasts to the end of the try block, so the collection stays alive
        // across both awaits of the first phase.
        std::shared_ptr<SegmentCollection> self = weakSelf.lock();
        if (self == nullptr) {
            initTcs.TrySetCanceled();
            co_return;
        }
        // The service request is started before the configuration read and awaited after it, so
        // the two overlap. A failed request arrives here as a null response, while a failed
        // configuration read throws and fails the initialization.
        Task<std::shared_ptr<BiSegmentInfoDto>> predefined =
            self->GetPredefinedSegmentsAsync(AsyncActionPriority::Foreground, cancellationToken);
        Task<std::shared_ptr<SegmentConfig>> read =
            Data::IDataProviderExtensions::GetDataAsync<SegmentConfig>(*self->configAccess_, cancellationToken);
        config = co_await read;
        response = co_await predefined;

        if (self->Count() < 3) {
            self->ResetFrom(analytics.get(), config.get(), response.get());
        }
        // This pass matters when ResetFrom was skipped above. When it did run, the names are
        // already registered and TryAddBiProperty passes over them.
        if (response != nullptr && response->properties) {
            for (const auto& property : *response->properties) {
                self->TryAddBiProperty(property ? &*property : nullptr);
            }
        }
        // The event has its own try block, so a failure to send it is logged and the
        // initialization still completes.
        if (analytics != nullptr) {
            try {
                self->SendSegmentsEvent(*analytics);
            } catch (...) {
                logger->LogError(std::current_exception(), "[{Tag}] {MethodName} failed", TagName, "SendSegmentsEvent");
            }
        }
        self->CompleteInitialization();
        initialized = true;
    } catch (const OperationCanceledException&) {
        // self is out of scope in the handlers, so the result is set through the coroutine's own
        // copy of the completion source.
        initTcs.TrySetCanceled();
    } catch (...) {
        initTcs.TrySetException(std::current_exception());
    }
    if (!initialized) {
        co_return;
    }

    // The attribution wait: ask again until the server knows where the player came from.
    try {
        // A null response counts as "no source yet", so a failed request simply leads to another
        // round after the next delay.
        while (response == nullptr || !response->HasAcquisitionSource()) {
            // The delay listens to the lifetime token, so Dispose ends it with
            // OperationCanceledException, which is swallowed below.
            Task<> wait = Task<>::Delay(AttributionRetryInterval, lifetime);
            co_await wait;
            std::shared_ptr<SegmentCollection> self = weakSelf.lock();
            if (self == nullptr) {
                co_return;
            }
            Task<std::shared_ptr<BiSegmentInfoDto>> fetch =
                self->GetPredefinedSegmentsAsync(AsyncActionPriority::Background, CancellationToken::None());
            // Released before the await, so that a slow request does not keep the collection
            // alive. The fetch holds its own references to the service and the logger.
            self.reset();
            response = co_await fetch;
            if (response == nullptr || !response->HasAcquisitionSource()) {
                continue;
            }
            // The request ran without a cancellation token, so a Dispose during it shows only in
            // this check. Without it a disposed collection would be refilled.
            self = weakSelf.lock();
            if (self == nullptr || lifetime.IsCancellationRequested()) {
                co_return;
            }
            // The configuration from the first phase is used again, not read anew. Definitions
            // that fail to parse are therefore logged and reported a second time.
            self->ResetFrom(analytics.get(), config.get(), response.get());
            if (analytics != nullptr) {
                Analytics::AnalyticsExtensions::GetEventBuilder(*analytics, "attribution_received")
                    .AddParameter("acquisition_source", *response->aq_source)
                    .Send();
            }
        }
    } catch (const OperationCanceledException&) {
        // Disposed: the wait ends quietly.
    } catch (...) {
        logger->LogError(std::current_exception(), "[{Tag}] The attribution wait failed", TagName);
    }
}

Task<std::shared_ptr<BiSegmentInfoDto>>
SegmentCollection::GetPredefinedSegmentsAsync(AsyncActionPriority priority, CancellationToken cancellationToken) {
    return FetchAsync(segmentApi_, logger_, priority, std::move(cancellationToken));
}

// Static with shared pointers by value, so a request in flight can finish after the collection has
// been destroyed.
Task<std::shared_ptr<BiSegmentInfoDto>> SegmentCollection::FetchAsync(std::shared_ptr<ISegmentApi> segmentApi,
                                                                      std::shared_ptr<Logging::ILogger> logger,
                                                                      AsyncActionPriority priority,
                                                                      CancellationToken cancellationToken) {
    try {
        Task<std::shared_ptr<BiSegmentInfoDto>> request =
            segmentApi->GetPlayerSegmentsAsync(priority, cancellationToken);
        co_return co_await request;
    } catch (...) {
        logger->LogError(std::current_exception(), "[{Tag}] {Error}", TagName,
                         ExceptionToString(std::current_exception()));
    }
    co_return nullptr;
}

void SegmentCollection::ResetFrom(Analytics::IAnalyticsProvider* analytics, const SegmentConfig* config,
                                  const BiSegmentInfoDto* response) {
    // Both branches of the conditionals below are const lvalues of one type, so a list is chosen
    // without being copied. The empty lists are static, so the spans can view them at any time.
    static const std::optional<std::vector<std::optional<PredefinedSegmentDto>>> noSegments;
    static const std::optional<std::vector<std::optional<BiPropertyDto>>> noProperties;
    Reset(analytics, config, SpanOf(response ? response->segments : noSegments),
          SpanOf(response ? response->properties : noProperties));
}

void SegmentCollection::Reset(Analytics::IAnalyticsProvider* analytics, const SegmentConfig* config,
                              std::span<const std::optional<PredefinedSegmentDto>> predefinedSegments,
                              std::span<const std::optional<BiPropertyDto>> biProperties) {
    // Only the segments are dropped here; biProperties_ keeps its entries, so the last loop adds
    // just the names that are new.
    Clear();
    if (config != nullptr && config->segments) {
        for (const auto& dto : *config->segments) {
            if (dto && !IsStandardSegment(dto->Id())) {
                AddConfiguredSegment(analytics, *dto);
            }
        }
    }
    // Must follow the configured segments: AddServerSegment finds out whether it overrides one by
    // looking for the id in the collection.
    for (const auto& dto : predefinedSegments) {
        if (dto && dto->Id() != Segment::AllId) {
            AddServerSegment(*dto);
        }
    }
    for (const auto& dto : biProperties) {
        TryAddBiProperty(dto ? &*dto : nullptr);
    }
}

void SegmentCollection::AddConfiguredSegment(Analytics::IAnalyticsProvider* analytics, const SegmentDto& dto) {
    // Both bounds are inclusive. With a minimum of 10 and a maximum of 20, versions 10 and 20 pass
    // while 9 and 21 are skipped; with a minimum of 0 and a maximum of 20, version 5 passes.
    const std::int32_t versionCode = appInfo_->VersionCode();
    if ((dto.MinVersionCode() > 0 && versionCode < dto.MinVersionCode()) ||
        (dto.MaxVersionCode() > 0 && dto.MaxVersionCode() < versionCode)) {
        return;
    }
    const std::string expression = dto.Expression();
    std::shared_ptr<const Segment> segment;
    try {
        segment = SegmentPropertyExpressionParser::ParseSegment(dto.Id(), dto.n.value_or(std::string()), dto.Priority(),
                                                                expression, properties_.get());
    } catch (...) {
        const std::string failure = ExceptionToString(std::current_exception());
        logger_->LogError("Failed to parse segment expression: {Expression} for segment {SegmentId}. {Error}",
                          expression, dto.Id(), failure);
        LogErrorEvent(analytics, ParseErrorCode,
                      "Failed to parse segment expression: " + expression + " for segment " + std::to_string(dto.Id()) +
                          ". " + failure);
        return;
    }
    // Unlike a parse failure, a rejected Add is only logged, with the original exception nested as
    // the cause; no "app_errors" event is sent.
    try {
        Add(segment);
    } catch (...) {
        const std::string message = "Duplicate segment " + std::to_string(dto.Id()) + ".";
        logger_->LogError(std::make_exception_ptr(InvalidDataException(message, std::current_exception())),
                          "Duplicate segment {SegmentId}.", dto.Id());
    }
}

// Failures are caught for each record, so one bad server segment does not stop the rest of the
// list.
void SegmentCollection::AddServerSegment(const PredefinedSegmentDto& dto) {
    try {
        if (Contains(dto.Id())) {
            if (doNotOverrideSegments_) {
                logger_->LogWarning("[{Tag}] Segment {SegmentId} is already registered, skipping", TagName, dto.Id());
                return;
            }
            logger_->LogInformation(
                "[{Tag}] Segment {SegmentId} is already registered, overriding it with server segment", TagName,
                dto.Id());
            // The id has to be free before Add, which does not replace an existing segment.
            Remove(dto.Id());
        }
        Add(dto.ToSegment());
    } catch (...) {
        logger_->LogError(std::current_exception(), "Failed to parse server segment {SegmentId}", dto.Id());
    }
}

void SegmentCollection::TryAddBiProperty(const BiPropertyDto* propertyDto) {
    if (propertyDto == nullptr || !propertyDto->n || propertyDto->n->empty()) {
        return;
    }
    const std::string& name = *propertyDto->n;
    if (biProperties_->Contains(name)) {
        logger_->LogWarning("[{Tag}] BI property {Name} is already registered, skipping", TagName, name);
        return;
    }
    // A count beyond the instants the clock holds lies far in the future: not expired.
    const UtcTime expiration = propertyDto->ex <= 0
                                   ? BiProperty::NeverExpires
                                   : DateTimeUtility::FromUnixTimestamp(propertyDto->ex).value_or(UtcTime::max());
    auto property = std::make_shared<BiProperty>(name, propertyDto->v, expiration);
    if (propertyDto->bp && !propertyDto->bp->empty()) {
        std::shared_ptr<BiProperty> baseProperty;
        // A base is found only if it is already registered, so it must come earlier in the list
        // than the properties that refer to it. With an unknown base the property is still added,
        // just without one.
        if (biProperties_->TryGetValue(*propertyDto->bp, baseProperty)) {
            property->SetBaseProperty(std::move(baseProperty));
        }
    }
    biProperties_->Add(std::move(property));
}

bool SegmentCollection::IsPlayerSegment(std::int32_t segment) {
    return Query()->Contains(segment);
}

// The query is fetched once, so every id is checked against the same result. An empty list gives
// false.
bool SegmentCollection::IsPlayerSegmentAny(std::span<const std::int32_t> ids) {
    const auto query = Query();
    for (const std::int32_t id : ids) {
        if (query->Contains(id)) {
            return true;
        }
    }
    return false;
}

// Stops at the first id the player lacks. An empty list gives true.
bool SegmentCollection::IsPlayerSegmentAll(std::span<const std::int32_t> ids) {
    const auto query = Query();
    for (const std::int32_t id : ids) {
        if (!query->Contains(id)) {
            return false;
        }
    }
    return true;
}

void SegmentCollection::SendSegmentsEvent(Analytics::IAnalyticsProvider& analytics) {
    // Held in a local for the whole method, because the span taken from it owns nothing.
    const auto query = Query();
    const auto members = query->AsSpan();
    auto builder = Analytics::AnalyticsExtensions::GetEventBuilder(analytics, "user_segments");
    std::string chunk;
    std::int32_t parameter = 0;
    for (const auto& segment : members) {
        // The real length of the id (a sign included), so that no chunk passes the limit.
        const std::string id = std::to_string(segment->Id());
        const std::size_t separator = chunk.empty() ? 0 : 1;
        // Counts the ';' that would precede the id. A chunk of 97 characters still takes "12" (97
        // + 1 + 2 = 100), but "123" would make 101, so the chunk is sent off and "123" starts the
        // next one. An id alone is far below the limit, so an empty chunk is never written.
        if (chunk.size() + separator + id.size() > MaxSegmentsParameterLength) {
            builder.AddParameter("segments_" + std::to_string(parameter++), chunk);
            chunk.clear();
        }
        // Tested again rather than reusing separator, since the chunk may just have been cleared
        // and must not begin with ';'.
        if (!chunk.empty()) {
            chunk += ';';
        }
        chunk += id;
    }
    // Writes the last, partly filled chunk. Without members there is no "segments_" parameter at
    // all, and the event carries only a "segment_count" of 0.
    if (!chunk.empty()) {
        builder.AddParameter("segments_" + std::to_string(parameter), chunk);
    }
    builder.AddParameter("segment_count", static_cast<std::int32_t>(members.size()));
    builder.Send();
}

} // namespace Corvella::Segments
