#pragma once

// The popup manager as the story's popup commands reach it: the popup framework's manager, forwarded. A
// manager that is gone refuses every show.

#include "story/IStoryPopupManager.h"

#include "platform/engine/Object.h"
#include "ui/popups/framework/PopupManager.h"

namespace Corvella::Story {

class StoryPopupManager final : public IStoryPopupManager {
public:
    explicit StoryPopupManager(Popups::PopupManager* manager) : manager_(manager) {}

    bool Show(Popups::PopupID id, PopupDataPtr inData, PopupCloseCompleted popupClosedCompleted,
              PopupShowing onPopupShowing, std::shared_ptr<ICompletionAware> completionAware,
              std::shared_ptr<Popups::PopupEventData> eventData, bool allowClosure) override;
    void HidePopupByID(Popups::PopupID id, bool cancelled) override;
    bool HasPopup(Popups::PopupID id) const override;
    bool CloseActivePopup() override;

    Popups::PopupManager* Manager() const noexcept { return manager_.Get(); }

private:
    Engine::ObjectPtr<Popups::PopupManager> manager_;
};

} // namespace Corvella::Story
