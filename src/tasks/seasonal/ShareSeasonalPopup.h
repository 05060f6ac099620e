#pragma once

// The room's "photo" popup (`share_seasonal`): it fades the screenshot it is shown with in (after
// `_delayPhotoAppears`, over `_durationPhotoAppears`, with the polaroid sound), then, one frame later, takes
// a second capture of the screen (the popup with the photo in, its buttons still hidden) as the picture to
// share and shows its buttons. Its share button hands that picture to the share sheet ("share_cta_clicked")
// with a 30-s time-out that ends the call quietly. Hiding destroys both captures.
//
// Layout component "ShareSeasonalPopup" (besides the shared popup members): paths _screenshotImage (image),
// _shareButton (button), _buttonsHandler (object); settings _delayPhotoAppears, _durationPhotoAppears.
// Main thread only.

#include "tasks/seasonal/SeasonalServices.h"

#include "ui/popups/IPopupData.h"
#include "ui/popups/framework/GenericPopup.h"

#include "platform/engine/GameObject.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture2D.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <chrono>
#include <memory>

namespace Corvella::Tillora {

class ShareSeasonalPopupData : public Popups::PopupData {
public:
    ShareSeasonalPopupData() = default;
    explicit ShareSeasonalPopupData(std::shared_ptr<Engine::Texture2D> screenshot)
        : Screenshot(std::move(screenshot)) {}

    // The screen without the room's world buttons and the HUD; the popup owns it once shown.
    std::shared_ptr<Engine::Texture2D> Screenshot;
};

class ShareSeasonalPopup : public Popups::GenericPopup<ShareSeasonalPopupData, Popups::DummyPopupData> {
public:
    static constexpr std::chrono::seconds ShareTimeout{30};

    ShareSeasonalPopup() = default;
    ShareSeasonalPopup(const ShareSeasonalPopup& other);

    Engine::ObjectPtr<Engine::UI::Image> _screenshotImage;
    Engine::ObjectPtr<Engine::UI::Button> _shareButton;
    Engine::ObjectPtr<Engine::GameObject> _buttonsHandler;
    float _delayPhotoAppears = 1.0f;
    float _durationPhotoAppears = 1.0f;

    void SetServices(std::shared_ptr<const SeasonalServices> services) { services_ = std::move(services); }

    // Takes the picture to share one frame later and shows the buttons.
    void ButtonsActivate();
    // Shares the picture (not awaited).
    void OnShare();

    const std::shared_ptr<Engine::Texture2D>& ShareTexture() const noexcept { return _shareTexture; }
    const std::shared_ptr<Engine::Sprite>& ScreenshotSprite() const noexcept { return screenshotSprite_; }

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<ShareSeasonalPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnDestroy() override;

private:
    void SetImageAlpha(float alpha);
    void KillTween();
    void ReleaseCaptures();

    std::shared_ptr<const SeasonalServices> services_;
    std::shared_ptr<Engine::Texture2D> _shareTexture;
    std::shared_ptr<Engine::Texture2D> screenshotTexture_;
    std::shared_ptr<Engine::Sprite> screenshotSprite_;
    Engine::Tween _photoProcessTween;
    std::optional<Engine::Coroutine> finishing_;
};

} // namespace Corvella::Tillora
