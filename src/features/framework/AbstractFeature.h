#pragma once

// The base of every framework feature: a live-ops module that is configured remotely, can be switched off by
// its options, its configuration or the player's segments, keeps one state text in the player's "Features"
// store (under its serialization key), receives the purchases of its payment page, reacts to campaign trigger
// impressions and gets a periodic pass from the feature collection.
//
// The life cycle is a set of state flags (StateFlags). Every hook runs inside its own guard: a failing hook is
// logged as "{MethodName} failed" and the caller goes on; the initialization and fetch tasks never fault,
// their outcome is a flag. Code marks the feature Dirty (save on the next pass) or Changed (OnChanged on the
// next pass).
//
// Features are shared objects: create them with AbstractFeature::Create<T>(...), which also registers the
// feature as the consumer of its payment page.
//
// Deliveries that wait for the initialization (InvokeWhenInitialized, purchases) are never lost: they run at
// the end of the initialization whatever its outcome, and once the feature is known never to initialize
// (switched off by its options, by its configuration, or failed) they run at once. The purchase manager asks
// CanConsumeNow before it records a purchase as granted: a feature still initializing leaves the store's
// transaction open until WhenCanConsume calls back, so a purchase queued in memory is never the only trace of
// goods the player paid for.

#include "features/framework/FeatureInterfaces.h"
#include "features/framework/FeaturePairList.h"
#include "features/framework/FeatureTrigger.h"
#include "features/framework/IFeatureContext.h"

#include "backend/settings/DictionaryKeyValueStorage.h"
#include "store/IPurchaseConsumer.h"

#include "framework/app/INotifyChanged.h"
#include "framework/app/IUpdatable.h"
#include "framework/common/Funnel.h"
#include "framework/core/Event.h"
#include "framework/core/FlagOperators.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Features {

enum class StateFlags : std::int32_t {
    None = 0,
    InitOff = 1,
    FetchFailed = 2,
    Enabled = 4,
    Disabled = 8,
    Paused = 16,
    Initializing = 32,
    Initialized = 64,
    InitializeFailed = 128,
    Fetching = 256,
    Dirty = 4096,
    Changed = 8192,
    InitializedAndEnabled = 68,
    Off = 139,
    UpdateMask = 491,
};
CORVELLA_FLAG_OPERATORS(StateFlags)

enum class ConfigurationFlags : std::int32_t { None = 0, Disabled = 1, Required = 2 };
CORVELLA_FLAG_OPERATORS(ConfigurationFlags)

struct FeatureOptions {
    // Empty: the concrete class name less a trailing "Feature".
    std::string Tag;
    // Empty: Tag.
    std::string AnalyticsTag;
    // Empty: Tag.
    std::string SerializationKey;
    // Downloadable content fetched during initialization; empty: none.
    std::string ContentKey;
    bool Required = false;
    bool Disabled = false;
    // The payment page whose purchases the feature consumes; 0 or less: none.
    std::int32_t PaymentPageId = 0;
};

class AbstractFeature : public IFeature,
                        public IFeatureInfo,
                        public IFeatureTriggerContext,
                        public IFeatureDependency,
                        public Store::IPurchaseConsumer,
                        public INotifyChanged,
                        public IUpdatable,
                        public std::enable_shared_from_this<AbstractFeature> {
public:
    ~AbstractFeature() override;
    AbstractFeature(const AbstractFeature&) = delete;
    AbstractFeature& operator=(const AbstractFeature&) = delete;

    // Makes the feature and registers it with the context's purchase manager when it has a payment page.
    template <typename T, typename... Args> static std::shared_ptr<T> Create(Args&&... args) {
        auto feature = std::make_shared<T>(std::forward<Args>(args)...);
        feature->RegisterPurchaseConsumer();
        return feature;
    }

    // --- life cycle
    // Runs the initialization once: InvalidOperationException "InitializeAsync can only be called once" on a
    // later call; a completed task for a feature switched off by its options.
    Task<> InitializeAsync(CancellationToken cancellationToken) override;
    // InvalidOperationException "FetchAsync cannot be called while another initialize operation is in
    // progress" while initializing or fetching; nothing for a feature that is off for good.
    Task<> FetchAsync(CancellationToken cancellationToken) override;
    Task<> WaitInitializedAsync() override;
    void Update() override;
    // A state marked Dirty is written into the player's feature store now rather than at the feature's next pass
    // (the collection gives each feature one pass in turn, so a pass can be many frames away); the pass's rules
    // apply (only an initialized feature that is not ending saves).
    void SaveStateIfDirty();
    void SetPaused(bool paused);
    // Runs the action now when initialized or when the feature will never initialize; else queues it. Null
    // is ignored.
    void InvokeWhenInitialized(std::function<void()> action);
    void Consume(const Store::PurchaseResult& result) override;
    // A purchase reaches OnPurchase now: the feature is initialized, will never initialize, or is not held as a
    // shared object (nothing could run a queued delivery later). Else Consume only queues it.
    bool CanConsumeNow() const override;
    // Runs `ready` as InvokeWhenInitialized does: at the end of the initialization whatever its outcome.
    void WhenCanConsume(std::function<void()> ready) override;
    // The entry of campaign triggers: ignored unless initialized and enabled.
    void OnTrigger(FeatureTrigger& trigger) final;

    // --- state
    StateFlags Flags() const { return flags_; }
    bool IsInitialized() const { return Has(StateFlags::Initialized); }
    bool IsInitializing() const { return Has(StateFlags::Initializing); }
    bool IsPaused() const { return Has(StateFlags::Paused); }
    bool IsEnabled() const { return (static_cast<std::int32_t>(flags_) & 143) == 4; }
    bool CanBeEnabled() const { return (static_cast<std::int32_t>(flags_) & 203) == 64; }
    bool IsInitializedAndEnabled() const override { return (static_cast<std::int32_t>(flags_) & 207) == 68; }
    bool IsRequired() const override { return HasFlag(configurationFlags_, ConfigurationFlags::Required); }

    // --- identity and services
    const std::string& Tag() const;
    const std::string& AnalyticsTag() const;
    const std::string& SerializationKey() const;
    const std::string& ContentKey() const { return contentKey_; }
    std::shared_ptr<Logging::ILogger> Logger() const override;
    std::shared_ptr<IMessenger> Messenger() const override;
    const std::shared_ptr<IFeatureContext>& Context() const { return context_; }
    std::shared_ptr<Tillora::IPlayer> Player() const { return context_->Player(); }
    Tillora::IPlayerInventory& Inventory() const { return context_->Player()->Inventory(); }
    std::shared_ptr<Segments::ISegmentQueryable> Segments() const { return context_->Segments(); }
    std::shared_ptr<Analytics::IAnalyticsProvider> Analytics() const { return context_->Analytics(); }
    std::shared_ptr<Store::IPurchaseManager> PurchaseManager() const { return context_->PurchaseManager(); }
    std::shared_ptr<IObjectSerializer> ObjectSerializer() const { return context_->ObjectSerializer(); }
    // The feature's key-value store, made on first use.
    DictionaryKeyValueStorage& Data();
    std::int32_t UpdateIntervalMs() const { return updateIntervalMs_; }

    virtual std::shared_ptr<const ITimeProvider> TimeProvider() const { return context_->TimeProvider(); }
    virtual std::shared_ptr<const IUrlResolver> ContentUrlResolver() const { return context_->ContentUrlResolver(); }
    virtual std::shared_ptr<IFeatureTriggerFactory> TriggerFactory() const;
    // Null restores the context's factory.
    void SetTriggerFactory(std::shared_ptr<IFeatureTriggerFactory> factory) { triggerFactory_ = std::move(factory); }
    virtual std::shared_ptr<const Funnel> CreateFunnel(const std::string& source, const std::string& trigger) const;

    Event<>& Initialized() { return initialized_; }
    Event<>& Changed() override { return changed_; }
    Event<AbstractFeature&, const FeatureTriggerImpressionEventArgs&>& TriggerImpressionReceived() {
        return triggerImpressionReceived_;
    }

    std::string ToString() const { return Tag(); }

protected:
    // ArgumentNullException "context". A negative interval means no OnUpdate.
    AbstractFeature(std::shared_ptr<IFeatureContext> context, const FeatureOptions* options,
                    std::int32_t updateIntervalMs);
    AbstractFeature(std::shared_ptr<IFeatureContext> context, std::shared_ptr<IFeatureDependency> dependency,
                    const FeatureOptions* options, std::int32_t updateIntervalMs);

    // --- hooks
    virtual bool UpdateEnabled(const Segments::ISegmentQuery& query);
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnUpdate() {}
    virtual void OnPurchase(const Store::PurchaseResult&) {}
    // Raises TriggerImpressionReceived.
    virtual void OnTriggered(FeatureTrigger& trigger);
    // Raises Initialized.
    virtual void OnInitialized();
    // Raises Changed.
    virtual void OnChanged();
    virtual void OnPaused(bool) {}
    // False switches the feature off (InitOff).
    virtual Task<bool> InitializeConfigurationAsync(CancellationToken cancellationToken);
    // Downloads the content key through the context's asset provider.
    virtual Task<> InitializeContentAsync(CancellationToken cancellationToken);
    // Takes over the saved state text (none when nothing is stored).
    virtual Task<> FetchStateAsync(std::optional<std::string> state, CancellationToken cancellationToken);
    // The state text to save; none stores an empty text.
    virtual std::optional<std::string> Serialize();

    void SetDirty() { AddStateFlags(StateFlags::Dirty); }
    void SetChanged() { AddStateFlags(StateFlags::Changed); }
    void SetChangedAndDirty() { AddStateFlags(StateFlags::Changed | StateFlags::Dirty); }
    void AddStateFlags(StateFlags flags) { flags_ = flags_ | flags; }
    void RemoveStateFlags(StateFlags flags) { flags_ = flags_ & ~flags; }
    bool Has(StateFlags flag) const { return (flags_ & flag) == flag; }

    // Runs `hook` inside a guard: an error is logged as "{MethodName} failed" for `name`.
    void Guard(const char* name, const std::function<void()>& hook, Logging::LogLevel level = Logging::LogLevel::Error);

private:
    void RegisterPurchaseConsumer();
    bool WillNeverInitialize() const;
    void EnsureIdentity() const;
    std::optional<std::string> ReadState();
    // Waits for the dependency, then hands the saved state text to FetchStateAsync.
    Task<> FetchSavedStateAsync(CancellationToken token);
    void SaveState();
    bool RecomputeEnabled();
    void RaiseEnabledHooks(bool enabled);
    void RaiseChangedHook();
    void CloseRun();
    void RunQueuedActions();
    void Deliver(const Store::PurchaseResult& result);
    static Task<> RunInitialize(std::shared_ptr<AbstractFeature> self, CancellationToken token);
    static Task<> RunFetch(std::shared_ptr<AbstractFeature> self, CancellationToken token);

    std::string tagOption_;
    mutable std::string tag_;
    mutable std::string analyticsTag_;
    mutable std::string serializationKey_;
    std::string contentKey_;
    ConfigurationFlags configurationFlags_ = ConfigurationFlags::None;
    std::int32_t paymentPageId_ = 0;
    mutable std::shared_ptr<Logging::ILogger> logger_;
    mutable std::shared_ptr<IMessenger> messenger_;
    std::shared_ptr<IFeatureContext> context_;
    std::shared_ptr<IFeatureDependency> dependency_;
    std::shared_ptr<IFeatureTriggerFactory> triggerFactory_;
    std::int32_t updateIntervalMs_;
    std::unique_ptr<DictionaryKeyValueStorage> data_;
    StateFlags flags_ = StateFlags::None;
    std::int32_t lastUpdateTicks_ = 0;
    bool hasLastUpdate_ = false;
    std::optional<Task<>> runningTask_;
    std::vector<std::function<void()>> initActions_;
    bool consumerRegistered_ = false;
    Event<> initialized_;
    Event<> changed_;
    Event<AbstractFeature&, const FeatureTriggerImpressionEventArgs&> triggerImpressionReceived_;
};

} // namespace Corvella::Features
