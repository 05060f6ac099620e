/*
 * Drives a feature through one asynchronous initialization, later re-fetches and repeated Update
 * calls that serve a single timer and a periodic hook. InitializeAsync starts RunInitialize once
 * and keeps the unfinished task in initRun_, where later callers and FetchAsync find it to wait
 * on. Success sets initialized_, while initCompleted_ marks the end of the run whatever its
 * outcome. Initialization, re-fetching, updates and pausing announce their changes through
 * RaiseChanged, which stays silent until initialized_ is set.
 */
#include "features/framework/product/AbstractFeature.h"

#include "framework/app/ServiceProviderExtensions.h"
#include "framework/core/TaskCompletionSource.h"

#include <typeinfo>

namespace Corvella::Tillora {

using Logging::LogLevel;

namespace {

std::shared_ptr<const ITimeProvider> UtcOver(const std::shared_ptr<const IClock>& clock) {
    return std::make_shared<UtcTimeProvider>(std::const_pointer_cast<IClock>(clock));
}

} // namespace

AbstractFeature::AbstractFeature(std::shared_ptr<FeatureContext> context, FeatureAttribute attribute,
                                 std::int32_t popupId, double updateIntervalSeconds)
    : attribute_(std::move(attribute)), context_(std::move(context)), popupId_(popupId),
      updateInterval_(updateIntervalSeconds) {
    if (!context_) {
        throw ArgumentNullException("context");
    }
    player_ = ServiceProviderExtensions::GetRequiredService<IPlayer>(*context_);
    timeProvider_ = UtcOver(context_->Clock());
    urlResolver_ = context_->GetRequiredService<Features::IUrlResolver>();
}

AbstractFeature::~AbstractFeature() = default;

// Must not be reached from a constructor: there typeid names the class under construction, and a
// default tag taken from it would stick, since logger_ marks the work as done. Tag is settled
// first because the other two names fall back to it.
void AbstractFeature::EnsureIdentity() const {
    if (logger_) {
        return;
    }
    // The concrete class is known only after construction, so the default tag is taken on first use.
    auto& attribute = const_cast<FeatureAttribute&>(attribute_);
    if (attribute.Tag.empty()) {
        attribute.Tag = Features::FeatureTags::DefaultTag(typeid(*this));
    }
    if (attribute.AnalyticsTag.empty()) {
        attribute.AnalyticsTag = attribute.Tag;
    }
    if (attribute.SerializationKey.empty()) {
        attribute.SerializationKey = attribute.Tag;
    }
    logger_ = context_->CreateLogger(attribute.Tag);
    messenger_ = Corvella::Messenger::Create(logger_, LogLevel::Debug, Corvella::Messenger::Default());
}

const std::string& AbstractFeature::Tag() const {
    EnsureIdentity();
    return attribute_.Tag;
}

const std::string& AbstractFeature::AnalyticsTag() const {
    EnsureIdentity();
    return attribute_.AnalyticsTag;
}

std::shared_ptr<Logging::ILogger> AbstractFeature::Logger() const {
    EnsureIdentity();
    return logger_;
}

std::shared_ptr<IMessenger> AbstractFeature::Messenger() const {
    EnsureIdentity();
    return messenger_;
}

bool AbstractFeature::IsInitializedAndEnabled() const {
    return initialized_ && enabled_ && !attribute_.Disabled;
}

std::shared_ptr<Features::IFeatureTriggerFactory> AbstractFeature::TriggerFactory() const {
    // In a const method shared_from_this yields a pointer to const, hence the cast. The feature
    // must already be owned by a shared_ptr, and the returned factory shares that ownership, so
    // holding it keeps the feature alive.
    return std::const_pointer_cast<AbstractFeature>(shared_from_this());
}

std::shared_ptr<Features::FeatureTrigger> AbstractFeature::CreateTrigger(const Features::FeatureTriggerDto& record) {
    return std::make_shared<Features::FeatureTrigger>(record, timeProvider_);
}

std::shared_ptr<const Corvella::Funnel> AbstractFeature::CreateFunnel(const std::string& source,
                                                                      const std::string& trigger) const {
    return Corvella::Funnel::Create(source, trigger, AnalyticsTag());
}

DictionaryKeyValueStorage& AbstractFeature::Data() {
    if (!data_) {
        data_ = std::make_unique<DictionaryKeyValueStorage>();
    }
    return *data_;
}

// Seconds on the context clock's Monotonic reading. Timers and update intervals are compared only
// with other such readings; triggers use timeProvider_ instead, so the two kinds of time must not
// be mixed.
double AbstractFeature::Now() const {
    return std::chrono::duration<double>(context_->Clock()->Monotonic().time_since_epoch()).count();
}

Task<> AbstractFeature::InitializeContentAsync(CancellationToken cancellationToken) {
    if (attribute_.ContentKey.empty()) {
        return Task<>::CompletedTask();
    }
    return context_->LoadContentAsync(attribute_.ContentKey, std::move(cancellationToken));
}

// ---------------------------------------------------------------------------------------------------------

Task<> AbstractFeature::InitializeAsync(CancellationToken cancellationToken) {
    if (initCompleted_) {
        return Task<>::CompletedTask();
    }
    if (!initCalled_) {
        initCalled_ = true;
        Task<> run = RunInitialize(shared_from_this(), std::move(cancellationToken));
        // A run that finished without suspending has already reset initRun_; storing its task now
        // would leave a finished one there for good.
        if (!run.IsCompleted()) {
            initRun_ = run;
        }
        return run;
    }
    return TaskExtensions::WithCancellation(*initRun_, std::move(cancellationToken));
}

// The coroutine takes `self` by value, so its frame owns a share of the feature and the reference
// below stays valid across the co_await, even if the other owners let go meanwhile.
Task<> AbstractFeature::RunInitialize(std::shared_ptr<AbstractFeature> self, CancellationToken token) {
    AbstractFeature& feature = *self;
    const double start = feature.Now();
    bool raise = false;
    if (feature.attribute_.Disabled) {
        feature.Logger()->LogWarning("Feature is disabled permanently");
    } else {
        std::exception_ptr failure;
        try {
            Task<bool> impl = feature.InitializeImpl(token);
            const bool ok = co_await impl;
            if (!ok) {
                feature.Logger()->LogWarning("Feature is disabled permanently (via config)");
            } else {
                raise = true;
                // Set before the hook, so OnInitialized sees a ready feature and a callback it
                // passes to InvokeWhenInitialized runs at once instead of being queued.
                feature.initialized_ = true;
                feature.Logger()->LogInformation("Feature initialized successfully in {0}s", feature.Now() - start);
                try {
                    feature.OnInitialized();
                } catch (...) {
                    feature.Logger()->LogError(std::current_exception(), "{MethodName} failed", "OnInitialized");
                }
                feature.RunCallbacks();
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            raise = true;
            feature.Logger()->LogError(failure, "Feature initialization failed after {0}s: {1}", feature.Now() - start,
                                       ExceptionMessage(failure));
        }
    }
    // Whatever the outcome, what waited for the initialization runs now rather than being dropped.
    if (!feature.initActions_.empty()) {
        if (!feature.initialized_) {
            feature.Logger()->LogWarning("Feature is not initialized: running {0} waiting callbacks",
                                         static_cast<std::int32_t>(feature.initActions_.size()));
        }
        feature.RunCallbacks();
    }
    feature.initActions_.clear();
    feature.initCompleted_ = true;
    feature.initRun_.reset();
    // Gives Update its baseline, so that its first comparison does not report the state reached
    // here as a change.
    feature.lastEnabled_ = feature.IsInitializedAndEnabled();
    if (raise) {
        feature.RaiseChanged();
    }
}

void AbstractFeature::RunCallbacks() {
    // The list is moved out first, so a callback that registers another one cannot disturb the
    // loop. Each callback has its own try block: one that throws does not stop the rest.
    auto actions = std::move(initActions_);
    initActions_.clear();
    for (auto& action : actions) {
        if (!action) {
            continue;
        }
        try {
            action();
        } catch (...) {
            Logger()->LogError(std::current_exception(), "{MethodName} failed", "InvokeWhenInitialized");
        }
    }
}

// Callbacks also run after an initialization that failed or was disabled, so they must check the
// state themselves. One called at once passes its exception to the caller, whereas a queued one
// has it logged by RunCallbacks.
void AbstractFeature::InvokeWhenInitialized(std::function<void()> callback) {
    if (initialized_ || initCompleted_) {
        if (callback) {
            callback();
        }
        return;
    }
    initActions_.push_back(std::move(callback));
}

Task<> AbstractFeature::FetchAsync(CancellationToken cancellationToken) {
    // The task is copied because the run resets initRun_ when it ends. With no run under way a
    // completed task stands in, and RunFetch goes straight to its initialized_ check.
    Task<> running = initRun_ ? *initRun_ : Task<>::CompletedTask();
    return RunFetch(shared_from_this(), running, std::move(cancellationToken));
}

Task<> AbstractFeature::RunFetch(std::shared_ptr<AbstractFeature> self, Task<> running, CancellationToken token) {
    AbstractFeature& feature = *self;
    // A re-fetch during the initialization waits for it, so the state read is the replaced record's.
    co_await running;
    if (!feature.initialized_) {
        feature.Logger()->LogWarning("Feature is not initialized. Reinit cancelled.");
        feature.RaiseChanged();
        co_return;
    }
    // Drops the pending timer, so a callback armed before the re-fetch does not fire into the new
    // state. With lastEnabled_ false, an enabled feature also announces a change at the next
    // Update that reaches the comparison.
    feature.timerAction_ = nullptr;
    feature.timerTs_ = 0;
    feature.lastUpdateTs_ = 0;
    feature.lastEnabled_ = false;
    feature.changed_ = false;
    std::exception_ptr failure;
    try {
        Task<> reinit = feature.ReinitializeImpl(token);
        co_await reinit;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        feature.Logger()->LogError(failure, "Feature re-initialization failed: {0}", ExceptionMessage(failure));
    }
    feature.RaiseChanged();
}

// A negative interval leaves only the timer to trigger work. With an interval of 1 and the last
// update at 10.0, a call at 10.5 returns early and one at 11.2 runs OnUpdate with 1.2. If a timer
// fires at 10.5, OnUpdate runs then with 0.5 and the interval counts anew from 10.5.
void AbstractFeature::Update() {
    if (!initialized_ || (updateInterval_ < 0 && !timerAction_)) {
        return;
    }
    const double now = Now();
    if (timerAction_ && now >= timerTs_) {
        // The slot is emptied before the call, so the callback can arm the next timer through
        // SetTimer without having it wiped afterwards.
        auto action = std::move(timerAction_);
        timerAction_ = nullptr;
        timerTs_ = 0;
        changed_ = true;
        try {
            action();
        } catch (...) {
            Logger()->LogError(std::current_exception(), "{MethodName} failed", "Timer");
        }
    } else if (!(updateInterval_ >= 0 && now - lastUpdateTs_ > updateInterval_)) {
        return;
    }
    const double elapsed = now - lastUpdateTs_;
    lastUpdateTs_ = now;
    try {
        OnUpdate(elapsed);
        if (changed_ || IsInitializedAndEnabled() != lastEnabled_) {
            lastEnabled_ = IsInitializedAndEnabled();
            RaiseChanged();
        }
    } catch (...) {
        Logger()->LogError(std::current_exception(), "{MethodName} failed", "OnUpdate");
    }
}

void AbstractFeature::RaiseChanged() {
    if (!initialized_) {
        return;
    }
    // Cleared before the hook, so a flag set again during OnChanged lasts until a later update.
    changed_ = false;
    try {
        OnChanged();
    } catch (...) {
        Logger()->LogError(std::current_exception(), "{MethodName} failed", "OnChanged");
    }
}

// There is one timer slot: a new timer replaces the pending one, and zero or negative seconds
// cancel it without calling either callback. The timer fires from Update, so it can run late but
// not early, and not before the feature is initialized.
void AbstractFeature::SetTimer(double seconds, std::function<void()> callback) {
    if (seconds > 0) {
        timerTs_ = Now() + seconds;
        timerAction_ = std::move(callback);
    } else if (timerAction_) {
        timerTs_ = 0;
        timerAction_ = nullptr;
    }
}

void AbstractFeature::SetPaused(bool paused) {
    if (paused_ == paused) {
        return;
    }
    // Stored before OnPaused, so the hook reads the new value. Before initialization the hook
    // still runs, but RaiseChanged does nothing. Update does not read this flag, so a pending
    // timer goes on during a pause.
    paused_ = paused;
    Logger()->LogInformation(paused ? "Feature is PAUSED" : "Feature is UNPAUSED");
    Logger()->LogTrace("OnPaused");
    try {
        OnPaused(paused);
    } catch (...) {
        Logger()->LogError(std::current_exception(), "{MethodName} failed", "OnPaused");
    }
    RaiseChanged();
}

} // namespace Corvella::Tillora
