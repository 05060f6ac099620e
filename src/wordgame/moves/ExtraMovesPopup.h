#pragma once

// A small popup that lists words, one numbered line each ("1. SUN"). Nothing in the game opens it with
// words yet.

#include "ui/popups/framework/GenericPopup.h"

#include "platform/ui/TextLabel.h"

#include <string>
#include <vector>

namespace Corvella::Tillora {

class ExtraMovesPopupInData : public Popups::PopupData {
public:
    ExtraMovesPopupInData() = default;
    explicit ExtraMovesPopupInData(std::vector<std::string> words) : Words(std::move(words)) {}

    std::vector<std::string> Words;
};

class ExtraMovesPopup : public Popups::GenericPopup<ExtraMovesPopupInData, Popups::DummyPopupData> {
public:
    ExtraMovesPopup() = default;
    ExtraMovesPopup(const ExtraMovesPopup& other) : GenericPopup(other), wordsText(other.wordsText) {}

    Engine::ObjectPtr<Engine::UI::TextLabel> wordsText;

    // "{n}. {word}" for every word, one line each, numbered from 1.
    static std::string WordLines(const std::vector<std::string>& words);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<ExtraMovesPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
};

} // namespace Corvella::Tillora
