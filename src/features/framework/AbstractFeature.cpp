/*
 * Takes a feature from its options through initialization, re-fetch, periodic passes and
 * deliveries, with one set of flags deciding what may happen next. InitializeAsync starts
 * RunInitialize, which waits for the context and the configuration, then for content and saved
 * state, and ends in CloseRun, where hooks and queued actions run. FetchAsync repeats only the
 * saved-state part. Update works between such runs: it saves a dirty state, recomputes whether the
 * feature is on and raises the hooks that follow. Purchases and actions that come too early wait
 * in initActions_ until the queue is run.
 */
#include "features/framework/AbstractFeature.h"

#include "framework/app/Messenger.h"
#include "framework/app/TickCounter.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/LoggerExtensions.h"

#include <typeinfo>

namespace Corvella::Features {

using Logging::LogLevel;

AbstractFeature::AbstractFeature(std::shared_ptr<IFeatureContext> context, const FeatureOptions* options,
                                 std::int32_t updateIntervalMs)
    : AbstractFeature(std::move(context), nullptr, options, updateIntervalMs) {}

AbstractFeature::AbstractFeature(std::shared_ptr<IFeatureContext> context,
                                 std::shared_ptr<IFeatureDependency> dependency, const FeatureOptions* options,
                                 std::int32_t updateIntervalMs)
    : context_(std::move(context)), dependency_(std::move(dependency)), updateIntervalMs_(updateIntervalMs) {
    // Tests the member, because the parameter has already been moved from.
    if (!context_) {
        throw ArgumentNullException("context");
    }
    if (options != nullptr) {
        tagOption_ = options->Tag;
        analyticsTag_ = options->AnalyticsTag;
        serializationKey_ = options->SerializationKey;
        contentKey_ = options->ContentKey;
        if (options->Required) {
            configurationFlags_ = configurationFlags_ | ConfigurationFlags::Required;
        }
        if (options->Disabled) {
            configurationFlags_ = configurationFlags_ | ConfigurationFlags::Disabled;
        }
        paymentPageId_ = options->PaymentPageId;
    }
}

AbstractFeature::~AbstractFeature() = default;

void AbstractFeature::EnsureIdentity() const {
    // The logger doubles as the mark that the names are settled, so the tag has to be final before
    // the logger is created.
    if (logger_) {
        return;
    }
    // The concrete class is known only once construction has finished, so the default tag is taken on first
    // use.
    tag_ = tagOption_;
    if (tag_.empty()) {
        tag_ = FeatureTags::DefaultTag(typeid(*this));
    }
    // Without options the default tag also becomes the analytics tag and the storage key, so
    // renaming such a class makes it look for its saved state under another key.
    if (analyticsTag_.empty()) {
        analyticsTag_ = tag_;
    }
    if (serializationKey_.empty()) {
        serializationKey_ = tag_;
    }
    logger_ = context_->LoggerFactory()->CreateLogger(tag_);
    messenger_ = Corvella::Messenger::Create(logger_, LogLevel::Information, context_->Messenger());
}

const std::string& AbstractFeature::Tag() const {
    EnsureIdentity();
    return tag_;
}

const std::string& AbstractFeature::AnalyticsTag() const {
    EnsureIdentity();
    return analyticsTag_;
}

const std::string& AbstractFeature::SerializationKey() const {
    EnsureIdentity();
    return serializationKey_;
}

std::shared_ptr<Logging::ILogger> AbstractFeature::Logger() const {
    EnsureIdentity();
    return logger_;
}

std::shared_ptr<IMessenger> AbstractFeature::Messenger() const {
    EnsureIdentity();
    return messenger_;
}

std::shared_ptr<IFeatureTriggerFactory> AbstractFeature::TriggerFactory() const {
    return triggerFactory_ ? triggerFactory_ : context_->TriggerFactory();
}

std::shared_ptr<const Funnel> AbstractFeature::CreateFunnel(const std::string& source,
                                                            const std::string& trigger) const {
    return Funnel::Create(source, trigger, AnalyticsTag());
}

DictionaryKeyValueStorage& AbstractFeature::Data() {
    if (!data_) {
        data_ = std::make_unique<DictionaryKeyValueStorage>();
    }
    return *data_;
}

void AbstractFeature::RegisterPurchaseConsumer() {
    // Create and InitializeAsync may both get here; the flag makes the second call do nothing.
    if (consumerRegistered_ || paymentPageId_ <= 0) {
        return;
    }
    consumerRegistered_ = true;
    context_->PurchaseManager()->SetConsumer(paymentPageId_,
                                             std::weak_ptr<Store::IPurchaseConsumer>(shared_from_this()));
}

// Swallows whatever exception the hook throws, cancellation included, so that callers go on with
// the steps after it. Only synchronous work is covered, as the hook returns nothing to await.
void AbstractFeature::Guard(const char* name, const std::function<void()>& hook, LogLevel level) {
    try {
        hook();
    } catch (...) {
        LoggerExtensions::LogMethodFailed(*Logger(), level, std::current_exception(), name);
    }
}

bool AbstractFeature::WillNeverInitialize() const {
    return HasFlag(configurationFlags_, ConfigurationFlags::Disabled) || Has(StateFlags::InitOff) ||
           Has(StateFlags::InitializeFailed);
}

// ---------------------------------------------------------------------------------------------------------
// Initialization

Task<> AbstractFeature::InitializeAsync(CancellationToken cancellationToken) {
    // Covers a feature that was not made through Create. The owner check is needed because
    // shared_from_this throws on an object that no shared pointer holds.
    if (!consumerRegistered_ && paymentPageId_ > 0 && !weak_from_this().expired()) {
        RegisterPurchaseConsumer();
    }
    if (HasFlag(configurationFlags_, ConfigurationFlags::Disabled)) {
        Logger()->LogInformation("Feature is disabled (via options)");
        // Nothing will ever initialize this feature: what waited for it is delivered now.
        RunQueuedActions();
        return Task<>::CompletedTask();
    }
    // A run has started before when any of its outcomes (or the run itself) is recorded.
    constexpr auto started =
        StateFlags::Initializing | StateFlags::Initialized | StateFlags::InitializeFailed | StateFlags::InitOff;
    if ((flags_ & started) != StateFlags::None) {
        throw InvalidOperationException("InitializeAsync can only be called once");
    }
    AddStateFlags(StateFlags::Initializing);
    // The run holds a shared pointer to the feature, which keeps it alive while the coroutine is
    // suspended.
    Task<> run = RunInitialize(shared_from_this(), std::move(cancellationToken));
    // A run that finished without suspending has already reset runningTask_ in CloseRun; storing
    // it now would put a finished task back.
    if (!run.IsCompleted()) {
        runningTask_ = run;
    }
    return run;
}

Task<> AbstractFeature::RunInitialize(std::shared_ptr<AbstractFeature> self, CancellationToken token) {
    AbstractFeature& feature = *self;
    LoggerExtensions::LogMethodCall(*feature.Logger(), "InitializeAsync");
    try {
        // Both calls are made before either is awaited, so an override of
        // InitializeConfigurationAsync must not assume that the context is ready.
        Task<> contextInit = feature.context_->InitializeAsync(token);
        Task<bool> configuration = feature.InitializeConfigurationAsync(token);
        co_await contextInit;
        const bool answer = co_await configuration;
        if (!answer) {
            feature.AddStateFlags(StateFlags::InitOff);
            feature.Logger()->LogInformation("Feature is disabled (via configuration)");
        } else {
            // Content is requested before the saved state and awaited after it. The fetch has its
            // own handler so that its failure neither skips that wait nor fails the
            // initialization.
            Task<> content = feature.InitializeContentAsync(token);
            std::exception_ptr fetchError;
            try {
                Task<> fetch = feature.FetchSavedStateAsync(token);
                co_await fetch;
            } catch (...) {
                fetchError = std::current_exception();
            }
            if (fetchError) {
                // If the content then succeeds, the feature is Initialized but not enabled: even
                // with Enabled set, 64 + 4 + 2 = 70 and 70 & 143 is 6, not 4. A later FetchAsync
                // can clear the flag.
                feature.AddStateFlags(StateFlags::FetchFailed);
                LoggerExtensions::LogMethodFailed(*feature.Logger(), LogLevel::Warning, fetchError, "FetchAsync");
            }
            co_await content;
            feature.AddStateFlags(StateFlags::Initialized);
            LoggerExtensions::LogMethodCompleted(*feature.Logger(), "InitializeAsync");
        }
    } catch (const OperationCanceledException&) {
        feature.AddStateFlags(StateFlags::InitializeFailed);
        LoggerExtensions::LogMethodCancelled(*feature.Logger(), LogLevel::Warning, "InitializeAsync");
    } catch (...) {
        feature.AddStateFlags(StateFlags::InitializeFailed);
        LoggerExtensions::LogMethodFailed(*feature.Logger(), feature.IsRequired() ? LogLevel::Error : LogLevel::Warning,
                                          std::current_exception(), "InitializeAsync");
    }
    feature.CloseRun();
}

// The flags are settled before the hooks run; then come OnEnable or OnDisable, OnInitialized and
// last the queued actions. After a failed or switched-off run OnDisable is raised even if the
// feature was never on, and OnInitialized is skipped.
void AbstractFeature::CloseRun() {
    runningTask_.reset();
    RemoveStateFlags(StateFlags::Initializing);
    AddStateFlags(StateFlags::Changed);
    RaiseEnabledHooks(RecomputeEnabled());
    if (IsInitialized()) {
        LoggerExtensions::LogMethodCall(*Logger(), "OnInitialized");
        Guard("OnInitialized", [this] { OnInitialized(); });
    }
    RunQueuedActions();
}

void AbstractFeature::RunQueuedActions() {
    // The queue is moved out first because an action may call back into the feature, and an append
    // to the vector being walked could invalidate the loop.
    auto actions = std::move(initActions_);
    initActions_.clear();
    for (auto& action : actions) {
        Guard("_initActions", action);
    }
}

Task<bool> AbstractFeature::InitializeConfigurationAsync(CancellationToken) {
    return Task<bool>::FromResult(true);
}

Task<> AbstractFeature::InitializeContentAsync(CancellationToken cancellationToken) {
    if (contentKey_.empty()) {
        return Task<>::CompletedTask();
    }
    return context_->AssetProvider()->DownloadAsync(contentKey_, std::move(cancellationToken));
}

Task<> AbstractFeature::FetchStateAsync(std::optional<std::string>, CancellationToken) {
    return Task<>::CompletedTask();
}

// A feature that marks itself Dirty has to override this, or an empty text is stored for it.
std::optional<std::string> AbstractFeature::Serialize() {
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------------------
// Re-fetch

Task<> AbstractFeature::FetchAsync(CancellationToken cancellationToken) {
    if (HasFlag(configurationFlags_, ConfigurationFlags::Disabled) || Has(StateFlags::InitOff) ||
        Has(StateFlags::InitializeFailed)) {
        return Task<>::CompletedTask();
    }
    if (Has(StateFlags::Initializing) || Has(StateFlags::Fetching)) {
        throw InvalidOperationException(
            "FetchAsync cannot be called while another initialize operation is in progress");
    }
    // Dropping the old failure gives the feature another chance: 66 & 491 is 66 and blocks Update,
    // while a plain 64 passes. Fetching then keeps passes and saves out until the run ends.
    RemoveStateFlags(StateFlags::FetchFailed);
    AddStateFlags(StateFlags::Fetching);
    Task<> run = RunFetch(shared_from_this(), std::move(cancellationToken));
    if (!run.IsCompleted()) {
        runningTask_ = run;
    }
    return run;
}

Task<> AbstractFeature::RunFetch(std::shared_ptr<AbstractFeature> self, CancellationToken token) {
    AbstractFeature& feature = *self;
    LoggerExtensions::LogMethodCall(*feature.Logger(), "FetchAsync");
    try {
        Task<> fetch = feature.FetchSavedStateAsync(token);
        co_await fetch;
        LoggerExtensions::LogMethodCompleted(*feature.Logger(), "FetchAsync");
    } catch (...) {
        // Cancellation lands here too and counts as a failed fetch.
        feature.AddStateFlags(StateFlags::FetchFailed);
        LoggerExtensions::LogMethodFailed(*feature.Logger(), LogLevel::Warning, std::current_exception(), "FetchAsync");
    }
    feature.runningTask_.reset();
    feature.RemoveStateFlags(StateFlags::Fetching);
    feature.AddStateFlags(StateFlags::Changed);
    // Raised even when the enabled state has not changed, so OnEnable must bear being called again
    // on a feature that is already on.
    feature.RaiseEnabledHooks(feature.RecomputeEnabled());
}

Task<> AbstractFeature::FetchSavedStateAsync(CancellationToken token) {
    // Awaited only by the runs, which hold the feature.
    if (dependency_) {
        Task<> wait = dependency_->WaitInitializedAsync();
        co_await wait;
    }
    // Read after the wait, so the text is the one stored once the dependency has finished.
    std::optional<std::string> state = ReadState();
    Task<> fetch = FetchStateAsync(std::move(state), token);
    co_await fetch;
}

// Returns the current run, a re-fetch included, or a completed task when none is pending. A
// feature whose initialization has not begun gives nothing to wait for, so it has to be started
// before the features that depend on it.
Task<> AbstractFeature::WaitInitializedAsync() {
    return runningTask_ ? *runningTask_ : Task<>::CompletedTask();
}

// ---------------------------------------------------------------------------------------------------------
// Enabled state, state text and the periodic pass

bool AbstractFeature::UpdateEnabled(const Segments::ISegmentQuery&) {
    return true;
}

bool AbstractFeature::RecomputeEnabled() {
    bool enabled = false;
    try {
        const auto query = context_->Segments()->Query();
        // An exception here counts as off. The dependency is asked only when the feature's own
        // test passes, and having none counts as satisfied.
        enabled = UpdateEnabled(*query) && (!dependency_ || dependency_->IsInitializedAndEnabled());
    } catch (...) {
        LoggerExtensions::LogMethodFailed(*Logger(), LogLevel::Error, std::current_exception(), "UpdateEnabled");
    }
    if (enabled) {
        AddStateFlags(StateFlags::Enabled);
    } else {
        RemoveStateFlags(StateFlags::Enabled);
    }
    // Answers with IsEnabled rather than the local value, because flags such as FetchFailed and
    // InitializeFailed overrule Enabled.
    return IsEnabled();
}

void AbstractFeature::RaiseEnabledHooks(bool enabled) {
    Logger()->LogInformation("Feature is {Enabled}", enabled ? "ON" : "OFF");
    const char* name = enabled ? "OnEnable" : "OnDisable";
    LoggerExtensions::LogMethodCall(*Logger(), name);
    Guard(name, [this, enabled] { enabled ? OnEnable() : OnDisable(); });
}

void AbstractFeature::RaiseChangedHook() {
    LoggerExtensions::LogMethodCall(*Logger(), "OnChanged");
    Guard("OnChanged", [this] { OnChanged(); });
}

std::optional<std::string> AbstractFeature::ReadState() {
    std::string text;
    if (!Player()->Features().TryGetValue(SerializationKey(), text)) {
        return std::nullopt;
    }
    Logger()->LogTrace("Deserialize: {State}", text);
    return text;
}

void AbstractFeature::SaveState() {
    Guard("Serialize", [this] {
        // Serialize runs before the store is touched, so if it throws, the stored text stays as it
        // was.
        std::optional<std::string> text = Serialize();
        if (Logger()->IsEnabled(LogLevel::Trace)) {
            Logger()->LogTrace("Serialize: {State}", text.value_or(std::string()));
        }
        Player()->Features().SetValue(SerializationKey(), text.value_or(std::string()));
    });
}

void AbstractFeature::SaveStateIfDirty() {
    // 491 is UpdateMask and 64 is Initialized: the feature must be initialized, with no run in
    // progress and no off or failure flag. During a re-fetch 64 + 256 = 320 fails the test, so a
    // state still being loaded is not written over the stored one.
    if ((static_cast<std::int32_t>(flags_) & 491) != 64) {
        return;
    }
    if (Has(StateFlags::Dirty)) {
        // Cleared first, so that a SetDirty made while serializing survives and brings another
        // save.
        RemoveStateFlags(StateFlags::Dirty);
        SaveState();
    }
}

void AbstractFeature::Update() {
    // Paused is outside the mask: 64 + 16 = 80 and 80 & 491 is still 64. A paused feature keeps
    // getting passes, and OnUpdate has to check IsPaused itself if it should rest.
    if ((static_cast<std::int32_t>(flags_) & 491) != 64) {
        return;
    }
    SaveStateIfDirty();
    const bool wasEnabled = IsEnabled();
    const bool enabled = RecomputeEnabled();
    if (enabled != wasEnabled) {
        RaiseEnabledHooks(enabled);
        // Removed before the hook, so that a SetChanged made inside OnChanged asks for another
        // call on the next pass. A switch between on and off raises OnChanged once, whether or not
        // Changed was set too.
        RemoveStateFlags(StateFlags::Changed);
        RaiseChangedHook();
    } else if (Has(StateFlags::Changed)) {
        RemoveStateFlags(StateFlags::Changed);
        RaiseChangedHook();
    }
    if (!enabled || updateIntervalMs_ < 0) {
        return;
    }
    const std::int32_t now = TickCounter::Now(*context_->Clock());
    // The interval must be exceeded, not just reached: with 1000, a pass at 1000 elapsed is
    // skipped and one at 1001 runs. The first enabled pass does not wait.
    if (hasLastUpdate_ && TickCounter::Elapsed(now, lastUpdateTicks_) <= updateIntervalMs_) {
        return;
    }
    // Recorded before the hook, so a hook that throws also waits out the interval.
    hasLastUpdate_ = true;
    lastUpdateTicks_ = now;
    Guard("OnUpdate", [this] { OnUpdate(); });
}

void AbstractFeature::SetPaused(bool paused) {
    if (Has(StateFlags::Paused) == paused) {
        return;
    }
    if (paused) {
        AddStateFlags(StateFlags::Paused);
    } else {
        RemoveStateFlags(StateFlags::Paused);
    }
    Logger()->LogInformation("Feature is {Paused}", paused ? "PAUSED" : "UNPAUSED");
    LoggerExtensions::LogMethodCall(*Logger(), "OnPaused");
    Guard("OnPaused", [this, paused] { OnPaused(paused); });
    // OnPaused has already run at this point; OnChanged follows on a later pass.
    AddStateFlags(StateFlags::Changed);
}

// ---------------------------------------------------------------------------------------------------------
// Deliveries

void AbstractFeature::InvokeWhenInitialized(std::function<void()> action) {
    if (!action) {
        return;
    }
    // The outcome flag is set before CloseRun raises its hooks, so an action handed over by such a
    // hook runs at once, ahead of those already queued.
    if (IsInitialized() || WillNeverInitialize()) {
        Guard("_initActions", action);
        return;
    }
    initActions_.push_back(std::move(action));
}

void AbstractFeature::Consume(const Store::PurchaseResult& result) {
    if (IsInitialized()) {
        Deliver(result);
        return;
    }
    std::weak_ptr<AbstractFeature> weak = weak_from_this();
    if (weak.expired()) {
        // Not held as a shared object: nothing could run a queued delivery later.
        Deliver(result);
        return;
    }
    // The queue belongs to the feature, so capturing a shared pointer would make the feature own
    // itself. The result is copied because the caller's reference may be gone by the time the
    // action runs.
    InvokeWhenInitialized([weak, result] {
        if (const auto feature = weak.lock()) {
            feature->Deliver(result);
        }
    });
}

bool AbstractFeature::CanConsumeNow() const {
    // Keep this in step with Consume: it is true in just the cases where Consume delivers at once.
    return IsInitialized() || WillNeverInitialize() || weak_from_this().expired();
}

void AbstractFeature::WhenCanConsume(std::function<void()> ready) {
    InvokeWhenInitialized(std::move(ready));
}

void AbstractFeature::Deliver(const Store::PurchaseResult& result) {
    // This only warns: the purchase still reaches OnPurchase, so overrides must cope with a
    // feature that is switched off or failed to initialize.
    if (!IsInitialized()) {
        Logger()->LogWarning("{MethodName}({PurchaseResult}) delivered to a feature that is not initialized",
                             "OnPurchase", result.ToString());
    }
    Logger()->LogTrace("{MethodName}({PurchaseResult})", "OnPurchase", result.ToString());
    Guard("OnPurchase", [this, &result] { OnPurchase(result); });
}

void AbstractFeature::OnTrigger(FeatureTrigger& trigger) {
    // Impressions that come too early or while the feature is off are dropped, not queued as
    // purchases are.
    if (!IsInitializedAndEnabled()) {
        return;
    }
    Logger()->LogDebug("Trigger {TriggerId} impression", trigger.Id());
    Guard("OnTrigger", [this, &trigger] { OnTriggered(trigger); });
}

void AbstractFeature::OnTriggered(FeatureTrigger& trigger) {
    triggerImpressionReceived_.Raise(*this, FeatureTriggerImpressionEventArgs{&trigger});
}

void AbstractFeature::OnInitialized() {
    initialized_.Raise();
}

// As with OnTriggered and OnInitialized, an override that does not call the base version leaves
// the event's subscribers without notice.
void AbstractFeature::OnChanged() {
    changed_.Raise();
}

} // namespace Corvella::Features
