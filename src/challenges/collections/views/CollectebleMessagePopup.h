#pragma once

// A one-line message of the collections (resources/layouts/collectable_message_popup.json): at its showing,
// Window/Message takes the in-data's text ("excellent!" when the in-data has none or is missing). Nothing in the
// game opens it yet: its layout is registered for the one that will, under an id of its own.

#include "ui/popups/framework/GenericPopup.h"

#include "platform/ui/UILayoutLoader.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class PuzzleCollecteblePopupData final : public Popups::IPopupData {
public:
    static constexpr const char* DefaultMessage = "excellent!";

    PuzzleCollecteblePopupData() = default;
    explicit PuzzleCollecteblePopupData(std::string message) : Message(std::move(message)) {}

    std::string Message = DefaultMessage;
};

class CollectebleMessagePopup final : public Popups::GenericPopup<PuzzleCollecteblePopupData, Popups::DummyPopupData> {
public:
    static constexpr const char* Layout = "collectable_message_popup";
    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

    CollectebleMessagePopup() = default;
    CollectebleMessagePopup(const CollectebleMessagePopup& other) = default;

protected:
    void OnShowing(std::shared_ptr<PuzzleCollecteblePopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
};

} // namespace Corvella::Tillora
