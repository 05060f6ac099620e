#pragma once

// The application's device and app facts (one per application). The facts read once (device id, operating
// system, model, graphics device, language, version, platform) are taken at construction; UpdateParams (the
// IUpdatable update, main thread) reads the network reachability, the memory sizes and the screen resolution
// again and publishes a new snapshot. SetIdfa publishes the masked advertising id; the id itself is never
// exposed.

#include "analytics/eventlog/IAnalyticsAppInfo.h"

#include "framework/app/IApplicationBuildInfo.h"
#include "framework/app/IUpdatable.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Corvella::Analytics::EventLog {

class AnalyticsAppInfo final : public IAnalyticsAppInfo, public IUpdatable {
public:
    // Reads the engine's device facts (an engine runtime must exist) and refreshes once.
    AnalyticsAppInfo(const IApplicationBuildInfo& buildInfo, std::string sessionId);

    std::shared_ptr<const AnalyticsAppFacts> Facts() const override;

    // The device's advertising id; IdfaMasked becomes its MD5 text (none for none).
    void SetIdfa(const std::optional<std::string>& idfa);
    void UpdateParams();
    void Update() override { UpdateParams(); }

private:
    void Publish(AnalyticsAppFacts facts);

    mutable std::mutex mutex_;
    std::shared_ptr<const AnalyticsAppFacts> facts_;
    std::optional<std::string> idfa_;
};

} // namespace Corvella::Analytics::EventLog
