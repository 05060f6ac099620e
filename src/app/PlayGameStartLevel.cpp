// The show of an out-of-lives or start-level popup for the lobby's play path, with the in-data its request asks for.

#include "app/PlayGameStartLevel.h"

#include "features/segments/app/SegmentCollection.h"

#include "wordgame/game/LevelPopupData.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/level/RunWordGameAction.h"
#include "wordgame/level/WordGameLevelController.h"
#include "wordgame/popups/StartLevelPopupData.h"
#include "wordgame/popups/StartLevelPopupLayouts.h"

#include "ads/IRewardedVideoAds.h"
#include "farm/scene/controller/FarmControllerServices.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include <charconv>

namespace Corvella::App {

using namespace Corvella::Tillora;

bool StartLevelPopupRouting::IsListed(Popups::PopupID id) {
    return id == Popups::PopupID::out_of_lives || id == Popups::PopupID::start_game ||
           id == Popups::PopupID::play_game_pboosters;
}

// Returns false before building anything when no manager is installed or the id is not listed;
// otherwise the result is the manager's own answer.
bool StartLevelPopupRouting::Show(const LevelStartPopupRequest& request) {
    Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    if (manager == nullptr || !IsListed(request.Id)) {
        return false;
    }
    // The cast does no range check, so whatever value the request carries goes on into the
    // in-data.
    const auto source = static_cast<ScreenSource>(request.ScreenSource);
    Popups::PopupDataPtr inData;
    if (request.Id == Popups::PopupID::out_of_lives) {
        inData = std::make_shared<OutOfLivesPopupInData>(source);
    } else if (request.Id == Popups::PopupID::start_game) {
        inData = std::make_shared<StartLevelPopupInData>(source, request.NextLevelGameMode, request.AllowClosure);
    } else {
        // Reached only for play_game_pboosters, because IsListed let just three ids through and
        // two are handled above. An id added to IsListed without its own branch here would get
        // this booster in-data.
        inData = std::make_shared<StartLevelPreGameBoosterPopupInData>(source, request.AllowClosure, request.NextLevel,
                                                                       request.IsSagaMode);
    }
    // Made anew for each show, so the name of one request never carries over to the next.
    auto eventData = std::make_shared<Popups::PopupEventData>();
    eventData->Name = request.EventName;
    eventData->IsInapp = false;
    return manager->Show(request.Id, std::move(inData), nullptr, nullptr, nullptr, nullptr, eventData);
}

} // namespace Corvella::App
