#pragma once

// The word-order tooltip of a level ("game_tooltip_popup"): "Answers are in alphabetical order. For answers
// between {0} and {2} the answer will be {1}", with up to three of the in-data's words marked up in pink bold
// in place of "1", "2", "3".
//
// Layout component "GameTooltipPopup" (besides the shared popup members): path _text (label).

#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/actions/GameTooltipOrderInData.h"
#include "ui/popups/framework/GenericPopup.h"

#include <string>

namespace Corvella::Tillora {

class GameTooltipPopup : public Popups::GenericPopup<Popups::GameTooltipOrderInData, Popups::DummyPopupData> {
public:
    static constexpr const char* ColorTag = "#ff00c1";

    GameTooltipPopup() = default;
    GameTooltipPopup(const GameTooltipPopup& other) : GenericPopup(other), _text(other._text) {}

    Engine::ObjectPtr<Engine::UI::TextLabel> _text;

    static std::string FormatWord(const std::string& word);
    // The tooltip's text for the words (the localized form through `localized`).
    static std::string TooltipText(const std::vector<std::string>& words, const std::string& format);

    static void Register(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<Popups::GameTooltipOrderInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
};

} // namespace Corvella::Tillora
