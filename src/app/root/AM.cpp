/*
 * Brings the game's root object to life, drives its per-frame work and takes it down again. The
 * logger and HTTP factories run before wake-up and leave the crash API and connection handler in
 * members that wake-up then uses. Wake-up builds the queues, fills the type-keyed registry and
 * fixes the session's identity, version and quality mode; start lets the queues run. From then on
 * each frame updates the product parts, and the late frame saves the player under a cool-down.
 * Disposal stops callers first, then services, then queues. A single static pointer leads static
 * callers to the current root.
 */
#include "app/root/AM.h"
#include "app/root/AMFarmReload.h"
#include "app/root/AMSceneServiceRegistry.h"

#include "backend/http/HttpClientFactory.h"
#include "backend/http/HttpConnectionStatusHandler.h"
#include "features/framework/FeatureCollection.h"
#include "framework/app/ActionQueues.h"
#include "framework/common/Funnel.h"
#include "framework/core/Exceptions.h"
#include "framework/core/IDisposable.h"
#include "framework/logging/LoggerExtensions.h"
#include "framework/platform/JsonObjectSerializer.h"
#include "placements/PlacementCollection.h"
#include "platform/android/ANRSupervisor.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Time.h"
#include "save/SaveManager.h"

#include <cmath>

namespace Corvella::App {

// Read once, in InformationSetUp during wake-up, so it has to be set before OnCreated; a later
// change does nothing for the running root.
bool AM::staticForceDegradedMode = false;

namespace {

AM* instance = nullptr;

// A shared pointer that does not own (the root's own lifetime is the engine's).
template <typename T> std::shared_ptr<T> Unowned(T* object) {
    // The aliasing constructor over an empty pointer gives a shared_ptr with an address but no
    // control block, so dropping it deletes nothing. A weak_ptr made from it counts as expired at
    // once, so holders must keep the shared_ptr itself and must not outlive the object.
    return std::shared_ptr<T>(std::shared_ptr<void>{}, object);
}

} // namespace

// The static pointer is set here, before OnCreated, so Instance() answers earlier than
// AliveInstance(), which also needs alive_. The reserve of 32 only avoids early reallocations and
// is no limit.
AM::AM(std::shared_ptr<IAMSteps> steps, AMSettings settings, std::shared_ptr<Corvella::BuildInfo> buildInfo)
    : EngineApplicationRoot(std::move(buildInfo)), steps_(std::move(steps)), settings_(std::move(settings)),
      features_(std::make_shared<Features::FeatureCollection>()) {
    lazyUpdatables_.reserve(32);
    instance = this;
}

AM::~AM() {
    AMSceneServiceRegistry::Uninstall();
    // A root constructed later has already taken over the pointer; clearing it without this test
    // would hide that newer root.
    if (instance == this) {
        instance = nullptr;
    }
}

AM* AM::Instance() noexcept {
    return instance;
}

// Two tests are needed: alive_ covers the time between OnCreated and OnDestroyed, and the
// ObjectPtr asks the engine whether the object still lives. Registrations go through here, while
// lookups such as Component use Instance() and so still work during destruction.
AM* AM::AliveInstance() noexcept {
    if (!instance || !instance->alive_) {
        return nullptr;
    }
    const Engine::ObjectPtr<AM> live(instance);
    return live ? instance : nullptr;
}

std::shared_ptr<Logging::ICrashlyticsApi> AM::CrashlyticsApi() {
    AM* root = AliveInstance();
    return root ? root->crashlytics_ : nullptr;
}

std::chrono::nanoseconds AM::SessionTime() {
    AM* root = Instance();
    if (!root || !root->EngineSession()) {
        return std::chrono::nanoseconds(0);
    }
    return root->EngineSession()->SessionTime();
}

ServiceObject AM::GetServiceObject(std::type_index type) {
    // The root's own registry wins; the features are asked only for a type it does not hold, so
    // registering a type here hides a feature's service of the same type.
    if (auto found = services_.Find(type)) {
        return found;
    }
    return features_ ? features_->GetServiceObject(type) : ServiceObject{};
}

std::int64_t AM::TickCountMs() const {
    return static_cast<std::int64_t>(std::llround(Engine::Time::RealtimeSinceStartup() * 1000.0));
}

void AM::CrashLog(const std::string& line) const {
    if (crashlytics_) {
        crashlytics_->Log(line);
    }
}

void AM::LogEngineError(const std::exception_ptr& error) const {
    Engine::Debug::LogException(error);
}

void AM::RunGuarded(const std::function<void()>& step) const {
    try {
        step();
    } catch (...) {
        LogEngineError(std::current_exception());
    }
}

// --- A, B, C: the framework root's factories ------------------------------------------------------------

std::shared_ptr<Logging::ILoggerFactory> AM::CreateLoggerFactory() {
    // The crash API comes first because the logger factory is built over it; until this line has
    // run, CrashLog drops its lines.
    crashlytics_ = steps_->BuildCrashlyticsApi();
    Register<Logging::ICrashlyticsApi>(crashlytics_);
    AMLoggingParts parts = steps_->BuildLoggerFactory(crashlytics_, Clock());
    Register<Logging::ILogsProvider>(parts.LogsProvider);
    return parts.Factory;
}

std::shared_ptr<IHttpClientFactory>
AM::CreateHttpClientFactory(std::shared_ptr<Logging::ILoggerFactory> loggerFactory) {
    auto transport = steps_->CreateTransport();
    Http::HttpConnectionStatusOptions options;
    options.SetPingInterval(std::chrono::seconds(15));
    options.Clock = Clock();
    if (!settings_.ConnectivityProbeHost.empty()) {
        std::string host = settings_.ConnectivityProbeHost;
        // Trailing slashes are removed so that exactly one stands before the path: a host ending
        // in "//" still gives "/generate_204". With an empty host no ping address is set and the
        // options keep their own default.
        while (!host.empty() && host.back() == '/') {
            host.pop_back();
        }
        options.SetPingUri(Http::Uri(host + "/generate_204"));
    }
    connectionStatus_ = steps_->CreateConnectionStatusHandler(std::move(transport), options);
    // The steps may return no handler; the client factory then receives null, and so does the
    // status provider's registration in OnCreated.
    if (connectionStatus_) {
        connectionStatus_->Start();
    }
    return std::make_shared<Http::HttpClientFactory>(std::move(loggerFactory), connectionStatus_);
}

std::shared_ptr<IApplication> AM::CreateApplication(std::shared_ptr<IApplicationBuildInfo>,
                                                    std::shared_ptr<IApplicationSession>,
                                                    std::shared_ptr<Logging::ILoggerFactory>,
                                                    std::shared_ptr<Logging::ILogger>, std::shared_ptr<IMessenger>) {
    // The services are made before the root hands itself out as the application. The result does
    // not own the root, so releasing it never destroys the engine's object.
    steps_->CreateApplicationServices(*this);
    return Unowned<IApplication>(this);
}

// --- D, E: wake-up --------------------------------------------------------------------------------------

void AM::OnCreated() {
    // Set before anything else in the wake-up, since scene components registering through
    // AliveInstance are not stored while it is false.
    alive_ = true;
    // The main scene's registrator hands its services to the root from now on.
    AMSceneServiceRegistry::Install();
    Engine::Time::SetTimeScale(1.0f);
    Engine::Screen::SetSleepTimeout(Engine::Screen::NeverSleep);
    awakeTimer_ = static_cast<float>(Engine::Time::RealtimeSinceStartup());
    // The built-in farm data stands in until SetFarmsData replaces it, so the farm lists can be
    // read from wake-up on.
    farmsData_ = settings_.DefaultFarmsData;

    auto queues = ActionQueues::Create(*LoggerFactory());
    backgroundActionQueue_ = queues.Background;
    foregroundActionQueue_ = queues.Foreground;
    largeContentActionQueue_ = queues.LargeContent;
    queues.Publish();

    // The engine's clock (moved by "--clock-offset" in a debug start): every feature context reads its time here.
    Register<IClock>(Clock());
    Register<Logging::ILoggerFactory>(LoggerFactory());
    Register<IHttpClientFactory>(HttpClientFactory());
    Register<IMessenger>(Messenger());
    Register<IUpdateProvider>(UpdateProvider());
    Register<IObjectSerializer>(Unowned<IObjectSerializer>(&JsonObjectSerializer::Instance()));
    steps_->RegisterAssetServices(*this);
    // connectionStatus_ is filled by CreateHttpClientFactory, so that factory must have run before
    // this registration.
    Register<Http::IHttpConnectionStatusProvider>(
        std::static_pointer_cast<Http::IHttpConnectionStatusProvider>(connectionStatus_));

    // Has to be read before the first UpdateSessionTime, which overwrites the same key with the
    // new session's count.
    lastSessionTime_ = Engine::PlayerPrefs::GetInt(LastSessionTimeKey, 0);
    InformationSetUp();
}

void AM::InformationSetUp() {
    Register<IAppInfo>(Unowned<IAppInfo>(this));
    Register<IAppConfig>(Unowned<IAppConfig>(this));
    Register<Cloud::IAnalyticsInfo>(Unowned<Cloud::IAnalyticsInfo>(this));
    Register<IServiceProvider>(Unowned<IServiceProvider>(static_cast<EngineApplicationRoot*>(this)));
    // The root itself is registered, not farmsData_, so whoever holds this service sees the new
    // lists after SetFarmsData without a new registration.
    Register<Tillora::IFarmDataSet>(Unowned<Tillora::IFarmDataSet>(this));

    loadingFunnelId_ = Funnel::CreateDefault()->ToString();
    sessionId_ = GetSessionId();
    const auto build = BuildInfo();
    isRelease_ = build && build->IsRelease();
    platformName_ = Engine::ToString(Engine::Application::Platform());
    platformTag_ = settings_.Config.PlatformTag;
    if (platformTag_.empty()) {
        platformTag_ = build ? build->Platform() : std::string();
    }
    versionMajor_ = build ? build->Major() : 0;
    versionMinor_ = build ? build->Minor() : 0;
    versionTag_ =
        MakeVersionTag(settings_.Config.VersionTag, versionMajor_, versionMinor_, Engine::Application::Version());
    // Drops the last decimal digit of the build's code: 12345 becomes 1234, from which
    // VersionCodeNoPatch then makes 12.
    versionCode_ = build ? build->VersionCode() / 10 : 0;
    degradedMode_ = InitDegradedMode(staticForceDegradedMode || settings_.ForceDegradedMode);
}

std::string AM::MakeVersionTag(const std::string& configured, std::int32_t major, std::int32_t minor,
                               const std::string& engineVersion) {
    if (!configured.empty()) {
        return configured;
    }
    // Version 0.0 counts as not set and falls through to the engine's version, but a single
    // non-zero part is enough: 0 and 7 give "v0.7".
    if (major != 0 || minor != 0) {
        return "v" + std::to_string(major) + "." + std::to_string(minor);
    }
    return "v" + engineVersion;
}

std::string AM::GetSessionId() {
    std::string id(18, '0');
    for (auto& c : id) {
        // Relies on the upper bound 10 being exclusive, since '0' + 10 would be ':'. The id stays
        // text, so leading zeros survive.
        c = static_cast<char>('0' + Engine::Random::Range(0, 10));
    }
    return id;
}

bool AM::InitDegradedMode(bool force) {
    // The stored preference or the force flag decides without looking at the hardware. Otherwise
    // either shortage suffices: 4000 MB of system memory with 512 MB of graphics memory is
    // degraded.
    bool degraded = force || Engine::PlayerPrefs::GetInt(DegradedModeKey, 0) != 0;
    if (!degraded) {
        degraded = Engine::SystemInfo::SystemMemorySize() < DegradedSystemMemoryMb ||
                   Engine::SystemInfo::GraphicsMemorySize() < DegradedGraphicsMemoryMb;
    }
    if (degraded) {
        // Both sides shrink by the same factor, so the aspect ratio stays apart from truncation:
        // 1080 x 1920 becomes 648 x 1152.
        Engine::Screen::SetResolution(
            static_cast<std::int32_t>(static_cast<float>(Engine::Screen::Width()) * DegradedResolutionScale),
            static_cast<std::int32_t>(static_cast<float>(Engine::Screen::Height()) * DegradedResolutionScale));
    }
    return degraded;
}

void AM::UpdateDegradedMode(const std::vector<std::string>& degradedSegments,
                            const std::function<bool(const std::vector<std::string>&)>& playerInAny) {
    if (!degradedSegments.empty()) {
        // A session that is already degraded stores the flag again whatever the player's segments
        // say, so the flag lasts from launch to launch until the segment list is empty. Only the
        // preference changes here; degradedMode_ and the resolution stay as they are until the
        // next wake-up.
        const bool degraded = degradedMode_ || (playerInAny && playerInAny(degradedSegments));
        if (degraded) {
            Engine::PlayerPrefs::SetInt(DegradedModeKey, 1);
            return;
        }
    }
    Engine::PlayerPrefs::DeleteKey(DegradedModeKey);
}

// --- Start, frames, lifecycle ---------------------------------------------------------------------------

void AM::OnStarted() {
    startTimer_ = static_cast<float>(Engine::Time::RealtimeSinceStartup());
    // The queues exist since OnCreated but are started only here; the null test covers a queue
    // that was not made.
    for (const auto& queue : {backgroundActionQueue_, foregroundActionQueue_, largeContentActionQueue_}) {
        if (queue) {
            queue->Start();
        }
    }
    Tillora::Save::SaveManager::SetInitFlag();
    // Set to the present so that the first frame with a later clock reading records the last-run
    // time, without waiting out the first 20 seconds.
    sessionEndTimer_ = Clock()->UtcNow();
}

void AM::OnFrame() {
    if (placements_) {
        placements_->Update();
    }
    if (ingameNotifications_) {
        ingameNotifications_->Update();
    }
    // One updatable runs per frame, and the frame after the last one only resets the index. With
    // three entries a round takes four frames, so an entry must not count on being updated each
    // frame. Entries added meanwhile join the current round.
    if (lazyUpdatableIndex_ < static_cast<std::int32_t>(lazyUpdatables_.size())) {
        lazyUpdatables_[static_cast<std::size_t>(lazyUpdatableIndex_++)]->Update();
    } else {
        lazyUpdatableIndex_ = 0;
    }
    const UtcTime now = Clock()->UtcNow();
    if (now > sessionEndTimer_) {
        if (playerHooks_.SetLastRunEnd) {
            playerHooks_.SetLastRunEnd(now);
        }
        // The next record is due 20 seconds after this one, not after the previous due time, so a
        // long gap leads to one call and no burst of late ones.
        sessionEndTimer_ =
            now + std::chrono::duration_cast<UtcTime::duration>(std::chrono::duration<float>(SessionEndTimeTimeout));
    }
    timer_ += Engine::Time::DeltaTime();
    if (timer_ >= 1.0f) {
        timer_ = 0;
        // The one-second timer keeps running while paused, but paused seconds are not added to the
        // session's count.
        if (!isPaused_) {
            UpdateSessionTime();
        }
    }
    Android::ANRSupervisor::TickShared();
    if (features_) {
        features_->Update();
    }
}

void AM::UpdateSessionTime() {
    // The count starts at zero for each root and is stored every time, so that the next launch
    // finds the length reached even if the game ends without warning.
    ++sessionTimeInSeconds_;
    Engine::PlayerPrefs::SetInt(LastSessionTimeKey, sessionTimeInSeconds_);
}

void AM::OnLateFrame() {
    if (!playerHooks_.IsChanged || !playerHooks_.IsChanged()) {
        return;
    }
    const float now = static_cast<float>(Engine::Time::RealtimeSinceStartup());
    // A negative setting means the default of one second and zero means a save in every changed
    // frame. With 5 and a last save at 100.0, a change at 104.9 waits and one at 105.1 is saved.
    // The change is not lost by waiting, as IsChanged is asked again each late frame.
    const float cooldown = settings_.SaveCooldown < 0 ? 1.0f : settings_.SaveCooldown;
    if (now - lastSaveTime_ > cooldown || (cooldown == 0 && now >= lastSaveTime_)) {
        if (playerHooks_.SaveLocal) {
            playerHooks_.SaveLocal();
        }
        lastSaveTime_ = now;
    }
}

void AM::OnFocusChanged(bool focus) {
    CrashLog(std::string("OnApplicationFocus: ") + (focus ? "True" : "False"));
}

void AM::OnPauseChanged(bool pause) {
    isPaused_ = pause;
    // Going to the background the game may end there: the features' unsaved states join the player's record
    // before the pause's save.
    if (pause && features_) {
        features_->SaveDirtyStates();
    }
    CrashLog(std::string("OnApplicationPause: ") + (pause ? "True" : "False"));
    // Placements hear of the return only once start-up has finished; an earlier resume is logged
    // but triggers nothing.
    if (!pause && IsInitialized() && placements_) {
        placements_->Invoke("GameUnpaused");
    }
}

void AM::OnDestroyed() {
    CrashLog("OnDestroy");
    // From here AliveInstance returns null and new components are no longer stored, while
    // Instance() keeps answering until the destructor.
    alive_ = false;
}

void AM::Dispose() {
    if (disposed_) {
        return;
    }
    // Set before the work begins, so a part that calls back into Dispose while it is being
    // disposed returns at once.
    disposed_ = true;
    AMSceneServiceRegistry::Uninstall();
    // A running farm reload ends here: its later steps would reach a root that is going.
    if (farmReload_) {
        farmReload_->Dispose();
    }
    configurationChanged_.Dispose();
    connectionChanged_.Dispose();
    for (const auto& feed : reactionFeeds_) {
        // Each feed is guarded on its own, so one that throws neither keeps the others subscribed
        // nor stops the rest of the disposal. The feeds go before the reactions they call.
        RunGuarded([&feed] { feed->Dispose(); });
    }
    reactionFeeds_.clear();
    reactions_.clear();
    placementsWiring_.reset();
    messageReactions_.reset();
    featurePausing_.reset();
    const IDisposable* self = static_cast<IDisposable*>(static_cast<IApplication*>(this));
    for (const auto& disposable : services_.Disposables()) {
        // The root is registered in its own registry under several interfaces, so its own entry is
        // passed over here.
        if (disposable.get() == self) {
            continue;
        }
        try {
            disposable->Dispose();
        } catch (...) {
            LogEngineError(std::current_exception());
        }
    }
    // The queues go after the services, so a service being disposed does not find them already
    // closed.
    ActionQueues{backgroundActionQueue_, foregroundActionQueue_, largeContentActionQueue_}.Dispose();
    Android::ANRSupervisor::ResetShared();
}

// --- Information ----------------------------------------------------------------------------------------

std::string AM::VersionStr() const {
    return Engine::Application::Version();
}

namespace {

// The registered game manager's mode as its integer flags (word 2, bonus 4, pvp 8, farm 1, seasonal 16); none
// without a game manager.
std::optional<std::int32_t> RegisteredGameMode() {
    const std::shared_ptr<IAMGameManager> manager = AM::GameManager();
    if (!manager) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(manager->CurrentGameMode());
}

// The sum of word 2, bonus 4 and pvp 8, so one mask test recognises every level mode.
constexpr std::int32_t LevelModeFlags = 14;

} // namespace

std::optional<std::string> AM::GameModeId() const {
    const std::optional<std::int32_t> mode = RegisteredGameMode();
    if (!mode) {
        return std::nullopt;
    }
    if ((*mode & LevelModeFlags) != 0) {
        return std::string("in_level");
    }
    // Levels are matched by any shared bit, the farm and seasonal modes by the exact value. Mode 4
    // gives "in_level" (4 & 14 is 4) and 16 gives "seasonal", but 17, farm and seasonal together,
    // gives none.
    if (*mode == 1) {
        return std::string("lobby");
    }
    if (*mode == 16) {
        return std::string("seasonal");
    }
    return std::nullopt;
}

bool AM::IsInLevel() const {
    const std::optional<std::int32_t> mode = RegisteredGameMode();
    return mode && (*mode & LevelModeFlags) != 0;
}

std::string AM::CurrentFarm() const {
    return analyticsSources_.CurrentFarm ? analyticsSources_.CurrentFarm() : std::string();
}

std::string AM::CurrentTaskCategory() const {
    return analyticsSources_.CurrentTaskCategory ? analyticsSources_.CurrentTaskCategory() : std::string();
}

std::string AM::LastTask() const {
    return analyticsSources_.LastTask ? analyticsSources_.LastTask() : std::string();
}

bool AM::IsFirstRun() const {
    const auto session = Session();
    // Session indexes count from zero, so index 0 is the first run; without a session the answer
    // is false.
    return session && session->SessionIndex() == 0;
}

namespace {

std::string RemoteOr(const std::function<std::optional<std::string>(const std::string&)>& strings,
                     const std::string& key, const std::string& fallback) {
    if (strings) {
        // A remote value that is present but empty counts as missing, so a blank entry cannot wipe
        // out the built-in address.
        if (auto value = strings(key); value && !value->empty()) {
            return *value;
        }
    }
    return fallback;
}

} // namespace

std::string AM::WordDefinitionsUrl() const {
    return RemoteOr(remoteStrings_, "word_def_url", settings_.Config.WordDefinitionsUrl);
}
std::string AM::CredentialsUrl() const {
    return RemoteOr(remoteStrings_, "credential_url", settings_.Config.CredentialsUrl);
}
std::string AM::ServicesUrl() const {
    return RemoteOr(remoteStrings_, "services_url", settings_.Config.ServicesUrl);
}

void AM::SetAnalyticsSources(AnalyticsSources sources) {
    const auto fill = [](auto& kept, auto& given) {
        // An empty function in the argument leaves the kept source alone, so parts can call this
        // in any order without erasing each other's. It also means that a source once set can be
        // replaced but not cleared.
        if (given) {
            kept = std::move(given);
        }
    };
    fill(analyticsSources_.CurrentFarm, sources.CurrentFarm);
    fill(analyticsSources_.CurrentTaskCategory, sources.CurrentTaskCategory);
    fill(analyticsSources_.LastTask, sources.LastTask);
    fill(analyticsSources_.IsPass, sources.IsPass);
    fill(analyticsSources_.StorySkip, sources.StorySkip);
    fill(analyticsSources_.Sound, sources.Sound);
    fill(analyticsSources_.Music, sources.Music);
    fill(analyticsSources_.IapInitialized, sources.IapInitialized);
    fill(analyticsSources_.IsDefaultConfigs, sources.IsDefaultConfigs);
}

std::string AM::ContentUrl() const {
    std::string base = AssetsUrl();
    if (remoteStrings_) {
        if (auto value = remoteStrings_("assets_url")) {
            base = *value;
        }
    }
    // Adds the separator only where it is missing, and the loop below takes the final slash off
    // again: base "files" with tag "v2.5" gives "files/Content/v2.5/android".
    if (!base.empty() && base.back() != '/') {
        base += '/';
    }
    std::string url = base + "Content/" + versionTag_ + "/android/";
    while (!url.empty() && url.back() == '/') {
        url.pop_back();
    }
    Engine::Debug::Log("[App] Addressables content URL: " + url);
    return url;
}

const std::vector<Tillora::FarmDataPtr>& AM::Farms() const {
    // The accessors return references, so the empty case needs a vector that outlives the call. A
    // reference into loaded data belongs to the current farmsData_ and should not be kept across
    // SetFarmsData.
    static const std::vector<Tillora::FarmDataPtr> none;
    return farmsData_ ? farmsData_->Farms() : none;
}
const std::vector<Tillora::FarmDataPtr>& AM::Seasonals() const {
    static const std::vector<Tillora::FarmDataPtr> none;
    return farmsData_ ? farmsData_->Seasonals() : none;
}
const std::vector<Tillora::FarmDataPtr>& AM::CombinedData() const {
    static const std::vector<Tillora::FarmDataPtr> none;
    return farmsData_ ? farmsData_->CombinedData() : none;
}

} // namespace Corvella::App
