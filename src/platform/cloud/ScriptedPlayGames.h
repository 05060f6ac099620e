#pragma once

// The device's Play Games services (version 2 interface), scripted: the class
// "com.google.android.gms.games.PlayGames" with the static "getGamesSignInClient" and "getPlayersClient"
// (each taking the activity). The sign-in client answers "isAuthenticated" (silent) and "signIn"
// (interactive) with a task whose result has "isAuthenticated", and "requestServerSideAccess" (web client
// id, force refresh) with a task of the server authorization code; the players client answers
// "getCurrentPlayer" with a task of a player with "getPlayerId" and "getDisplayName". Tasks complete at once
// unless the test holds them; a method can be made to fail.

#include "platform/cloud/AndroidBridge.h"
#include "platform/cloud/GmsTask.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Android {

class ScriptedPlayGames {
public:
    static constexpr const char* PlayGamesClassName = "com.google.android.gms.games.PlayGames";

    struct Settings {
        // The answer of the silent check, and of an interactive sign-in.
        bool SignedIn = true;
        bool InteractiveSignInSucceeds = true;
        std::string PlayerId = "g01234567890123456789";
        std::string DisplayName = "Player";
        std::string ServerAuthCode = "4/0AX4XfWh-code";
    };

    explicit ScriptedPlayGames(AndroidRuntime& runtime);
    ScriptedPlayGames(AndroidRuntime& runtime, Settings settings);

    void SetSettings(Settings settings);
    // The task of the method ("isAuthenticated", "signIn", "getCurrentPlayer", "requestServerSideAccess")
    // fails with the message; none lets it succeed again.
    void SetFailure(const std::string& method, std::optional<std::string> message);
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

} // namespace Corvella::Android
