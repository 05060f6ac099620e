#include "backend/signin/PlayGamesAuthProvider.h"

#include "backend/signin/AuthenticateException.h"
#include "backend/signin/PlayGamesAuthResult.h"

#include "platform/android/AndroidUtility.h"

#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Corvella::SignIn::PlayGames {

namespace {

using Engine::AndroidEngine;
using Engine::AndroidJavaClass;
using Engine::AndroidJavaObject;
using Engine::AndroidJavaObjectPtr;

constexpr const char* PlayGamesClassName = "com.google.android.gms.games.PlayGames";

// Releases every handle it was given when it goes, whatever the outcome of the sign-in.
class HandleScope {
public:
    HandleScope() = default;
    HandleScope(const HandleScope&) = delete;
    HandleScope& operator=(const HandleScope&) = delete;
    ~HandleScope() {
        for (const auto& handle : handles_) {
            handle->Dispose();
        }
    }
    template <typename H> std::shared_ptr<H> Keep(std::shared_ptr<H> handle) {
        if (!handle) {
            throw NullReferenceException("The device returned null");
        }
        handles_.push_back(handle);
        return handle;
    }

private:
    std::vector<AndroidJavaObjectPtr> handles_;
};

// What a converter read from a task's result object: the value, or the error of reading it. A converter
// that throws would hand its error back to Java and leave the wait open, so the error travels with the
// outcome instead and fails the sign-in.
template <typename T> struct ReadOutcome {
    std::optional<T> value;
    std::exception_ptr error;

    T Get() && {
        if (error) {
            std::rethrow_exception(error);
        }
        return std::move(*value);
    }
};

template <typename T>
std::function<ReadOutcome<T>(const AndroidJavaObjectPtr&)> Reader(std::function<T(AndroidJavaObject&)> read) {
    return [read = std::move(read)](const AndroidJavaObjectPtr& result) {
        ReadOutcome<T> outcome;
        try {
            if (!result) {
                throw NullReferenceException("The device returned null");
            }
            outcome.value.emplace(read(*result));
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    };
}

} // namespace

PlayGamesAuthProvider::PlayGamesAuthProvider(std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                             std::string playGamesWebClientId, std::shared_ptr<IClock> clock)
    : AuthProvider(Id, std::move(loggerFactory), std::move(clock)), webClientId_(std::move(playGamesWebClientId)) {}

Task<AuthResultPtr> PlayGamesAuthProvider::Authenticate(AuthFlags flags, FunnelPtr,
                                                        CancellationToken cancellationToken) {
    if (HasFlag(flags, AuthFlags::RequireOAuthTokens) && webClientId_.empty()) {
        throw InvalidOperationException("Web Client ID is required to get OAuth tokens.");
    }
    const auto self = shared_from_this();
    HandleScope handles;
    const auto playGames = handles.Keep(std::make_shared<AndroidJavaClass>(PlayGamesClassName));
    const auto activity = handles.Keep(AndroidEngine::CurrentActivity());
    const auto signInClient =
        handles.Keep(playGames->CallStatic<AndroidJavaObjectPtr>("getGamesSignInClient", activity));
    const auto playersClient = handles.Keep(playGames->CallStatic<AndroidJavaObjectPtr>("getPlayersClient", activity));

    const auto signInTask = handles.Keep(signInClient->Call<AndroidJavaObjectPtr>(
        HasFlag(flags, AuthFlags::ForceSignIn) ? "signIn" : "isAuthenticated"));
    auto isAuthenticated = Reader<bool>([](AndroidJavaObject& result) { return result.Call<bool>("isAuthenticated"); });
    auto signIn =
        AndroidUtility::WrapGmsTask<ReadOutcome<bool>>(signInTask, std::move(isAuthenticated), cancellationToken);
    auto signInOutcome = co_await signIn;
    if (!std::move(signInOutcome).Get()) {
        throw NotAuthenticatedException(Id);
    }

    using PlayerInfo = std::pair<std::string, std::string>;
    const auto playerTask = handles.Keep(playersClient->Call<AndroidJavaObjectPtr>("getCurrentPlayer"));
    auto readPlayer = Reader<PlayerInfo>([](AndroidJavaObject& player) {
        return PlayerInfo(player.Call<std::string>("getPlayerId"), player.Call<std::string>("getDisplayName"));
    });
    auto currentPlayer =
        AndroidUtility::WrapGmsTask<ReadOutcome<PlayerInfo>>(playerTask, std::move(readPlayer), cancellationToken);
    auto playerOutcome = co_await currentPlayer;
    const PlayerInfo player = std::move(playerOutcome).Get();

    auto result = std::make_shared<PlayGamesAuthResult>();
    result->SetUserId(player.first);
    result->SetDisplayName(player.second);
    if (!webClientId_.empty()) {
        const auto accessTask =
            handles.Keep(signInClient->Call<AndroidJavaObjectPtr>("requestServerSideAccess", webClientId_, false));
        auto serverAccess = AndroidUtility::WrapGmsTask<std::optional<std::string>>(accessTask, cancellationToken);
        const auto code = co_await serverAccess;
        if (!code) {
            throw NullReferenceException("requestServerSideAccess did not give a code");
        }
        result->SetAuthCode(*code);
    }
    co_return result;
}

} // namespace Corvella::SignIn::PlayGames
