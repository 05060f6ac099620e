// The seasonal room screens: the seasonal popups' templates, the room's buttons and the farm map's seasonal tab.

#include "app/SeasonalScreens.h"

#include "puzzle/plugins/GameMode.h"

#include "app/PopupTemplates.h"

#include "tasks/seasonal/SeasonalLayouts.h"
#include "tasks/seasonal/SeasonalRoomButton.h"
#include "tasks/seasonal/SeasonalShareButtonController.h"

#include "platform/engine/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "ui/items/tooltips/TooltipLayouts.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupServices.h"

#include "framework/core/Exceptions.h"

namespace Corvella::App {

using namespace Tillora;

namespace {

// RegisterPopups appends these pairs of popup id and layout key to the game's list. The "Options"
// button and ShowOptions show seasonal_options_popup by its id alone, so its template has to be
// listed here.
const PopupTemplate SeasonalPopups[] = {
    {Popups::PopupID::seasonal_options_popup, SeasonalLayouts::OptionsPopupKey},
    {Popups::PopupID::seasonal_room_tasks_popup, SeasonalLayouts::TasksPopupKey},
    {Popups::PopupID::share_seasonal, SeasonalLayouts::SharePopupKey},
};

// Shows the room's buttons only while the game is in a seasonal room.
class SeasonalRoomButtons final : public Engine::Behaviour {
public:
    // Both references may be empty: without services the game counts as outside a seasonal room,
    // and without a strip Update does nothing.
    std::shared_ptr<const SeasonalServices> services;
    Engine::ObjectPtr<Engine::GameObject> strip;

protected:
    // The component sits on the holder and not on the strip it switches, so hiding the strip does
    // not switch off the object that has to show it again.
    void Update() override {
        if (Engine::GameObject* go = strip.Get()) {
            const bool inRoom = services && services->Mode() == GameMode::SeasonRoom;
            // SetActive is called only when the state changes, not on every frame.
            if (go->ActiveSelf() != inRoom) {
                go->SetActive(inRoom);
            }
        }
    }
};

// The one anchor serves as pivot and as both anchor corners, so the rectangle keeps its size and
// `position` is the offset between the same point of parent and child. Anchor {1, 0.5} with
// position {-20, 0} puts the middle of the right edge 20 units left of the parent's right edge.
Engine::GameObject* Rect(const char* name, Engine::GameObject* parent, Engine::Vector2 anchor, Engine::Vector2 position,
                         Engine::Vector2 size) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    auto* rect = go->AddComponent<Engine::UI::RectTransform>();
    rect->SetPivot(anchor);
    rect->SetPlacement(anchor, anchor, position, size);
    return go;
}

Engine::UI::Button* LabelledButton(const char* name, const char* text, Engine::GameObject* parent,
                                   Engine::Vector2 anchor, Engine::Vector2 position, Engine::Color color) {
    Engine::GameObject* go = Rect(name, parent, anchor, position, {300, 110});
    go->AddComponent<Engine::UI::Image>()->SetColor(color);
    auto* button = go->AddComponent<Engine::UI::Button>();
    Engine::GameObject* label = Rect("Label", go, {0.5f, 0.5f}, {0, 0}, {300, 110});
    auto* text_ = label->AddComponent<Engine::UI::TextLabel>();
    text_->SetText(text);
    // The label covers the whole button, so it must not take the pointer itself; the press has to
    // reach the button under it.
    text_->SetRaycastTarget(false);
    return button;
}

// The farm map's seasonal tab in place of its farm list, built again so that it shows the rooms as they are.
bool ShowSeasonalTab(Engine::GameObject* farms, SeasonalTabController* tab) {
    // Checked before the farm list is hidden, so that a map without a seasonal tab keeps its list
    // on show.
    if (tab == nullptr) {
        return false;
    }
    if (farms != nullptr) {
        farms->SetActive(false);
    }
    tab->Refresh();
    tab->OpenSeasonalTab();
    return true;
}

} // namespace

// `services` must not be null. The hook is set while the services are still reachable as
// non-const, and services_ is stored before BuildRoomButtons, which hands it to the share
// controller, the lobby's button and the strip's switch.
SeasonalScreens::SeasonalScreens(Engine::GameObject* root, std::shared_ptr<SeasonalServices> services) {
    // The seasonal popups are listed on the game's popup manager (RegisterPopups), the one popup actions show
    // through, so that the room's tasks popup queued as an action finds its template.
    services->ShowPopupWithData = [](Popups::PopupID id, Popups::PopupDataPtr data,
                                     Popups::PopupEventDataPtr eventData) {
        // The manager is looked up at each call, so the hook can be set before there is one; until
        // then it answers false.
        Popups::PopupManager* target = Popups::PopupEnvironment::Manager();
        return target != nullptr &&
               target->Show(id, std::move(data), nullptr, nullptr, nullptr, nullptr, true, std::move(eventData));
    };
    services_ = services;
    BuildRoomButtons(root);
}

void SeasonalScreens::RegisterPopups(Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed,
                                     std::function<std::shared_ptr<const SeasonalServices>()> services) {
    SeasonalLayouts::Register(loader, std::move(services));
    // Appends to what the caller has listed already. A second call with the same list would enter
    // the three templates twice.
    listed.insert(listed.end(), std::begin(SeasonalPopups), std::end(SeasonalPopups));
}

Popups::PopupManager* SeasonalScreens::Manager() const {
    return Popups::PopupEnvironment::Manager();
}

void SeasonalScreens::BuildRoomButtons(Engine::GameObject* root) {
    Engine::GameObject* holder = Engine::GameObject::Create("SeasonalRoomButtons", root);
    // The holder fills the root, so the anchors of the strip and the lobby's button refer to the
    // root's edges.
    holder->AddComponent<Engine::UI::RectTransform>()->Stretch();
    // The height of 260 holds two buttons of 110, one at the top and one at the bottom, with 40
    // between them.
    Engine::GameObject* strip = Rect("Strip", holder, {1.0f, 0.5f}, {-20, 0}, {320, 260});
    auto* options = LabelledButton("OptionsButton", "Options", strip, {0.5f, 1.0f}, {0, 0}, {0.55f, 0.8f, 0.55f, 1});
    options->OnClick().AddListener([] {
        if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
            manager->Show(Popups::PopupID::seasonal_options_popup);
        }
    });
    auto* share = LabelledButton("ShareButton", "Share", strip, {0.5f, 0.0f}, {0, 0}, {0.95f, 0.75f, 0.4f, 1});
    auto* shareController = share->GetGameObject()->AddComponent<SeasonalShareButtonController>();
    shareController->_seasonRoomShareButton.Reset(share);
    shareController->SetServices(services_);
    // The controller wired its button when it woke; the button was set after, so wire it here.
    const Engine::ObjectPtr<SeasonalShareButtonController> controller(shareController);
    // The listener keeps an ObjectPtr and checks it at each press, so a press after the controller
    // has gone does nothing.
    share->OnClick().AddListener([controller] {
        if (SeasonalShareButtonController* c = controller.Get()) {
            c->OnClickShareButton();
        }
    });

    // The lobby's button of the active room, shown on the farm while a room runs for the player.
    Engine::GameObject* lobbyButton = Rect("SeasonalRoomButton", holder, {0.0f, 0.5f}, {20, 200}, {320, 180});
    // Kept inactive until its button, content, timer and services are set, so that
    // SeasonalRoomButton does not wake with empty references. The SetActive(true) below must stay
    // after the last of these assignments.
    lobbyButton->SetActive(false);
    auto* content =
        LabelledButton("Content", "Seasonal room", lobbyButton, {0.5f, 1.0f}, {0, 0}, {0.95f, 0.6f, 0.75f, 1});
    // The timer takes 60 units at the bottom and the content 110 at the top, which leaves 10 of
    // the 180 between them.
    Engine::GameObject* timer = Rect("Timer", lobbyButton, {0.5f, 0.0f}, {0, 0}, {320, 60});
    timer->AddComponent<Engine::UI::TextLabel>()->SetRaycastTarget(false);
    auto* roomButton = lobbyButton->AddComponent<SeasonalRoomButton>();
    roomButton->_seasonRoomButton.Reset(content);
    roomButton->_content.Reset(content->GetGameObject());
    roomButton->timerText.Reset(timer->GetComponent<Engine::UI::TextLabel>());
    roomButton->SetServices(services_);
    lobbyButton->SetActive(true);

    auto* visibility = holder->AddComponent<SeasonalRoomButtons>();
    visibility->services = services_;
    visibility->strip.Reset(strip);
    // The strip starts hidden; the first Update of the component above shows it if the game is
    // already in a seasonal room.
    strip->SetActive(false);
}

bool SeasonalScreens::ShowOptions() {
    // False without a popup manager, otherwise the manager's own answer.
    Popups::PopupManager* manager = Manager();
    return manager != nullptr && manager->Show(Popups::PopupID::seasonal_options_popup);
}

bool SeasonalScreens::AttachToFarmMap(Engine::GameObject* map, const std::filesystem::path& layouts) {
    if (map == nullptr) {
        return false;
    }
    try {
        // This loader serves the tab alone. It needs the tooltip and seasonal components
        // registered before Build reads a layout that may use them.
        auto loader = Popups::PopupLayouts::CreateLoader();
        TooltipLayouts::Register(*loader, nullptr);
        // The provider holds the services weakly, so it does not keep them alive and yields null
        // once they are gone.
        const std::weak_ptr<const SeasonalServices> weak = services_;
        SeasonalLayouts::Register(*loader, [weak] { return weak.lock(); });
        Engine::GameObject* tabGo = loader->Build(
            Engine::UI::UILayoutLoader::ReadLayout(layouts / (std::string(SeasonalLayouts::TabKey) + ".json")), map);
        // The tab starts hidden, so the map first shows its farm list.
        tabGo->SetActive(false);
        tab_.Reset(tabGo->GetComponent<SeasonalTabController>());
        // The "Viewport" child is what the two buttons switch as the farm list. It may be missing:
        // both listeners then leave that step out.
        farmsContent_.Reset(map->FindChild("Viewport"));
        // The listeners capture these copies instead of `this`, so a press does not depend on this
        // SeasonalScreens still existing.
        const Engine::ObjectPtr<Engine::GameObject> farms = farmsContent_;
        const Engine::ObjectPtr<SeasonalTabController> tab = tab_;
        auto* seasonal = LabelledButton("SeasonalTabButton", "Seasonal rooms", map, {1.0f, 1.0f}, {-20, -140},
                                        {0.95f, 0.6f, 0.75f, 1});
        seasonal->OnClick().AddListener([farms, tab] { ShowSeasonalTab(farms.Get(), tab.Get()); });
        auto* farmsButton =
            LabelledButton("FarmsTabButton", "Farms", map, {0.0f, 1.0f}, {20, -140}, {0.8f, 0.72f, 0.55f, 1});
        // The reverse of ShowSeasonalTab: hides the tab, then shows the farm list again. Either
        // step works without the other's object.
        farmsButton->OnClick().AddListener([farms, tab] {
            if (SeasonalTabController* t = tab.Get()) {
                t->Hide();
            }
            if (Engine::GameObject* f = farms.Get()) {
                f->SetActive(true);
            }
        });
        // False when the root of the built layout carries no SeasonalTabController.
        return static_cast<bool>(tab_);
    } catch (const Exception& error) {
        // A framework Exception from reading or building the layout ends here as a log line and
        // false, and does not reach the caller.
        Engine::Debug::LogError(std::string("The seasonal tab could not be built: ") + error.what());
        return false;
    }
}

bool SeasonalScreens::OpenSeasonalTab() {
    // False until AttachToFarmMap has found a tab, and again once that tab's object has gone.
    return ShowSeasonalTab(farmsContent_.Get(), tab_.Get());
}

} // namespace Corvella::App
