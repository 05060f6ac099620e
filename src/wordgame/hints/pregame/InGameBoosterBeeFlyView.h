#pragma once

// The beetle booster's panel: it slides in (anchored x 512 to 0) with a resting beetle and a counter, sends
// one flying beetle per target word every 0.5 s, counting down, and slides out 0.5 s after the last one
// left. Each beetle lands on its word's first cell (the landing callback gets that cell), walks the word
// revealing the reward coins of its cells and flies out towards the side the word points to. The beetles are
// pooled and go back when their flight out ends. A bonus-word run hides the panel and starts from the
// bonus-word anchor.

#include "wordgame/hints/pregame/BeetleFlyItem.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "puzzle/plugins/WordGameServices.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace Corvella::Engine::UI {
class RectTransform;
class TextLabel;
} // namespace Corvella::Engine::UI

namespace Corvella::Lexiweave {

class InGameBoosterBeeFlyView : public Engine::Behaviour {
public:
    static constexpr float OutX = 512.0f;
    static constexpr float InX = 0.0f;
    static constexpr float SlideDuration = 0.66f;
    static constexpr float BeetleInterval = 0.5f;
    static constexpr float LeaveDelay = 0.5f;
    static constexpr float ReactionDuration = 0.24f;

    InGameBoosterBeeFlyView() = default;
    InGameBoosterBeeFlyView(const InGameBoosterBeeFlyView& other);

    Engine::ObjectPtr<Engine::UI::RectTransform> _viewMover;
    Engine::ObjectPtr<Engine::UI::RectTransform> _bgMover;
    Engine::ObjectPtr<Engine::GameObject> _bettleIdle;
    Engine::ObjectPtr<Engine::UI::TextLabel> _counter;
    Engine::ObjectPtr<Engine::Transform> _skusOutPosTop;
    Engine::ObjectPtr<Engine::Transform> _skusOutPosDown;
    Engine::ObjectPtr<Engine::Transform> _skusOutPosRight;
    Engine::ObjectPtr<Engine::Transform> _skusOutPosLeft;
    Engine::ObjectPtr<Engine::Transform> _poolRoot;
    Engine::ObjectPtr<Engine::Transform> _startFlyTransform;
    Engine::ObjectPtr<BeetleFlyItem> _beetleFlyPoolInstance;
    Engine::ObjectPtr<Engine::Transform> _startBonusWordCreateTransform;
    Engine::ObjectPtr<Engine::Transform> _startBonusWordFlyTransform;

    // Logs "Target words list is null or empty" for an empty list and does nothing else.
    void CreateBeetles(const std::vector<Tillora::BeetleTargetWordData>& targetWords, std::int64_t skusStartCount,
                       bool isBonusWord);
    void FlyBeetles(float speedModifier, std::function<void(Tillora::IWordBoardCell*)> beetleLandedOnWord);

    std::int64_t SkusCounter() const noexcept { return _skusCounter; }
    std::int32_t BeetlesLeftToFly() const noexcept { return _beetlesLeftToFly; }
    std::size_t IdleBeetles() const noexcept { return _flyPool.size(); }
    // Every beetle made for the pool, in the order made.
    const std::vector<Engine::ObjectPtr<BeetleFlyItem>>& Beetles() const noexcept { return beetles_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void InitItemsPool(std::size_t count);
    void FlyItem(const Tillora::BeetleTargetWordData& data,
                 std::function<void(Tillora::IWordBoardCell*)> beetleLandedOnWord, float delay);
    void DecreaseValue();
    void DetectDirection(BeetleFlyItem& beetle, Engine::Transform& startCell, Engine::Transform& endCell);
    void Slide(float x, std::function<void()> arrived);
    void ShowCounter();
    void Track(Engine::Tween tween);

    std::deque<Engine::ObjectPtr<BeetleFlyItem>> _flyPool;
    std::vector<Engine::ObjectPtr<BeetleFlyItem>> beetles_;
    std::vector<Tillora::BeetleTargetWordData> _words;
    std::int64_t _skusCounter = 0;
    std::int32_t _beetlesLeftToFly = 0;
    float _speedModifier = 1.0f;
    bool _isBonusWord = false;
    std::vector<EventSubscription> returns_;
    std::vector<Engine::Tween> tweens_;
};

} // namespace Corvella::Lexiweave
