#pragma once

// Where a story environment finds the scene services when it is created: the application root's services,
// reached through one object the composition hands the story context. Any of them may be missing.

#include "story/IFarmController.h"
#include "story/ILocationManager.h"
#include "story/INLCharacterController.h"
#include "story/INovelController.h"
#include "story/IPinchZoom.h"
#include "story/IStoryPopupManager.h"
#include "story/SceneLink.h"

namespace Corvella::Tillora {
class Player;
class IPlayerInventory;
} // namespace Corvella::Tillora

namespace Corvella::Story {

class INLangSceneLinks {
public:
    virtual ~INLangSceneLinks() = default;

    virtual SceneLink<IStoryPopupManager> Popups() = 0;
    virtual SceneLink<INovelController> Novel() = 0;
    virtual SceneLink<INLCharacterController> Characters() = 0;
    // The farm scene controller of the farm on screen; null without a farm-switch controller.
    virtual SceneLink<IFarmController> ActiveFarm() = 0;
    virtual SceneLink<ILocationManager> LocationManager() = 0;
    virtual SceneLink<IPinchZoom> PinchZoom() = 0;
    virtual SceneLink<Tillora::Player> Player() = 0;
    virtual SceneLink<Tillora::IPlayerInventory> Inventory() = 0;
};

} // namespace Corvella::Story
