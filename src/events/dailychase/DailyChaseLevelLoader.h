#pragma once

// The daily chase's level files: each campaign names a level file, published on the content server under a hashed
// name (MD5 of name + "_" + salt, 32 lower-case hex digits) in the levels folder ("/DailyChase/{lang}", resolved
// by the content URL resolver). A preload cancels the running download and starts the new one without awaiting
// it: one "DailyChase" client for up to 11 attempts, waiting 1, 2, 4, 8, 16 and then 32 seconds on the injected
// timer queue after each failed request. The text downloaded is outside input: a body over 256 KiB is refused by
// the client, and a text that does not read as a level record is logged and not kept. A good text is held in
// memory and stored in the preferences ("dailyChaseLevel", "dailyChaseLevelName" = its hashed name), so that after
// a restart the stored text of the same file answers until the new download ends; a stored text that no longer
// reads is deleted.
//
// A lookup answers the text in memory, else the stored one, of the same hashed name; with neither, the built-in
// level file of that plain name (the offline fallback, logged once per name); a downloaded file always wins over
// the built-in one. A language change releases the level and downloads it again under the new language's path.
//
// Main thread only. The download coroutine holds the loader weakly: a loader destroyed meanwhile cancels it.

#include "events/dailychase/IDailyChaseFeature.h"

#include "backend/http/HttpClientFactory.h"
#include "features/framework/IUrlResolver.h"

#include "framework/app/IMessenger.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/core/TimerQueue.h"
#include "framework/logging/ILogger.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Tillora {

// The key-value preferences the last downloaded level file is kept in.
class IDailyChasePreferences {
public:
    virtual ~IDailyChasePreferences() = default;
    virtual std::optional<std::string> GetString(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
};

struct DailyChaseLevelLoaderOptions {
    // The folder of the level files before resolution; empty: "/DailyChase/{lang}".
    std::string LevelsPath;
    // The salt of the hashed names; empty: the build's (DailyChaseBuildSalt).
    std::string Salt;
    // Attempts after the first.
    std::int32_t RetryCount = 10;
    // The waits between attempts; null: ITimerQueue::Current() at the time of the wait.
    std::shared_ptr<ITimerQueue> TimerQueue;
    // The folder of the built-in level files ("<name>.json"); empty: no offline fallback.
    std::filesystem::path BuiltInFolder;
    // Where the last download is kept; null: memory only.
    std::shared_ptr<IDailyChasePreferences> Preferences;
    std::int64_t MaxBodyBytes = 256 * 1024;
};

class DailyChaseLevelLoader final : public IDailyChaseLevelLoader,
                                    public std::enable_shared_from_this<DailyChaseLevelLoader> {
public:
    static constexpr const char* LevelKey = "dailyChaseLevel";
    static constexpr const char* LevelNameKey = "dailyChaseLevelName";
    static constexpr const char* ClientName = "DailyChase";
    static constexpr const char* DefaultLevelsPath = "/DailyChase/{lang}";

    // Registers for language changes on the messenger when there is one. Without an HTTP factory every download
    // fails at once (and the built-in files answer).
    static std::shared_ptr<DailyChaseLevelLoader> Create(std::shared_ptr<const Features::IUrlResolver> urls,
                                                         std::shared_ptr<Http::IHttpClientFactory> http,
                                                         std::shared_ptr<IMessenger> messenger,
                                                         std::shared_ptr<Logging::ILogger> logger,
                                                         DailyChaseLevelLoaderOptions options);
    ~DailyChaseLevelLoader() override;
    DailyChaseLevelLoader(const DailyChaseLevelLoader&) = delete;
    DailyChaseLevelLoader& operator=(const DailyChaseLevelLoader&) = delete;

    // 32 lower-case hex digits of MD5(name + "_" + salt).
    static std::string GetLevelNameHash(std::string_view name, std::string_view salt);
    std::string LevelNameHash(std::string_view name) const { return GetLevelNameHash(name, salt_); }
    // The address of the level file `name` now (resolved levels path, "/", hashed name, ".json").
    std::string LevelAddress(std::string_view name) const;

    void PreloadDailyChaseLevel(const std::string& name);
    bool TryGetDailyChaseLevelJson(const std::string& name, std::string& text) override;
    void ReleaseDailyChaseLevel();
    void OnLanguageChanged();

    // The running or last download (a completed task before the first); it never fails.
    const Task<>& Download() const noexcept { return download_; }
    // Whether `text` reads as a level record with letters and board words.
    static bool IsLevelRecord(std::string_view text);

private:
    struct Fetch;
    DailyChaseLevelLoader(std::shared_ptr<const Features::IUrlResolver> urls,
                          std::shared_ptr<Http::IHttpClientFactory> http, std::shared_ptr<IMessenger> messenger,
                          std::shared_ptr<Logging::ILogger> logger, DailyChaseLevelLoaderOptions options);
    static Task<> DownloadAsync(std::weak_ptr<DailyChaseLevelLoader> weak, std::shared_ptr<Fetch> fetch,
                                CancellationToken token);
    static Task<std::string> GetAsync(std::shared_ptr<Fetch> fetch, CancellationToken token);
    static Task<> WaitAsync(std::shared_ptr<ITimerQueue> timers, std::chrono::seconds wait, CancellationToken token);
    void CancelDownload();
    bool TryGetStored(const std::string& hashed, std::string& text);
    bool TryGetBuiltIn(const std::string& name, std::string& text);

    std::shared_ptr<const Features::IUrlResolver> urls_;
    std::shared_ptr<Http::IHttpClientFactory> http_;
    std::shared_ptr<IMessenger> messenger_;
    std::shared_ptr<Logging::ILogger> logger_;
    DailyChaseLevelLoaderOptions options_;
    std::string salt_;
    std::optional<CancellationTokenSource> cancellation_;
    Task<> download_;
    std::string text_;
    std::string hashedName_;
    std::string plainName_;
    // The stored text of this hashed name was found to read.
    std::string storedChecked_;
    // The built-in file last read, by plain name; names whose use was logged.
    std::string builtInName_;
    std::string builtInText_;
    std::string builtInLogged_;
};

// The salt the build was configured with (TILLORA_DAILY_CHASE_SALT).
std::string_view DailyChaseBuildSalt() noexcept;

} // namespace Corvella::Tillora
