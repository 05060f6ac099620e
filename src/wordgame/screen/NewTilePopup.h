#pragma once

// The popup that presents a newly gained tile style ("new_tile") and lets the player use it at once, and its
// placement action, queued after a reward that holds a tile: it shows the popup only for a style other than
// the selected one (and never for style 0).

#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "store/tiles/TileFeature.h"
#include "ui/items/TileImageController.h"
#include "ui/popups/actions/PopupAction.h"
#include "ui/popups/framework/GenericPopup.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora::Presentation {

class NewTilePopupInData : public Popups::PopupData {
public:
    NewTilePopupInData() = default;
    NewTilePopupInData(std::int32_t tileId, std::string changeSource, bool isPurchased, std::int64_t cost)
        : TileID(tileId), ChangeSource(std::move(changeSource)), IsPurchased(isPurchased), Cost(cost) {}

    std::int32_t TileID = -1;
    std::string ChangeSource;
    bool IsPurchased = false;
    std::int64_t Cost = 0;
};

class NewTilePopupOutData : public Popups::IPopupData {};

class NewTilePopup : public Popups::GenericPopup<NewTilePopupInData, NewTilePopupOutData> {
public:
    NewTilePopup() = default;
    NewTilePopup(const NewTilePopup& other);

    Engine::ObjectPtr<Engine::UI::Button> _useButton;
    Engine::ObjectPtr<Engine::UI::Button> _okButton;
    Engine::ObjectPtr<Engine::UI::Button> _backButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _titleText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _descriptionText;
    Engine::ObjectPtr<TileImageController> _tileController;

    void SetTileFeature(std::shared_ptr<TileFeature> feature) { feature_ = std::move(feature); }

    // The layout component "NewTilePopup" (besides the shared popup members: paths _useButton, _okButton,
    // _backButton, _titleText, _descriptionText), every popup built following `feature`.
    static void Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<TileFeature> feature);

    using GenericPopup::Show;
    void Show(std::shared_ptr<NewTilePopupInData> inData, Popups::PopupClosed popupClosed,
              Popups::PopupCloseCompleted popupClosedCompleted, Popups::PopupShowing onPopupShowing,
              std::shared_ptr<ICompletionAware> completionAware, Popups::PopupEventDataPtr eventData) override;
    void OnButtonOK();
    void OnButtonUse();

    std::int32_t ShownTileId() const noexcept { return _tileID; }

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::shared_ptr<TileFeature> feature_;
    std::int32_t _tileID = -1;
    bool _isPurchased = false;
    std::int64_t _cost = 0;
    std::string _changeSource;
};

class NewTileAction : public Popups::PopupAction {
public:
    NewTileAction(std::int32_t tileId, std::shared_ptr<TileFeature> feature, std::shared_ptr<Placement> placement,
                  Popups::FunnelPtr funnel);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;
    const std::string& Tag() const override { return tag_; }

private:
    std::int32_t _tileId;
    std::shared_ptr<TileFeature> feature_;
    std::string tag_;
};

} // namespace Corvella::Tillora::Presentation
