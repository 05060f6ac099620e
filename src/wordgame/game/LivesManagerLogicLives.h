#pragma once

// The level screen's lives over the scene's lives logic (the component may go first: then every level may be
// played and nothing is charged).

#include "wordgame/game/IWordGameLives.h"
#include "wordgame/lives/LivesManagerLogic.h"

#include "platform/engine/Object.h"

namespace Corvella::Tillora {

class LivesManagerLogicLives final : public IWordGameLives {
public:
    explicit LivesManagerLogicLives(::Assets::Heartwell::Scripts::LivesManagerLogic* logic) : logic_(logic) {}

    bool CanPlay() override { return !logic_ || logic_->canPlay(); }
    void LooseOneLife() override {
        if (logic_) {
            logic_->looseOneLife();
        }
    }
    bool CanAddLives() const override { return logic_ && logic_->CanAddLives(); }
    void RefillOneLife(bool add, bool resetTimer) override {
        if (logic_) {
            logic_->refillOneLife(add, resetTimer);
        }
    }

private:
    Engine::ObjectPtr<::Assets::Heartwell::Scripts::LivesManagerLogic> logic_;
};

} // namespace Corvella::Tillora
