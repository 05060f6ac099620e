#pragma once

// The base of the game's own feature family. Each product feature loads one typed configuration record by
// its data tag, keeps one typed state record in the player's "Features" store under its Tag, may download one
// content group, and has an update interval in seconds of real time and one one-shot timer. Its options come
// from its FeatureAttribute; its segment test is the attribute's single segment id (negative: no test, 0: the
// built-in "All"). It meets the framework features in the feature collection and serves framework campaigns
// as their context and trigger factory.
//
// Callbacks queued with InvokeWhenInitialized are never dropped: they run after a successful initialization,
// or, when the initialization ends any other way, at its end; later ones run at once.
// A re-fetch that arrives while the initialization is still running waits for it and then re-reads the state.

#include "features/framework/FeatureCampaign.h"
#include "features/framework/FeatureInterfaces.h"
#include "features/framework/FeaturePairList.h"
#include "features/framework/FeatureRecords.h"
#include "features/framework/product/FeatureContext.h"

#include "placements/ITaggable.h"
#include "player/record/IPlayer.h"

#include "backend/data/IDataProvider.h"
#include "backend/settings/DictionaryKeyValueStorage.h"

#include "framework/app/INotifyChanged.h"
#include "framework/app/IUpdatable.h"
#include "framework/app/Messenger.h"
#include "framework/common/Funnel.h"
#include "framework/common/TimeProvider.h"
#include "framework/core/Event.h"
#include "framework/core/TaskExtensions.h"
#include "framework/json/FieldBasedJson.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace Corvella::Tillora {

struct FeatureAttribute {
    std::string Tag;
    std::string AnalyticsTag;
    std::string SerializationKey;
    std::string ContentKey;
    std::int32_t Segment = 0;
    bool Required = false;
    bool Disabled = false;
};

// "No configuration" and "no state" of the typed form.
using NoRecord = std::monostate;

class AbstractFeature : public Features::IFeature,
                        public Features::IFeatureInfo,
                        public Features::IFeatureCampaignContext,
                        public Features::IFeatureTriggerFactory,
                        public IUpdatable,
                        public INotifyChanged,
                        public ITaggable,
                        public std::enable_shared_from_this<AbstractFeature> {
public:
    ~AbstractFeature() override;
    AbstractFeature(const AbstractFeature&) = delete;
    AbstractFeature& operator=(const AbstractFeature&) = delete;

    // Runs once; every later call waits for that run (a cancelled token ends only that caller's wait).
    Task<> InitializeAsync(CancellationToken cancellationToken) override;
    // Re-reads the saved state after the player record was replaced.
    Task<> FetchAsync(CancellationToken cancellationToken) override;
    void Update() override;
    void SetPaused(bool paused);
    void SetTimer(double seconds, std::function<void()> callback);
    void SetTimer(std::chrono::duration<double> span, std::function<void()> callback) {
        SetTimer(span.count(), std::move(callback));
    }
    void InvokeWhenInitialized(std::function<void()> callback);
    void RaiseChanged();

    const std::string& Tag() const override;
    const std::string& AnalyticsTag() const;
    const std::string& ContentKey() const { return attribute_.ContentKey; }
    std::int32_t SegmentId() const { return attribute_.Segment; }
    bool IsEnabled() const { return enabled_ && !attribute_.Disabled; }
    bool IsRequired() const override { return attribute_.Required && !attribute_.Disabled; }
    bool IsInitializedAndEnabled() const override;
    bool IsInitialized() const { return initialized_; }
    bool IsPaused() const { return paused_; }
    std::shared_ptr<Logging::ILogger> Logger() const override;
    std::shared_ptr<IMessenger> Messenger() const override;
    std::shared_ptr<const ITimeProvider> TimeProvider() const override { return timeProvider_; }
    std::shared_ptr<const Features::IUrlResolver> ContentUrlResolver() const override { return urlResolver_; }
    std::shared_ptr<Features::IFeatureTriggerFactory> TriggerFactory() const override;
    Features::IFeatureTriggerContext* TriggerContext() override { return nullptr; }
    bool IsCampaignEnabled(const Features::FeatureCampaign&) const override { return IsInitializedAndEnabled(); }
    // A plain framework trigger of the record.
    std::shared_ptr<Features::FeatureTrigger> CreateTrigger(const Features::FeatureTriggerDto& record) override;
    virtual std::shared_ptr<const Corvella::Funnel> CreateFunnel(const std::string& source,
                                                                 const std::string& trigger) const;

    const std::shared_ptr<IPlayer>& Player() const { return player_; }
    const std::shared_ptr<FeatureContext>& Context() const { return context_; }
    std::int32_t PopupId() const { return popupId_; }
    DictionaryKeyValueStorage& Data();

    Event<>& Initialized() { return initializedEvent_; }
    Event<>& Changed() override { return changedEvent_; }

protected:
    // The player (IPlayer) is required from the context: ArgumentNullException "context" / InvalidOperation
    // when missing. A negative interval means no periodic update.
    AbstractFeature(std::shared_ptr<FeatureContext> context, FeatureAttribute attribute, std::int32_t popupId,
                    double updateIntervalSeconds);

    virtual Task<> InitializeContentAsync(CancellationToken cancellationToken);
    virtual Task<bool> InitializeImpl(CancellationToken cancellationToken) = 0;
    virtual Task<> ReinitializeImpl(CancellationToken cancellationToken) = 0;
    virtual void OnInitialized() { initializedEvent_.Raise(); }
    // The seconds since the last periodic update.
    virtual void OnUpdate(double) {}
    virtual void OnChanged() { changedEvent_.Raise(); }
    virtual void OnPaused(bool) {}

    // Seconds since start-up, from the context's monotonic clock.
    double Now() const;

private:
    static Task<> RunInitialize(std::shared_ptr<AbstractFeature> self, CancellationToken token);
    static Task<> RunFetch(std::shared_ptr<AbstractFeature> self, Task<> running, CancellationToken token);
    void RunCallbacks();
    void EnsureIdentity() const;

    FeatureAttribute attribute_;
    std::shared_ptr<FeatureContext> context_;
    std::shared_ptr<IPlayer> player_;
    std::int32_t popupId_;
    double updateInterval_;
    mutable std::shared_ptr<Logging::ILogger> logger_;
    mutable std::shared_ptr<IMessenger> messenger_;
    std::shared_ptr<const Features::IUrlResolver> urlResolver_;
    std::shared_ptr<const ITimeProvider> timeProvider_;
    std::function<void()> timerAction_;
    double timerTs_ = 0;
    double lastUpdateTs_ = 0;
    bool lastEnabled_ = false;
    bool changed_ = false;
    bool enabled_ = true;
    bool initialized_ = false;
    bool paused_ = false;
    std::vector<std::function<void()>> initActions_;
    std::optional<Task<>> initRun_;
    bool initCalled_ = false;
    bool initCompleted_ = false;
    std::unique_ptr<DictionaryKeyValueStorage> data_;
    Event<> initializedEvent_;
    Event<> changedEvent_;
};

// The typed form: TConfig from the configuration archive by its data tag (NoRecord: none), TState in the
// player's "Features" store under Tag as JSON (NoRecord: none).
template <typename TConfig, typename TState> class AbstractFeatureOf : public AbstractFeature {
public:
    bool IsInitializedAndEnabled() const override {
        return AbstractFeature::IsInitializedAndEnabled() && IsFeatureSegmentEnabled();
    }
    // False without segments; true for a negative segment; else whether the player is in it.
    bool IsFeatureSegmentEnabled() const {
        const auto& segments = Context()->Segments();
        if (!segments) {
            return false;
        }
        return SegmentId() < 0 || segments->Query()->Contains(SegmentId());
    }

    // Stores the state record's JSON under Tag. A failure to build the text is logged and stores nothing, so
    // the saved state is kept.
    void SaveFeatureState() {
        if constexpr (!std::is_same_v<TState, NoRecord>) {
            std::string text;
            try {
                TState& reusable = GetReusableFeatureState();
                const TState* state = GetFeatureState(reusable);
                if (state != nullptr) {
                    text = Json::FieldBased::ToJson(*state);
                }
            } catch (...) {
                Logger()->LogError(std::current_exception(), "{MethodName} failed", "SaveFeatureState");
                return;
            }
            Player()->Features().SetValue(Tag(), std::move(text));
        }
    }
    TState& GetReusableFeatureState() {
        if (!state_) {
            state_ = std::make_unique<TState>();
        }
        return *state_;
    }

protected:
    AbstractFeatureOf(std::shared_ptr<FeatureContext> context, FeatureAttribute attribute, std::int32_t popupId,
                      double updateIntervalSeconds)
        : AbstractFeature(std::move(context), std::move(attribute), popupId, updateIntervalSeconds) {
        configAccess_ = Context()->template GetRequiredService<Data::IDataProvider>();
    }

    virtual Task<> InitializeWithConfigAsync(std::shared_ptr<TConfig> config, CancellationToken cancellationToken) = 0;
    virtual Task<> FetchWithStateAsync(std::shared_ptr<TState> state, CancellationToken cancellationToken) = 0;
    // Fills the reusable record and returns it; null stores an empty text.
    virtual const TState* GetFeatureState(TState&) { return nullptr; }

    virtual Task<std::shared_ptr<TConfig>> LoadConfigAsync(CancellationToken cancellationToken) {
        if constexpr (std::is_same_v<TConfig, NoRecord>) {
            return Task<std::shared_ptr<TConfig>>::FromResult(nullptr);
        } else {
            if (!configAccess_) {
                return Task<std::shared_ptr<TConfig>>::FromResult(nullptr);
            }
            return Data::IDataProviderExtensions::GetDataAsync<TConfig>(*configAccess_, std::move(cancellationToken));
        }
    }

    Task<bool> InitializeImpl(CancellationToken token) override {
        Task<std::shared_ptr<TConfig>> load = LoadConfigAsync(token);
        if (auto* initializable = dynamic_cast<IAsyncInitializable*>(Context()->Segments().get())) {
            Task<> segments = initializable->InitializeAsync(token);
            co_await segments;
        }
        std::shared_ptr<TConfig> config = co_await load;
        if (!IsFeatureSegmentEnabled()) {
            Logger()->LogInformation("Feature is disabled ({0})", SegmentId());
        }
        if constexpr (std::is_base_of_v<Features::FeatureConfig, TConfig>) {
            if (config) {
                if (!config->FeatureEnabled()) {
                    co_return false;
                }
                if (config->dx && !config->dx->empty()) {
                    Features::FeaturePairList::AddTo(Data(), *config->dx);
                }
            }
        }
        Task<> content = InitializeContentAsync(token);
        Task<> initialize = InitializeWithConfigAsync(config, token);
        co_await initialize;
        std::shared_ptr<TState> state = LoadState();
        Task<> fetch = FetchWithStateAsync(state, token);
        co_await fetch;
        co_await content;
        co_return true;
    }

    Task<> ReinitializeImpl(CancellationToken) override {
        if (!IsFeatureSegmentEnabled()) {
            Logger()->LogInformation("Feature is disabled ({0})", SegmentId());
        }
        return FetchWithStateAsync(LoadState(), CancellationToken());
    }

private:
    // The reusable record overwritten from the stored text (members missing in the text keep their values);
    // null when nothing is stored or the text cannot be read.
    std::shared_ptr<TState> LoadState() {
        if constexpr (std::is_same_v<TState, NoRecord>) {
            return nullptr;
        } else {
            std::string text;
            if (!Player()->Features().TryGetValue(Tag(), text) || text.empty()) {
                return nullptr;
            }
            try {
                TState& state = GetReusableFeatureState();
                Json::FieldBased::PopulateFromJson(text, state);
                // The record is reused: hand out a non-owning handle.
                return std::shared_ptr<TState>(std::shared_ptr<void>(), &state);
            } catch (...) {
                Logger()->LogError(std::current_exception(), "{MethodName} failed", "LoadFeatureState");
                return nullptr;
            }
        }
    }

    std::shared_ptr<Data::IDataProvider> configAccess_;
    std::unique_ptr<TState> state_;
};

} // namespace Corvella::Tillora
