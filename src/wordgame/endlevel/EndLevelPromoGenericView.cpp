/*
 * Keeps the state that banner pages have in common and mirrors it to whichever widgets are wired.
 * The setters that drive widgets store the value first and touch a widget only when its reference
 * is set, so the getters answer the same for a page without labels or holders. A clone copies both
 * state and references, and OnCloned then points the references at the clone's own widgets.
 */
#include "wordgame/endlevel/EndLevelPromoGenericView.h"

#include "ui/effects/EffectLayoutMembers.h"

namespace Corvella::Tillora {

EndLevelPromoGenericView::EndLevelPromoGenericView(const EndLevelPromoGenericView& other)
    : Behaviour(other), _mainButton(other._mainButton), _ctaButton(other._ctaButton),
      _ctaButtonText(other._ctaButtonText), _ctaButtonTextSolo(other._ctaButtonTextSolo), _adsHolder(other._adsHolder),
      _soloHolder(other._soloHolder), orderId_(other.orderId_), sale_(other.sale_),
      salesBadgeText_(other.salesBadgeText_), ctaText_(other.ctaText_), ctaVisible_(other.ctaVisible_),
      adsHolder_(other.adsHolder_) {}

// Until this runs, the copied references are those of the source page, and setting a text on the
// clone would change the source. A new reference member needs a line here, in the copy constructor
// and in ReadGenericMembers.
void EndLevelPromoGenericView::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _mainButton.Reset(map.Remap(_mainButton.Get()));
    _ctaButton.Reset(map.Remap(_ctaButton.Get()));
    _ctaButtonText.Reset(map.Remap(_ctaButtonText.Get()));
    _ctaButtonTextSolo.Reset(map.Remap(_ctaButtonTextSolo.Get()));
    _adsHolder.Reset(map.Remap(_adsHolder.Get()));
    _soloHolder.Reset(map.Remap(_soloHolder.Get()));
}

void EndLevelPromoGenericView::SetPageOrderID(std::int32_t orderID, bool containLoader) {
    (void)containLoader;
    orderId_ = orderID;
}

void EndLevelPromoGenericView::SetupSalesBadge(bool state, const std::string& badgeTranslationKey,
                                               const std::string& badgeDefaultText, const Translate& translate) {
    sale_ = state;
    // Clearing the flag keeps the last text, so SaleBadgeText counts only while SaleBadge is true.
    if (!state) {
        return;
    }
    std::optional<std::string> text = translate ? translate(badgeTranslationKey) : std::nullopt;
    salesBadgeText_ = text && !text->empty() ? *text : badgeDefaultText;
}

void EndLevelPromoGenericView::SetCtaButtonText(const std::string& text, const Translate& translate) {
    // An empty translator or key skips the lookup, and a translation that is missing or empty ends
    // as FreeText.
    std::optional<std::string> translated = translate && !text.empty() ? translate(text) : std::nullopt;
    ctaText_ = translated && !translated->empty() ? *translated : std::string(FreeText);
    // Both layouts' labels get the text, so switching holders later needs no refresh.
    for (const auto* label : {&_ctaButtonText, &_ctaButtonTextSolo}) {
        if (Engine::UI::TextLabel* shown = label->Get()) {
            shown->SetText(ctaText_);
        }
    }
}

void EndLevelPromoGenericView::SetCtaButtonVisible(bool visible) {
    ctaVisible_ = visible;
    if (Engine::UI::Button* button = _ctaButton.Get()) {
        button->GetGameObject()->SetActive(visible);
    }
}

void EndLevelPromoGenericView::SetAdsImageVisibility(bool isVisible) {
    adsHolder_ = isVisible;
    if (Engine::GameObject* ads = _adsHolder.Get()) {
        ads->SetActive(isVisible);
    }
    if (Engine::GameObject* solo = _soloHolder.Get()) {
        solo->SetActive(!isVisible);
    }
}

void EndLevelPromoGenericView::ReadGenericMembers(const Effects::LayoutMembers::Members& m,
                                                  EndLevelPromoGenericView& page) {
    m.Reference("_mainButton", page._mainButton);
    m.Reference("_ctaButton", page._ctaButton);
    m.Reference("_ctaButtonText", page._ctaButtonText);
    m.Reference("_ctaButtonTextSolo", page._ctaButtonTextSolo);
    m.Reference("_adsHolder", page._adsHolder);
    m.Reference("_soloHolder", page._soloHolder);
}

} // namespace Corvella::Tillora
