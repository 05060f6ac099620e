/*
 * Makes sure of a saga level within a time limit and builds the message for when that fails.
 */
#include "events/saga/screens/SagaLevelDownload.h"

#include "framework/core/TaskCombinators.h"

namespace Corvella::Tillora {

// Bank and language are taken by value, so the coroutine keeps its own across the wait.
Task<bool> EnsureSagaLevelAsync(std::shared_ptr<LevelBank::ILevelBank> bank, std::string language, std::int32_t level,
                                CancellationToken cancellationToken) {
    if (!bank) {
        co_return false;
    }
    if (bank->HasDownloadedLevel(language, level)) {
        co_return true;
    }
    Task<> update = bank->EnsureLevelIsUpToDate(language, level, cancellationToken);
    Task<> timeout = Task<>::Delay(SagaLevelPreloadTimeout, cancellationToken);
    Task<Task<>> first = WhenAny(update, timeout);
    co_await first;
    // Whichever task ended first, the bank's answer decides: a failed update, or one still running
    // after five seconds, gives true only if the level is there.
    co_return bank->HasDownloadedLevel(language, level);
}

std::shared_ptr<Popups::MessageAction> LevelDownloadFailedMessage(std::shared_ptr<Placement> placement,
                                                                  FunnelPtr funnel) {
    return std::make_shared<Popups::MessageAction>("Test", "level download failed", "Ok", std::move(placement),
                                                   std::move(funnel));
}

} // namespace Corvella::Tillora
