/*
 * Keeps the device and app facts as an immutable snapshot behind a mutex. Each change copies the
 * current snapshot, alters the copy and publishes it as a new one, so a reader that holds an older
 * snapshot keeps a consistent set of values. The constructor publishes the fixed facts first, and
 * UpdateParams then adds the ones that can change.
 */
#include "analytics/eventlog/AnalyticsAppInfo.h"

#include "analytics/eventlog/PlatformNameUtilities.h"

#include "framework/common/HashUtility.h"
#include "framework/device/LanguageUtility.h"
#include "platform/engine/Application.h"
#include "platform/engine/SystemInfo.h"

namespace Corvella::Analytics::EventLog {

std::string AnalyticsAppVersion::ToString() const {
    return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Patch);
}

AnalyticsAppInfo::AnalyticsAppInfo(const IApplicationBuildInfo& buildInfo, std::string sessionId) {
    AnalyticsAppFacts facts;
    facts.SessionId = std::move(sessionId);
    facts.PlatformName = PlatformNameUtilities::GetPlatformName();
    // Integer division drops the last digit of the build's code: 1234 becomes 123.
    facts.VersionCode = buildInfo.VersionCode() / 10;
    facts.IsAdvertisingTrackingEnabled = true;
    facts.IsRelease = buildInfo.IsRelease();
    facts.Version = {buildInfo.Major(), buildInfo.Minor(), buildInfo.Patch()};
    facts.DeviceUniqueIdentifier = Engine::SystemInfo::DeviceUniqueIdentifier();
    facts.OperatingSystem = Engine::SystemInfo::OperatingSystem();
    facts.DeviceModel = Engine::SystemInfo::DeviceModel();
    facts.GraphicDeviceName = Engine::SystemInfo::GraphicsDeviceName();
    facts.SystemLanguageIsoCode = LanguageUtility::GetIsoCode(Engine::Application::GetSystemLanguage());
    // Must come before UpdateParams, which dereferences the current snapshot; until this call
    // there is none.
    Publish(std::move(facts));
    UpdateParams();
}

std::shared_ptr<const AnalyticsAppFacts> AnalyticsAppInfo::Facts() const {
    std::lock_guard lock(mutex_);
    return facts_;
}

// The snapshot is built before the lock is taken, so readers wait only for the pointer to be
// exchanged.
void AnalyticsAppInfo::Publish(AnalyticsAppFacts facts) {
    auto snapshot = std::make_shared<const AnalyticsAppFacts>(std::move(facts));
    std::lock_guard lock(mutex_);
    facts_ = std::move(snapshot);
}

void AnalyticsAppInfo::SetIdfa(const std::optional<std::string>& idfa) {
    // Copying and publishing take the lock separately, so SetIdfa and UpdateParams must run on the
    // same thread; otherwise one could publish over the other's change.
    AnalyticsAppFacts facts = *Facts();
    idfa_ = idfa;
    facts.IdfaMasked = HashUtility::GetMd5Hash(idfa);
    Publish(std::move(facts));
}

void AnalyticsAppInfo::UpdateParams() {
    const std::shared_ptr<const AnalyticsAppFacts> current = Facts();
    const auto reachability = static_cast<std::int32_t>(Engine::SystemInfo::InternetReachability());
    const std::int32_t graphicMemory = Engine::SystemInfo::GraphicsMemorySize();
    const std::int32_t systemMemory = Engine::SystemInfo::SystemMemorySize();
    // Starts from the known resolution, so an empty list from the engine keeps the last value
    // instead of clearing it.
    std::optional<AnalyticsScreenResolution> resolution = current->ScreenResolution;
    const auto resolutions = Engine::SystemInfo::SupportedResolutions();
    if (!resolutions.empty()) {
        resolution = AnalyticsScreenResolution{resolutions.front().Width, resolutions.front().Height};
    }
    // The refresh runs every few frames: a snapshot is made only when something changed.
    if (current->InternetReachability == reachability && current->GraphicMemorySize == graphicMemory &&
        current->SystemMemorySize == systemMemory && current->ScreenResolution == resolution) {
        return;
    }
    // Copying the whole snapshot carries over the fixed facts and the masked id set by SetIdfa.
    AnalyticsAppFacts facts = *current;
    facts.InternetReachability = reachability;
    facts.GraphicMemorySize = graphicMemory;
    facts.SystemMemorySize = systemMemory;
    facts.ScreenResolution = resolution;
    Publish(std::move(facts));
}

} // namespace Corvella::Analytics::EventLog
