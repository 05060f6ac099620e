/*
 * Joins one database store with the services of a project and hands out databases over that store,
 * cached by address. Each app guards its cache with its own mutex, while the default instance has
 * a separate process-wide one.
 */
#include "platform/cloud/CloudApp.h"

namespace Corvella::Cloud {

namespace {

std::mutex defaultMutex;
std::shared_ptr<CloudApp> defaultInstance;

} // namespace

CloudApp::CloudApp(std::shared_ptr<DatabaseStore> store, std::string projectSecret,
                   std::shared_ptr<CrashReporting> crash)
    : store_(std::move(store)), auth_(std::move(projectSecret)),
      crash_(crash ? std::move(crash) : CrashReporting::Default()) {
    // Tests the member, because the parameter has already been moved from.
    if (!store_) {
        throw ArgumentNullException("store");
    }
}

std::shared_ptr<CloudApp> CloudApp::Create(CloudAppOptions options) {
    return std::make_shared<CloudApp>(DatabaseStore::OpenInFolder(options.DataDirectory),
                                      std::move(options.ProjectSecret), std::move(options.Crash));
}

std::shared_ptr<CloudDatabase> CloudApp::GetDatabase(const std::string& url) {
    if (url.empty()) {
        throw ArgumentException("The database address is empty.", "url");
    }
    std::lock_guard lock(mutex_);
    // A new address inserts an empty pointer, filled just below. Addresses are compared as exact
    // text.
    auto& database = databases_[url];
    if (!database) {
        database = std::make_shared<CloudDatabase>(store_, url);
    }
    return database;
}

std::shared_ptr<CloudApp> CloudApp::DefaultInstance() {
    std::lock_guard lock(defaultMutex);
    // The returned copy keeps the app alive even if another thread replaces the default.
    return defaultInstance;
}

void CloudApp::SetDefaultInstance(std::shared_ptr<CloudApp> app) {
    std::lock_guard lock(defaultMutex);
    defaultInstance = std::move(app);
}

} // namespace Corvella::Cloud
