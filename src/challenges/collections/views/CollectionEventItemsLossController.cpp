/*
 * Mirrors a campaign's temporary item count into a view that is visible only while the count is
 * above 0. Refresh does all the drawing; a timer in Update and the enabling of the object call it.
 */
#include "challenges/collections/views/CollectionEventItemsLossController.h"

#include "challenges/collections/views/CollectionsViewParts.h"

#include "platform/engine/Time.h"

namespace Corvella::Tillora {

void CollectionEventItemsLossController::Refresh() {
    std::shared_ptr<CollectionEventsCampaign> campaign;
    // A missing feature or campaign counts as 0, so past the early return below both are known to
    // be set.
    const std::int32_t lost =
        feature_ && feature_->TryGetCampaign(campaign) && campaign ? campaign->TemporaryItems() : 0;
    if (Engine::GameObject* view = _view.Get(); view != nullptr && view->ActiveSelf() != (lost > 0)) {
        view->SetActive(lost > 0);
    }
    if (lost <= 0) {
        return;
    }
    if (_lostCountText) {
        _lostCountText->SetText("-" + std::to_string(lost));
    }
    CollectionsViewParts::LoadPicture(_itemImage.Get(), campaign->IconUrl().value_or(std::string()),
                                      feature_->ImageLoader());
}

void CollectionEventItemsLossController::Update() {
    sinceRefresh_ += Engine::Time::DeltaTime();
    if (sinceRefresh_ >= RefreshSeconds) {
        sinceRefresh_ = 0;
        Refresh();
    }
}

// The clone must drive its own copies of these objects, not the original's.
void CollectionEventItemsLossController::OnCloned(const Engine::CloneMap& map) {
    _view.Reset(map.Remap(_view.Get()));
    _itemImage.Reset(map.Remap(_itemImage.Get()));
    _lostCountText.Reset(map.Remap(_lostCountText.Get()));
}

} // namespace Corvella::Tillora
