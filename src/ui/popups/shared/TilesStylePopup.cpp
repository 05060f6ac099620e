/*
 * Builds and runs the scrolling list of tile styles. OnShowing starts InitializeUI as a coroutine,
 * which drops the rows of the previous showing, makes new ones over several frames, moves two of
 * them to the top and then connects the feature and the info button. A row's click comes back
 * through its event to OnUIButtonClicked, which buys or selects the style and refreshes the rows.
 * Scrolling takes its own path: OnScroll notes position and time, and Update later asks the rows
 * in view for their pictures.
 */
#include "ui/popups/shared/TilesStylePopup.h"

#include "backend/settings/KeyValueStorageExtensions.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "player/tools/AppTools.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/popups/shared/SharedPopupLayouts.h"
#include "ui/widgets/UISafeTool.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Tillora {

using Widgets::UISafeTool;

// Copies the layout references and the services only. Rows, subscriptions, change source and
// scroll state start empty in the copy, since they belong to one showing of one popup.
TilesStylePopup::TilesStylePopup(const TilesStylePopup& other)
    : GenericPopup(other), _uiTileItemPrefab(other._uiTileItemPrefab), _tileGridTransform(other._tileGridTransform),
      _infoButton(other._infoButton), _loaderGO(other._loaderGO), _listLayoutGroup(other._listLayoutGroup),
      _listFitter(other._listFitter), _listCanvas(other._listCanvas), _scrollRect(other._scrollRect),
      services_(other.services_) {}

// The copy constructor leaves the references as they were in the source popup; here each one is
// passed through the clone map. A new reference member has to be added in both places and in
// Register.
void TilesStylePopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _uiTileItemPrefab.Reset(map.Remap(_uiTileItemPrefab.Get()));
    _tileGridTransform.Reset(map.Remap(_tileGridTransform.Get()));
    _infoButton.Reset(map.Remap(_infoButton.Get()));
    _loaderGO.Reset(map.Remap(_loaderGO.Get()));
    _listLayoutGroup.Reset(map.Remap(_listLayoutGroup.Get()));
    _listFitter.Reset(map.Remap(_listFitter.Get()));
    _listCanvas.Reset(map.Remap(_listCanvas.Get()));
    _scrollRect.Reset(map.Remap(_scrollRect.Get()));
}

void TilesStylePopup::OnShowing(std::shared_ptr<TilesStylePopupInData> inData,
                                std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // Null in-data is accepted and gives an empty change source.
    _changeSource = inData ? inData->ChangeSource : std::string();
    // InitializeUI uses services_->tiles without a check of its own, so this condition is what
    // makes it valid to start. If it fails, the popup shows without building rows.
    if (services_ && services_->tiles && services_->tiles->IsInitializedAndEnabled()) {
        Engine::ObjectPtr<TilesStylePopup> self(this);
        StartCoroutine([self]() -> Engine::Routine {
            if (TilesStylePopup* popup = self.Get()) {
                return popup->InitializeUI();
            }
            return {};
        });
    }
}

void TilesStylePopup::SetListParts(bool layout, bool fitter, bool canvas) {
    if (_listLayoutGroup) {
        _listLayoutGroup->SetEnabled(layout);
    }
    if (_listFitter) {
        _listFitter->SetEnabled(fitter);
    }
    if (_listCanvas) {
        _listCanvas->SetEnabled(canvas);
    }
}

// Rows are compared by style id, and destroyed rows are passed over. InitializeUI relies on this
// to keep a style that is both owned and on offer from getting two rows.
bool TilesStylePopup::HasRow(std::int32_t id) const {
    return std::any_of(_tileItems.begin(), _tileItems.end(), [id](const Engine::ObjectPtr<UITileItem>& item) {
        return item.Get() != nullptr && item->Tile().Id == id;
    });
}

// Needs services_ to be set, which holds because only InitializeUI calls it. Without a prefab or a
// grid it adds nothing.
void TilesStylePopup::AddRow(const Presentation::TileInfo& tile) {
    UITileItem* prefab = _uiTileItemPrefab.Get();
    if (prefab == nullptr || _tileGridTransform.Get() == nullptr) {
        return;
    }
    UITileItem* item = Engine::GameObject::Instantiate(*prefab, _tileGridTransform->GetGameObject());
    item->GetGameObject()->SetActive(true);
    // The feature must be set before SetupItem: SetupItem ends in UpdateTile, which returns early
    // without a feature and would leave the row without texts or a click handler.
    item->SetFeature(services_->tiles);
    item->SetupItem(tile);
    // The handler keeps an ObjectPtr and checks it on each click, so a click that arrives after
    // the popup is gone does nothing.
    Engine::ObjectPtr<TilesStylePopup> self(this);
    rowClicks_.push_back(item->UITileButtonClicked().Subscribe([self](UITileItem& row, bool isPurchase) {
        if (TilesStylePopup* popup = self.Get()) {
            popup->OnUIButtonClicked(row, isPurchase);
        }
    }));
    _tileItems.emplace_back(item);
}

// Moves the row in the scene and in _tileItems alike, so both keep the same order. An id without a
// row changes nothing.
void TilesStylePopup::MoveToTop(std::int32_t id) {
    const auto found =
        std::find_if(_tileItems.begin(), _tileItems.end(), [id](const Engine::ObjectPtr<UITileItem>& item) {
            return item.Get() != nullptr && item->Tile().Id == id;
        });
    if (found == _tileItems.end()) {
        return;
    }
    (*found)->GetGameObject()->GetTransform()->SetAsFirstSibling();
    // Brings the found row to the front and shifts those before it back by one, keeping their
    // order: 5, 0, 7 with 7 found becomes 7, 5, 0.
    std::rotate(_tileItems.begin(), found, found + 1);
}

// Runs over many frames. The loader object is active from the first step until the rows are made
// and ordered, and the list parts come on only after that.
Engine::Routine TilesStylePopup::InitializeUI() {
    Engine::ObjectPtr<TilesStylePopup> self(this);
    UISafeTool::SetSceneItemActive(_loaderGO.Get(), true);
    // Rows of an earlier showing are still here, because OnHiding leaves them in place. Their
    // click subscriptions are dropped along with them.
    for (const auto& item : _tileItems) {
        if (item.Get() != nullptr) {
            Engine::Object::Destroy(item->GetGameObject());
        }
    }
    _tileItems.clear();
    rowClicks_.clear();
    if (Engine::UI::ScrollRect* scroll = _scrollRect.Get()) {
        if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(scroll->GetGameObject()->GetTransform())) {
            // The band is centred on the scroll view's anchored y. With anchors 0 and 1, a screen
            // height of 2000, a size delta of 0 and an anchored y of 100, half is 1000 and the
            // borders are 1100 and -900.
            const float half =
                ((rect->AnchorMax().y - rect->AnchorMin().y) * static_cast<float>(Engine::Screen::Height()) -
                 rect->SizeDelta().y) *
                0.5f;
            _scrollTopBorder = rect->AnchoredPosition().y + half;
            _scrollBottomBorder = rect->AnchoredPosition().y - half;
        }
    }
    std::shared_ptr<Presentation::TileFeature> feature = services_->tiles;
    const std::vector<Presentation::TileInfo> tiles = feature->GetTiles();
    if (!tiles.empty()) {
        SetListParts(false, false, false);
        if (Engine::UI::ScrollRect* scroll = _scrollRect.Get()) {
            scrolled_ = scroll->OnValueChanged().Subscribe([self](Engine::Vector2 position) {
                if (TilesStylePopup* popup = self.Get()) {
                    popup->OnScroll(position);
                }
            });
        }
        std::int32_t made = 0;
        // Owned styles come first and get a row whatever their cost; ids the feature has no data
        // for are skipped.
        for (const std::int32_t id : feature->GetAvailableTiles()) {
            const Presentation::TileInfo* tile = feature->GetTileByID(id);
            if (tile == nullptr || HasRow(id)) {
                continue;
            }
            AddRow(*tile);
            // Only rows really made are counted, so skipped ids do not use up the allowance. The
            // coroutine waits after row 10, 20 and so on.
            if (++made % RowsPerFrame == 0) {
                Engine::NextFrame frame;
                co_await frame;
            }
        }
        made = 0;
        for (const Presentation::TileInfo& tile : tiles) {
            // A negative cost means the style is not on offer. With styles 0 and 3 owned, 5
            // costing 100 and 6 costing -1, this loop adds a row for 5 only.
            if (tile.Cost < 0 || HasRow(tile.Id)) {
                continue;
            }
            AddRow(tile);
            if (++made % RowsPerFrame == 0) {
                Engine::NextFrame frame;
                co_await frame;
            }
        }
    }
    // The order of these two calls matters: the later one ends up on top. From 5, 0, 7 with 7
    // selected, the first call gives 7, 5, 0 and the second 0, 7, 5. If style 0 is selected, the
    // second call changes nothing.
    MoveToTop(feature->SelectedTileId());
    MoveToTop(DefaultTileID);
    UISafeTool::SetSceneItemActive(_loaderGO.Get(), false);
    feature->ResetCounter();
    featureChanged_ = feature->Changed().Subscribe([self] {
        if (TilesStylePopup* popup = self.Get()) {
            popup->OnFeatureChanged();
        }
    });
    // Old listeners go first, or a popup shown twice would react twice to one click.
    UISafeTool::RemoveAllListenersFromButton(_infoButton.Get());
    UISafeTool::AddListenerToButton(_infoButton.Get(), [self] {
        if (TilesStylePopup* popup = self.Get()) {
            popup->OnClickInfoButton();
        }
    });
    if (_listLayoutGroup) {
        _listLayoutGroup->SetEnabled(true);
    }
    Engine::NextFrame first;
    co_await first;
    // Each part is tested after the wait, not before it, because the object may have been
    // destroyed during that frame.
    if (_listFitter) {
        _listFitter->SetEnabled(true);
    }
    Engine::NextFrame second;
    co_await second;
    if (_listCanvas) {
        _listCanvas->SetEnabled(true);
    }
}

void TilesStylePopup::OnScroll(Engine::Vector2 position) {
    // The distance is measured from the last accepted position, so slow movement adds up: after
    // 0.500, a move to 0.503 is ignored, but 0.506 counts. Ignored moves do not restart the wait
    // in Update.
    if (std::abs(position.y - _lastScrollPos) < 0.005f) {
        return;
    }
    _isScrolling = true;
    _lastScrollPos = position.y;
    _lastScrollTime = Engine::Time::ScaledTime();
}

void TilesStylePopup::Update() {
    GenericPopup::Update();
    // Every accepted scroll renews _lastScrollTime, so this passes once the list has rested for
    // over a second. Clearing the flag limits it to one loading pass per stop.
    if (_isScrolling && Engine::Time::ScaledTime() - _lastScrollTime > 1.0) {
        _isScrolling = false;
        LoadVisibleImages();
    }
}

std::int32_t TilesStylePopup::LoadVisibleImages() {
    std::int32_t started = 0;
    for (const auto& item : _tileItems) {
        // Visibility is tested before StartLoadImage, since that call uses up the row's single
        // request; the other way round, rows off screen would load too.
        if (item.Get() != nullptr && item->IsVisible(_scrollTopBorder, _scrollBottomBorder, _tileGridTransform.Get()) &&
            item->StartLoadImage()) {
            ++started;
        }
    }
    return started;
}

void TilesStylePopup::UpdateAllRows() {
    for (const auto& item : _tileItems) {
        if (item.Get() != nullptr) {
            item->UpdateTile();
        }
    }
}

void TilesStylePopup::OnFeatureChanged() {
    UpdateAllRows();
}

void TilesStylePopup::OnUIButtonClicked(UITileItem& tileItem, bool isPurchase) {
    if (!services_ || !services_->tiles) {
        return;
    }
    const Presentation::TileInfo tile = tileItem.Tile();
    if (isPurchase) {
        // The second value of a SkuItem is the amount for coins but the style's id for a tile:
        // style 7 at 300 trades (Coins, 300) for (Tile, 7). Without an inventory nothing is traded
        // and the row stays as it was.
        const bool traded =
            services_->inventory &&
            services_->inventory->Trade(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), tile.Cost),
                                        SkuBundle(SkuItem(static_cast<std::uint16_t>(SkuId::Tile), tile.Id)),
                                        SkuTransactionContext("UsageInLobby", "BuyTileWithCoins__Tile", nullptr));
        if (traded) {
            if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
                auto eventData = std::make_shared<Popups::PopupEventData>();
                eventData->Name = "new_tile";
                eventData->IsInapp = false;
                eventData->TriggerPlace = "Player::AddAvailableTileID";
                Popups::PopupDataPtr inData =
                    services_->makeNewTileInData ? services_->makeNewTileInData(tile.Id, _changeSource, true, tile.Cost)
                                                 : nullptr;
                manager->Show(Popups::PopupID::new_tile, inData, nullptr, nullptr, nullptr, nullptr, eventData);
            }
            // The bought style is the player's from now on, whatever the inventory does with the SKU.
            services_->tiles->AddAvailableTile(tile.Id);
            tileItem.OnPurchased();
        }
    } else {
        // The style is made available before it is selected. The change source given at showing
        // goes along with the selection.
        services_->tiles->AddAvailableTile(tile.Id);
        services_->tiles->SetSelectedTile(tile.Id, _changeSource, false, 0);
    }
    // Every row is refreshed, not just the clicked one, because selecting a style also changes the
    // button of the one selected before.
    UpdateAllRows();
}

void TilesStylePopup::OnClickInfoButton() {
    if (!services_ || !services_->inAppMessages) {
        return;
    }
    // The same default serves both cases: no configuration at all, and a configuration without the
    // key.
    std::int32_t id = 1451;
    if (services_->configuration) {
        id = KeyValueStorageExtensions::GetInt(*services_->configuration, "tiles_info_inapp", 1451);
    }
    services_->inAppMessages->CreateAndRunImmediate(id, AppTools::CreateIconClicked(std::nullopt, std::nullopt), true);
}

void TilesStylePopup::OnHiding() {
    GenericPopup::OnHiding();
    if (services_ && services_->tiles && services_->tiles->IsInitializedAndEnabled()) {
        featureChanged_.Dispose();
    }
    UISafeTool::RemoveAllListenersFromButton(_infoButton.Get());
}

void TilesStylePopup::Register(Engine::UI::UILayoutLoader& loader, SharedPopupServicesPtr services) {
    using Popups::PopupLayouts;
    // The row prefab sits in this popup's layout, so the loader has to know the row component as
    // well.
    UITileItem::Register(loader);
    PopupLayouts::Register<TilesStylePopup>(
        loader, "TilesStylePopup",
        [services](TilesStylePopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_uiTileItemPrefab", later, popup._uiTileItemPrefab);
            PopupLayouts::Reference(go, c, "_tileGridTransform", later, popup._tileGridTransform);
            PopupLayouts::Reference(go, c, "_infoButton", later, popup._infoButton);
            SharedPopupLayouts::ObjectRef(go, c, "_loaderGO", later, popup._loaderGO);
            PopupLayouts::Reference(go, c, "_listLayoutGroup", later, popup._listLayoutGroup);
            PopupLayouts::Reference(go, c, "_listFitter", later, popup._listFitter);
            PopupLayouts::Reference(go, c, "_listCanvas", later, popup._listCanvas);
            PopupLayouts::Reference(go, c, "_scrollRect", later, popup._scrollRect);
            popup.SetServices(services);
        });
}

} // namespace Corvella::Tillora
