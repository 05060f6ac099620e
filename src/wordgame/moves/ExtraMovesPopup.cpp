/*
 * Fills a popup's label with a numbered word list when it is shown, and keeps a cloned popup
 * pointed at its own label.
 */
#include "wordgame/moves/ExtraMovesPopup.h"

namespace Corvella::Tillora {

std::string ExtraMovesPopup::WordLines(const std::vector<std::string>& words) {
    std::string text;
    text.reserve(256);
    // {"SUN", "SEA"} gives "1. SUN", a line break and "2. SEA", with no break at the end; an empty
    // list gives an empty text.
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += std::to_string(i + 1);
        text += ". ";
        text += words[i];
    }
    return text;
}

void ExtraMovesPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    // The copy constructor took over the source popup's label pointer; remapping it makes the
    // clone write to its own label.
    wordsText.Reset(map.Remap(wordsText.Get()));
}

void ExtraMovesPopup::OnShowing(std::shared_ptr<ExtraMovesPopupInData> inData,
                                std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // Without in-data the label keeps the text it had.
    if (inData) {
        if (Engine::UI::TextLabel* label = wordsText.Get()) {
            label->SetText(WordLines(inData->Words));
        }
    }
}

} // namespace Corvella::Tillora
