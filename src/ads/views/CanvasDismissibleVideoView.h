#pragma once

// The dismissible view that plays one of the game's own house videos. PlayAsync plays the view's video (or,
// without an address or when the player fails, shows the fallback picture) and ends when the view is closed:
// true when the video counts as watched (it reached its end, or the skip button was shown). A cancelled play
// dismisses the view and ends cancelled. While a video plays, its frame shows the title and the elapsed time
// ("Video · Golden Wheat 3/15 s": a line in the terminal) over a bar of the time played.

#include "ads/views/CanvasAdViews.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/core/TaskCompletionSource.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Engine {
class VideoPlayer;
struct VideoRenderTarget;
} // namespace Corvella::Engine

namespace Corvella::Ads {

class CanvasDismissibleVideoView final : public CanvasDismissibleAdView {
public:
    CanvasDismissibleVideoView() = default;
    CanvasDismissibleVideoView(const CanvasDismissibleVideoView& other);
    ~CanvasDismissibleVideoView() override;

    // InvalidOperationException "Background image is not set.", "Video image is not set." or "Video player is
    // not set." (in this order) without those parts.
    Task<bool> PlayAsync(CancellationToken cancellationToken);

    const std::string& VideoUrl() const noexcept { return videoUrl_; }
    void SetVideoUrl(std::string url) { videoUrl_ = std::move(url); }
    bool IsPlaying() const noexcept { return playing_; }

    // The in-app picture (a sprite; setting it sizes the picture to it) and the fallback's background picture.
    std::string FallbackImage() const;
    void SetFallbackImage(std::string sprite);
    std::string FallbackImageBackground() const;
    void SetFallbackImageBackground(std::string sprite);
    // Both pictures; InvalidOperationException "Background image is not set." or "In-app image is not set."
    // without those parts (or their Image).
    void SetFallbackImage(std::string image, std::string background);
    // What the video plays into while it plays.
    const std::shared_ptr<Engine::VideoRenderTarget>& RenderTarget() const noexcept { return target_; }

    Engine::ObjectPtr<Engine::VideoPlayer> Player;
    Engine::ObjectPtr<Engine::GameObject> VideoImage;
    Engine::ObjectPtr<Engine::GameObject> BackgroundImage;
    Engine::ObjectPtr<Engine::GameObject> InAppImage;
    Engine::ObjectPtr<Engine::UI::Button> LinkButton;
    // The video's frame: the line of its title and elapsed time, and the bar of the time played (optional).
    Engine::ObjectPtr<Engine::UI::TextLabel> FrameLabel;
    Engine::ObjectPtr<Engine::UI::RectTransform> FrameProgress;
    // Runs when the link button is pressed.
    std::function<void()> CtaDelegate;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnDismiss() override;
    void OnDismissShown() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void ShowFallback();
    void DrawFrame();

    std::string videoUrl_;
    std::shared_ptr<Engine::VideoRenderTarget> target_;
    std::optional<TaskCompletionSource<bool>> completion_;
    CancellationTokenRegistration cancellation_;
    std::vector<EventSubscription> playerEvents_;
    bool playing_ = false;
    bool result_ = false;
    std::string drawn_;
    float drawnProgress_ = -1;
};

} // namespace Corvella::Ads
