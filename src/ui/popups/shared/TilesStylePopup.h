#pragma once

// The tile styles ("tiles_style_popup"): one row per style the player owns, then one per style on offer;
// style 0 first and the selected style second. Rows are made at most 10 per frame with the list's layout,
// size fitter and canvas switched off; they are switched on one per frame once every row exists. Pictures
// are requested only for rows inside the scroll view's visible band, once scrolling has been still for more
// than a second, and at most once per row. The rows follow every change of the tile feature.
//
// Layout component "TilesStylePopup" (besides the shared popup members): paths _uiTileItemPrefab (a row,
// inactive), _tileGridTransform (the rows' parent), _infoButton (button, optional), _loaderGO (object,
// optional), _listLayoutGroup (vertical layout), _listFitter (size fitter), _listCanvas (canvas), _scrollRect
// (scroll view).

#include "ui/popups/shared/SharedPopupServices.h"
#include "ui/popups/shared/TilesStylePopupInData.h"
#include "ui/popups/shared/UITileItem.h"

#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/framework/GenericPopup.h"

#include <string>
#include <vector>

namespace Corvella::Tillora {

class TilesStylePopup : public Popups::GenericPopup<TilesStylePopupInData, Popups::DummyPopupData> {
public:
    static constexpr std::int32_t DefaultTileID = 0;
    // Rows made before the next frame.
    static constexpr std::int32_t RowsPerFrame = 10;

    TilesStylePopup() = default;
    TilesStylePopup(const TilesStylePopup& other);

    Engine::ObjectPtr<UITileItem> _uiTileItemPrefab;
    Engine::ObjectPtr<Engine::UI::RectTransform> _tileGridTransform;
    Engine::ObjectPtr<Engine::UI::Button> _infoButton;
    Engine::ObjectPtr<Engine::GameObject> _loaderGO;
    Engine::ObjectPtr<Engine::UI::VerticalLayoutGroup> _listLayoutGroup;
    Engine::ObjectPtr<Engine::UI::ContentSizeFitter> _listFitter;
    Engine::ObjectPtr<Engine::UI::Canvas> _listCanvas;
    Engine::ObjectPtr<Engine::UI::ScrollRect> _scrollRect;

    void SetServices(SharedPopupServicesPtr services) { services_ = std::move(services); }

    const std::vector<Engine::ObjectPtr<UITileItem>>& TileItems() const noexcept { return _tileItems; }
    float ScrollTopBorder() const noexcept { return _scrollTopBorder; }
    float ScrollBottomBorder() const noexcept { return _scrollBottomBorder; }
    bool IsScrolling() const noexcept { return _isScrolling; }

    void OnScroll(Engine::Vector2 position);
    void OnUIButtonClicked(UITileItem& tileItem, bool isPurchase);
    void OnClickInfoButton();
    void OnFeatureChanged();
    // Requests the pictures of the rows inside the visible band; the number of requests started.
    std::int32_t LoadVisibleImages();
    void OnHiding() override;

    static void Register(Engine::UI::UILayoutLoader& loader, SharedPopupServicesPtr services);

protected:
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<TilesStylePopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    Engine::Routine InitializeUI();
    bool HasRow(std::int32_t id) const;
    void AddRow(const Presentation::TileInfo& tile);
    void MoveToTop(std::int32_t id);
    void UpdateAllRows();
    void SetListParts(bool layout, bool fitter, bool canvas);

    SharedPopupServicesPtr services_;
    std::vector<Engine::ObjectPtr<UITileItem>> _tileItems;
    std::string _changeSource;
    float _scrollTopBorder = 0;
    float _scrollBottomBorder = 0;
    bool _isScrolling = false;
    double _lastScrollTime = 0;
    float _lastScrollPos = 0;
    EventSubscription featureChanged_;
    EventSubscription scrolled_;
    std::vector<EventSubscription> rowClicks_;
};

} // namespace Corvella::Tillora
