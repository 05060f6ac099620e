#include "app/compose/AnalyticsInstaller.h"

#include "app/compose/GameInstaller.h"

#include "analytics/eventlog/AnalyticsAppInfo.h"
#include "app/infrastructure/ServiceComposition.h"

namespace Corvella::App {

namespace {

class AnalyticsInstaller final : public GameInstaller {
public:
    void AddServiceParts(GameInstall& install, Tillora::ServiceCompositionParts& parts) override {
        const std::filesystem::path dataPath = install.Facts().DataPath;
        const std::optional<std::string> url = install.Facts().EventLogUrl;
        const auto logger = install.Logger("Analytics");
        parts.CreateEventLog = [dataPath, url, logger]() -> Tillora::EventLogParts {
            Tillora::EventLogParts eventLog;
            AM* root = AM::AliveInstance();
            const auto build = root ? root->BuildInfo() : nullptr;
            if (!build) {
                // Without the root's build information no record could say which build wrote it.
                if (logger) {
                    logger->LogWarning("No event log: the application has no build information");
                }
                return eventLog;
            }
            auto appInfo = std::make_shared<Analytics::EventLog::AnalyticsAppInfo>(*build, root->SessionId());
            // The root asked the device for its advertising id before the services (none where it has none).
            if (const auto idfa = root->Idfa()) {
                appInfo->SetIdfa(idfa);
            }
            // The reachability, memory and screen facts follow the device between records.
            root->AddLazyUpdatable(appInfo);
            eventLog.AppInfo = std::move(appInfo);
            if (!dataPath.empty()) {
                eventLog.Directory = dataPath;
            }
            eventLog.Url = url;
            return eventLog;
        };
    }
};

} // namespace

std::unique_ptr<GameInstaller> MakeAnalyticsInstaller() {
    return std::make_unique<AnalyticsInstaller>();
}

} // namespace Corvella::App
