/*
 * Passes the hint code's popup requests to the popup manager, which is looked up at each call and
 * not stored, so one installed later is picked up. While there is none, requests are dropped and
 * no popup counts as active.
 */
#include "wordgame/hints/PopupManagerHintPopups.h"

#include "ui/popups/framework/MessagePopup.h"
#include "ui/popups/framework/PopupManager.h"

namespace Corvella::Lexiweave {

bool PopupManagerHintPopups::HasActivePopups() const {
    const Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    return manager && manager->HasActivePopups();
}

void PopupManagerHintPopups::HidePopup(Popups::PopupID id, bool canceled) {
    if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
        manager->HidePopupByID(id, canceled);
    }
}

void PopupManagerHintPopups::ShowWordDefinition(std::vector<std::vector<std::string>> entries,
                                                std::shared_ptr<Popups::PopupEventData> eventData) {
    Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    if (!manager) {
        return;
    }
    // Without a factory the in-data is null and the entries go unused, but Show is still called.
    Popups::PopupDataPtr inData = definitionInData_ ? definitionInData_(std::move(entries)) : nullptr;
    manager->Show(Popups::PopupID::word_definition, std::move(inData), nullptr, nullptr, nullptr, nullptr, true,
                  std::move(eventData));
}

void PopupManagerHintPopups::ShowMessage(Popups::PopupID id, const std::string& header, const std::string& text,
                                         const std::string& alternative, const std::string& buttonText,
                                         std::shared_ptr<Popups::PopupEventData> eventData) {
    Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    if (!manager) {
        return;
    }
    // The text goes in before the header, the reverse of this method's parameter order; both are
    // strings, so a mix-up would compile unnoticed.
    auto inData = std::make_shared<Popups::MessagePopupInData>(text, header, buttonText, 0, nullptr, alternative);
    manager->Show(id, std::move(inData), nullptr, nullptr, nullptr, nullptr, true, std::move(eventData));
}

} // namespace Corvella::Lexiweave
