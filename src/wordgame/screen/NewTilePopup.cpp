/*
 * Shows one tile style and applies it when the player presses the use button. NewTileAction builds
 * the popup data and decides at invocation whether to show anything; Show stores that data in the
 * popup and fills the visuals, and OnButtonUse later passes the stored values to the shared tile
 * feature. Register supplies that feature to each popup built from the layout, and copies share
 * it.
 */
#include "wordgame/screen/NewTilePopup.h"

#include "placements/Placement.h"
#include "ui/popups/framework/PopupLayouts.h"

namespace Corvella::Tillora::Presentation {

// The copied references still point at the source popup's widgets until OnCloned remaps them. The
// shown tile, cost, purchase flag and change source are not copied, so a clone starts at tile -1
// until its own Show.
NewTilePopup::NewTilePopup(const NewTilePopup& other)
    : GenericPopup(other), _useButton(other._useButton), _okButton(other._okButton), _backButton(other._backButton),
      _titleText(other._titleText), _descriptionText(other._descriptionText), _tileController(other._tileController),
      feature_(other.feature_) {}

void NewTilePopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _useButton.Reset(map.Remap(_useButton.Get()));
    _okButton.Reset(map.Remap(_okButton.Get()));
    _backButton.Reset(map.Remap(_backButton.Get()));
    _titleText.Reset(map.Remap(_titleText.Get()));
    _descriptionText.Reset(map.Remap(_descriptionText.Get()));
    _tileController.Reset(map.Remap(_tileController.Get()));
}

void NewTilePopup::Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<TileFeature> feature) {
    using Popups::PopupLayouts;
    PopupLayouts::Register<NewTilePopup>(loader, "NewTilePopup",
                                         [feature](NewTilePopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                                                   const PopupLayouts::Later& later) {
                                             PopupLayouts::Reference(go, c, "_useButton", later, popup._useButton);
                                             PopupLayouts::Reference(go, c, "_okButton", later, popup._okButton);
                                             PopupLayouts::Reference(go, c, "_backButton", later, popup._backButton);
                                             PopupLayouts::Reference(go, c, "_titleText", later, popup._titleText);
                                             PopupLayouts::Reference(go, c, "_descriptionText", later,
                                                                     popup._descriptionText);
                                             // The lambda holds the feature by shared pointer,
                                             // which keeps it alive for popups built after
                                             // Register returns.
                                             popup.SetTileFeature(feature);
                                         });
}

void NewTilePopup::Awake() {
    GenericPopup::Awake();
    // The listeners capture an object pointer instead of a raw this, and check it on each click,
    // so a click after the popup is gone does nothing.
    Engine::ObjectPtr<NewTilePopup> self(this);
    if (_okButton) {
        _okButton->OnClick().AddListener([self] {
            if (NewTilePopup* popup = self.Get()) {
                popup->OnButtonOK();
            }
        });
    }
    if (_useButton) {
        _useButton->OnClick().AddListener([self] {
            if (NewTilePopup* popup = self.Get()) {
                popup->OnButtonUse();
            }
        });
    }
}

void NewTilePopup::Show(std::shared_ptr<NewTilePopupInData> inData, Popups::PopupClosed popupClosed,
                        Popups::PopupCloseCompleted popupClosedCompleted, Popups::PopupShowing onPopupShowing,
                        std::shared_ptr<ICompletionAware> completionAware, Popups::PopupEventDataPtr eventData) {
    // Missing data or a negative id still goes through the base Show, which receives the
    // callbacks, before Hide(true) closes the popup. The stored tile fields keep their previous
    // values.
    if (!inData || inData->TileID < 0) {
        GenericPopup::Show(inData, std::move(popupClosed), std::move(popupClosedCompleted), std::move(onPopupShowing),
                           std::move(completionAware), std::move(eventData));
        Hide(true);
        return;
    }
    // These fields are copied out first because inData is moved into the base Show at the end;
    // OnButtonUse reads them later.
    _tileID = inData->TileID;
    _isPurchased = inData->IsPurchased;
    _cost = inData->Cost;
    _changeSource = inData->ChangeSource;
    if (_tileController) {
        _tileController->SetTileId(_tileID);
    }
    if (_descriptionText && feature_) {
        const TileInfo* tile = feature_->GetTileByID(_tileID);
        // An id the feature does not know shows the default tile's name, while _tileID keeps the
        // requested id.
        _descriptionText->SetText(tile ? tile->Name : feature_->DefaultTile().Name);
    }
    GenericPopup::Show(std::move(inData), std::move(popupClosed), std::move(popupClosedCompleted),
                       std::move(onPopupShowing), std::move(completionAware), std::move(eventData));
}

void NewTilePopup::OnButtonOK() {
    Hide(false);
}

void NewTilePopup::OnButtonUse() {
    if (feature_) {
        feature_->SetSelectedTile(_tileID, _changeSource, _isPurchased, _cost);
    }
    Hide(false);
}

// The placement's id becomes the change source, or an empty string without a placement, and the
// tile is marked as not purchased at cost 0. The tag is the id in decimal, so tile 7 gives "7".
NewTileAction::NewTileAction(std::int32_t tileId, std::shared_ptr<TileFeature> feature,
                             std::shared_ptr<Placement> placement, Popups::FunnelPtr funnel)
    : PopupAction(Popups::PopupID::new_tile,
                  std::make_shared<NewTilePopupInData>(tileId, placement ? placement->Id() : std::string(), false, 0),
                  placement, std::move(funnel), false),
      _tileId(tileId), feature_(std::move(feature)), tag_(std::to_string(tileId)) {}

Task<> NewTileAction::InvokeAsync(CancellationToken cancellationToken) {
    // The selection is read here, not at construction, so a tile selected while the action waited
    // is skipped. With tile 5, a selected 5 completes at once and a selected 3 shows the popup;
    // without a feature, a positive id is shown.
    if (_tileId > 0 && (!feature_ || _tileId != feature_->SelectedTileId())) {
        return PopupAction::InvokeAsync(std::move(cancellationToken));
    }
    return Task<>::CompletedTask();
}

} // namespace Corvella::Tillora::Presentation
