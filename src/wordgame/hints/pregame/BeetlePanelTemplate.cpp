/*
 * Builds the beetle panel's object tree in code and wires the view and its one sample beetle to
 * the nodes. The references point into the tree itself, which lets OnCloned of a copy remap them
 * to the copy's own nodes. Where a node hangs matters: what is under the mover slides with the
 * panel, what is under the root stays put.
 */
#include "wordgame/hints/pregame/InGameBoosterBeeFlyView.h"
#include "wordgame/hints/pregame/PreGameHints.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "ui/effects/MoveByArcEffect.h"

namespace Corvella::Lexiweave {

namespace {

// Creates a child with a RectTransform at the given anchored position; without one it sits at
// zero.
Engine::UI::RectTransform* Node(const std::string& name, Engine::GameObject* parent, Engine::Vector2 at = {}) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<Engine::UI::RectTransform>();
    rect->SetAnchoredPosition(at);
    return rect;
}

// Adds a flight that moves the beetle's own transform. It is called twice on the same object, for
// the way in and the way out, so the two must not play at once.
Effects::MoveByArcEffect* Flight(Engine::GameObject& beetle, float seconds) {
    auto* flight = beetle.AddComponent<Effects::MoveByArcEffect>();
    flight->SetAnimatedTransform(beetle.GetTransform());
    flight->disableOnStart = false;
    flight->duration = seconds;
    return flight;
}

} // namespace

InGameBoosterBeeFlyView* BuildBeetlePanelTemplate(const PreGameHintsTuning& tuning) {
    Engine::GameObject* root = Engine::GameObject::CreateTemplate("BeetlePanel");
    root->AddComponent<Engine::UI::RectTransform>();
    // Starts at OutX, the same place Awake of the view puts it, so the first slide has its full
    // way to go.
    Engine::UI::RectTransform* mover = Node("Panel", root, {InGameBoosterBeeFlyView::OutX, 0});
    Engine::UI::RectTransform* background = Node("Background", mover->GetGameObject());
    Engine::UI::RectTransform* idle = Node("IdleBeetle", mover->GetGameObject());
    Engine::UI::RectTransform* counter = Node("Counter", mover->GetGameObject());
    counter->GetGameObject()->AddComponent<Engine::UI::TextLabel>();
    // Under the mover, so the take-off point travels with the panel; the beetles leave only once
    // the slide has arrived.
    Engine::UI::RectTransform* start = Node("Start", mover->GetGameObject());
    // The pools and the bonus start hang on the root, because a bonus-word run switches the mover
    // off and beetles below it would vanish with it.
    Engine::UI::RectTransform* pool = Node("Pool", root);
    Engine::UI::RectTransform* bonusPool = Node("BonusPool", root);
    Engine::UI::RectTransform* bonusStart = Node("BonusStart", root);

    Engine::UI::RectTransform* beetleRect = Node("Beetle", root);
    Engine::GameObject* beetle = beetleRect->GetGameObject();
    // The sample itself stays inactive; InitItemsPool switches on the copies it makes.
    beetle->SetActive(false);
    Engine::UI::RectTransform* body = Node("Body", beetle);
    Engine::UI::RectTransform* trail = Node("Trail", beetle);
    // No animator is set on this item, so the view's PlayClip calls have nothing to play here.
    auto* item = beetle->AddComponent<BeetleFlyItem>();
    // Board distances are in pixels here.
    item->_moveDuration = tuning.beetleWalkSecondsPerPixel;
    item->_coinRevealDuration = tuning.coinRevealSeconds;
    item->FXIn.Reset(Flight(*beetle, tuning.beetleFlightSeconds));
    item->FXOut.Reset(Flight(*beetle, tuning.beetleFlightSeconds));
    item->_root.Reset(body);
    item->_trail.Reset(trail->GetGameObject());

    auto* view = root->AddComponent<InGameBoosterBeeFlyView>();
    view->_viewMover.Reset(mover);
    view->_bgMover.Reset(background);
    view->_bettleIdle.Reset(idle->GetGameObject());
    view->_counter.Reset(counter->GetGameObject()->GetComponent<Engine::UI::TextLabel>());
    // The exits are measured from the root, not the sliding mover, so flights out head for fixed
    // points; DetectDirection picks one per word.
    view->_skusOutPosTop.Reset(Node("ExitTop", root, {0, 1200}));
    view->_skusOutPosDown.Reset(Node("ExitDown", root, {0, -1200}));
    view->_skusOutPosRight.Reset(Node("ExitRight", root, {900, 0}));
    view->_skusOutPosLeft.Reset(Node("ExitLeft", root, {-900, 0}));
    view->_poolRoot.Reset(pool);
    view->_startFlyTransform.Reset(start);
    view->_beetleFlyPoolInstance.Reset(item);
    view->_startBonusWordCreateTransform.Reset(bonusPool);
    view->_startBonusWordFlyTransform.Reset(bonusStart);
    return view;
}

} // namespace Corvella::Lexiweave
