/*
 * Runs the photo popup from fade-in to cleanup. OnShowing takes over the screenshot and starts an
 * alpha tween; its completion calls ButtonsActivate, whose coroutine captures the picture to share
 * and then reveals the buttons. The listener added in Awake calls OnShare, which starts a share
 * task that nobody awaits. OnHiding and OnDestroy both end the tween and release the captures. The
 * tween, coroutine and click callbacks run later, so they hold an ObjectPtr and check it before
 * touching the popup.
 */
#include "tasks/seasonal/ShareSeasonalPopup.h"

#include "tasks/lobby/LobbyTweens.h"

#include "ui/audio/AudioIndex.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/UISafeTool.h"

#include "framework/app/EngineCancellationTokenSource.h"
#include "framework/core/TaskUtilities.h"

namespace Corvella::Tillora {

namespace {

// Destroys the engine object itself, not just this reference, so other holders of the pointer must
// test IsAlive. The caller's pointer ends up null, which makes a second call do nothing.
void DestroyTexture(std::shared_ptr<Engine::Texture2D>& texture) {
    if (texture && texture->IsAlive()) {
        Engine::Object::Destroy(texture.get());
    }
    texture.reset();
}

// Shares the picture with the 30-s time-out; a cancellation ends quietly, other failures are logged.
Task<> ShareWithTimeoutAsync(std::shared_ptr<const SeasonalServices> services,
                             std::shared_ptr<Engine::Texture2D> image) {
    // Both sources live in the coroutine's frame, so the token stays backed by its source while
    // the share is pending. The engine source replaces the plain one when there is an update
    // provider to drive it.
    std::unique_ptr<EngineCancellationTokenSource> engineSource;
    CancellationTokenSource plainSource{std::chrono::nanoseconds(ShareSeasonalPopup::ShareTimeout)};
    CancellationToken token = plainSource.Token();
    if (services->UpdateProvider) {
        engineSource = std::make_unique<EngineCancellationTokenSource>(
            std::chrono::nanoseconds(ShareSeasonalPopup::ShareTimeout), *services->UpdateProvider);
        token = engineSource->Token();
    }
    try {
        co_await services->Share->ShareAsync(std::nullopt, std::string(), std::move(image), token);
    } catch (const OperationCanceledException&) {
    } catch (const std::exception& error) {
        if (services->Lobby.Logger) {
            services->Lobby.Logger->LogError("[SEASONAL SHARE] {0}", std::string(error.what()));
        }
    }
    // Success, cancellation and a logged std::exception all arrive here, because the handlers
    // above fall through.
    if (engineSource) {
        engineSource->Dispose();
    }
    plainSource.Dispose();
}

} // namespace

// Copies the references, settings and services, but not the captures, tween or coroutine: those
// belong to one popup, and a clone that shared them would destroy the original's textures when it
// hides.
ShareSeasonalPopup::ShareSeasonalPopup(const ShareSeasonalPopup& other)
    : GenericPopup(other), _screenshotImage(other._screenshotImage), _shareButton(other._shareButton),
      _buttonsHandler(other._buttonsHandler), _delayPhotoAppears(other._delayPhotoAppears),
      _durationPhotoAppears(other._durationPhotoAppears), services_(other.services_) {}

void ShareSeasonalPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    // The copied pointers still name the original's children. Without the remap the clone would
    // fade the original's image and toggle its buttons.
    _screenshotImage.Reset(map.Remap(_screenshotImage.Get()));
    _shareButton.Reset(map.Remap(_shareButton.Get()));
    _buttonsHandler.Reset(map.Remap(_buttonsHandler.Get()));
}

void ShareSeasonalPopup::Awake() {
    GenericPopup::Awake();
    const Engine::ObjectPtr<ShareSeasonalPopup> self(this);
    Widgets::UISafeTool::AddListenerToButton(_shareButton.Get(), [self] {
        if (ShareSeasonalPopup* popup = self.Get()) {
            popup->OnShare();
        }
    });
}

void ShareSeasonalPopup::OnShowing(std::shared_ptr<ShareSeasonalPopupData> inData,
                                   std::shared_ptr<ICompletionAware> completionAware) {
    // inData is copied into the base call, not moved, because it is read again below.
    GenericPopup::OnShowing(inData, std::move(completionAware));
    Widgets::UISafeTool::SetSceneItemActive(_buttonsHandler.Get(), false);
    Popups::PopupEnvironment::Current().PlaySound(Audio::AudioIndex::polaroid);
    // The old tween goes before the alpha is reset; otherwise one left from an earlier showing
    // could write over the zero.
    KillTween();
    SetImageAlpha(0.0f);
    Engine::UI::Image* image = _screenshotImage.Get();
    if (!inData || !inData->Screenshot || !inData->Screenshot->IsAlive() || image == nullptr) {
        // Without a picture the buttons stay hidden: there is nothing to share.
        return;
    }
    // From here the popup destroys this texture on hiding. Showing it again with the same data
    // object then fails the IsAlive test above, and the popup stays without photo and buttons.
    screenshotTexture_ = inData->Screenshot;
    // The sprite covers the whole texture with its pivot in the centre: a 1080 x 1920 capture
    // gives the rectangle (0, 0, 1080, 1920).
    screenshotSprite_ = Engine::Sprite::Create(screenshotTexture_,
                                               Engine::Rect(0.0f, 0.0f, static_cast<float>(screenshotTexture_->Width()),
                                                            static_cast<float>(screenshotTexture_->Height())),
                                               {0.5f, 0.5f}, 100.0f, 0, Engine::SpriteMeshType::FullRect);
    image->SetSprite(screenshotSprite_->CatalogName());
    const Engine::ObjectPtr<ShareSeasonalPopup> self(this);
    if (Engine::TweenManager* tweens = LobbyTweens::Manager()) {
        const Engine::ObjectPtr<Engine::UI::Image> target = _screenshotImage;
        // Fades from the alpha of 0 set above to 1. With the default settings the photo starts to
        // appear after 1 s and is complete after 2 s, and only then are the buttons prepared.
        _photoProcessTween = tweens
                                 ->To([target] { return target ? target->GetColor().a : 0.0f; },
                                      [target](float alpha) {
                                          if (target) {
                                              Engine::Color color = target->GetColor();
                                              color.a = alpha;
                                              target->SetColor(color);
                                          }
                                      },
                                      1.0f, _durationPhotoAppears)
                                 .SetDelay(_delayPhotoAppears)
                                 .OnComplete([self] {
                                     if (ShareSeasonalPopup* popup = self.Get()) {
                                         popup->ButtonsActivate();
                                     }
                                 });
    } else {
        SetImageAlpha(1.0f);
        ButtonsActivate();
    }
}

void ShareSeasonalPopup::ButtonsActivate() {
    const Engine::ObjectPtr<ShareSeasonalPopup> self(this);
    // The handle is kept so that OnHiding can stop the routine during its one-frame wait.
    finishing_ = StartCoroutine([self]() -> Engine::Routine {
        Engine::NextFrame frame;
        // An alpha set in this frame is on the screen only once the frame is drawn, so an
        // immediate capture could miss the finished photo.
        co_await frame;
        ShareSeasonalPopup* popup = self.Get();
        if (popup == nullptr) {
            co_return;
        }
        // Drops the picture of an earlier run first, so that repeated calls don't pile up textures
        // and no old picture remains when there is no frame capture.
        DestroyTexture(popup->_shareTexture);
        if (popup->services_ && popup->services_->FrameCapture) {
            popup->_shareTexture = popup->services_->FrameCapture->CaptureFrame();
        }
        // Must follow the capture, or the buttons would be in the shared picture.
        Widgets::UISafeTool::SetSceneItemActive(popup->_buttonsHandler.Get(), true);
    });
}

void ShareSeasonalPopup::OnShare() {
    if (!services_) {
        return;
    }
    const std::string farm = services_->RoomFarmId();
    // Logged before the share service is checked, so a click counts even when there is nothing to
    // share with.
    services_->LogRoomEvent("share_cta_clicked", farm, true);
    if (!services_->Share) {
        return;
    }
    // The error handler gets its own copy of the logger, since the popup may be gone when the task
    // fails.
    const auto logger = services_->Lobby.Logger;
    Forget(ShareWithTimeoutAsync(services_, _shareTexture), [logger](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            if (logger) {
                logger->LogError("[SEASONAL SHARE] {0}", std::string(e.what()));
            }
        }
    });
}

void ShareSeasonalPopup::OnHiding() {
    // The routine is stopped before the captures are released; if it resumed afterwards it would
    // take a new picture and show the buttons on a hidden popup.
    if (finishing_) {
        StopCoroutine(*finishing_);
        finishing_.reset();
    }
    ReleaseCaptures();
    KillTween();
    SetImageAlpha(0.0f);
    GenericPopup::OnHiding();
}

void ShareSeasonalPopup::OnDestroy() {
    // Covers a popup destroyed without being hidden. After OnHiding the captures are already null
    // and ReleaseCaptures has nothing left to destroy.
    KillTween();
    ReleaseCaptures();
    GenericPopup::OnDestroy();
}

void ShareSeasonalPopup::ReleaseCaptures() {
    if (Engine::UI::Image* image = _screenshotImage.Get(); image != nullptr && screenshotSprite_) {
        // The image lets go of the sprite's name before the sprite is destroyed, and the sprite
        // goes before the texture it draws from.
        image->SetSprite(std::string());
    }
    if (screenshotSprite_ && screenshotSprite_->IsAlive()) {
        Engine::Object::Destroy(screenshotSprite_.get());
    }
    screenshotSprite_.reset();
    DestroyTexture(screenshotTexture_);
    // The picture for the share sheet goes too, so that no share keeps a screen-size texture.
    DestroyTexture(_shareTexture);
}

void ShareSeasonalPopup::SetImageAlpha(float alpha) {
    if (Engine::UI::Image* image = _screenshotImage.Get()) {
        // Red, green and blue are kept; only the alpha changes.
        Engine::Color color = image->GetColor();
        color.a = alpha;
        image->SetColor(color);
    }
}

void ShareSeasonalPopup::KillTween() {
    LobbyTweens::Kill(_photoProcessTween);
}

} // namespace Corvella::Tillora
