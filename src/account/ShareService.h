#pragma once

// The game's share service over the device's share sheet (IShareSheet): the subject and the text are set on
// the sheet only when they are not empty, every "{uid}" of the text becomes the player's user id, and a
// picture goes as the file "Image.png". The task completes when the sheet answers, whatever it answers (a
// share that was not made is a warning in the log, not an error); it is cancelled only through the caller's
// token, and an answer after that is ignored. Continuations of the task never run inside the sheet's
// callback. Main thread only.
//
//   auto share = std::make_shared<ShareService>(player, sheet, logger);
//   co_await share->ShareAsync(std::nullopt, "Join me, my id is {uid}", nullptr, token);

#include "account/IShareApi.h"

#include "placements/ITaggable.h"
#include "player/record/IPlayer.h"

#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

// What the share sheet reports when it closes.
enum class ShareResult : std::int32_t { Unknown = 0, Shared = 1, NotShared = 2 };

const char* ShareResultName(ShareResult result);

// One opening of the share sheet; fields left empty are not set on it.
struct ShareSheetRequest {
    std::optional<std::string> Subject;
    std::optional<std::string> Text;
    std::shared_ptr<Engine::Texture2D> Image;
    // The file name the picture is attached under.
    std::string ImageFileName;
};

// The device's share sheet. `completed` is called once, later, on the main thread, with the result and the
// target application the user picked (empty when none).
class IShareSheet {
public:
    using Completed = std::function<void(ShareResult result, const std::string& target)>;

    virtual ~IShareSheet() = default;
    virtual void Open(ShareSheetRequest request, Completed completed) = 0;
};

// The desktop build has no share sheet: it logs that nothing was shared and answers NotShared at once.
class StandInShareSheet final : public IShareSheet {
public:
    explicit StandInShareSheet(std::shared_ptr<Logging::ILogger> logger) : logger_(std::move(logger)) {}
    void Open(ShareSheetRequest request, Completed completed) override;

private:
    std::shared_ptr<Logging::ILogger> logger_;
};

class ShareService final : public IShareApi, public ITaggable {
public:
    static constexpr const char* TagName = "Share";
    static constexpr const char* UserIdPlaceholder = "{uid}";

    // ArgumentNullException "player" / "sheet" / "logger".
    ShareService(std::shared_ptr<IPlayer> player, std::shared_ptr<IShareSheet> sheet,
                 std::shared_ptr<Logging::ILogger> logger);

    // The same share without a picture; the address is not set on the sheet (every caller passes none).
    Task<> ShareEmailAsync(const std::string& email, std::optional<std::string> subject, std::string text,
                           CancellationToken token);
    Task<> ShareAsync(std::optional<std::string> subject, std::string text, std::shared_ptr<Engine::Texture2D> image,
                      CancellationToken token) override;

    const std::string& Tag() const override { return tag_; }

    // The text with every "{uid}" replaced by the user id.
    static std::string WithUserId(std::string text, const std::string& userId);

private:
    Task<> Open(std::optional<std::string> subject, std::string text, std::shared_ptr<Engine::Texture2D> image,
                const CancellationToken& token);

    std::shared_ptr<IPlayer> player_;
    std::shared_ptr<IShareSheet> sheet_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::string tag_ = TagName;
};

} // namespace Corvella::Tillora
