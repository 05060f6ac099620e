/*
 * Fills the tooltip's label when the popup shows: the in-data's words are marked up by FormatWord,
 * put into the localized sentence by TooltipText and set as the label's text.
 */
#include "ui/popups/shared/GameTooltipPopup.h"

#include "platform/engine/Debug.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/UISafeTool.h"

#include <array>

namespace Corvella::Tillora {

void GameTooltipPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _text.Reset(map.Remap(_text.Get()));
}

std::string GameTooltipPopup::FormatWord(const std::string& word) {
    return std::string("<color=") + ColorTag + "><b>" + word + "</b></color>";
}

std::string GameTooltipPopup::TooltipText(const std::vector<std::string>& words, const std::string& format) {
    // A placeholder number stays for each missing word: with two words A and B the sentence reads
    // "between A and 3 the answer will be B". Words after the third are ignored.
    std::array<std::string, 3> texts{"1", "2", "3"};
    for (std::size_t i = 0; i < words.size() && i < texts.size(); ++i) {
        texts[i] = FormatWord(words[i]);
    }
    return Engine::Debug::Format(format, texts);
}

void GameTooltipPopup::OnShowing(std::shared_ptr<Popups::GameTooltipOrderInData> inData,
                                 std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // Without in-data the base class has still handled the showing, but the label keeps the text
    // it had.
    if (!inData) {
        return;
    }
    const std::string format = Popups::PopupEnvironment::Current().Localized(
        "game_tooltip_order",
        "Answers are in alphabetical order. For answers between {0} and {2} the answer will be {1}");
    Widgets::UISafeTool::SetLocalizedText(_text.Get(), TooltipText(inData->Words, format));
}

void GameTooltipPopup::Register(Engine::UI::UILayoutLoader& loader) {
    using Popups::PopupLayouts;
    PopupLayouts::Register<GameTooltipPopup>(
        loader, "GameTooltipPopup",
        [](GameTooltipPopup& popup, Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_text", later, popup._text);
        });
}

} // namespace Corvella::Tillora
