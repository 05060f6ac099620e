#pragma once

// PlaceholderPopup: a plain popup that stands in for a flow's own popup until that one exists (the level's
// failed and out-of-moves offers use it): a header, a message, a primary and a secondary choice and a close
// button. It hides with PopupOutData<bool>: true for the primary choice, false for the secondary one; the
// close button and the back key hide it as cancelled.
//
// In-data is optional: without it (or with DummyPopupData) the layout's texts stay. With it, a secondary
// choice without text is hidden.
//
// Layout component "PlaceholderPopup" (besides the shared popup members, see PopupLayouts): paths
// headerText, messageText, primaryText, secondaryText (labels), primaryButton, secondaryButton (buttons).

#include "ui/popups/framework/GenericPopup.h"

#include "platform/ui/TextLabel.h"

#include <string>

namespace Corvella::Popups {

class PlaceholderPopupInData : public PopupData {
public:
    PlaceholderPopupInData() = default;
    PlaceholderPopupInData(std::string header, std::string message, std::string primary, std::string secondary)
        : HeaderText(std::move(header)), MessageText(std::move(message)), PrimaryText(std::move(primary)),
          SecondaryText(std::move(secondary)) {}

    std::string HeaderText;
    std::string MessageText;
    std::string PrimaryText;
    std::string SecondaryText;
};

using PlaceholderPopupOutData = PopupOutData<bool>;

class PlaceholderPopup : public GenericPopup<PlaceholderPopupInData, PlaceholderPopupOutData> {
public:
    PlaceholderPopup() = default;
    PlaceholderPopup(const PlaceholderPopup& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> headerText;
    Engine::ObjectPtr<Engine::UI::TextLabel> messageText;
    Engine::ObjectPtr<Engine::UI::TextLabel> primaryText;
    Engine::ObjectPtr<Engine::UI::TextLabel> secondaryText;
    Engine::ObjectPtr<Engine::UI::Button> primaryButton;
    Engine::ObjectPtr<Engine::UI::Button> secondaryButton;

    // Hides, not cancelled, with the choice.
    void Choose(bool primary);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<PlaceholderPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
};

} // namespace Corvella::Popups
