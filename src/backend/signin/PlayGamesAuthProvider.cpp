#include "backend/signin/PlayGamesAuthProvider.h"

#include "backend/signin/AndroidUtility.h"
#include "backend/signin/AuthenticateException.h"
#include "backend/signin/PlayGamesAuthResult.h"

#include <utility>
#include <vector>

namespace Corvella::SignIn::PlayGames {

namespace {

constexpr const char* PlayGamesClassName = "com.google.android.gms.games.PlayGames";

// Releases every handle it was given when it goes, whatever the outcome of the sign-in.
class HandleScope {
public:
    HandleScope() = default;
    HandleScope(const HandleScope&) = delete;
    HandleScope& operator=(const HandleScope&) = delete;
    ~HandleScope() {
        for (const auto& handle : handles_) {
            handle->Release();
        }
    }
    std::shared_ptr<Android::JavaObject> Keep(std::shared_ptr<Android::JavaObject> handle) {
        if (!handle) {
            throw Android::JavaException("The device returned null");
        }
        handles_.push_back(handle);
        return handle;
    }

private:
    std::vector<std::shared_ptr<Android::JavaObject>> handles_;
};

// Applies `read` to the object a task gave and releases the object.
template <typename T, typename Read> T ReadObject(const Android::JavaValue& value, Read read) {
    HandleScope scope;
    return read(*scope.Keep(Android::JavaObject::AsObject(value, "The task")));
}

} // namespace

PlayGamesAuthProvider::PlayGamesAuthProvider(std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                             std::string playGamesWebClientId,
                                             std::shared_ptr<Android::AndroidRuntime> androidRuntime,
                                             std::shared_ptr<IClock> clock)
    : AuthProvider(Id, std::move(loggerFactory), std::move(clock)), webClientId_(std::move(playGamesWebClientId)),
      androidRuntime_(std::move(androidRuntime)) {
    if (!androidRuntime_) {
        throw ArgumentNullException("androidRuntime");
    }
}

Task<AuthResultPtr> PlayGamesAuthProvider::Authenticate(AuthFlags flags, FunnelPtr, CancellationToken cancellationToken) {
    if (HasFlag(flags, AuthFlags::RequireOAuthTokens) && webClientId_.empty()) {
        throw InvalidOperationException("Web Client ID is required to get OAuth tokens.");
    }
    const auto self = shared_from_this();
    HandleScope handles;
    auto& runtime = *androidRuntime_;
    const auto activity = handles.Keep(runtime.CurrentActivity());
    const auto signInClient = handles.Keep(runtime.CallStaticObject(PlayGamesClassName, "getGamesSignInClient", {activity}));
    const auto playersClient = handles.Keep(runtime.CallStaticObject(PlayGamesClassName, "getPlayersClient", {activity}));

    const auto signInTask =
        handles.Keep(signInClient->CallObject(HasFlag(flags, AuthFlags::ForceSignIn) ? "signIn" : "isAuthenticated"));
    std::function<bool(const Android::JavaValue&)> isAuthenticated = [](const Android::JavaValue& value) {
        return ReadObject<bool>(value, [](Android::JavaObject& result) { return result.CallBool("isAuthenticated"); });
    };
    auto signIn = AndroidUtility::WrapGmsTask<bool>(signInTask, isAuthenticated, cancellationToken);
    const bool authenticated = co_await signIn;
    if (!authenticated) {
        throw NotAuthenticatedException(Id);
    }

    using PlayerInfo = std::pair<std::string, std::string>;
    const auto playerTask = handles.Keep(playersClient->CallObject("getCurrentPlayer"));
    std::function<PlayerInfo(const Android::JavaValue&)> readPlayer = [](const Android::JavaValue& value) {
        return ReadObject<PlayerInfo>(value, [](Android::JavaObject& player) {
            return PlayerInfo(player.CallString("getPlayerId"), player.CallString("getDisplayName"));
        });
    };
    auto currentPlayer = AndroidUtility::WrapGmsTask<PlayerInfo>(playerTask, readPlayer, cancellationToken);
    const PlayerInfo player = co_await currentPlayer;

    auto result = std::make_shared<PlayGamesAuthResult>();
    result->SetUserId(player.first);
    result->SetDisplayName(player.second);
    if (!webClientId_.empty()) {
        const auto accessTask =
            handles.Keep(signInClient->CallObject("requestServerSideAccess", {webClientId_, false}));
        std::function<std::string(const Android::JavaValue&)> readCode = [](const Android::JavaValue& value) {
            const auto* code = std::get_if<std::string>(&value);
            if (!code) {
                throw Android::JavaException("requestServerSideAccess did not give a code");
            }
            return *code;
        };
        auto serverAccess = AndroidUtility::WrapGmsTask<std::string>(accessTask, readCode, cancellationToken);
        result->SetAuthCode(co_await serverAccess);
    }
    co_return result;
}

} // namespace Corvella::SignIn::PlayGames
