/*
 * Runs two kinds of work on the character assets: a start-up download of all of them, and single
 * loads by name. InitializeAsync fills a queue that Update empties one reference per call, and the
 * waiting tasks end once the started downloads have. LoadCharacterAsync numbers a load, announces
 * it and subscribes to its handle; OnLoaded then releases, answers or fails it, raising the
 * completed event before the task ends. Update must keep being called, as it also drops the
 * subscriptions of ended loads.
 */
#include "farm/loading/CharacterLoader.h"

#include "framework/core/Exceptions.h"

#include <chrono>

namespace Corvella::Tillora {

// State of one load, owned by its completion handler. The cancellation callback holds it weakly,
// so a long-lived token does not keep an ended load alive.
struct CharacterLoader::Load {
    std::int32_t id = 0;
    std::string name;
    MonotonicTime start;
    TaskCompletionSource<std::shared_ptr<Story::CharacterData_SO>> source;
    CancellationToken token;
    CancellationTokenRegistration registration;
};

CharacterLoader::CharacterLoader(Player* player, std::shared_ptr<ICharacterAssets> routineHost,
                                 const OrderedMap<std::string, Engine::AssetReference>* characterAssets,
                                 std::shared_ptr<const IClock> clock, std::shared_ptr<Logging::ILogger> logger)
    : player_(player), assets_(std::move(routineHost)), clock_(std::move(clock)), logger_(std::move(logger)) {
    if (!player_) {
        throw ArgumentNullException("player");
    }
    if (!assets_) {
        throw ArgumentNullException("routineHost");
    }
    if (!characterAssets) {
        throw ArgumentNullException("characterAssets");
    }
    // Copied, so the caller's map may change or go away after construction.
    characterAssets_ = *characterAssets;
    if (!clock_) {
        clock_ = SystemClock::Shared();
    }
}

float CharacterLoader::SecondsSince(MonotonicTime start) const {
    return std::chrono::duration<float>(clock_->Monotonic() - start).count();
}

void CharacterLoader::Initialize() {
    // The task is dropped, as the download goes on through Update. The catch matters because
    // InitializeAsync calls Update directly, and starting the first download may throw.
    try {
        (void)InitializeAsync(CancellationToken());
    } catch (const std::exception& error) {
        if (logger_) {
            logger_->LogError("[{Tag}] {Error}", std::string(Tag), std::string(error.what()));
        }
    }
}

Task<> CharacterLoader::InitializeAsync(CancellationToken cancellationToken) {
    TaskCompletionSource<> waiter;
    downloadWaiters_.push_back(waiter);
    // A call made during a download joins it, and its token is ignored. Once the download has
    // ended, another call goes through the whole list again.
    if (!downloading_) {
        downloading_ = true;
        downloadToken_ = std::move(cancellationToken);
        for (const auto& [name, reference] : characterAssets_) {
            toDownload_.push_back(reference);
        }
        Update();
    }
    return waiter.Task();
}

void CharacterLoader::Update() {
    // Subscriptions are erased here and not in OnLoaded, which runs inside the very handler the
    // subscription belongs to.
    for (const std::int32_t id : ended_) {
        subscriptions_.erase(id);
    }
    ended_.clear();
    if (!downloading_) {
        return;
    }
    // With three characters, InitializeAsync starts the first, the next two updates start the
    // others, and the one after that begins checking for the end. An empty list ends at once,
    // inside InitializeAsync. Cancelling shortens only the wait: queued references are still
    // started.
    if (!toDownload_.empty()) {
        downloads_.push_back(assets_->DownloadDependenciesAsync(toDownload_.front()));
        toDownload_.pop_front();
        return;
    }
    for (const auto& handle : downloads_) {
        // A cancellable start-up stops waiting on its token; a download handle released by the system counts
        // as ended.
        if (handle.IsValid() && !handle.IsDone() && !downloadToken_.IsCancellationRequested()) {
            return;
        }
    }
    // The state is reset and the waiters are moved out before any of them ends, so code resumed by
    // a waiter can start a new download without disturbing this loop.
    downloading_ = false;
    downloads_.clear();
    auto waiters = std::move(downloadWaiters_);
    downloadWaiters_.clear();
    for (auto& waiter : waiters) {
        waiter.TrySetResult();
    }
}

Task<std::shared_ptr<Story::CharacterData_SO>>
CharacterLoader::LoadCharacterAsync(const std::string& characterName, CancellationToken cancellationToken) {
    // A load refused here or for an unknown name answers null without taking a number or raising
    // an event.
    if (cancellationToken.IsCancellationRequested()) {
        return Task<std::shared_ptr<Story::CharacterData_SO>>::FromResult(nullptr);
    }
    const auto found = characterAssets_.find(characterName);
    if (found == characterAssets_.end()) {
        if (logger_) {
            logger_->LogWarning("[CharacterLoader] Character with name '{Name}' not found", characterName);
        }
        return Task<std::shared_ptr<Story::CharacterData_SO>>::FromResult(nullptr);
    }
    auto load = std::make_shared<Load>();
    load->id = ++opIdCounter_;
    load->name = characterName;
    load->start = clock_->Monotonic();
    load->token = cancellationToken;
    LoadCharacterInitiated(LoadContentInitiatedEventArgs{load->id, load->name});
    CharacterHandle handle = assets_->LoadCharacterAsync(found->second);
    // Cancelling answers the caller with null at once, but the asset load itself runs on. OnLoaded
    // gives the asset back when it ends.
    if (cancellationToken.CanBeCanceled()) {
        std::weak_ptr<Load> weak = load;
        load->registration = cancellationToken.Register([weak] {
            if (auto l = weak.lock()) {
                l->source.TrySetResult(nullptr);
            }
        });
    }
    auto task = load->source.Task();
    // The subscription stays with the loader (never with the load its handler holds) until a later frame.
    std::weak_ptr<CharacterLoader> self = weak_from_this();
    subscriptions_.emplace(load->id, handle.Completed([self, load](const CharacterHandle& done) {
        if (auto owner = self.lock()) {
            owner->OnLoaded(load, done);
        }
    }));
    return task;
}

void CharacterLoader::OnLoaded(const std::shared_ptr<Load>& load, const CharacterHandle& handle) {
    ended_.push_back(load->id);
    const float seconds = SecondsSince(load->start);
    // The caller has been given null and cannot release the asset, so it is released here. The
    // task has normally ended already, which makes the later TrySetResult a no-op.
    if (load->token.IsCancellationRequested()) {
        assets_->Release(handle);
        if (logger_) {
            logger_->LogWarning("[{Tag}] Loading of character '{Name}' cancelled after {Time}s", std::string(Tag),
                                load->name, seconds);
        }
        LoadCharacterCompleted(LoadContentCompletedEventArgs(load->id, load->name, nullptr, true, seconds));
        load->source.TrySetResult(nullptr);
        return;
    }
    if (handle.Status() == Engine::AsyncOperationStatus::Succeeded) {
        LoadCharacterCompleted(LoadContentCompletedEventArgs(load->id, load->name, seconds));
        load->source.TrySetResult(handle.Result());
        return;
    }
    std::exception_ptr error = handle.OperationException();
    // Makes sure the event and the task carry an exception even if the handle has none.
    if (!error) {
        error = std::make_exception_ptr(InvalidOperationException("The character asset did not load"));
    }
    std::string text = "unknown error";
    try {
        // Rethrowing is the way to read the message out of an exception_ptr. Anything not derived
        // from std::exception keeps "unknown error".
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
    }
    if (logger_) {
        logger_->LogError("[{Tag}] Failed to load character '{Name}' after {Time}s: {Error}", std::string(Tag),
                          load->name, seconds, text);
    }
    LoadCharacterCompleted(LoadContentCompletedEventArgs(load->id, load->name, error, seconds));
    load->source.TrySetException(error);
}

void CharacterLoader::ReleaseCharacter(const std::shared_ptr<Story::CharacterData_SO>& characterData) {
    if (characterData) {
        assets_->ReleaseCharacter(characterData);
    }
}

} // namespace Corvella::Tillora
