/*
 * Answers the Java calls of two Play Games clients from settings kept in native code. The
 * constructor registers a static method for each client, and the client methods go through
 * State::Answer, which wraps the reply in a GmsTask. That task completes during the call or is
 * kept until CompleteHeld or CancelHeld takes it. One mutex guards the settings, failures, held
 * tasks and call log.
 */
#include "platform/cloud/ScriptedPlayGames.h"

#include <functional>

namespace Corvella::Android {

struct ScriptedPlayGames::State {
    std::shared_ptr<HandleTracker> tracker;
    mutable std::mutex mutex;
    Settings settings;
    std::map<std::string, std::string> failures;
    bool hold = false;
    // Pairs each held task with the step that completes it: CompleteHeld runs the step, CancelHeld
    // uses the task alone.
    std::vector<std::pair<std::shared_ptr<GmsTask>, std::function<void()>>> held;
    std::vector<std::string> calls;

    // A task that gives `result()` (or the method's failure), at once or when released.
    JavaValue Answer(const std::string& method, std::function<JavaValue()> result) {
        auto task = std::make_shared<GmsTask>(tracker);
        std::optional<std::string> failure;
        bool holdIt = false;
        {
            // The failure and the hold flag are read when the method is called, so a later
            // SetFailure does not change a task that is already held.
            std::lock_guard lock(mutex);
            const auto found = failures.find(method);
            if (found != failures.end()) {
                failure = found->second;
            }
            holdIt = hold;
        }
        // `result` runs on completion, not at the call. If "isAuthenticated" is held while
        // SignedIn is true and SetSettings then turns it off, the released task reports false.
        auto complete = [task, failure, result = std::move(result)] {
            if (failure) {
                task->Fail(*failure);
            } else {
                task->Succeed(result());
            }
        };
        if (holdIt) {
            std::lock_guard lock(mutex);
            held.emplace_back(task, std::move(complete));
        } else {
            // Must run without the mutex: result() may call Current, which locks it.
            complete();
        }
        return std::shared_ptr<JavaInstance>(task);
    }

    void Record(std::string call) {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
    }

    Settings Current() const {
        std::lock_guard lock(mutex);
        return settings;
    }
};

namespace {

// Accepts exactly one argument, a non-null handle whose class name is the activity's. The method
// name is used just for the error text.
void RequireActivity(const JavaArgs& args, const char* method) {
    const auto* activity = args.size() == 1 ? std::get_if<std::shared_ptr<JavaObject>>(&args[0]) : nullptr;
    if (!activity || !*activity || (*activity)->ClassName() != AndroidRuntime::ActivityClassName) {
        throw JavaException(std::string("java.lang.IllegalArgumentException: PlayGames.") + method + "(activity)");
    }
}

// The flag is fixed when the result is made; later settings do not alter a result already handed
// out.
std::shared_ptr<JavaInstance> AuthenticationResult(bool authenticated) {
    auto result = std::make_shared<ScriptedJavaInstance>("com.google.android.gms.games.AuthenticationResult");
    result->On("isAuthenticated", [authenticated](JavaArgs&) -> JavaValue { return authenticated; });
    return result;
}

} // namespace

ScriptedPlayGames::ScriptedPlayGames(AndroidRuntime& runtime) : ScriptedPlayGames(runtime, Settings{}) {}

ScriptedPlayGames::ScriptedPlayGames(AndroidRuntime& runtime, Settings settings) : state_(std::make_shared<State>()) {
    state_->tracker = runtime.Tracker();
    state_->settings = std::move(settings);
    std::weak_ptr<State> weak = state_;
    // Gives a strong pointer for the length of one call, or throws a Java exception once State is
    // gone. The client methods carry their own copy of `live`, so clients handed out earlier make
    // the same test.
    const auto live = [weak] {
        auto state = weak.lock();
        if (!state) {
            throw JavaException("java.lang.IllegalStateException: Play Games services are gone");
        }
        return state;
    };

    runtime.RegisterStatic(PlayGamesClassName, "getGamesSignInClient", [live](JavaArgs& args) -> JavaValue {
        RequireActivity(args, "getGamesSignInClient");
        auto client = std::make_shared<ScriptedJavaInstance>("com.google.android.gms.games.GamesSignInClient");
        client->On("isAuthenticated", [live](JavaArgs&) -> JavaValue {
            auto state = live();
            state->Record("isAuthenticated");
            return state->Answer("isAuthenticated", [state] { return AuthenticationResult(state->Current().SignedIn); });
        });
        client->On("signIn", [live](JavaArgs&) -> JavaValue {
            auto state = live();
            state->Record("signIn");
            return state->Answer("signIn",
                                 [state] { return AuthenticationResult(state->Current().InteractiveSignInSucceeds); });
        });
        client->On("requestServerSideAccess", [live](JavaArgs& callArgs) -> JavaValue {
            auto state = live();
            // The arguments are checked before the call is recorded, so a malformed call throws
            // and leaves no entry in Calls().
            const auto* id = callArgs.size() == 2 ? std::get_if<std::string>(&callArgs[0]) : nullptr;
            const auto* force = callArgs.size() == 2 ? std::get_if<bool>(&callArgs[1]) : nullptr;
            if (!id || !force) {
                throw JavaException("java.lang.IllegalArgumentException: requestServerSideAccess(String, boolean)");
            }
            state->Record("requestServerSideAccess(" + *id + "," + (*force ? "true" : "false") + ")");
            return state->Answer("requestServerSideAccess",
                                 [state]() -> JavaValue { return state->Current().ServerAuthCode; });
        });
        return std::shared_ptr<JavaInstance>(client);
    });

    runtime.RegisterStatic(PlayGamesClassName, "getPlayersClient", [live](JavaArgs& args) -> JavaValue {
        RequireActivity(args, "getPlayersClient");
        auto client = std::make_shared<ScriptedJavaInstance>("com.google.android.gms.games.PlayersClient");
        client->On("getCurrentPlayer", [live](JavaArgs&) -> JavaValue {
            auto state = live();
            state->Record("getCurrentPlayer");
            return state->Answer("getCurrentPlayer", [state]() -> JavaValue {
                // One copy serves both getters, so the id and the name come from the same settings
                // even when SetSettings runs on another thread.
                const auto current = state->Current();
                auto player = std::make_shared<ScriptedJavaInstance>("com.google.android.gms.games.Player");
                player->On("getPlayerId", [id = current.PlayerId](JavaArgs&) -> JavaValue { return id; });
                player->On("getDisplayName", [name = current.DisplayName](JavaArgs&) -> JavaValue { return name; });
                return std::shared_ptr<JavaInstance>(player);
            });
        });
        return std::shared_ptr<JavaInstance>(client);
    });
}

void ScriptedPlayGames::SetSettings(Settings settings) {
    std::lock_guard lock(state_->mutex);
    state_->settings = std::move(settings);
}

void ScriptedPlayGames::SetFailure(const std::string& method, std::optional<std::string> message) {
    std::lock_guard lock(state_->mutex);
    // An empty text still makes the method fail; only std::nullopt removes the failure.
    if (message) {
        state_->failures[method] = std::move(*message);
    } else {
        state_->failures.erase(method);
    }
}

void ScriptedPlayGames::HoldTasks(bool hold) {
    std::lock_guard lock(state_->mutex);
    // Applies to later calls. Turning it off leaves the tasks already held pending until they are
    // completed or canceled.
    state_->hold = hold;
}

void ScriptedPlayGames::CompleteHeld() {
    decltype(state_->held) held;
    {
        std::lock_guard lock(state_->mutex);
        // Taken out under the lock and completed without it, because completing reads the settings
        // and runs listeners that may call the clients again. A task held during that time lands
        // in the emptied list and waits for the next release.
        held.swap(state_->held);
    }
    for (auto& [task, complete] : held) {
        complete();
    }
}

void ScriptedPlayGames::CancelHeld() {
    decltype(state_->held) held;
    {
        std::lock_guard lock(state_->mutex);
        held.swap(state_->held);
    }
    for (auto& [task, complete] : held) {
        // The paired step is dropped without running, so neither the settings nor a scripted
        // failure matters here; listeners see a canceled task.
        task->Cancel();
    }
}

std::vector<std::string> ScriptedPlayGames::Calls() const {
    std::lock_guard lock(state_->mutex);
    return state_->calls;
}

} // namespace Corvella::Android
