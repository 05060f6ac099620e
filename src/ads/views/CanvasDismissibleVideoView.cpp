/*
 * Plays one house video inside the dismissible view and turns the way it went into the task's
 * bool. PlayAsync starts the player and stores a completion that is finished by cancellation or by
 * OnDestroy, whichever comes first. In between, the player's events and the shown skip button
 * merely write result_, so a video that has ended keeps its task open until the view is gone. An
 * empty address or a failing player leads to ShowFallback, which leaves the task open too.
 */
#include "ads/views/CanvasDismissibleVideoView.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"

#include <algorithm>

namespace Corvella::Ads {

// Copies the parts, the link's action and the address but no play state: a clone made during a
// play has no target, completion or subscriptions of its own. The part pointers still name the
// source's parts until OnCloned remaps them.
CanvasDismissibleVideoView::CanvasDismissibleVideoView(const CanvasDismissibleVideoView& other)
    : CanvasDismissibleAdView(other), Player(other.Player), VideoImage(other.VideoImage),
      BackgroundImage(other.BackgroundImage), InAppImage(other.InAppImage), LinkButton(other.LinkButton),
      FrameLabel(other.FrameLabel), FrameProgress(other.FrameProgress), CtaDelegate(other.CtaDelegate),
      videoUrl_(other.videoUrl_) {}

CanvasDismissibleVideoView::~CanvasDismissibleVideoView() = default;

// A part added to this class needs a line here as well as in the copy constructor; without it a
// clone would go on driving the part of the view it was copied from.
void CanvasDismissibleVideoView::OnCloned(const Engine::CloneMap& map) {
    CanvasDismissibleAdView::OnCloned(map);
    Player.Reset(map.Remap(Player.Get()));
    VideoImage.Reset(map.Remap(VideoImage.Get()));
    BackgroundImage.Reset(map.Remap(BackgroundImage.Get()));
    InAppImage.Reset(map.Remap(InAppImage.Get()));
    LinkButton.Reset(map.Remap(LinkButton.Get()));
    FrameLabel.Reset(map.Remap(FrameLabel.Get()));
    FrameProgress.Reset(map.Remap(FrameProgress.Get()));
}

namespace {

// Null both for a missing object and for an object without an Image, so callers need one test.
Engine::UI::Image* PictureOf(const Engine::ObjectPtr<Engine::GameObject>& part) {
    Engine::GameObject* go = part.Get();
    return go ? go->GetComponent<Engine::UI::Image>() : nullptr;
}

} // namespace

std::string CanvasDismissibleVideoView::FallbackImage() const {
    const Engine::UI::Image* image = PictureOf(InAppImage);
    return image ? image->Sprite() : std::string();
}

void CanvasDismissibleVideoView::SetFallbackImage(std::string sprite) {
    if (Engine::UI::Image* image = PictureOf(InAppImage)) {
        image->SetSprite(std::move(sprite));
        // Comes after SetSprite because the size is taken from the sprite now set.
        Engine::UI::SpriteCatalog::SetNativeSize(*image);
    }
}

std::string CanvasDismissibleVideoView::FallbackImageBackground() const {
    const Engine::UI::Image* image = PictureOf(BackgroundImage);
    return image ? image->Sprite() : std::string();
}

void CanvasDismissibleVideoView::SetFallbackImageBackground(std::string sprite) {
    if (Engine::UI::Image* image = PictureOf(BackgroundImage)) {
        image->SetSprite(std::move(sprite));
    }
}

void CanvasDismissibleVideoView::SetFallbackImage(std::string image, std::string background) {
    // Both parts are checked before either is written, so a throw leaves both pictures as they
    // were.
    if (!PictureOf(BackgroundImage)) {
        throw InvalidOperationException("Background image is not set.");
    }
    if (!PictureOf(InAppImage)) {
        throw InvalidOperationException("In-app image is not set.");
    }
    SetFallbackImageBackground(std::move(background));
    SetFallbackImage(std::move(image));
}

void CanvasDismissibleVideoView::Update() {
    CanvasDismissibleAdView::Update();
    DrawFrame();
}

void CanvasDismissibleVideoView::DrawFrame() {
    // There is no target before the first video starts, on a play without an address, or after
    // OnDestroy.
    if (!target_) {
        return;
    }
    if (Engine::UI::TextLabel* label = FrameLabel.Get()) {
        std::string line = target_->Describe();
        // Update comes here every frame; the label is touched only when its line differs from the
        // last one drawn.
        if (line != drawn_) {
            label->SetText(line);
            drawn_ = std::move(line);
        }
    }
    if (Engine::UI::RectTransform* bar = FrameProgress.Get()) {
        const double length = target_->LengthSeconds;
        // 3 s of 15 s gives 0.2 and 16 s of 15 s is held at 1; a length of 0 gives an empty bar
        // instead of a division by zero.
        const auto played =
            static_cast<float>(length > 0 ? std::clamp(target_->ElapsedSeconds / length, 0.0, 1.0) : 0.0);
        if (played != drawnProgress_) {
            bar->SetAnchorMax(Engine::Vector2{played, bar->AnchorMax().y});
            drawnProgress_ = played;
        }
    }
}

void CanvasDismissibleVideoView::Awake() {
    // A player set beforehand wins; otherwise one on the view's own object is used.
    if (!Player) {
        Player.Reset(GetGameObject()->GetComponent<Engine::VideoPlayer>());
    }
    if (Engine::UI::Button* link = LinkButton.Get()) {
        // The listener holds an object pointer, not this, so a press after the view is gone does
        // nothing. CtaDelegate is read at the press and may therefore be set after Awake.
        Engine::ObjectPtr<CanvasDismissibleVideoView> self(this);
        link->OnClick().AddListener([self] {
            if (CanvasDismissibleVideoView* view = self.Get(); view && view->CtaDelegate) {
                view->CtaDelegate();
            }
        });
    }
}

// Not a coroutine: a missing part throws from the call itself, before any state changes, and not
// through the task.
Task<bool> CanvasDismissibleVideoView::PlayAsync(CancellationToken cancellationToken) {
    if (!BackgroundImage) {
        throw InvalidOperationException("Background image is not set.");
    }
    if (!VideoImage) {
        throw InvalidOperationException("Video image is not set.");
    }
    if (!Player) {
        throw InvalidOperationException("Video player is not set.");
    }
    TaskCompletionSource<bool> completion;
    completion_ = completion;
    if (cancellationToken.CanBeCanceled()) {
        Engine::ObjectPtr<CanvasDismissibleVideoView> self(this);
        cancellation_ = cancellationToken.Register([self, completion, cancellationToken] {
            // The task is cancelled before the dismissal, because the dismissal leads to
            // OnDestroy, whose TrySetResult would otherwise end the task with a plain result. If
            // the task has already ended, the view is not dismissed from here.
            if (completion.TrySetCanceled(cancellationToken)) {
                if (CanvasDismissibleVideoView* view = self.Get()) {
                    view->InvokeDismissed();
                }
            }
        });
    }
    playing_ = true;
    result_ = false;
    if (videoUrl_.empty()) {
        ShowFallback();
        return completion.Task();
    }
    const auto* ui = Engine::UI::UISystem::Current();
    target_ = std::make_shared<Engine::VideoRenderTarget>();
    if (ui) {
        // Half the screen each way: 1920 x 1080 gives a 960 x 540 target. Without a UI system the
        // target keeps its default size.
        target_->Width = static_cast<std::int32_t>(ui->ScreenSize().x / 2);
        target_->Height = static_cast<std::int32_t>(ui->ScreenSize().y / 2);
    }
    Engine::VideoPlayer* player = Player.Get();
    player->SetTargetTexture(target_);
    player->SetUrl(videoUrl_);
    // Drops the handlers of an earlier play. The new ones capture this, so they depend on
    // OnDestroy clearing them, and they are in place before Play so that an early error is heard.
    playerEvents_.clear();
    playerEvents_.push_back(player->LoopPointReached().Subscribe([this] { result_ = true; }));
    playerEvents_.push_back(player->ErrorReceived().Subscribe([this](const std::string&) { ShowFallback(); }));
    VideoImage->SetActive(true);
    player->GetGameObject()->SetActive(true);
    player->Play();
    drawn_.clear();
    // Outside the 0 to 1 range of real progress, so the next draw sets the bar even at 0.
    drawnProgress_ = -1;
    DrawFrame();
    return completion.Task();
}

void CanvasDismissibleVideoView::ShowFallback() {
    BackgroundImage->SetActive(true);
    // The fallback takes the video's place.
    if (Engine::GameObject* video = VideoImage.Get(); video && video != GetGameObject()) {
        video->SetActive(false);
    }
    if (Engine::VideoPlayer* player = Player.Get(); player && player->GetGameObject() != GetGameObject()) {
        player->GetGameObject()->SetActive(false);
    } else if (player) {
        player->Stop();
    }
}

void CanvasDismissibleVideoView::OnDismissShown() {
    // Reaching the skip button counts as watched.
    result_ = true;
}

void CanvasDismissibleVideoView::OnDismiss() {
    // Cleared before the base raises the dismissed event, so its handlers already see IsPlaying()
    // as false.
    playing_ = false;
    CanvasDismissibleAdView::OnDismiss();
}

void CanvasDismissibleVideoView::OnDestroy() {
    playerEvents_.clear();
    cancellation_.Dispose();
    if (Engine::VideoPlayer* player = Player.Get()) {
        player->SetTargetTexture(nullptr);
    }
    target_.reset();
    // Last, so that code woken by the task finds the player detached. Nothing happens if no play
    // was started, and a cancelled task stays cancelled.
    if (completion_) {
        completion_->TrySetResult(result_);
    }
}

} // namespace Corvella::Ads
