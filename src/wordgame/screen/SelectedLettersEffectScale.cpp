/*
 * Rescales the object on each activation, so a height of 500 over 250 gives 2; without a parent
 * the scale stays.
 */
#include "wordgame/screen/SelectedLettersEffectScale.h"

namespace Corvella::Tillora::Presentation {

void SelectedLettersEffectScale::OnEnable() {
    const Engine::UI::RectTransform* rect = parent.Get();
    if (rect == nullptr || defaultSize == 0) {
        return;
    }
    const float scale = rect->Size().y / defaultSize;
    GetTransform()->SetLocalScale({scale, scale, scale});
}

} // namespace Corvella::Tillora::Presentation
