#pragma once

// The beetle booster's animation: the beetle plugin of the puzzle model plays the beetle move, charges one
// beetle per target word and hands the targets here. The hint slides the flight panel in under the level
// screen's beetle parent, sends one beetle per word and reveals the first cell of each word as its beetle
// lands; after the last landing it ends and calls the caller's `finished`, once.
//
// Without a beetle parent there is nowhere to fly: the target cells are revealed at once and `finished` is
// called all the same, since the beetles have already been paid for and the caller waits for the end.

#include "wordgame/hints/AHint.h"

#include "platform/engine/Object.h"
#include "puzzle/plugins/WordGameServices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Corvella::Engine {
class GameObject;
class Transform;
} // namespace Corvella::Engine

namespace Corvella::Lexiweave {

class InGameBoosterBeeFlyView;

class BeetleHint final : public AHint, public Tillora::IBeetleHint {
public:
    explicit BeetleHint(std::shared_ptr<IHintGameManager> gameManager,
                        std::shared_ptr<Logging::ILoggerFactory> loggers = nullptr);
    ~BeetleHint() override;

    // Template of the flight panel: an object carrying an InGameBoosterBeeFlyView.
    Engine::ObjectPtr<InGameBoosterBeeFlyView> beetlePrefab;
    // The parent the panel is made under (the level screen's pre-game data holder's beetle parent); answers
    // null when there is none. Unset: none.
    std::function<Engine::Transform*()> BeetleParent;

    void PlayBeetleAnimation(const std::vector<Tillora::BeetleTargetWordData>& targets, std::int64_t beetlesBefore,
                             std::function<void()> finished, bool isBonusWord) override;
    // The beetle is never fired from a button: NotImplementedException.
    void Use(const HintOptions* options) override;
    void Init() override {}
    void End() override;

    std::int32_t FlyingBeetlesCount() const noexcept { return _flyingBeetlesCount; }
    // The panel made on the first flight; null before it or once it was destroyed with its parent.
    InGameBoosterBeeFlyView* FlyView() const;

private:
    void Landed(Tillora::IWordBoardCell* cell, const std::shared_ptr<std::function<void()>>& finished);
    void RevealCell(Tillora::IWordBoardCell& cell);

    Engine::ObjectPtr<InGameBoosterBeeFlyView> _beetleFlyView;
    std::int32_t _flyingBeetlesCount = 0;
};

} // namespace Corvella::Lexiweave
