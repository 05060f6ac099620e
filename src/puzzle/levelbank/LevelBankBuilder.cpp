/*
 * Checks the bank's tag, gathers the collaborators into one services bundle and passes it with the
 * options to a new LevelBankImpl, which the caller sees only as an ILevelBank.
 */
#include "puzzle/levelbank/LevelBankBuilder.h"

#include "framework/core/Exceptions.h"
#include "puzzle/levelbank/LevelBankImpl.h"

namespace Corvella::LevelBank {

std::shared_ptr<ILevelBank> LevelBankBuilder::Create(const LevelBankOptions& options,
                                                     Logging::ILoggerFactory& loggerFactory,
                                                     Http::IHttpClientFactory& httpClientFactory,
                                                     std::shared_ptr<const IObjectSerializer> serializer,
                                                     std::shared_ptr<IFallbackChunkProvider> fallbackChunkProvider,
                                                     std::shared_ptr<ITimerQueue> timerQueue,
                                                     std::shared_ptr<IClock> clock) {
    // The tag names both the logger category and the HTTP client, so an empty one is refused
    // before either factory is asked for anything.
    if (options.Tag.empty()) {
        throw ArgumentNullException("Tag");
    }
    LevelBankServices services;
    services.Logger = loggerFactory.CreateLogger(options.Tag);
    services.HttpClient = httpClientFactory.CreateClient(options.Tag);
    services.Serializer = std::move(serializer);
    services.FallbackChunkProvider = std::move(fallbackChunkProvider);
    // A null timer queue or clock is passed on as it is; no default is filled in here.
    services.TimerQueue = std::move(timerQueue);
    services.Clock = std::move(clock);
    return std::make_shared<LevelBankImpl>(options, std::move(services));
}

} // namespace Corvella::LevelBank
