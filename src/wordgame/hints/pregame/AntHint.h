#pragma once

// The ants picked before a level: one second after their use, the ant move opens a word (one with nothing
// shown yet when there is one); one ant per revealed cell walks from a random spawn point (left, right or top
// side, never the bottom) to the cell and back, carrying the cell's letter, in 2 s divided by Speed. One second
// into the walk the cells are revealed and the hint ends; a full board completes the level 3 s later. Free
// while the AntUnlimited timer runs, else one Ant charged.

#include "wordgame/boosters/pregame/PreGameBoosterController.h"
#include "wordgame/hints/AHint.h"

#include "framework/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

#include <memory>

namespace Corvella::Engine::UI {
class RectTransform;
}

namespace Corvella::Lexiweave {

class ObjectPool;

class AntHint final : public AHint, public IPreGameBoosterHint {
public:
    static constexpr float _antAnimationDuration = 2.0f;
    static constexpr float _startDelay = 1.0f;
    static constexpr float RevealDelay = 1.0f;
    static constexpr float CellDelay = 0.05f;
    static constexpr float CompleteLevelDelay = 3.0f;

    explicit AntHint(std::shared_ptr<IHintGameManager> gameManager, std::shared_ptr<IRandom> random = nullptr,
                     std::shared_ptr<Logging::ILoggerFactory> loggers = nullptr);
    ~AntHint() override;

    // Template of one ant: an object with a component implementing IAntBehaviour.
    Engine::ObjectPtr<Engine::GameObject> antPrefab;

    // The ants' parent and the spawn lines of this level's screen; a new empty pool replaces the old one.
    void InitHint(Engine::UI::RectTransform* parent, float leftSpawn, float rightSpawn, float topSpawn,
                  float bottomSpawn);
    // InitHint with the holder's ants' parent, the world x of its left and right and the world y of its top and
    // bottom spawn points.
    void InitBooster(const PreGameBoostersDataHolderComponent& holder) override;
    void Init() override {}
    void Use(const HintOptions* options) override;
    void AntHintWordsUse();
    // A point on the left, right or top spawn line.
    Engine::Vector3 DrawRandomSpawnPosition();
    // Puts the ant back into the pool.
    void AntDied(Engine::GameObject* ant);
    void End() override;

    ObjectPool* AntsPool() const noexcept { return antsPool.get(); }

private:
    float Between(float from, float to);

    std::shared_ptr<IRandom> random_;
    std::unique_ptr<ObjectPool> antsPool;
    float _rightSpawn = 0.0f;
    float _leftSpawn = 0.0f;
    float _topSpawn = 0.0f;
    float _bottomSpawn = 0.0f;
    Engine::ObjectPtr<Engine::GameObject> _antParent;
};

} // namespace Corvella::Lexiweave
