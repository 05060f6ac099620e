#include "events/dailychase/DailyChaseLevelLoader.h"

#include "features/framework/product/FlowMessages.h"
#include "puzzle/serialization/WordPuzzleChunkLevelDto.h"

#include "backend/http/HttpClient.h"
#include "backend/http/HttpClientExtensions.h"
#include "backend/http/HttpRequestException.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/common/HashUtility.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/platform/JsonObjectSerializer.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Corvella::Tillora {

namespace {

constexpr const char* LogPrefix = "[DailyChaseLevelLoader] ";

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    return text.starts_with(Bom) ? text.substr(Bom.size()) : text;
}

// A plain level name names a file of the built-in folder only when it cannot leave it.
bool IsFileName(const std::string& name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

} // namespace

// What one download needs, copied from the loader so that the coroutine does not reach into it while it waits.
struct DailyChaseLevelLoader::Fetch {
    std::shared_ptr<Http::IHttpClientFactory> Http;
    std::shared_ptr<ITimerQueue> Timers;
    std::shared_ptr<Logging::ILogger> Logger;
    std::string Address;
    std::string HashedName;
    std::int32_t RetryCount = 0;
    std::int64_t MaxBodyBytes = 0;
};

std::shared_ptr<DailyChaseLevelLoader> DailyChaseLevelLoader::Create(std::shared_ptr<const Features::IUrlResolver> urls,
                                                                     std::shared_ptr<Http::IHttpClientFactory> http,
                                                                     std::shared_ptr<IMessenger> messenger,
                                                                     std::shared_ptr<Logging::ILogger> logger,
                                                                     DailyChaseLevelLoaderOptions options) {
    std::shared_ptr<DailyChaseLevelLoader> loader(new DailyChaseLevelLoader(
        std::move(urls), std::move(http), std::move(messenger), std::move(logger), std::move(options)));
    if (loader->messenger_) {
        MessengerExtensions::Register<LanguageChangedMessage>(
            *loader->messenger_, *loader,
            [](DailyChaseLevelLoader& self, LanguageChangedMessage&) { self.OnLanguageChanged(); });
    }
    return loader;
}

DailyChaseLevelLoader::DailyChaseLevelLoader(std::shared_ptr<const Features::IUrlResolver> urls,
                                             std::shared_ptr<Http::IHttpClientFactory> http,
                                             std::shared_ptr<IMessenger> messenger,
                                             std::shared_ptr<Logging::ILogger> logger,
                                             DailyChaseLevelLoaderOptions options)
    : urls_(std::move(urls)), http_(std::move(http)), messenger_(std::move(messenger)), logger_(std::move(logger)),
      options_(std::move(options)), download_(Task<>::CompletedTask()) {
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
    if (options_.LevelsPath.empty()) {
        options_.LevelsPath = DefaultLevelsPath;
    }
    salt_ = options_.Salt.empty() ? std::string(DailyChaseBuildSalt()) : options_.Salt;
    options_.RetryCount = std::max(options_.RetryCount, 0);
}

DailyChaseLevelLoader::~DailyChaseLevelLoader() {
    if (messenger_) {
        MessengerExtensions::UnregisterAll(*messenger_, *this);
    }
    CancelDownload();
}

std::string DailyChaseLevelLoader::GetLevelNameHash(std::string_view name, std::string_view salt) {
    std::string text;
    text.reserve(name.size() + 1 + salt.size());
    text.append(name);
    text.push_back('_');
    text.append(salt);
    return HashUtility::GetMd5Hash(std::string_view(text));
}

std::string DailyChaseLevelLoader::LevelAddress(std::string_view name) const {
    const std::string folder = urls_ ? urls_->Resolve(options_.LevelsPath) : options_.LevelsPath;
    return folder + "/" + LevelNameHash(name) + ".json";
}

bool DailyChaseLevelLoader::IsLevelRecord(std::string_view text) {
    try {
        const auto record =
            JsonObjectSerializer::Instance().Deserialize<WordPuzzle::Serialization::WordPuzzleChunkLevelDto>(
                WithoutByteOrderMark(text));
        return record.letters && !record.letters->empty() && record.ws && !record.ws->empty();
    } catch (...) {
        return false;
    }
}

void DailyChaseLevelLoader::CancelDownload() {
    if (!cancellation_) {
        return;
    }
    try {
        cancellation_->Cancel();
    } catch (...) {
        logger_->LogError(std::current_exception(), std::string(LogPrefix) + "{Error}",
                          ExceptionMessage(std::current_exception()));
    }
    cancellation_->Dispose();
    cancellation_.reset();
}

void DailyChaseLevelLoader::PreloadDailyChaseLevel(const std::string& name) {
    CancelDownload();
    cancellation_.emplace();
    plainName_ = name;
    const std::string hashed = LevelNameHash(name);
    // The text in memory belongs to the hashed name beside it: another file's text never answers for this one
    // (the stored pair still answers the file before until the download replaces it).
    if (hashed != hashedName_) {
        text_.clear();
    }
    hashedName_ = hashed;
    auto fetch = std::make_shared<Fetch>();
    fetch->Http = http_;
    fetch->Timers = options_.TimerQueue;
    fetch->Logger = logger_;
    fetch->Address = LevelAddress(name);
    fetch->HashedName = hashedName_;
    fetch->RetryCount = options_.RetryCount;
    fetch->MaxBodyBytes = options_.MaxBodyBytes;
    download_ = DownloadAsync(weak_from_this(), std::move(fetch), cancellation_->Token());
}

Task<> DailyChaseLevelLoader::DownloadAsync(std::weak_ptr<DailyChaseLevelLoader> weak, std::shared_ptr<Fetch> fetch,
                                            CancellationToken token) {
    std::string text;
    std::exception_ptr failure;
    try {
        Task<std::string> get = GetAsync(fetch, token);
        text = co_await get;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure && !IsLevelRecord(text)) {
        try {
            throw FormatException("the text of " + fetch->HashedName + " is not a level record");
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        fetch->Logger->LogWarning(std::string(LogPrefix) + "Failed to download level json: {Reason}",
                                  ExceptionMessage(failure));
        co_return;
    }
    const std::shared_ptr<DailyChaseLevelLoader> self = weak.lock();
    // A newer preload or a release took the hashed name meanwhile: this text is not the wanted file.
    if (!self || token.IsCancellationRequested() || self->hashedName_ != fetch->HashedName) {
        co_return;
    }
    self->text_ = text;
    if (self->options_.Preferences) {
        self->options_.Preferences->SetString(LevelKey, text);
        self->options_.Preferences->SetString(LevelNameKey, fetch->HashedName);
        self->storedChecked_ = fetch->HashedName;
    }
}

Task<> DailyChaseLevelLoader::WaitAsync(std::shared_ptr<ITimerQueue> timers, std::chrono::seconds wait,
                                        CancellationToken token) {
    token.ThrowIfCancellationRequested();
    ITimerQueue& queue = timers ? *timers : ITimerQueue::Current();
    TaskCompletionSource<> elapsed;
    const TimerHandle timer = queue.Schedule(wait, [elapsed] { elapsed.TrySetResult(); });
    std::function<void(const CancellationToken&)> onCancel = [elapsed, timer](const CancellationToken& cancelled) {
        timer.Cancel();
        elapsed.TrySetCanceled(cancelled);
    };
    CancellationTokenRegistration registration = token.Register(std::move(onCancel));
    Task<> waited = elapsed.Task();
    co_await waited;
}

Task<std::string> DailyChaseLevelLoader::GetAsync(std::shared_ptr<Fetch> fetch, CancellationToken token) {
    if (!fetch->Http) {
        throw InvalidOperationException("Failed to download level json: no HTTP client factory");
    }
    const std::shared_ptr<Http::HttpClient> client = fetch->Http->CreateClient(ClientName);
    client->SetMaxResponseContentBufferSize(fetch->MaxBodyBytes);
    std::exception_ptr last;
    for (std::int32_t attempt = 0; attempt <= fetch->RetryCount; ++attempt) {
        if (attempt > 0) {
            // 1, 2, 4, 8, 16 and then 32 seconds after the attempts that failed.
            const std::chrono::seconds wait{1LL << std::min(attempt - 1, 5)};
            Task<> waiting = WaitAsync(fetch->Timers, wait, token);
            co_await waiting;
        }
        bool failed = false;
        std::string text;
        try {
            Task<std::string> get = Http::HttpClientExtensions::GetStringAsync(*client, fetch->Address, token);
            text = co_await get;
        } catch (const Http::HttpRequestException& error) {
            fetch->Logger->LogWarning(std::string(LogPrefix) + "{Reason}", error.what());
            last = std::current_exception();
            failed = true;
        }
        if (!failed) {
            client->Dispose();
            co_return text;
        }
    }
    client->Dispose();
    if (last) {
        std::rethrow_exception(last);
    }
    throw InvalidOperationException("Failed to download level json");
}

bool DailyChaseLevelLoader::TryGetStored(const std::string& hashed, std::string& text) {
    const auto& preferences = options_.Preferences;
    if (!preferences) {
        return false;
    }
    const std::optional<std::string> storedName = preferences->GetString(LevelNameKey);
    if (!storedName || *storedName != hashed) {
        return false;
    }
    std::optional<std::string> stored = preferences->GetString(LevelKey);
    if (!stored) {
        return false;
    }
    if (storedChecked_ != hashed) {
        if (!IsLevelRecord(*stored)) {
            logger_->LogWarning(std::string(LogPrefix) + "The stored level {Name} does not read; it is deleted",
                                hashed);
            preferences->DeleteKey(LevelKey);
            preferences->DeleteKey(LevelNameKey);
            return false;
        }
        storedChecked_ = hashed;
    }
    // The stored file is the one wanted (or none is being fetched): memory answers it from now on, until a
    // download replaces it.
    if (text_.empty() && (hashedName_.empty() || hashedName_ == hashed)) {
        hashedName_ = hashed;
        text_ = *stored;
    }
    text = std::move(*stored);
    return true;
}

bool DailyChaseLevelLoader::TryGetBuiltIn(const std::string& name, std::string& text) {
    if (options_.BuiltInFolder.empty() || !IsFileName(name)) {
        return false;
    }
    if (builtInName_ != name) {
        builtInName_.clear();
        builtInText_.clear();
        std::ifstream file(options_.BuiltInFolder / (name + ".json"), std::ios::binary);
        if (!file) {
            return false;
        }
        std::ostringstream read;
        read << file.rdbuf();
        std::string content = std::move(read).str();
        if (static_cast<std::int64_t>(content.size()) > options_.MaxBodyBytes || !IsLevelRecord(content)) {
            logger_->LogWarning(std::string(LogPrefix) + "The built-in level {Name} does not read", name);
            return false;
        }
        builtInName_ = name;
        builtInText_ = std::move(content);
    }
    if (builtInLogged_ != name) {
        builtInLogged_ = name;
        logger_->LogInformation(std::string(LogPrefix) + "No downloaded level {Name}; the built-in one answers", name);
    }
    text = builtInText_;
    return true;
}

bool DailyChaseLevelLoader::TryGetDailyChaseLevelJson(const std::string& name, std::string& text) {
    text.clear();
    const std::string hashed = LevelNameHash(name);
    if (!text_.empty() && hashedName_ == hashed) {
        text = text_;
        return true;
    }
    return TryGetStored(hashed, text) || TryGetBuiltIn(name, text);
}

void DailyChaseLevelLoader::ReleaseDailyChaseLevel() {
    text_.clear();
    hashedName_.clear();
    storedChecked_.clear();
    if (options_.Preferences) {
        options_.Preferences->DeleteKey(LevelKey);
        options_.Preferences->DeleteKey(LevelNameKey);
    }
}

void DailyChaseLevelLoader::OnLanguageChanged() {
    ReleaseDailyChaseLevel();
    if (!plainName_.empty()) {
        PreloadDailyChaseLevel(plainName_);
    }
}

} // namespace Corvella::Tillora
