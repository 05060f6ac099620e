/*
 * Converts the count to plain decimal digits for the label, without digit grouping or a range
 * check.
 */
#include "wordgame/screen/ExtraWords.h"

#include <string>

namespace Corvella::Tillora::Presentation {

void ExtraWords::SetNumExtraWordsFound(std::int32_t n) {
    if (Engine::UI::TextLabel* label = extraWordsText.Get()) {
        label->SetText(std::to_string(n));
    }
}

} // namespace Corvella::Tillora::Presentation
