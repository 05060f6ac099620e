#pragma once

// The cloud SDK stand-in's app: the services of one backend project (authentication, realtime databases by
// address, push messaging, analytics, crash reporting) over one database file in the persistent data folder,
// so that a headless run keeps its cloud data across starts. The application creates it at start-up and
// publishes it as the default instance; tests make one of their own per test.
//
//   auto app = CloudApp::Create({persistentDataFolder, projectSecret});
//   CloudApp::SetDefaultInstance(app);
//   auto users = app->GetDatabase(usersShardUrl)->GetReference("users/" + uid + "/data");

#include "platform/cloud/CloudAnalytics.h"
#include "platform/cloud/CloudAuth.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/cloud/CloudMessaging.h"
#include "platform/cloud/CrashReporting.h"
#include "platform/cloud/DatabaseStore.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Corvella::Cloud {

struct CloudAppOptions {
    // The folder of the database file (DatabaseStore::FileName); created when missing.
    std::filesystem::path DataDirectory;
    // The project's signing secret for custom and ID tokens (configuration; empty refuses custom tokens).
    std::string ProjectSecret;
    // Crash reporting; the process's instance when none.
    std::shared_ptr<CrashReporting> Crash;
};

class CloudApp {
public:
    // CloudException when the database file cannot be opened.
    static std::shared_ptr<CloudApp> Create(CloudAppOptions options);

    CloudAuth& Auth() noexcept { return auth_; }
    CloudMessaging& Messaging() noexcept { return messaging_; }
    CloudAnalytics& Analytics() noexcept { return analytics_; }
    CrashReporting& Crash() noexcept { return *crash_; }
    DatabaseStore& Store() noexcept { return *store_; }

    // The database at the address, the same instance for the same address. ArgumentException "url" for an
    // empty address.
    std::shared_ptr<CloudDatabase> GetDatabase(const std::string& url);

    // The application's app; none until it is set.
    static std::shared_ptr<CloudApp> DefaultInstance();
    static void SetDefaultInstance(std::shared_ptr<CloudApp> app);

    CloudApp(std::shared_ptr<DatabaseStore> store, std::string projectSecret, std::shared_ptr<CrashReporting> crash);

private:
    std::shared_ptr<DatabaseStore> store_;
    CloudAuth auth_;
    CloudMessaging messaging_;
    CloudAnalytics analytics_;
    std::shared_ptr<CrashReporting> crash_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<CloudDatabase>> databases_;
};

} // namespace Corvella::Cloud
