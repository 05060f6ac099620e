// The tutorials of the game: the tutorial popup on the game's popup manager, the farm's in-game tutorial
// controller handed to the story commands and the game manager, and what the farm's tutorial strategies reach
// (the tutorial popup, the farm's sorting registry, delayed calls, texts).

#include "app/FarmTaskServices.h"
#include "app/GameManager.h"
#include "app/PlayGame.h"

#include "farm/scene/SortingController.h"
#include "story/scene/commands/StoryCommandServices.h"
#include "story/tutorials/AInGameTutorialStrategy.h"
#include "story/tutorials/PopupManagerTutorialShower.h"
#include "story/tutorials/TutorialPopup.h"
#include "ui/popups/framework/PopupServices.h"

#include "platform/ui/UISystem.h"

namespace Corvella::App {

namespace {

constexpr const char* TutorialPopupLayout = "game_tutorial_popup";

// The farm's sorting registry as the tutorials lift objects: the scene's registry while it lives.
class FarmTutorialSorting final : public Story::ITutorialSorting {
public:
    void SetLayer(const std::string& layerName, std::int32_t order, const std::string& objectName) override {
        if (Tillora::SortingController* sorting = Tillora::SortingController::Current()) {
            sorting->SetLayer(layerName, order, objectName);
        }
    }
    void Restore() override {
        if (Tillora::SortingController* sorting = Tillora::SortingController::Current()) {
            sorting->Restore();
        }
    }
};

} // namespace

std::function<void(Engine::UI::UILayoutLoader&, std::vector<PopupTemplate>&)>
PlayGame::WithTutorialPopups(std::function<void(Engine::UI::UILayoutLoader&, std::vector<PopupTemplate>&)> more) {
    return [more = std::move(more)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
        if (more) {
            more(loader, listed);
        }
        Story::TutorialPopup::Register(loader);
        listed.push_back({Popups::PopupID::game_tutorial, TutorialPopupLayout});
    };
}

void PlayGame::ConnectTutorials(Story::StoryCommandServices& services) {
    const std::shared_ptr<Story::InGameTutorialController> inGame =
        farmTasks_ ? farmTasks_->VistaraInGameTutorialController() : nullptr;
    const std::weak_ptr<Story::InGameTutorialController> weak = inGame;
    services.InGameTutorials = [weak] { return weak.lock(); };
    if (gameManager_) {
        gameManager_->VistaraInGameTutorialController = inGame;
    }
    // Objects a tutorial lifts go to the "Tutorial" sorting layer, above the overlay and every popup.
    if (Engine::UI::UISystem* ui = Engine::UI::UISystem::Current()) {
        ui->SetSortingLayers({"Default", "Tutorial"});
    }
}

Story::TutorialStrategyServices PlayGame::FarmTutorialStrategyServices() {
    const std::weak_ptr<PlayGame> weak = weak_from_this();
    return Story::TutorialStrategyServices{
        .Popups = std::make_shared<Story::PopupManagerTutorialShower>(),
        .Sorting = std::make_shared<FarmTutorialSorting>(),
        .CallAfter =
            [](float seconds, std::function<void()> callback) {
                Popups::PopupEnvironment::CallAfter(seconds, std::move(callback));
            },
        .Localized =
            [weak](const std::string& key, const std::string& fallback) {
                const auto self = weak.lock();
                std::string value;
                if (self && self->localization_ && self->localization_->TryGetString(key, value) && !value.empty()) {
                    return value;
                }
                return fallback;
            },
        .Logger = context_.LoggerFactory->CreateLogger("Tutorials")};
}

} // namespace Corvella::App
