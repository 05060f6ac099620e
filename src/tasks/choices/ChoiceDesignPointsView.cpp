/*
 * Drives the badge through optional object references: a setter whose reference is missing does
 * nothing, and a getter then answers hidden or empty. Show turns the container on and sets the
 * count, but leaves the gift ribbon and the icon to their own calls.
 */
#include "tasks/choices/ChoiceDesignPointsView.h"

namespace Corvella::Tillora {

void ChoiceDesignPointsView::Awake() {
    SetViewActive(false);
    SetGiftRibbonActive(false);
}

void ChoiceDesignPointsView::Show(const std::string& count) {
    SetViewActive(true);
    SetCount(count);
}

void ChoiceDesignPointsView::SetCount(const std::string& count) {
    if (_countTMP) {
        _countTMP->SetText(count);
    }
}

std::string ChoiceDesignPointsView::Count() const {
    return _countTMP ? _countTMP->Text() : std::string();
}

void ChoiceDesignPointsView::SetSkuItemURL(const std::string& url) {
    if (_skuImageLoader) {
        _skuImageLoader->SetImageUrl(url);
    }
}

void ChoiceDesignPointsView::SetViewActive(bool active) {
    if (_viewContainer) {
        _viewContainer->SetActive(active);
    }
}

bool ChoiceDesignPointsView::IsShown() const {
    return _viewContainer && _viewContainer->ActiveSelf();
}

void ChoiceDesignPointsView::SetGiftRibbonActive(bool active) {
    if (_giftRibbon) {
        _giftRibbon->SetActive(active);
    }
}

bool ChoiceDesignPointsView::IsGiftRibbonShown() const {
    return _giftRibbon && _giftRibbon->ActiveSelf();
}

// The default copy constructor leaves the pointers on the source badge's objects, so each is
// remapped here. A new reference field needs its own line.
void ChoiceDesignPointsView::OnCloned(const Engine::CloneMap& map) {
    _viewContainer.Reset(map.Remap(_viewContainer.Get()));
    _countTMP.Reset(map.Remap(_countTMP.Get()));
    _giftRibbon.Reset(map.Remap(_giftRibbon.Get()));
    _skuImageLoader.Reset(map.Remap(_skuImageLoader.Get()));
}

} // namespace Corvella::Tillora
