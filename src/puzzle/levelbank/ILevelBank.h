#pragma once

// The level bank: keeps the chunk of the level the player is about to play, and a few chunks after it,
// downloaded and current, answers whether a level can be played offline, and hands a level's chunk archive
// to readers (ILevelChunkReader).

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "puzzle/levelbank/ILevelChunkReader.h"
#include "puzzle/levelbank/LevelBankDownloadProgress.h"

#include <cstdint>
#include <string>

namespace Corvella::LevelBank {

class ILevelBank : public ILevelChunkReader {
public:
    // Makes sure the level's chunk and its preload chunks are current. A call that starts a download returns
    // once its first update attempt has ended (retries go on in the background); a call that the running
    // download already covers waits for that download to end, retries included. Fails with
    // InvalidOperationException "The UpdateChunk failed." when the level's chunk is then neither downloaded
    // nor shipped, and with a cancellation when the token fires (the download goes on) or when a newer
    // request cancels the download it waits for.
    virtual Task<> EnsureLevelIsUpToDate(std::string language, std::int32_t level,
                                         CancellationToken cancellationToken) = 0;
    // The level's chunk is downloaded or shipped. False (logged) for a language without any parameters.
    virtual bool HasDownloadedLevel(const std::string& language, std::int32_t level) = 0;
    // The level's chunk and its preload chunks are all downloaded or shipped.
    virtual bool IsNecessaryChunksLoaded(const std::string& language, std::int32_t level) = 0;
    // A download job is running.
    virtual bool ChunksDownloadInProgress() const = 0;
    // Progress of the running job (all zero without one), for a loading screen.
    virtual LevelBankDownloadProgress DownloadProgress() const = 0;
};

} // namespace Corvella::LevelBank
