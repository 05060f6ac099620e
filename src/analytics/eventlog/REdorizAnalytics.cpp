/*
 * Turns analytics events into pooled records and hands them to the write loop through the channel
 * in shared_, from whichever thread logs them. Each record is filled on the logging thread, so it
 * shows the state at the time of the event and not of the write. The mutex in shared_ guards the
 * channel and the stop flags, propertiesMutex_ the user properties and the cached resolution text,
 * and neither is taken while the other is held. Disposal closes the channel, cancels a running
 * upload, joins the threads and only then disposes the HTTP client.
 */
#include "analytics/eventlog/REdorizAnalytics.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/eventlog/BatchFiles.h"
#include "analytics/eventlog/REdorizAnalyticsShared.h"

#include "backend/http/HttpClientFactory.h"
#include "backend/settings/KeyValueStorageExtensions.h"
#include "framework/common/DateTimeUtility.h"
#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"
#include "player/record/IPlayer.h"
#include "player/skus/SkuCatalog.h"

#include <array>
#include <charconv>
#include <cmath>

namespace Corvella::Analytics::EventLog {
namespace {

// Seconds from 0001-01-01 to the Unix epoch: timer SKUs store their expiry counted from 0001-01-01.
constexpr std::int64_t EpochSecondsFromYearOne = 62'135'596'800;

// Return accepts every entry without clearing it, so a reused entry keeps its string buffers and
// also the last event's values; FillEntry has to overwrite or clear them.
class EntryResetPolicy final : public IPooledObjectPolicy<AnalyticsEntry> {
public:
    std::unique_ptr<AnalyticsEntry> Create() override { return std::make_unique<AnalyticsEntry>(); }
    bool Return(AnalyticsEntry&) override { return true; }
};

void AppendIntegerText(std::string& out, std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so 24 suffice and to_chars
    // cannot run out of room; its error code needs no check.
    std::array<char, 24> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), written.ptr);
}

// The member of an event parameter or a user property: numbers bare, everything else as a JSON string. A number
// without a JSON form (not a number, an infinity) is written as the string "NaN", "Infinity" or "-Infinity".
void FillMember(AnalyticsEntryParam& member, const AnalyticsEventParameter& parameter, bool userProperty) {
    member.Key.assign(parameter.Name());
    member.Value.clear();
    member.IsNull = false;
    using Kind = AnalyticsEventParameter::ValueTypes;
    double number = 0;
    if (parameter.ValueType() == Kind::Float && parameter.TryGetFloat(number) && !std::isfinite(number)) {
        member.Value = std::isnan(number) ? "NaN" : (number > 0 ? "Infinity" : "-Infinity");
        member.IsString = true;
        return;
    }
    if (userProperty && parameter.ValueType() == Kind::Boolean) {
        std::int64_t flag = 0;
        parameter.TryGetIntegerOrBool(flag);
        member.Value = flag != 0 ? "true" : "false";
        member.IsString = false;
        return;
    }
    parameter.AppendTo(member.Value);
    // Among user properties just a String is quoted; among event parameters just Integer and Float
    // stay bare. An Integer 5 is thus written as 5 in both, while a Boolean event parameter is
    // quoted.
    member.IsString = userProperty ? parameter.ValueType() == Kind::String
                                   : (parameter.ValueType() != Kind::Integer && parameter.ValueType() != Kind::Float);
    // A text parameter without a text is flagged as null, which keeps it apart from an empty text.
    // User properties get no such flag, as SetUserProperty passes on just the value and IsString.
    if (!userProperty && parameter.ValueType() == Kind::String && !parameter.Text().has_value()) {
        member.IsNull = true;
    }
}

} // namespace

// Orders the names of userProperties_ so that spellings differing only in letter case are one key:
// neither "Rank" < "rank" nor the reverse holds. If one name is the start of the other, the
// shorter comes first, which keeps the ordering strict, as std::map needs.
bool REdorizAnalytics::CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const noexcept {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char x = AsciiText::ToLower(a[i]);
        const char y = AsciiText::ToLower(b[i]);
        if (x != y) {
            // char may be signed or not depending on the platform; the cast makes bytes from 128
            // up sort after ASCII in either case.
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        }
    }
    return a.size() < b.size();
}

// The base class is built before the checks in the body can run, so the initialiser list itself
// has to cope with a null loggerFactory or options.
REdorizAnalytics::REdorizAnalytics(std::shared_ptr<Tillora::IPlayer> player,
                                   std::shared_ptr<const IAnalyticsAppInfo> appInfo,
                                   std::shared_ptr<const IReadOnlyKeyValueStorage> configuration,
                                   std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                   std::shared_ptr<IHttpClientFactory> httpClientFactory,
                                   std::shared_ptr<const REdorizAnalyticsOptions> options)
    : AnalyticsProvider(loggerFactory ? loggerFactory->CreateLogger(LoggerCategory) : nullptr,
                        options ? static_cast<const AnalyticsOptions&>(*options) : AnalyticsOptions{}),
      shared_(std::make_shared<Shared>()), pool_(std::make_shared<EntryResetPolicy>()) {
    if (!player) {
        throw ArgumentNullException("player");
    }
    if (!appInfo) {
        throw ArgumentNullException("appInfo");
    }
    if (!configuration) {
        throw ArgumentNullException("configuration");
    }
    if (!httpClientFactory) {
        throw ArgumentNullException("httpClientFactory");
    }
    if (!options) {
        throw ArgumentNullException("options");
    }
    if (!options->ContentDirectory) {
        throw ArgumentNullException("ContentDirectory");
    }
    if (!options->ServiceUrl) {
        throw ArgumentNullException("ServiceUrl");
    }
    const Http::Uri serviceUri(*options->ServiceUrl);
    // With uploads off nothing is sent, so a relative address passes; the client then gets no base
    // address below.
    if (options->UploadsEnabled && !serviceUri.IsAbsoluteUri()) {
        throw ArgumentException("The service address must be absolute.", "ServiceUrl");
    }
    auto* http = dynamic_cast<Http::IHttpClientFactory*>(httpClientFactory.get());
    if (http == nullptr) {
        throw ArgumentException("The HTTP client factory makes no clients.", "httpClientFactory");
    }
    player_ = std::move(player);
    appInfo_ = std::move(appInfo);
    options_ = std::move(options);
    clock_ = options_->Clock ? options_->Clock : std::shared_ptr<const IClock>(SystemClock::Shared());
    appVersion_ = appInfo_->Facts()->Version.ToString();
    installTime_ = DateTimeUtility::ToUnixTimestamp(player_->InstallTime());
    uploadsEnabled_ = options_->UploadsEnabled;

    const auto& config = *configuration;
    maxEventsPerBatch_ = KeyValueStorageExtensions::GetInt(config, "cl_max_events_per_batch", 16);
    sendCooldown_ = std::chrono::seconds{KeyValueStorageExtensions::GetInt(config, "analytics_send_cooldown", 10)};
    sendInterval_ = std::chrono::seconds{KeyValueStorageExtensions::GetInt(config, "analytics_send_interval", 60)};
    const std::int32_t timeout = KeyValueStorageExtensions::GetInt(config, "cl_http_client_timeout", 60);
    statsEventEnabled_ = KeyValueStorageExtensions::GetBool(config, "cl_stats_event", true);

    httpClient_ = http->CreateClient(HttpClientName);
    httpClient_->SetTimeout(std::chrono::seconds{timeout});
    if (serviceUri.IsAbsoluteUri()) {
        httpClient_->SetBaseAddress(serviceUri);
    }

    oldFolder_ = *options_->ContentDirectory / BatchFiles::OldFolderName;
    batchFolder_ = *options_->ContentDirectory / BatchFiles::BatchFolderName;
    // Must stay the last statement: the worker reads the folders, settings and client without a
    // lock and relies on their being set before it starts.
    worker_ = std::thread([this] { StartupWorker(); });
}

// The threads must be joined before the members go: destroying a std::thread that is still
// joinable terminates the process.
REdorizAnalytics::~REdorizAnalytics() {
    Dispose(true);
}

// Test callback at a named point. An exception from it is handled like a failure of the
// surrounding code, so at "record" or "closed" it ends the write loop.
void REdorizAnalytics::Hook(std::string_view point) const {
    if (options_->TestHook) {
        options_->TestHook(point);
    }
}

REdorizAnalytics::ContentType REdorizAnalytics::GetFileContentType(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return name.ends_with(BatchFiles::BatchExtension) ? ContentType::JsonLines : ContentType::JsonArray;
}

std::deque<std::filesystem::path> REdorizAnalytics::QueuedBatches() const {
    std::lock_guard lock(shared_->Mutex);
    return shared_->SendQueue;
}

// wait_for checks the condition again after each notify on Changed and once more at the timeout,
// so code that alters what IsIdle reads has to notify as well.
bool REdorizAnalytics::WaitUntilIdle(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(shared_->Mutex);
    return shared_->Changed.wait_for(lock, timeout, [&] { return shared_->IsIdle(uploadsEnabled_); });
}

// ---- intake ----

void REdorizAnalytics::OnLogEvent(const AnalyticsEvent& eventData, bool conversionEvent) {
    // Filled before the lock is taken, so copying the event's data holds up neither the loops nor
    // other logging threads.
    auto entry = pool_.Get();
    FillEntry(*entry, eventData, conversionEvent);
    bool refused = false;
    bool dropped = false;
    bool reportDrop = false;
    {
        std::lock_guard lock(shared_->Mutex);
        if (shared_->ChannelCompleted) {
            refused = true;
        } else if (shared_->Dropping) {
            dropped = true;
            reportDrop = !shared_->DropReported;
            shared_->DropReported = true;
        } else {
            shared_->Channel.push_back(std::move(entry));
            // Cleared together with the push, so the write loop does not pass for waiting in the
            // moment before it wakes up.
            shared_->Writer.Waiting = false;
            shared_->Changed.notify_all();
        }
    }
    // Logging happens after the mutex is released, so a slow logger does not block the loops.
    if (refused) {
        try {
            Logger().LogError(std::make_exception_ptr(InvalidOperationException("REdoriz. Unable to write event")),
                              "REdoriz. Unable to write event");
        } catch (...) { // NOLINT(bugprone-empty-catch): a failing log must not fail the sender
        }
    } else if (reportDrop) {
        Logger().LogError("REdoriz. The event log no longer writes batches in this session: events are dropped.");
    }
    // An accepted entry was moved into the channel and is null here; a refused or dropped one
    // still belongs to this call and returns to the pool.
    if (entry) {
        pool_.Return(std::move(entry));
    }
    (void)dropped;
}

void REdorizAnalytics::FillEntry(AnalyticsEntry& entry, const AnalyticsEvent& eventData, bool conversionEvent) {
    const std::shared_ptr<const AnalyticsAppFacts> facts = appInfo_->Facts();
    entry.ts = DateTimeUtility::ToUnixTimestampMs(eventData.Timestamp());
    entry.cn = facts->InternetReachability;
    entry.e.assign(eventData.Name());
    entry.xguid.clear();
    const auto& bytes = eventData.Xguid().ToBytes();
    static constexpr char Hex[] = "0123456789abcdef";
    // Two lowercase digits per byte, high half first and without separators: 0x3A becomes "3a".
    for (const std::uint8_t b : bytes) {
        entry.xguid.push_back(Hex[b >> 4]);
        entry.xguid.push_back(Hex[b & 0xF]);
    }
    entry.IsConversionEvent = conversionEvent;
    entry.Parameters.Clear();
    for (const AnalyticsEventParameter& parameter : eventData.Parameters()) {
        FillMember(entry.Parameters.Add(), parameter, false);
    }
    AssignStaticData(entry, *facts);
    AssignPlayerData(entry, *facts);
    AssignInventory(entry);
}

void REdorizAnalytics::AssignStaticData(AnalyticsEntry& entry, const AnalyticsAppFacts& facts) {
    AnalyticsEntryStaticData& s = entry.s;
    s.DeviceID.assign(facts.DeviceUniqueIdentifier);
    s.OS.assign(facts.OperatingSystem);
    s.DeviceModel.assign(facts.DeviceModel);
    s.ClientVersion.assign(appVersion_);
    s.Platform.assign(facts.PlatformName);
    s.VersionCode = facts.VersionCode;
    s.Idfa.assign(facts.IdfaMasked.value_or(std::string()));
    s.SystemLanguage.assign(facts.SystemLanguageIsoCode);
    s.VendorID.assign(facts.Idfv.value_or(std::string()));
    {
        std::lock_guard lock(propertiesMutex_);
        // The text is rebuilt only when the size changes, 1080 by 2400 giving "1080x2400". Facts
        // without a resolution leave the cache alone, so the record repeats the last known text.
        if (facts.ScreenResolution && *facts.ScreenResolution != screenResolution_) {
            screenResolution_ = *facts.ScreenResolution;
            screenResolutionStr_.clear();
            AppendIntegerText(screenResolutionStr_, screenResolution_.Width);
            screenResolutionStr_ += 'x';
            AppendIntegerText(screenResolutionStr_, screenResolution_.Height);
        }
        s.ScreenResolution.assign(screenResolutionStr_);
    }
    s.ram = facts.SystemMemorySize;
    s.graphic_ram = facts.GraphicMemorySize;
    s.graphic_device.assign(facts.GraphicDeviceName);
    s.ConnectionType.clear();
    AppendIntegerText(s.ConnectionType, facts.InternetReachability);
    if (facts.IsRelease) {
        s.env.clear();
    } else {
        s.env.assign("qa");
    }
}

void REdorizAnalytics::AssignPlayerData(AnalyticsEntry& entry, const AnalyticsAppFacts& facts) {
    AnalyticsEntryUserData& u = entry.u;
    u.UserId.assign(player_->UserId());
    u.OriginalUserId.assign(player_->OriginalUserId());
    u.DiffGroup.assign(player_->DiffGroup());
    u.Language.assign(player_->Language());
    u.SessionId.assign(facts.SessionId);
    u.InstallTime = installTime_;
    u.Level = player_->Level();
    u.IsPaying = player_->IsPayer();
    u.IsAdvertisingTrackingEnabled = facts.IsAdvertisingTrackingEnabled;
    u.Properties.Clear();
    std::lock_guard lock(propertiesMutex_);
    for (const auto& [name, property] : userProperties_) {
        AnalyticsEntryParam& member = u.Properties.Add();
        member.Set(property.Key, property.Value, property.IsString);
    }
}

void REdorizAnalytics::AssignInventory(AnalyticsEntry& entry) {
    entry.Inventory.Clear();
    // Without a catalog the SKUs cannot be named, and the record goes out with an empty inventory
    // block.
    const std::shared_ptr<Tillora::SkuCatalog> catalog = Tillora::SkuCatalog::Default();
    if (catalog) {
        // One buffer per logging thread, reused for every record.
        thread_local std::vector<Tillora::SkuItem> items;
        player_->Inventory().CopySkuItemsTo(items);
        FillInventory(entry.Inventory, items, *catalog, clock_->UtcNow());
    }
}

void REdorizAnalytics::FillInventory(AnalyticsEntryParams& out, const std::vector<Tillora::SkuItem>& items,
                                     const Tillora::SkuCatalog& catalog, UtcTime now) {
    // Brings now to the base that timer amounts use: Unix second 1700000000 becomes 63835596800. A
    // timer with exactly that amount has expired ("0"), one with 63835596801 still runs ("1").
    const std::int64_t nowSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count() + EpochSecondsFromYearOne;
    for (const Tillora::SkuItem& item : items) {
        const Tillora::SkuCatalogItem* known = catalog.FindItem(item.Sku);
        if (known == nullptr) {
            continue;
        }
        AnalyticsEntryParam& member = out.Add();
        member.Key.assign(known->Name());
        member.IsString = false;
        member.IsNull = false;
        member.Value.clear();
        if (known->IsTimer()) {
            member.Value.push_back(item.Amount > nowSeconds ? '1' : '0');
        } else {
            AppendIntegerText(member.Value, item.Amount);
        }
    }
}

// ---- user properties ----

void REdorizAnalytics::OnSetUserProperty(const AnalyticsEventParameter& property) {
    AnalyticsEntryParam member;
    FillMember(member, property, true);
    SetUserProperty(property.Name(), member.Value, member.IsString);
}

void REdorizAnalytics::SetUserProperty(const std::string& name, const std::string& value, bool isString) {
    // Reserved names are dropped without an error or a log line, here and in OnResetUserProperty.
    if (AnalyticsEntryUserData::IsReservedName(name)) {
        return;
    }
    std::lock_guard lock(propertiesMutex_);
    auto found = userProperties_.find(name);
    if (found != userProperties_.end()) {
        // The key keeps its first spelling: after "Rank" and then "rank", records carry "Rank"
        // with the newer value.
        found->second.Value = value;
        found->second.IsString = isString;
        return;
    }
    AnalyticsEntryParam member;
    member.Set(name, value, isString);
    userProperties_.emplace(name, std::move(member));
}

void REdorizAnalytics::OnResetUserProperty(const std::string& propName) {
    if (AnalyticsEntryUserData::IsReservedName(propName)) {
        return;
    }
    std::lock_guard lock(propertiesMutex_);
    userProperties_.erase(propName);
}

// ---- disposal ----

void REdorizAnalytics::Dispose(bool disposing) {
    if (disposing) {
        bool first = false;
        {
            std::lock_guard lock(shared_->Mutex);
            // Only the first call tears down; the flags are set under the mutex, so a second
            // caller cannot join the same threads again.
            first = !shared_->Disposed;
            shared_->Disposed = true;
            shared_->ChannelCompleted = true;
            shared_->Changed.notify_all();
        }
        if (first) {
            // Cancels a request on its way, so that the join below need not wait for the HTTP
            // timeout.
            disposeCts_.Cancel();
            const auto self = std::this_thread::get_id();
            // A thread cannot join itself, which would happen if Dispose ran on one of the loops.
            // The worker goes first because it is the one that assigns writer_; after its join,
            // writer_ no longer changes.
            if (worker_.joinable() && worker_.get_id() != self) {
                worker_.join();
            }
            if (writer_.joinable() && writer_.get_id() != self) {
                writer_.join();
            }
            // Records the write loop did not get to are not written; they just go back to the
            // pool.
            std::deque<std::unique_ptr<AnalyticsEntry>> left;
            {
                std::lock_guard lock(shared_->Mutex);
                left.swap(shared_->Channel);
            }
            for (auto& entry : left) {
                pool_.Return(std::move(entry));
            }
            // Only now, since the send loop uses the client until the worker thread has ended.
            if (httpClient_) {
                httpClient_->Dispose();
            }
        }
    }
    if (!IsDisposed()) {
        Disposable::Dispose(disposing);
    }
}

// Called by the start-up worker or the write loop once nothing will empty the channel any more.
// Setting Dropping and emptying the channel under one lock leaves no gap in which a record could
// be queued and stay there.
void REdorizAnalytics::StopIntake(const char* reason) {
    std::deque<std::unique_ptr<AnalyticsEntry>> left;
    {
        std::lock_guard lock(shared_->Mutex);
        shared_->Dropping = true;
        // The line below is the drop's one report: a record coming meanwhile is dropped without another.
        shared_->DropReported = true;
        left.swap(shared_->Channel);
        shared_->Changed.notify_all();
    }
    for (auto& entry : left) {
        pool_.Return(std::move(entry));
    }
    Logger().LogError("REdoriz. {Reason}: the events of this session are dropped from now on.", reason);
}

} // namespace Corvella::Analytics::EventLog
