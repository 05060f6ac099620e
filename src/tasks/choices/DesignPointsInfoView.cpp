/*
 * Drives a panel with a description, a price, a frame and an extra gift row. The price text
 * decides the frame, and the frame in turn shows or hides the gift row, so the order of calls
 * matters: a later SetPrice or SetViewActive overrides what SetGiftActive or SetRewardGiftInfo did
 * to that row. Show and Hide only play effects and set text; SetViewActive switches the container
 * itself.
 */
#include "tasks/choices/DesignPointsInfoView.h"

#include "platform/engine/Debug.h"
#include "ui/widgets/UISafeTool.h"

#include <charconv>

namespace Corvella::Tillora {

using Widgets::UISafeTool;

namespace {

// Whether the text is a whole number (an optional sign, then digits only), and its value.
bool TryParseInt(const std::string& text, long long& value) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars accepts a minus but not a plus, so the plus is skipped by hand.
    if (first != last && *first == '+') {
        ++first;
    }
    const auto [end, error] = std::from_chars(first, last, value);
    // All the text must be used: "12" passes, while "12a", a lone "+", an empty text and a number
    // too large for long long fail.
    return error == std::errc() && end == last && first != last;
}
} // namespace

DesignPointsInfoView::DesignPointsInfoView(const DesignPointsInfoView& other) = default;

void DesignPointsInfoView::Awake() {
    SetDescription("");
    // The empty price also sets the normal frame and hides the gift row, provided the price label
    // is set.
    SetPrice("");
    UISafeTool::SetSceneItemActive(_giftTextContainer.Get(), false);
}

void DesignPointsInfoView::Show(const std::string& description) {
    if (_showEffect) {
        _showEffect->Play();
    }
    SetDescription(description);
}

void DesignPointsInfoView::Hide() {
    if (_hideEffect) {
        _hideEffect->Play();
    }
}

void DesignPointsInfoView::SetDescription(const std::string& description) {
    if (_descriptionTMP) {
        _descriptionTMP->SetText(description);
    }
}

std::string DesignPointsInfoView::Description() const {
    return _descriptionTMP ? _descriptionTMP->Text() : std::string();
}

// A non-zero whole number gets the gold frame with the price and icon visible; the rest get the
// normal frame with both hidden. So "250" is gold, "0" and an empty text are normal, and "abc"
// logs an error and is normal. Without a label it returns early and the frame stays as it was.
void DesignPointsInfoView::SetPrice(const std::string& value) {
    if (!_priceTMP) {
        return;
    }
    bool normal = value.empty();
    if (!normal) {
        long long parsed = 0;
        if (TryParseInt(value, parsed)) {
            normal = parsed == 0;
        } else {
            Engine::Debug::LogError(NotIntError, this);
            normal = true;
        }
    }
    SetFrame(normal);
    _priceTMP->SetText(value);
    _priceTMP->GetGameObject()->SetActive(!normal);
    UISafeTool::SetSceneItemActive(_priceIcon.Get(), !normal);
}

std::string DesignPointsInfoView::Price() const {
    // A hidden label counts as no price, so after SetPrice("0") this gives an empty string
    // although the label holds "0".
    return _priceTMP && _priceTMP->GetGameObject()->ActiveSelf() ? _priceTMP->Text() : std::string();
}

void DesignPointsInfoView::SetDesignPointURL(const std::string& url) {
    if (_skuImageLoader) {
        _skuImageLoader->SetImageUrl(url);
    }
}

void DesignPointsInfoView::SetGiftActive(bool active) {
    UISafeTool::SetSceneItemActive(_additionalRow.Get(), active);
}

bool DesignPointsInfoView::IsGiftRowShown() const {
    return _additionalRow && _additionalRow->ActiveSelf();
}

void DesignPointsInfoView::SetRewardGiftInfo(const SkuBundle& bundle) {
    const SkuBundle filtered = bundle.Filtered();
    UISafeTool::SetSceneItemActive(_additionalRow.Get(), true);
    if (!_rewardView) {
        return;
    }
    // Counted after filtering, so a bundle of three with one item left shows that item, not the
    // box. With none left, the default item is passed on and the row is still shown.
    if (filtered.Count() > 1) {
        _rewardView->ShowBundleBoxDefault();
    } else {
        const SkuItem item = filtered.FirstOrDefault();
        _rewardView->SetFromSkuAssets(static_cast<SkuId>(item.Sku), static_cast<std::int32_t>(item.Amount), nullptr);
    }
}

void DesignPointsInfoView::SetFrame(bool normal) {
    const std::string& sprite = normal ? _normalFrameSprite : _goldFrameSprite;
    // An empty sprite name keeps the present image, but the gift row below still follows the
    // frame.
    if (frameImage && !sprite.empty()) {
        frameImage->SetSprite(sprite);
    }
    UISafeTool::SetSceneItemActive(_additionalRow.Get(), !normal);
}

void DesignPointsInfoView::SetViewActive(bool active) {
    // The row is hidden even when the view is switched on, so it has to be filled or shown after
    // this call.
    UISafeTool::SetSceneItemActive(_additionalRow.Get(), false);
    UISafeTool::SetSceneItemActive(_infoContainer.Get(), active);
}

// The defaulted copy constructor leaves the clone pointing at the source's parts; each is
// exchanged here for the clone's own.
void DesignPointsInfoView::OnCloned(const Engine::CloneMap& map) {
    _infoContainer.Reset(map.Remap(_infoContainer.Get()));
    _descriptionTMP.Reset(map.Remap(_descriptionTMP.Get()));
    _priceTMP.Reset(map.Remap(_priceTMP.Get()));
    _priceIcon.Reset(map.Remap(_priceIcon.Get()));
    _giftTextContainer.Reset(map.Remap(_giftTextContainer.Get()));
    _rewardView.Reset(map.Remap(_rewardView.Get()));
    _additionalRow.Reset(map.Remap(_additionalRow.Get()));
    frameImage.Reset(map.Remap(frameImage.Get()));
    _skuImageLoader.Reset(map.Remap(_skuImageLoader.Get()));
    _showEffect.Reset(map.Remap(_showEffect.Get()));
    _hideEffect.Reset(map.Remap(_hideEffect.Get()));
}

} // namespace Corvella::Tillora
