#pragma once

// The level screen of the hint tests (the board "cat" across the top and "top" down its right side, the wheel
// c a t o p) with what the pre-game hints need beside it: a fake ant that records its walks, a counter of a
// hint's ends and helpers to find board and wheel pieces.

#include "wordgame/hints/HintTestSupport.h"

#include "wordgame/hints/AHint.h"
#include "wordgame/hints/pregame/IAntBehaviour.h"

#include "platform/engine/Behaviour.h"
#include "wordgame/screen/LetterUI.h"

#include <memory>
#include <vector>

namespace Corvella::Lexiweave::Testing {

// One walk an ant was sent on.
struct AntTrip {
    Engine::Vector3 start;
    Engine::UI::RectTransform* target = nullptr;
    Engine::Vector3 dying;
    float lifetime = 0;
    std::string letter;
    float startDelay = -1;
    std::function<void(Engine::GameObject*)> die;
    Engine::GameObject* ant = nullptr;
};

class FakeAnt final : public Engine::Behaviour, public IAntBehaviour {
public:
    FakeAnt() = default;
    FakeAnt(const FakeAnt&) = default;

    void SetAntToHisDestiny(Engine::Vector3 startPosition, Engine::UI::RectTransform* target,
                            Engine::Vector3 dyingPoint, float lifetime, const std::string& letter,
                            std::function<void(Engine::GameObject*)> dieCallback, float startDelay) override {
        trips->push_back(
            {startPosition, target, dyingPoint, lifetime, letter, startDelay, std::move(dieCallback), GetGameObject()});
    }

    std::shared_ptr<std::vector<AntTrip>> trips = std::make_shared<std::vector<AntTrip>>();
};

class PreGameHintTest : public HintTest {
protected:
    // Counts the hint's ends from now on.
    void Watch(AHint& hint) {
        ends.clear();
        endSubscription = hint.HintEnded().Subscribe([this](SkuId sku) { ends.push_back(sku); });
    }

    Presentation::LetterUI* Letter(const std::string& text) {
        for (const auto& letter : wheel->LetterUIs()) {
            if (Presentation::LetterUI* ui = letter.Get(); ui && ui->Text() == text) {
                return ui;
            }
        }
        return nullptr;
    }

    std::size_t Hidden() const { return game->GetWordPuzzleGame()->Grid().GetUnrevealedCells().size(); }

    std::vector<SkuId> ends;
    EventSubscription endSubscription;
};

} // namespace Corvella::Lexiweave::Testing
