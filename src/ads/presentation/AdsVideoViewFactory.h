#pragma once

// The scene's presenter of house videos: each presentation makes a video view from its template under the
// factory's object and plays it. A downloaded video plays from its file ("file://..."); without one the view
// shows the video's fallback picture over the fallback background with a "Download" button (the picture, the
// background and the button's template are loaded first, and released when the view is dismissed, or at once
// when it was closed before they arrived). A rewarded video can be skipped after `rvt` seconds; an interstitial
// closes with its "X" after `st` seconds. The link button opens the video's store page. The game is muted while
// a video plays. Main thread.

#include "ads/views/CanvasDismissibleVideoView.h"
#include "features/config/schema/AdsConfigs.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Logging {
class ILogger;
}

namespace Corvella::Tillora {

class AdsVideoViewFactory final : public Engine::Behaviour {
public:
    static constexpr const char* DownloadTextKey = "crossinter.download";
    static constexpr const char* DownloadText = "Download";

    // The assets a presentation loads by key (pictures and the button's template); each loaded one is released
    // once. None: every asset is at hand at once and nothing is released.
    struct Assets {
        std::function<Task<>(const std::string& key)> LoadAsync;
        std::function<void(const std::string& key)> Release;
    };

    AdsVideoViewFactory() = default;
    AdsVideoViewFactory(const AdsVideoViewFactory& other) = default;

    // True when the video counts as watched.
    Task<bool> PresentVideoAsync(AdsVideoDto video, std::optional<std::filesystem::path> file, bool rewarded,
                                 CancellationToken cancellationToken);

    Engine::ObjectPtr<Engine::GameObject> VideoViewTemplate;
    // Sprites by the videos' `img`, and the background behind them.
    std::vector<std::string> FallbackPictures;
    std::string FallbackBackground;
    Engine::ObjectPtr<Engine::GameObject> DownloadButtonTemplate;
    Assets AssetLoads;
    // Mutes and unmutes the game around a video; none: the sound stays.
    std::function<void()> Mute;
    std::function<void()> Unmute;
    // The localized text of a key, or the fallback; none: the fallback.
    std::function<std::string(const std::string& key, const std::string& fallback)> Localize;
    // Opens a store page; none: the system browser.
    std::function<void(const std::string& url)> OpenUrl;
    std::shared_ptr<Logging::ILogger> Logger;
    // The view of the presentation under way (null between them).
    Ads::CanvasDismissibleVideoView* CurrentView() const noexcept { return current_.Get(); }

private:
    static Task<bool> PresentAsync(Engine::ObjectPtr<AdsVideoViewFactory> self, AdsVideoDto video,
                                   std::optional<std::filesystem::path> file, bool rewarded,
                                   CancellationToken cancellationToken);
    // What the fallback loaded, given back when the view's play ends (or at once when it ended before).
    struct FallbackHold {
        bool Ended = false;
        std::function<void()> Release;
    };
    static Task<> SetFallbackAsync(Engine::ObjectPtr<AdsVideoViewFactory> self,
                                   Engine::ObjectPtr<Ads::CanvasDismissibleVideoView> view, std::int32_t img,
                                   std::shared_ptr<FallbackHold> hold);

    Engine::ObjectPtr<Ads::CanvasDismissibleVideoView> current_;
};

} // namespace Corvella::Tillora
