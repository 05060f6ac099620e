#pragma once

// The rate-us popup ("rateus"): shown unless the player has rated already (or with force); a skippable one lets
// the script go on at once, otherwise the script waits for it to close, and its close is reported as the player's
// choice.

#include "story/scene/commands/BasePopupCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class ShowRateUsPopup final : public BasePopupCommand {
public:
    ShowRateUsPopup(bool force, bool skippable);

    void PopupCloseCompleted(Popups::APopup* popup, bool cancelled, IStoryPopupManager::PopupDataPtr inData,
                             IStoryPopupManager::PopupDataPtr outData) override;

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    bool force_;
};

} // namespace Corvella::Story
