#include "platform/android/ScriptedPlayGames.h"

#include "platform/android/AndroidJava.h"
#include "platform/android/JavaGmsTask.h"
#include "platform/android/SimulatedAndroidDevice.h"

#include <functional>
#include <map>
#include <mutex>
#include <utility>

namespace Corvella::Engine {

struct ScriptedPlayGames::State {
    struct Failure {
        std::string exceptionClass;
        std::string message;
    };

    std::weak_ptr<JavaObject> activity;
    mutable std::mutex mutex;
    Settings settings;
    std::map<std::string, Failure> failures;
    bool hold = false;
    std::vector<std::pair<std::shared_ptr<JavaGmsTask>, std::function<void()>>> held;
    std::vector<std::string> calls;

    // A task that gives `result()` (or the method's failure), at once or when released.
    JavaValue Answer(const std::string& method, std::function<JavaValue()> result) {
        auto task = std::make_shared<JavaGmsTask>();
        std::optional<Failure> failure;
        bool holdIt = false;
        {
            std::lock_guard lock(mutex);
            if (const auto found = failures.find(method); found != failures.end()) {
                failure = found->second;
            }
            holdIt = hold;
        }
        auto complete = [task, failure, result = std::move(result)] {
            if (failure) {
                task->SetException(JavaObject::Throwable(failure->exceptionClass, failure->message));
            } else {
                task->SetResult(result());
            }
        };
        if (holdIt) {
            std::lock_guard lock(mutex);
            held.emplace_back(task, std::move(complete));
        } else {
            complete();
        }
        return JavaRef(std::move(task));
    }

    void Record(std::string call) {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
    }

    Settings Current() const {
        std::lock_guard lock(mutex);
        return settings;
    }

    void RequireActivity(JavaArgs args, const char* method) const {
        const auto* given = args.size() == 1 ? std::get_if<JavaRef>(&args[0]) : nullptr;
        if (!given || !*given || *given != activity.lock()) {
            JavaObject::Throw("java.lang.IllegalArgumentException", std::string("PlayGames.") + method + "(activity)");
        }
    }
};

namespace {

JavaValue AuthenticationResult(bool authenticated) {
    auto result = std::make_shared<JavaObject>("com.google.android.gms.games.AuthenticationResult");
    result->DefineMethod("isAuthenticated",
                         [authenticated](JavaObject&, JavaArgs) { return JavaValue(authenticated); });
    return JavaRef(std::move(result));
}

} // namespace

ScriptedPlayGames::ScriptedPlayGames(JavaVm& vm) : ScriptedPlayGames(vm, Settings{}) {}

ScriptedPlayGames::ScriptedPlayGames(JavaVm& vm, Settings settings) : state_(std::make_shared<State>()) {
    state_->settings = std::move(settings);
    state_->activity = SimulatedAndroidDevice::Activity(vm);

    std::weak_ptr<State> weak = state_;
    const auto live = [weak] {
        auto state = weak.lock();
        if (!state) {
            JavaObject::Throw("java.lang.IllegalStateException", "Play Games services are gone");
        }
        return state;
    };

    auto& playGames = vm.DefineClass(PlayGamesClassName);
    playGames.DefineMethod("getGamesSignInClient", [live](JavaObject&, JavaArgs args) -> JavaValue {
        live()->RequireActivity(args, "getGamesSignInClient");
        auto client = std::make_shared<JavaObject>("com.google.android.gms.games.GamesSignInClient");
        client->DefineMethod("isAuthenticated", [live](JavaObject&, JavaArgs) -> JavaValue {
            auto state = live();
            state->Record("isAuthenticated");
            return state->Answer("isAuthenticated",
                                 [state] { return AuthenticationResult(state->Current().SignedIn); });
        });
        client->DefineMethod("signIn", [live](JavaObject&, JavaArgs) -> JavaValue {
            auto state = live();
            state->Record("signIn");
            return state->Answer("signIn",
                                 [state] { return AuthenticationResult(state->Current().InteractiveSignInSucceeds); });
        });
        client->DefineMethod("requestServerSideAccess", [live](JavaObject&, JavaArgs callArgs) -> JavaValue {
            auto state = live();
            const auto* id = callArgs.size() == 2 ? std::get_if<std::string>(&callArgs[0]) : nullptr;
            const auto* force = callArgs.size() == 2 ? std::get_if<bool>(&callArgs[1]) : nullptr;
            if (!id || !force) {
                JavaObject::Throw("java.lang.IllegalArgumentException", "requestServerSideAccess(String, boolean)");
            }
            state->Record("requestServerSideAccess(" + *id + "," + (*force ? "true" : "false") + ")");
            return state->Answer("requestServerSideAccess",
                                 [state] { return JavaValue(state->Current().ServerAuthCode); });
        });
        return JavaRef(std::move(client));
    });

    playGames.DefineMethod("getPlayersClient", [live](JavaObject&, JavaArgs args) -> JavaValue {
        live()->RequireActivity(args, "getPlayersClient");
        auto client = std::make_shared<JavaObject>("com.google.android.gms.games.PlayersClient");
        client->DefineMethod("getCurrentPlayer", [live](JavaObject&, JavaArgs) -> JavaValue {
            auto state = live();
            state->Record("getCurrentPlayer");
            return state->Answer("getCurrentPlayer", [state] {
                const auto current = state->Current();
                auto player = std::make_shared<JavaObject>("com.google.android.gms.games.Player");
                player->DefineMethod("getPlayerId",
                                     [id = current.PlayerId](JavaObject&, JavaArgs) { return JavaValue(id); });
                player->DefineMethod("getDisplayName",
                                     [name = current.DisplayName](JavaObject&, JavaArgs) { return JavaValue(name); });
                return JavaValue(JavaRef(std::move(player)));
            });
        });
        return JavaRef(std::move(client));
    });
}

void ScriptedPlayGames::SetSettings(Settings settings) {
    std::lock_guard lock(state_->mutex);
    state_->settings = std::move(settings);
}

void ScriptedPlayGames::SetFailure(const std::string& method, std::optional<std::string> message,
                                   std::string exceptionClass) {
    std::lock_guard lock(state_->mutex);
    if (message) {
        state_->failures[method] = State::Failure{std::move(exceptionClass), std::move(*message)};
    } else {
        state_->failures.erase(method);
    }
}

void ScriptedPlayGames::HoldTasks(bool hold) {
    std::lock_guard lock(state_->mutex);
    state_->hold = hold;
}

void ScriptedPlayGames::CompleteHeld() {
    decltype(state_->held) held;
    {
        std::lock_guard lock(state_->mutex);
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
        task->SetCanceled();
    }
}

std::vector<std::string> ScriptedPlayGames::Calls() const {
    std::lock_guard lock(state_->mutex);
    return state_->calls;
}

} // namespace Corvella::Engine
