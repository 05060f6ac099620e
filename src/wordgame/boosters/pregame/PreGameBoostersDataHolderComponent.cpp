/*
 * Finds, builds, checks and remaps the set of screen objects that the pre-game boosters work with.
 * FindOrCreate hands back a holder already under the screen without testing its links, so
 * CheckAllLinks is a separate step for the caller; when it has to build one, it fills in each link
 * itself. OnCloned keeps a copied holder pointing into its own copy of the tree.
 */
#include "wordgame/boosters/pregame/PreGameBoostersDataHolderComponent.h"

namespace Corvella::Lexiweave {

bool PreGameBoostersDataHolderComponent::CheckAllLinks(Logging::ILogger* logger) const {
    const bool complete = leftSpawnPoint && rightSpawnPoint && topSpawnPoint && bottomSpawnPoint && antsParent &&
                          pregameBoostersField && woodpeckerBoosterGO && pregameBoostersBlocker;
    if (!complete && logger) {
        logger->LogError(LinksDamagedError);
    }
    return complete;
}

namespace {

Engine::UI::RectTransform* MakeRect(const char* name, Engine::GameObject* parent, Engine::Vector2 anchor,
                                    Engine::Vector2 position) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<Engine::UI::RectTransform>();
    // One anchor is passed twice, so the rect hangs on a single point of its parent and does not
    // span it.
    rect->SetPlacement(anchor, anchor, position, {10, 10});
    return rect;
}

Engine::UI::RectTransform* MakeStretched(const char* name, Engine::GameObject* parent) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<Engine::UI::RectTransform>();
    rect->Stretch();
    return rect;
}

} // namespace

PreGameBoostersDataHolderComponent& PreGameBoostersDataHolderComponent::FindOrCreate(Engine::GameObject& screen) {
    // The search takes inactive objects too; otherwise a hidden holder would be missed and a
    // second one built beside it.
    if (auto* found = screen.GetComponentInChildren<PreGameBoostersDataHolderComponent>(true)) {
        return *found;
    }
    Engine::GameObject* root = MakeStretched("PreGameBoosters", &screen)->GetGameObject();
    auto* holder = root->AddComponent<PreGameBoostersDataHolderComponent>();
    // Ants walk in from just outside the screen's edges.
    constexpr float Outside = 60.0f;
    // The anchor picks the middle of an edge and the offset pushes the point outwards: {0, 0.5}
    // with x = -60 lies 60 units left of the left edge, {0.5, 1} with y = 60 lies 60 units above
    // the top.
    holder->leftSpawnPoint.Reset(MakeRect("LeftSpawnPoint", root, {0, 0.5f}, {-Outside, 0}));
    holder->rightSpawnPoint.Reset(MakeRect("RightSpawnPoint", root, {1, 0.5f}, {Outside, 0}));
    holder->topSpawnPoint.Reset(MakeRect("TopSpawnPoint", root, {0.5f, 1}, {0, Outside}));
    holder->bottomSpawnPoint.Reset(MakeRect("BottomSpawnPoint", root, {0.5f, 0}, {0, -Outside}));
    holder->antsParent.Reset(MakeStretched("Ants", root));
    // Starts switched off, so ants put under it stay hidden until it is made active.
    holder->antsParent->GetGameObject()->SetActive(false);
    holder->pregameBoostersField.Reset(MakeStretched("PreGameBoostersField", root)->GetGameObject());
    Engine::GameObject* woodpecker = MakeStretched("Woodpecker", root)->GetGameObject();
    woodpecker->SetActive(false);
    holder->woodpeckerBoosterGO.Reset(woodpecker);
    Engine::GameObject* blocker = MakeStretched("PreGameBoostersBlocker", root)->GetGameObject();
    blocker->SetActive(false);
    holder->pregameBoostersBlocker.Reset(blocker);
    holder->_beetleParent.Reset(MakeStretched("BeetleParent", root));
    return *holder;
}

// The default copy constructor leaves a clone with the original's pointers, and the map swaps them
// for the clone's own objects. A link added to the class needs its line here too, or the clone
// would go on using the original's object.
void PreGameBoostersDataHolderComponent::OnCloned(const Engine::CloneMap& map) {
    leftSpawnPoint.Reset(map.Remap(leftSpawnPoint.Get()));
    rightSpawnPoint.Reset(map.Remap(rightSpawnPoint.Get()));
    topSpawnPoint.Reset(map.Remap(topSpawnPoint.Get()));
    bottomSpawnPoint.Reset(map.Remap(bottomSpawnPoint.Get()));
    antsParent.Reset(map.Remap(antsParent.Get()));
    pregameBoostersField.Reset(map.Remap(pregameBoostersField.Get()));
    woodpeckerBoosterGO.Reset(map.Remap(woodpeckerBoosterGO.Get()));
    pregameBoostersBlocker.Reset(map.Remap(pregameBoostersBlocker.Get()));
    _beetleParent.Reset(map.Remap(_beetleParent.Get()));
}

} // namespace Corvella::Lexiweave
