#pragma once

// The device's Play Games services (version 2 interface), scripted on a Java stand-in VM: the class
// "com.google.android.gms.games.PlayGames" with the static "getGamesSignInClient" and "getPlayersClient"
// (each taking the current activity). The sign-in client answers "isAuthenticated" (silent) and "signIn"
// (interactive) with a Play-services task (JavaGmsTask) whose result has "isAuthenticated", and
// "requestServerSideAccess" (web client id, force refresh) with a task of the server authorization code
// (text); the players client answers "getCurrentPlayer" with a task of a player with "getPlayerId" and
// "getDisplayName". Tasks complete at once unless the test holds them; a method's task can be made to fail
// with a Java exception.

#include "platform/android/JavaVm.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Engine {

class ScriptedPlayGames {
public:
    static constexpr const char* PlayGamesClassName = "com.google.android.gms.games.PlayGames";
    // The exception class Play services fail their tasks with.
    static constexpr const char* ApiExceptionClass = "com.google.android.gms.common.api.ApiException";

    struct Settings {
        // The answer of the silent check, and of an interactive sign-in.
        bool SignedIn = true;
        bool InteractiveSignInSucceeds = true;
        std::string PlayerId = "g01234567890123456789";
        std::string DisplayName = "Player";
        std::string ServerAuthCode = "4/0AX4XfWh-code";
    };

    // Installs the services on the VM (a simulated device: the activity is its AndroidEngine::PlayerClass
    // "currentActivity").
    explicit ScriptedPlayGames(JavaVm& vm);
    ScriptedPlayGames(JavaVm& vm, Settings settings);

    void SetSettings(Settings settings);
    // The task of the method ("isAuthenticated", "signIn", "getCurrentPlayer", "requestServerSideAccess")
    // fails with a Java exception of the class with the message; none lets it succeed again.
    void SetFailure(const std::string& method, std::optional<std::string> message,
                    std::string exceptionClass = ApiExceptionClass);
    // While held, tasks stay pending until CompleteHeld (or CancelHeld).
    void HoldTasks(bool hold);
    void CompleteHeld();
    void CancelHeld();

    // The client methods called, in order, with the arguments of "requestServerSideAccess" as
    // "requestServerSideAccess(<web client id>,<true|false>)".
    std::vector<std::string> Calls() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace Corvella::Engine
