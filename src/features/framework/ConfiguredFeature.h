#pragma once

// The typed forms of the feature base. ConfiguredFeature<TConfig> reads the feature's configuration record
// (TConfig: a FeatureConfig or a record derived from it, found in the configuration data provider by its
// data tag), copies its switches, segments and extra data, decides whether the feature may run at all and
// hands the record to InitializeWithConfigAsync; its enabled test is the segment test of the record.
// StatefulFeature<TConfig, TState> turns the state text into a typed state (JSON through the context's
// object serializer) handed to FetchWithStateAsync, and GetSerializableState back into text.

#include "backend/data/IDataProvider.h"
#include "features/framework/AbstractFeature.h"
#include "features/segments/SegmentExpression.h"
#include "features/segments/SegmentExtensions.h"

#include "framework/logging/LoggerExtensions.h"
#include "framework/platform/IObjectSerializer.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace Corvella::Features {

template <typename TConfig> class ConfiguredFeature : public AbstractFeature {
    static_assert(std::is_base_of_v<FeatureConfig, TConfig>, "TConfig must be a FeatureConfig");

public:
    FeatureFlags RuntimeFlags() const { return runtimeFlags_; }
    const std::vector<std::int32_t>& SegmentIds() const { return segmentIds_; }
    Segments::LogicGate SegmentGate() const { return segmentGate_; }

protected:
    using AbstractFeature::AbstractFeature;

    // The record of TConfig under its data tag; null when there is none.
    virtual Task<std::shared_ptr<TConfig>> GetConfigurationAsync(CancellationToken cancellationToken) {
        return Data::IDataProviderExtensions::GetDataAsync<TConfig>(*Context()->ConfigProvider(),
                                                                    std::move(cancellationToken));
    }
    // The concrete feature takes over its record.
    virtual Task<> InitializeWithConfigAsync(std::shared_ptr<TConfig> config, CancellationToken cancellationToken) = 0;

    Task<bool> InitializeConfigurationAsync(CancellationToken cancellationToken) override {
        Task<std::shared_ptr<TConfig>> read = GetConfigurationAsync(cancellationToken);
        std::shared_ptr<TConfig> config = co_await read;
        if (!config) {
            Logger()->LogError("Feature configuration is NULL");
            co_return false;
        }
        if (config->dx && !config->dx->empty()) {
            FeaturePairList::AddTo(Data(), *config->dx);
        }
        runtimeFlags_ = config->f;
        segmentIds_ = config->s.value_or(std::vector<std::int32_t>{});
        segmentGate_ = config->sg;
        if (HasFlag(runtimeFlags_, FeatureFlags::Disabled)) {
            co_return false;
        }
        if (!Segments::SegmentExpression::CanEvaluateToTrue(segmentIds_, segmentGate_)) {
            co_return false;
        }
        Task<> initialize = InitializeWithConfigAsync(std::move(config), cancellationToken);
        co_await initialize;
        co_return true;
    }

    bool UpdateEnabled(const Segments::ISegmentQuery& query) override {
        return Segments::SegmentExtensions::Contains(query, segmentIds_, segmentGate_);
    }

private:
    FeatureFlags runtimeFlags_ = FeatureFlags::None;
    std::vector<std::int32_t> segmentIds_;
    Segments::LogicGate segmentGate_ = Segments::LogicGate::Nop;
};

template <typename TConfig, typename TState> class StatefulFeature : public ConfiguredFeature<TConfig> {
protected:
    using ConfiguredFeature<TConfig>::ConfiguredFeature;

    // The state to save; null saves nothing.
    virtual std::shared_ptr<TState> GetSerializableState() { return nullptr; }
    virtual std::string SerializeState(const TState& state) { return this->ObjectSerializer()->Serialize(state); }
    virtual std::shared_ptr<TState> DeserializeState(const std::string& text) {
        return std::make_shared<TState>(this->ObjectSerializer()->template Deserialize<TState>(text));
    }
    // The concrete feature takes over its restored state (null when there is none).
    virtual Task<> FetchWithStateAsync(std::shared_ptr<TState> state, CancellationToken cancellationToken) = 0;

    Task<> FetchStateAsync(std::optional<std::string> text, CancellationToken cancellationToken) override {
        std::shared_ptr<TState> state;
        if (text && !text->empty()) {
            try {
                state = DeserializeState(*text);
            } catch (...) {
                // Unreadable text: the feature starts as if nothing was saved; the next save replaces it.
                LoggerExtensions::LogMethodFailed(*this->Logger(), Logging::LogLevel::Warning, std::current_exception(),
                                                  "DeserializeState");
            }
        }
        return FetchWithStateAsync(std::move(state), std::move(cancellationToken));
    }

    std::optional<std::string> Serialize() override {
        const std::shared_ptr<TState> state = GetSerializableState();
        if (!state) {
            return std::nullopt;
        }
        return SerializeState(*state);
    }
};

} // namespace Corvella::Features
