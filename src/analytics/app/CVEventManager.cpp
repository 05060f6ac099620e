/*
 * Takes events, user properties, player messages and sign-in results and passes them on to up to
 * three destinations plus the crash reporter. Ordinary events go through LogEvent; a milestone
 * message goes from Receive through a table lookup to SendEverywhere or straight to the
 * attribution SDK. User properties go through SetGuarded, and UpdatePlayerData compares most of
 * them with the reported fields first, so that repeated change notices stay quiet. Progress that
 * must be remembered between messages is kept in the player's Vars, not in the manager. The
 * constructor builds the destinations before it listens to anything, Initialize then starts the
 * attribution provider and the sign-in results, and Dispose ends delivery for good.
 */
#include "analytics/app/CVEventManager.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/eventlog/REdorizAnalytics.h"

#include "backend/settings/DictionaryKeyValueStorage.h"
#include "backend/settings/KeyValueStorageExtensions.h"
#include "features/config/ConfigExtensions.h"
#include "features/framework/product/FlowMessages.h"
#include "framework/app/Messenger.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/common/StringUtility.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/device/AppUtility.h"
#include "platform/engine/Debug.h"
#include "player/record/PlayerLevelMessages.h"
#include "player/state/Player2.h"
#include "player/tools/ProductMessages.h"

#include <algorithm>

namespace Corvella::Tillora::Infrastructure {

namespace {

using Analytics::AnalyticsEvent;
using Analytics::AnalyticsEventParameter;

// Keeps the name strings next to the rows whose EventName views point into them. A table must not
// be copied or moved after it is filled: the views would still refer to the strings of the old
// object.
template <std::size_t N> struct MilestoneTable {
    std::array<std::string, N> names;
    std::array<CVEventManager::Milestone, N> rows;
};

// Each call allocates a new table that is never freed, so callers hold the result in a
// function-local static. The returned reference covers only the rows; the names they view stay in
// the same heap object.
template <std::size_t N>
const std::array<CVEventManager::Milestone, N>& MakeTable(const char* prefix,
                                                          const std::array<std::int32_t, N>& counts) {
    // Built once per table; the names live as long as the process.
    auto* table = new MilestoneTable<N>();
    for (std::size_t index = 0; index < N; ++index) {
        // The name is stored before the row is made, because the row takes a view of the stored
        // string. With the prefix "rv_watched_" and the count 20 the row becomes {20,
        // "rv_watched_20"}.
        table->names[index] = prefix + std::to_string(counts[index]);
        table->rows[index] = CVEventManager::Milestone{counts[index], table->names[index]};
    }
    return table->rows;
}

// Fills exactly 93 slots: 35 listed levels, 36 from 250 to 2000 in steps of 50, the single 2500,
// and 21 from 3000 to 5000 in steps of 100. Nothing checks the index, so a change to a list or a
// range must also change the array size here, in LevelEndedEvents and in the header. Too many
// values would write past the end, too few would leave zero counts behind.
std::array<std::int32_t, 93> LevelEndedCounts() {
    std::array<std::int32_t, 93> counts{};
    constexpr std::int32_t first[] = {5,  10, 15, 16, 20, 21, 25,  30,  35,  36,  40,  45,  50,  52,  55,  60,  65, 68,
                                      70, 75, 80, 85, 90, 95, 100, 110, 115, 120, 125, 130, 140, 150, 161, 185, 200};
    std::size_t index = 0;
    for (const std::int32_t count : first) {
        counts[index++] = count;
    }
    for (std::int32_t count = 250; count <= 2000; count += 50) {
        counts[index++] = count;
    }
    counts[index++] = 2500;
    for (std::int32_t count = 3000; count <= 5000; count += 100) {
        counts[index++] = count;
    }
    return counts;
}

// Matches the exact count, not the nearest milestone below it: in the level table 16 is found,
// while 17 gives null. The pointer leads into a table that lives as long as the process, so it may
// be kept.
template <std::size_t N>
const CVEventManager::Milestone* Find(const std::array<CVEventManager::Milestone, N>& table, std::int32_t count) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [count](const CVEventManager::Milestone& row) { return row.Count == count; });
    return found == table.end() ? nullptr : &*found;
}

// Maps an empty text to "no value", so that an unset player field and a cleared one look the same
// to the change checks and are sent as a null property.
std::optional<std::string> TextOrNone(std::string value) {
    return value.empty() ? std::nullopt : std::optional<std::string>(std::move(value));
}

// Starts from five fixed names and adds the configured ones, so the configuration can extend the
// set but not shrink it. Empty pieces of the comma-separated list are dropped.
std::shared_ptr<const Analytics::AnalyticsEventNames>
ConversionEventsOf(const IReadOnlyKeyValueStorage* configuration) {
    auto events = std::make_shared<Analytics::AnalyticsEventNames>(Analytics::AnalyticsEventNames{
        "session", "level_started", "purchase_successful", "purchase_consumed", "ad_impression"});
    for (std::string& name : StringUtility::SplitCsv(ConfigExtensions::GetAnalyticsEvents(configuration),
                                                     StringSplitOptions::RemoveEmptyEntries)) {
        events->insert(std::move(name));
    }
    return events;
}

} // namespace

// The local static makes MakeTable run once, at the first call; later calls return the same table.
// The other three table methods work the same way.
const std::array<CVEventManager::Milestone, 93>& CVEventManager::LevelEndedEvents() {
    static const auto& table = MakeTable("level_ended_", LevelEndedCounts());
    return table;
}

const std::array<CVEventManager::Milestone, 10>& CVEventManager::RvWatchedEvents() {
    static const auto& table =
        MakeTable("rv_watched_", std::array<std::int32_t, 10>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
    return table;
}

const std::array<CVEventManager::Milestone, 6>& CVEventManager::IntersWatchedEvents() {
    static const auto& table = MakeTable("inter_watched_", std::array<std::int32_t, 6>{10, 20, 30, 40, 50, 60});
    return table;
}

// The rows must stay in ascending order: SendLevelAndTaskCompletedEvents walks them from the start
// and raises its marker as it goes.
const std::array<CVEventManager::Milestone, 5>& CVEventManager::LevelAndTaskEndedEvents() {
    static const auto& table = MakeTable("level_and_task_ended_", std::array<std::int32_t, 5>{2, 4, 6, 8, 10});
    return table;
}

// The null checks read the members, not the parameters, because the initializer list has already
// moved the parameters away. Registration comes after the checks and after the destinations are
// built: a constructor that throws runs no destructor, so Dispose would not be there to undo it.
CVEventManager::CVEventManager(std::shared_ptr<Player2> player, std::shared_ptr<IAppInfo> appInfo,
                               std::shared_ptr<Cloud::IAnalyticsInfo> analyticsInfo,
                               std::shared_ptr<const IReadOnlyKeyValueStorage> gameConfig,
                               std::shared_ptr<Analytics::IAnalyticsProvider> analyticsImpl,
                               std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                               std::shared_ptr<IHttpClientFactory> httpClientFactory, Options options)
    : player_(std::move(player)), appInfo_(std::move(appInfo)), analyticsInfo_(std::move(analyticsInfo)),
      analyticsImpl_(std::move(analyticsImpl)), crashReporter_(std::move(options.CrashReporter)),
      messenger_(options.Messenger ? std::move(options.Messenger) : Messenger::Default()),
      httpClientFactory_(std::move(httpClientFactory)) {
    // 1. The milestone tables are built once for every manager.
    LevelEndedEvents();
    RvWatchedEvents();
    IntersWatchedEvents();
    LevelAndTaskEndedEvents();
    // 2.
    if (!player_) {
        throw ArgumentNullException("player");
    }
    if (!analyticsInfo_) {
        throw ArgumentNullException("analyticsInfo");
    }
    if (!analyticsImpl_) {
        throw ArgumentNullException("analyticsImpl");
    }
    if (!loggerFactory) {
        throw ArgumentNullException("loggerFactory");
    }
    logger_ = loggerFactory->CreateLogger(LogTag);
    // 3 and 4. The event log's filters.
    eventLogOptions_.ConversionEvents = ConversionEventsOf(gameConfig.get());
    // Both filters must be set before the event log is built below, since CreateEventLog copies
    // them from eventLogOptions_.
    eventLogOptions_.SendConversionEventsOnly = ConfigExtensions::GetAnalyticsSendConversionOnly(gameConfig.get());
    // 5. The event log: the one given, else the client over the application's data folder.
    cvAnalytics_ = std::move(options.EventLog);
    if (!cvAnalytics_ && options.AnalyticsAppInfo) {
        // A given event log takes precedence, and without app info the pointer stays null, which
        // Deliver and SetGuarded accept. The HTTP factory is taken from the member because the
        // parameter was moved from.
        cvAnalytics_ = CreateEventLog(options, gameConfig, loggerFactory, httpClientFactory_);
    }
    // 6. The attribution provider (its construction talks to the SDK).
    singularImpl_ = std::make_shared<SingularAnalyticsImpl>(loggerFactory, appInfo_, player_, options.AttributionSdk);
    // 7.
    MessengerExtensions::Register<PlayerLevelUpMessage>(
        *messenger_, *this, [](CVEventManager& self, PlayerLevelUpMessage& message) { self.Receive(message); });
    MessengerExtensions::Register<RewardedVideoCompletedMessage>(
        *messenger_, *this,
        [](CVEventManager& self, RewardedVideoCompletedMessage& message) { self.Receive(message); });
    MessengerExtensions::Register<VistaraFarmCompletedMessage>(
        *messenger_, *this, [](CVEventManager& self, VistaraFarmCompletedMessage& message) { self.Receive(message); });
    MessengerExtensions::Register<InterstitialCompletedMessage>(
        *messenger_, *this, [](CVEventManager& self, InterstitialCompletedMessage& message) { self.Receive(message); });
    MessengerExtensions::Register<VistaraTaskCompletedMessage>(
        *messenger_, *this, [](CVEventManager& self, VistaraTaskCompletedMessage& message) { self.Receive(message); });
    registered_ = true;
    // The callback holds a plain this, so the subscription must end before the manager does;
    // Dispose sees to that. Nothing is sent from here: the first player data goes out with
    // Initialize or with the first change notice.
    playerChanged_ = player_->Changed().Subscribe([this] { UpdatePlayerData(); });
}

// Reads player_, appInfo_ and eventLogOptions_, so it can run only once the constructor has set
// them.
std::shared_ptr<Analytics::IAnalyticsProvider>
CVEventManager::CreateEventLog(const Options& options,
                               const std::shared_ptr<const IReadOnlyKeyValueStorage>& gameConfig,
                               const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory,
                               const std::shared_ptr<IHttpClientFactory>& httpClientFactory) {
    auto eventLog = std::make_shared<Analytics::EventLog::REdorizAnalyticsOptions>();
    eventLog->ConversionEvents = eventLogOptions_.ConversionEvents;
    eventLog->SendConversionEventsOnly = eventLogOptions_.SendConversionEventsOnly;
    eventLog->ContentDirectory =
        options.EventLogDirectory ? *options.EventLogDirectory : AppUtility::GetExternalDataDirectory();
    // Only an explicit upload address turns uploads on. The fallback to the services address in
    // the next statement does not.
    eventLog->UploadsEnabled = options.EventLogUrl.has_value();
    eventLog->ServiceUrl = options.EventLogUrl ? *options.EventLogUrl : (appInfo_ ? appInfo_->ServicesUrl() : "");
    std::shared_ptr<const IReadOnlyKeyValueStorage> configuration = gameConfig;
    // A missing game configuration is replaced by an empty store, so the client gets a valid
    // object in either case.
    if (!configuration) {
        configuration = std::make_shared<DictionaryKeyValueStorage>();
    }
    return std::make_shared<Analytics::EventLog::REdorizAnalytics>(player_, options.AnalyticsAppInfo, configuration,
                                                                   loggerFactory, httpClientFactory, eventLog);
}

// Dispose does nothing on a second call, so an owner may call it early and still destroy the
// manager later.
CVEventManager::~CVEventManager() {
    Dispose();
}

const std::string& CVEventManager::Tag() const {
    static const std::string tag = LogTag;
    return tag;
}

void CVEventManager::Initialize(std::shared_ptr<Cloud::ISignInApi> signInApi) {
    // Delivers once the SDK exists; a start that fails is the provider's to report.
    Forget(singularImpl_->InitializeAsync(CancellationToken::None()), [logger = logger_](std::exception_ptr error) {
        // The logger is captured by value instead of this, because the start may fail after the
        // manager is gone.
        logger->LogWarning("The attribution provider did not start: {Error}", ExceptionMessage(error));
    });
    // Does not wait for the attribution start: the other destinations get the player data at once.
    UpdatePlayerData();
    if (signInApi) {
        signInCompleted_ = signInApi->SignInCompleted().Subscribe(
            [this](Cloud::ISignInApi&, const Cloud::SignInCompletedEventArgs& args) { OnSignInCompleted(args); });
    }
}

// A null destination is skipped, since the event log is optional. Exceptions end here, so callers
// can list their destinations one after another without guarding each call.
void CVEventManager::Deliver(Analytics::IAnalyticsProvider* destination, const AnalyticsEvent& eventData) {
    if (!destination) {
        return;
    }
    // A failing destination never keeps the event from the next ones.
    try {
        destination->LogEvent(eventData);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

void CVEventManager::LogEvent(const AnalyticsEvent& eventData) {
    if (disposed_) {
        return;
    }
    // The parameter text is built only when Debug is enabled, to spare the string work on each
    // event otherwise.
    if (logger_->PassesMinimumLevel(Logging::LogLevel::Debug)) {
        std::string text;
        for (const AnalyticsEventParameter& parameter : eventData.Parameters()) {
            // The space goes before each parameter because the template puts the text directly
            // after the event name. An event without parameters therefore logs its name with
            // nothing trailing.
            text += ' ';
            text += parameter.Name();
            text += '=';
            parameter.AppendTo(text);
        }
        logger_->LogDebug("Analytics {EventName}{Parameters}", eventData.Name(), text);
    }
    Deliver(cvAnalytics_.get(), eventData);
    Deliver(analyticsImpl_.get(), eventData);
    Deliver(singularImpl_.get(), eventData);
}

// The counterpart of Deliver for user properties: null is skipped and a failure is written to the
// engine's log, so the next destination is still reached.
void CVEventManager::SetGuarded(Analytics::IAnalyticsProvider* destination, const AnalyticsEventParameter& property) {
    if (!destination) {
        return;
    }
    try {
        destination->SetUserPropertyValue(property);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

// Callers run this last, after the destinations have been given the value.
void CVEventManager::MirrorToCrashReporter(const std::string& key, const std::string& value) {
    if (crashReporter_) {
        crashReporter_->SetUserMetadata(key, value);
    }
}

void CVEventManager::SetUserPropertyValue(const AnalyticsEventParameter& property) {
    if (disposed_) {
        return;
    }
    SetGuarded(analyticsImpl_.get(), property);
    SetGuarded(cvAnalytics_.get(), property);
    SetGuarded(singularImpl_.get(), property);
    // Only a string property without any text counts as null. A text that is present but empty is
    // still mirrored, while a property without a name is not.
    const bool nullValue =
        property.ValueType() == AnalyticsEventParameter::ValueTypes::String && !property.Text().has_value();
    if (!nullValue && !property.Name().empty()) {
        MirrorToCrashReporter(property.Name(), property.ToString());
    }
}

// Calls the destinations itself instead of going through SetUserPropertyValue, which would hand
// one and the same parameter type to all of them.
void CVEventManager::SetUserProperty(const std::string& propName, std::int32_t value) {
    if (disposed_) {
        return;
    }
    const std::string text = std::to_string(value);
    const AnalyticsEventParameter asText(propName, text);
    SetGuarded(analyticsImpl_.get(), asText);
    SetGuarded(cvAnalytics_.get(), AnalyticsEventParameter(propName, value));
    SetGuarded(singularImpl_.get(), asText);
    MirrorToCrashReporter(propName, text);
}

void CVEventManager::SetUserId(const std::optional<std::string>& userId) {
    if (disposed_) {
        return;
    }
    // SetUserId of each destination: the user property "uid".
    const AnalyticsEventParameter uid = AnalyticsEventParameter::Of("uid", userId);
    SetGuarded(analyticsImpl_.get(), uid);
    SetGuarded(cvAnalytics_.get(), uid);
    SetGuarded(singularImpl_.get(), uid);
    // A missing or empty id still goes to the destinations above, but the crash reporter keeps the
    // last real one.
    if (userId && !userId->empty()) {
        MirrorToCrashReporter("uid", *userId);
    }
}

// An absent value on both sides counts as unchanged. For the sequence "", "A", "A", "" the first
// call sends nothing, the second sends "A", the third nothing and the fourth a null that clears
// the property.
void CVEventManager::SendTextIfChanged(const std::string& name, const std::string& value,
                                       std::optional<std::string>& reported, bool eventLogOnly) {
    std::optional<std::string> current = TextOrNone(value);
    if (current == reported) {
        return;
    }
    if (eventLogOnly) {
        // This path bypasses the other destinations and the crash reporter.
        SetGuarded(cvAnalytics_.get(), AnalyticsEventParameter::Of(name, current));
    } else {
        SetUserProperty(name, current);
    }
    // Stored after the send because the move empties current. A destination that threw is not
    // tried again for the same value, since SetGuarded has already absorbed the failure.
    reported = std::move(current);
}

void CVEventManager::SendFlagIfChanged(const std::string& name, bool value, std::optional<bool>& reported) {
    // An empty optional equals neither true nor false, so the first call sends the flag even when
    // it is false.
    if (reported == value) {
        return;
    }
    SetGuarded(cvAnalytics_.get(), AnalyticsEventParameter(name, value));
    reported = value;
}

void CVEventManager::UpdatePlayerData() {
    if (disposed_) {
        return;
    }
    SetUserId(TextOrNone(player_->UserId()));
    SendTextIfChanged("ouid", player_->OriginalUserId(), reportedOuid_, false);
    SendTextIfChanged("dgroup", player_->DiffGroup(), reportedDGroup_, false);
    SendTextIfChanged("farm_name", analyticsInfo_->CurrentFarm(), reportedFarmName_, false);
    SendTextIfChanged("location", analyticsInfo_->CurrentTaskCategory(), reportedLocation_, true);
    SendTextIfChanged("task", analyticsInfo_->LastTask(), reportedTask_, false);
    SendFlagIfChanged("isPass", analyticsInfo_->IsPass(), reportedIsPass_);
    SendFlagIfChanged("storySkip", analyticsInfo_->StorySkip(), reportedStorySkip_);
    const std::int32_t level = player_->Level();
    // An empty reportedLevel_ differs from any number, so the first update sends the level, zero
    // included.
    if (reportedLevel_ != level) {
        SetUserProperty("level", level);
        reportedLevel_ = level;
    }
}

// Asks the provider for the SDK at each call, because it may appear only after the start. While
// there is none, the event is dropped here and not kept for later.
void CVEventManager::SendToAttributionSdk(const std::string& eventName) {
    try {
        if (Attribution::IAttributionSdk* sdk = singularImpl_->Sdk()) {
            sdk->Event(eventName);
        }
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

// Does not go through LogEvent, so milestones are missing from the Debug log and the attribution
// side gets only the plain name. It does not test disposed_ itself; the Receive methods do that
// before they get here.
void CVEventManager::SendEverywhere(std::string_view eventName) {
    const std::string name(eventName);
    const AnalyticsEvent eventData(name, {});
    Deliver(cvAnalytics_.get(), eventData);
    Deliver(analyticsImpl_.get(), eventData);
    SendToAttributionSdk(name);
}

// A key that was never written reads as 0, which is how a new player starts both the task counter
// and the sent marker.
std::int32_t CVEventManager::PlayerVar(const char* key) const {
    return KeyValueStorageExtensions::GetInt(player_->Vars(), key, 0);
}

void CVEventManager::SetPlayerVar(const char* key, std::int32_t value) {
    KeyValueStorageExtensions::SetInt(player_->Vars(), key, value);
}

// Catches up on skipped milestones and sends each once. With 7 levels, 5 tasks and a marker of 2,
// reached is 5: row 2 is already sent, row 4 is sent and moves the marker to 4, and rows 6, 8 and
// 10 are out of reach.
void CVEventManager::SendLevelAndTaskCompletedEvents(std::int32_t levelsCompleted, std::int32_t tasksCompleted) {
    std::int32_t sent = PlayerVar(LevelAndTaskEndedSentKey);
    const std::int32_t reached = std::min(levelsCompleted, tasksCompleted);
    for (const Milestone& row : LevelAndTaskEndedEvents()) {
        if (reached >= row.Count && sent < row.Count) {
            SendEverywhere(row.EventName);
            // The marker is written after each row, not once at the end, so it always names the
            // last milestone that went out.
            SetPlayerVar(LevelAndTaskEndedSentKey, row.Count);
            sent = row.Count;
        }
    }
}

// The level event has no marker: it depends only on the level in the message, so the same message
// twice sends it twice. Only the level-and-task check below remembers what it sent.
void CVEventManager::Receive(const PlayerLevelUpMessage& message) {
    if (disposed_) {
        return;
    }
    if (const Milestone* row = Find(LevelEndedEvents(), message.Level())) {
        SendEverywhere(row->EventName);
    }
    SendLevelAndTaskCompletedEvents(message.Level(), PlayerVar(PlayerCompletedTasksSaveKey));
}

void CVEventManager::Receive(const VistaraTaskCompletedMessage&) {
    if (disposed_) {
        return;
    }
    const std::int32_t tasks = PlayerVar(PlayerCompletedTasksSaveKey) + 1;
    // The new total is stored before the check. PlayerLevelUpMessage reads the same key later, so
    // either kind of progress can complete a milestone.
    SetPlayerVar(PlayerCompletedTasksSaveKey, tasks);
    SendLevelAndTaskCompletedEvents(player_->Level(), tasks);
}

void CVEventManager::Receive(const RewardedVideoCompletedMessage& message) {
    if (disposed_) {
        return;
    }
    // Counts between or beyond the table's rows send nothing: 20 sends "rv_watched_20", while 25
    // and 110 match no row.
    if (const Milestone* row = Find(RvWatchedEvents(), message.Impressions())) {
        SendEverywhere(row->EventName);
    }
}

void CVEventManager::Receive(const InterstitialCompletedMessage& message) {
    if (disposed_) {
        return;
    }
    if (const Milestone* row = Find(IntersWatchedEvents(), message.Impressions())) {
        SendToAttributionSdk(std::string(row->EventName));
    }
}

void CVEventManager::Receive(const VistaraFarmCompletedMessage& message) {
    if (disposed_) {
        return;
    }
    const std::string& farm = message.Farm();
    // The comparison is exact and case-sensitive. Any other farm leaves the name null and sends
    // nothing.
    const char* eventName = farm == "Venice"          ? "complete_location_farm"
                            : farm == "AmusementPark" ? "complete_location_fair"
                            : farm == "Villa"         ? "complete_location_villa"
                            : farm == "Mall"          ? "complete_location_mall"
                                                      : nullptr;
    if (eventName) {
        SendEverywhere(eventName);
    }
}

void CVEventManager::OnSignInCompleted(const Cloud::SignInCompletedEventArgs& args) {
    if (disposed_) {
        return;
    }
    // The presence of a user id alone decides success; an error that came along with one is not
    // looked at.
    if (args.UserId()) {
        UpdatePlayerData();
        // Must follow UpdatePlayerData, which sends the id the player object holds at that moment.
        // Sent last, the id from the sign-in result is the one in force when the success event
        // goes out.
        SetUserId(args.UserId());
        Analytics::AnalyticsExtensions::GetEventBuilder(*this, "signin_success")
            .AddParameter("fire_id", *args.UserId())
            .AddParameter("provider", args.SignInProvider())
            .Send();
        return;
    }
    auto failed = Analytics::AnalyticsExtensions::GetEventBuilder(*this, "signin_failed");
    // The builder is kept in a variable because the trigger is added only when there is an error.
    if (args.Error()) {
        failed.AddParameter("trigger", ExceptionMessage(args.Error()));
    }
    failed.AddParameter("provider", args.SignInProvider()).Send();
}

void CVEventManager::Dispose() {
    if (disposed_) {
        return;
    }
    // Set before the teardown, so that a notice or message arriving in the middle of it already
    // finds the manager closed.
    disposed_ = true;
    playerChanged_.Dispose();
    signInCompleted_.Dispose();
    // Messages after the disposal reach nothing.
    if (registered_) {
        messenger_->UnregisterAll(detail::RecipientKey(*this));
        registered_ = false;
    }
    // Applies to an event log passed in through the options as well, so its owner must not expect
    // it to outlive the manager's disposal. A null or non-disposable event log makes the cast null
    // and is skipped.
    if (const auto disposable = std::dynamic_pointer_cast<IDisposable>(cvAnalytics_)) {
        disposable->Dispose();
    }
}

} // namespace Corvella::Tillora::Infrastructure
