#pragma once

#include "backend/http/HttpClientFactory.h"
#include "framework/core/Clock.h"
#include "framework/core/TimerQueue.h"
#include "framework/logging/ILoggerFactory.h"
#include "puzzle/levelbank/IFallbackChunkProvider.h"
#include "puzzle/levelbank/ILevelBank.h"
#include "puzzle/levelbank/LevelBankOptions.h"

#include <memory>

namespace Corvella {
class IObjectSerializer;
} // namespace Corvella

namespace Corvella::LevelBank {

struct LevelBankBuilder {
    // A bank with the logger of category Tag (a LevelBankImpl, which is also IDisposable: Dispose cancels the
    // running download job and its retries) and the HTTP client named Tag. fallbackChunkProvider may be null
    // (nothing shipped); timerQueue and clock may be null (the current timer queue, the system clock).
    static std::shared_ptr<ILevelBank> Create(const LevelBankOptions& options, Logging::ILoggerFactory& loggerFactory,
                                              Http::IHttpClientFactory& httpClientFactory,
                                              std::shared_ptr<const IObjectSerializer> serializer,
                                              std::shared_ptr<IFallbackChunkProvider> fallbackChunkProvider,
                                              std::shared_ptr<ITimerQueue> timerQueue = nullptr,
                                              std::shared_ptr<IClock> clock = nullptr);
};

} // namespace Corvella::LevelBank
