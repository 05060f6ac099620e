/*
 * Tells whether the lobby is quiet and lets a caller wait for that by polling. WaitAsync builds on
 * LobbyQuiet and remembers only the previous answer.
 */
#include "ui/popups/actions/QuietLobbyWait.h"

#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include <utility>

namespace Corvella::Popups {

bool QuietLobbyWait::LobbyQuiet(const std::function<bool()>& busy) {
    if (PopupEnvironment::Current().CurrentGameMode() != Tillora::GameMode::Vistara) {
        return false;
    }
    if (const PopupManager* manager = PopupEnvironment::Manager(); manager != nullptr && manager->HasActivePopups()) {
        return false;
    }
    return !busy || !busy();
}

Task<bool> QuietLobbyWait::WaitAsync(std::function<bool()> busy, std::function<bool()> wanted,
                                     CancellationToken cancellationToken) {
    // A busy check starts the count again: quiet, busy, quiet, quiet ends at the fourth check. As
    // the delay comes first, the earliest true result takes two intervals.
    bool quietBefore = false;
    while (true) {
        co_await Task<>::Delay(Interval, cancellationToken);
        if (PopupEnvironment::Current().CurrentGameMode() != Tillora::GameMode::Vistara || (wanted && !wanted())) {
            co_return false;
        }
        const bool quiet = LobbyQuiet(busy);
        if (quiet && quietBefore) {
            co_return true;
        }
        quietBefore = quiet;
    }
}

} // namespace Corvella::Popups
