/*
 * Builds the shared base for tests that show the definitions popup. The fixture's constructor
 * registers the popup with a layout loader, hands that loader to the popup manager and subscribes
 * to the shown message, so a test only has to show the popup, run some frames and read the result.
 * Popup and messenger share one message channel, and each message received adds one list to the
 * record in arrival order.
 */
#pragma once

// The popup framework's test fixture with the shipped definitions popup registered under "word_definition",
// a messenger that records every WordDefinitionShowedMessage, and helpers to read the shown popup.

#include "ui/popups/framework/PopupTestSupport.h"

#include "wordgame/definitions/WordDefinitionPopup.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "player/tools/ProductMessages.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

using Definitions = WordDefinitionPopupInData::DefinitionList;

// Numbered entries: ["word1", "definition1"], ...
inline Definitions Entries(int count) {
    Definitions entries;
    for (int i = 1; i <= count; ++i) {
        entries.push_back({"word" + std::to_string(i), "definition" + std::to_string(i)});
    }
    return entries;
}

class DefinitionsPopupTest : public Popups::Testing::PopupTest {
protected:
    DefinitionsPopupTest() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        WordDefinitionPopup::Register(*loader, messenger);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::word_definition, "word_definition_popup.json");
        MessengerExtensions::Register<WordDefinitionShowedMessage>(
            *messenger, *this, [](DefinitionsPopupTest& test, WordDefinitionShowedMessage& message) {
                // Keeps the list itself, so a test can check both how many messages came and what
                // each carried.
                test.showed.push_back(message.Definitions());
            });
    }
    // The handler writes into a member of this fixture, so it is taken off while the members still
    // exist.
    ~DefinitionsPopupTest() override { MessengerExtensions::UnregisterAll(*messenger, *this); }

    WordDefinitionPopup* Popup() {
        // Gives null both when the popup is not loaded and when the loaded one has another type,
        // so callers check before use.
        return dynamic_cast<WordDefinitionPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::word_definition));
    }
    static bool Shown(const Engine::Component* component) {
        return component != nullptr && component->GetGameObject()->ActiveInHierarchy();
    }
    static float X(const Engine::UI::RectTransform* rect) { return rect->AnchoredPosition().x; }

    std::shared_ptr<StrongReferenceMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    std::vector<Definitions> showed;
};

} // namespace Corvella::Tillora::Testing
