#pragma once

// The scene links of a story context pointing at a story layer's controllers, with fakes of the popup manager
// and the camera that record what they were asked. Header only: the scene tests and the story scene's fuzz
// target share it.

#include "story/INLangSceneLinks.h"
#include "story/IPinchZoom.h"
#include "story/IStoryPopupManager.h"
#include "story/scene/NLCharacterController.h"
#include "story/scene/NovelController.h"

#include "framework/core/Exceptions.h"
#include "ui/popups/PopupID.h"

#include <memory>
#include <utility>
#include <vector>

namespace Corvella::Story::Testing {

class FakeStoryPopups final : public IStoryPopupManager {
public:
    bool Show(Popups::PopupID id, PopupDataPtr inData, PopupCloseCompleted closeCompleted, PopupShowing showing,
              std::shared_ptr<ICompletionAware>, std::shared_ptr<Popups::PopupEventData>, bool) override {
        if (failing) {
            throw InvalidOperationException("the popup manager is gone");
        }
        shown.push_back(id);
        open.push_back({id, std::move(inData), std::move(closeCompleted), std::move(showing)});
        return true;
    }
    // Every popup shown and not closed yet shows (without a popup object) and closes, not cancelled, in the
    // order they were shown: a player who answers at once.
    void CloseOpenPopups() {
        auto popups = std::move(open);
        open.clear();
        for (auto& popup : popups) {
            if (popup.showing) {
                popup.showing(nullptr, popup.inData);
            }
            if (popup.closeCompleted) {
                popup.closeCompleted(nullptr, false, popup.inData, nullptr);
            }
        }
    }
    void HidePopupByID(Popups::PopupID id, bool cancelled) override { hidden.push_back({id, cancelled}); }
    bool HasPopup(Popups::PopupID) const override { return true; }
    bool CloseActivePopup() override { return false; }

    struct Open {
        Popups::PopupID id;
        PopupDataPtr inData;
        PopupCloseCompleted closeCompleted;
        PopupShowing showing;
    };
    // Show throws, as a popup manager torn down under the story does.
    bool failing = false;
    std::vector<Popups::PopupID> shown;
    std::vector<std::pair<Popups::PopupID, bool>> hidden;
    std::vector<Open> open;
};

class FakePinchZoom final : public IPinchZoom {
public:
    void SetIsPinchOn(bool on) override { pinch.push_back(on); }
    std::vector<bool> pinch;
};

class SceneLinks final : public INLangSceneLinks {
public:
    SceneLink<IStoryPopupManager> Popups() override { return popups; }
    SceneLink<INovelController> Novel() override {
        return novel ? SceneLink<INovelController>(novel, *novel) : nullptr;
    }
    SceneLink<INLCharacterController> Characters() override {
        return characters ? SceneLink<INLCharacterController>(characters, *characters) : nullptr;
    }
    SceneLink<IFarmController> ActiveFarm() override { return nullptr; }
    SceneLink<ILocationManager> LocationManager() override { return nullptr; }
    SceneLink<IPinchZoom> PinchZoom() override { return pinch; }
    SceneLink<Tillora::Player> Player() override { return SceneLink<Tillora::Player>::Unowned(player); }
    SceneLink<Tillora::IPlayerInventory> Inventory() override { return nullptr; }

    NovelController* novel = nullptr;
    NLCharacterController* characters = nullptr;
    std::shared_ptr<FakeStoryPopups> popups = std::make_shared<FakeStoryPopups>();
    std::shared_ptr<FakePinchZoom> pinch = std::make_shared<FakePinchZoom>();
    Tillora::Player* player = nullptr;
};

} // namespace Corvella::Story::Testing
