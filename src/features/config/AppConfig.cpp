/*
 * Joins content addresses from a base, tags and a path, and keeps the process-wide pointer to the
 * info asset that was enabled first. Current() follows that pointer on each call, so a
 * configuration swapped in by SetAppConfig is what the next caller gets. OnEnable claims the
 * pointer and OnDisable gives it up; the pointer owns nothing.
 */
#include "features/config/AppConfig.h"

#include "platform/engine/Debug.h"

#include <atomic>

namespace Corvella {

namespace {

std::atomic<AppConfigInfo*> instance{nullptr};

// Returns a view into the caller's text, so that text must outlive it; "//a/b/" gives "a/b", and
// slashes alone give an empty view.
std::string_view TrimSlashes(std::string_view path) noexcept {
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    while (!path.empty() && path.back() == '/') {
        path.remove_suffix(1);
    }
    return path;
}

} // namespace

AppConfig* AppConfig::Current() noexcept {
    const AppConfigInfo* info = AppConfigInfo::Instance();
    return info != nullptr ? info->Config().get() : nullptr;
}

std::string AppConfig::GetContentUrl(std::string_view baseUrl, std::string_view contentPath,
                                     std::string_view contentTag, std::string_view versionTag,
                                     std::string_view platformTag, std::string_view userTag) {
    std::string url(baseUrl);
    if (!url.empty() && url.back() != '/') {
        url += '/';
    }
    std::string path(TrimSlashes(contentPath));
    if (!platformTag.empty()) {
        path = std::string(platformTag) + "/" + path;
    }
    url += contentTag.empty() ? std::string_view("Content") : contentTag;
    url += '/';
    url += versionTag;
    if (!userTag.empty()) {
        url += '-';
        url += userTag;
    }
    url += '/';
    url += path;
    return url;
}

std::string AppConfig::GetConfigUrl(std::string_view baseUrl, std::string_view configFileName,
                                    std::string_view versionTag, std::string_view userTag) {
    return GetContentUrl(baseUrl, configFileName, "Configs", versionTag, {}, userTag);
}

AppConfigInfo* AppConfigInfo::Instance() noexcept {
    return instance.load();
}

void AppConfigInfo::SetAppConfig(std::shared_ptr<AppConfig> config) {
    Engine::Debug::Log("SetAppConfig(configTag=" + (config ? config->Values().tag : std::string()) + ")");
    config_ = std::move(config);
}

void AppConfigInfo::SetAppConfig(std::int32_t configType) {
    Engine::Debug::LogError("SetAppConfig(" + std::to_string(configType) +
                            ") is not supported: the configuration type can only be changed in the editor");
}

void AppConfigInfo::OnEnable() {
    AppConfigInfo* expected = nullptr;
    // The exchange succeeds only while the pointer is null, so a second enabled asset leaves the
    // first in place.
    instance.compare_exchange_strong(expected, this);
}

void AppConfigInfo::OnDisable() {
    AppConfigInfo* self = this;
    // Clears the pointer only when it names this asset; disabling one that never claimed it
    // changes nothing.
    instance.compare_exchange_strong(self, nullptr);
}

} // namespace Corvella
