/*
 * Builds the out-of-coins line and the stamp card panel from one shared layout file under
 * whichever node places the component, and prepares both when a popup shows. Registration installs
 * a factory that reads the file once and builds a separate tree for each placement. What differs
 * between popups, the insets and the list, comes from the placing component's own JSON and is
 * applied on top of the shared tree. Registration must therefore come before any layout using the
 * component is built, and Show works on the references the factory has set.
 */
#include "store/popups/StorePopupPanels.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutReaders.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "rewards/popups/ScrollViewDependsState.h"
#include "rewards/popups/StampCardView.h"
#include "ui/popups/framework/PopupServices.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>

namespace Corvella::Tillora {

namespace {

constexpr const char* PanelsComponent = "StorePopupPanels";
// Both names are looked up in the shared layout; renaming a node there without changing its
// constant here makes the factory fail.
constexpr const char* OutOfCoinsChild = "OutOfCoins";
constexpr const char* StampCardChild = "StampCard";

// The [top, bottom] insets member, when the component gives it.
void ReadPanelsInsets(const nlohmann::json& component, const char* key, const std::string& what,
                      Presentation::ScrollViewDependsState::Insets& insets) {
    // The first number becomes the top inset and the second the bottom one: [120, 40] gives 120
    // and 40. Without the key the insets keep the value from the shared layout.
    Engine::UI::LayoutReaders::IfVec2(component, key, what, [&insets](Engine::Vector2 v) { insets = {v.x, v.y}; });
}

} // namespace

// Without the remapping a cloned popup would change the source's label and stamp card and leave
// its own untouched.
void StorePopupPanels::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _outOfCoinsText.Reset(map.Remap(_outOfCoinsText.Get()));
    _stampCardController.Reset(map.Remap(_stampCardController.Get()));
}

void StorePopupPanels::Show(bool outOfCoins, std::shared_ptr<const Funnel> funnel, Popups::APopup& popup) {
    if (Engine::UI::TextLabel* line = _outOfCoinsText.Get()) {
        line->SetText(Popups::PopupEnvironment::Current().Localized(OutOfCoinsKey, OutOfCoinsDefault));
        // Set in both directions, so a line left visible by an earlier showing disappears when the
        // popup next opens for another reason. The text is looked up each time, even for a hidden
        // line.
        line->GetGameObject()->SetActive(outOfCoins);
    }
    if (Presentation::StampCardController* stampCard = _stampCardController.Get()) {
        // The stamp card is prepared whatever `outOfCoins` says. It gets the popup that is showing
        // now, which for a clone is the clone.
        stampCard->ParentPopup.Reset(&popup);
        stampCard->SetFunnel(std::move(funnel));
    }
}

void StorePopupPanels::RegisterLayout(Engine::UI::UILayoutLoader& loader, std::filesystem::path layouts) {
    // The shared tree contains a stamp card controller, so this loader must know that component
    // before the factory below builds the tree.
    Presentation::StampCardController::RegisterLayout(loader);
    // The shared tree, read when a layout first places it. The factory lives in the loader it builds with.
    auto shared = std::make_shared<std::optional<nlohmann::json>>();
    const Engine::UI::UILayoutLoader* builder = &loader;
    // The parsed tree is held through a shared pointer, so copies of this factory use one cached
    // document. The loader is held by plain pointer and must stay at its address while the factory
    // can run.
    loader.RegisterComponent(PanelsComponent, [builder, layouts = std::move(layouts),
                                               shared](Engine::GameObject& go, const nlohmann::json& c,
                                                       const Engine::UI::LayoutReaders::Later& later) {
        using Engine::UI::LayoutReaders::Fail;
        const std::string what = go.Name() + "." + PanelsComponent;
        // Filled only by a successful read, so a failed one is tried again at the next placement.
        // The read error is passed on with the node's name in front, for example
        // "Panels.StorePopupPanels" for a node called Panels. The code below dereferences the tree
        // and relies on Fail not returning.
        if (!shared->has_value()) {
            try {
                *shared = Engine::UI::UILayoutLoader::ReadLayout(layouts / LayoutFile);
            } catch (const Exception& error) {
                Fail(what, error.what());
            }
        }
        Engine::GameObject* tree = builder->Build(**shared, &go);
        Engine::GameObject* line = tree->FindChild(OutOfCoinsChild);
        Engine::GameObject* stampCard = tree->FindChild(StampCardChild);
        auto* label = line ? line->GetComponent<Engine::UI::TextLabel>() : nullptr;
        auto* controller = stampCard ? stampCard->GetComponent<Presentation::StampCardController>() : nullptr;
        // Both parts are required, and they are checked before the component is added, so a
        // StorePopupPanels made here has both references set.
        if (label == nullptr || controller == nullptr) {
            Fail(what, std::string("the shared panels need the label \"") + OutOfCoinsChild +
                           "\" and the stamp card panel \"" + StampCardChild + "\"");
        }
        auto* panels = go.AddComponent<StorePopupPanels>();
        panels->_outOfCoinsText.Reset(label);
        panels->_stampCardController.Reset(controller);
        auto* insets = stampCard->GetComponent<Presentation::ScrollViewDependsState>();
        Presentation::StampCardView* view = controller->_view.Get();
        // Each key replaces only its own pair: a component giving just "_startSize" keeps the
        // shared layout's two override sizes. A stamp card without this component is accepted, and
        // the three keys are then not read.
        if (insets != nullptr) {
            ReadPanelsInsets(c, "_startSize", what, insets->_startSize);
            ReadPanelsInsets(c, "_overrideSizeHeight", what, insets->_overrideSizeHeight);
            ReadPanelsInsets(c, "_overrideSizeTall", what, insets->_overrideSizeTall);
        }
        // The references below are resolved later, so the callbacks keep handles and check them
        // instead of keeping raw pointers. Either handle may also be empty from the start, as the
        // insets component and the view are both optional here.
        Engine::ObjectPtr<Presentation::ScrollViewDependsState> heldInsets(insets);
        Engine::ObjectPtr<Presentation::StampCardView> heldView(view);
        Engine::UI::LayoutReaders::Ref<Engine::UI::RectTransform>(go, c, "_list", what, later,
                                                                  [heldInsets](Engine::UI::RectTransform* rect) {
                                                                      if (heldInsets) {
                                                                          heldInsets->_rect.Reset(rect);
                                                                      }
                                                                  });
        // Reads the same "_list" path a second time, now for its scroll component. The node named
        // there thus serves both as the rectangle the insets act on and as the stamp card view's
        // scroll panel.
        Engine::UI::LayoutReaders::Ref<Engine::UI::ScrollRect>(go, c, "_list", what, later,
                                                               [heldView](Engine::UI::ScrollRect* scroll) {
                                                                   if (heldView) {
                                                                       heldView->_scrollPanel.Reset(scroll);
                                                                   }
                                                               });
    });
}

} // namespace Corvella::Tillora
