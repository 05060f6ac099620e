#pragma once

// The hint controller's popups over the game's popup manager. The word-definition popup's in-data is the
// popup's own; until it is registered here (DefinitionInDataFactory), the definition popup is asked for without
// in-data and the popup manager refuses an id it does not know.

#include "wordgame/hints/HintServices.h"

#include "ui/popups/IPopupData.h"

#include <functional>

namespace Corvella::Lexiweave {

class PopupManagerHintPopups final : public IHintPopups {
public:
    // Builds the definition popup's in-data from its entries (each [header, text]).
    using DefinitionInDataFactory = std::function<Popups::PopupDataPtr(std::vector<std::vector<std::string>>)>;

    explicit PopupManagerHintPopups(DefinitionInDataFactory definitionInData = nullptr)
        : definitionInData_(std::move(definitionInData)) {}

    bool HasActivePopups() const override;
    void HidePopup(Popups::PopupID id, bool canceled) override;
    void ShowWordDefinition(std::vector<std::vector<std::string>> entries,
                            std::shared_ptr<Popups::PopupEventData> eventData) override;
    void ShowMessage(Popups::PopupID id, const std::string& header, const std::string& text,
                     const std::string& alternative, const std::string& buttonText,
                     std::shared_ptr<Popups::PopupEventData> eventData) override;

private:
    DefinitionInDataFactory definitionInData_;
};

} // namespace Corvella::Lexiweave
