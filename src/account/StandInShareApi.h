#pragma once

// The share sheet's stand-in: the picture is written as "Image.png" into the data folder and its path logged
// ("[SHARE] Image.png written to <path>"); subject and text are only logged. It completes whatever happens to
// the file (a failure is logged as an error), but a cancelled token ends it with OperationCanceledException
// before anything is written. Main thread only.

#include "account/IShareApi.h"

#include "framework/logging/ILogger.h"

#include <filesystem>
#include <memory>

namespace Corvella::Tillora {

class StandInShareApi final : public IShareApi {
public:
    StandInShareApi(std::filesystem::path dataFolder, std::shared_ptr<Logging::ILogger> logger)
        : dataFolder_(std::move(dataFolder)), logger_(std::move(logger)) {}

    Task<> ShareAsync(std::optional<std::string> subject, std::string text, std::shared_ptr<Engine::Texture2D> image,
                      CancellationToken token) override;

    std::filesystem::path ImagePath() const { return dataFolder_ / ImageFileName; }

private:
    std::filesystem::path dataFolder_;
    std::shared_ptr<Logging::ILogger> logger_;
};

} // namespace Corvella::Tillora
