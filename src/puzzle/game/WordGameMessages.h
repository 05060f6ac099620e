#pragma once

// The messages the level screen sends about a level, once per event. Each is a messenger message carrying
// only its fields (the reward message also its funnel); its text form is what the messenger's log writes.

#include "player/skus/SkuBundle.h"
#include "puzzle/plugins/BeetleBoosterPlayMessage.h"

#include "framework/app/Message.h"
#include "framework/common/Funnel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

// A board word a move completed.
class WordCompleteMessage final : public Message {
public:
    explicit WordCompleteMessage(std::string word) : word_(std::move(word)) {}
    const std::string& Word() const { return word_; }
    // "WordCompleteMessage(<word>)".
    std::string ToString() const override;

private:
    std::string word_;
};

// Right after each WordCompleteMessage, for the same word, with the player's current run of accepted words.
class WordsCompletedInRowMessage final : public Message {
public:
    WordsCompletedInRowMessage(std::string word, std::int32_t streak) : word_(std::move(word)), streak_(streak) {}
    const std::string& Word() const { return word_; }
    std::int32_t Streak() const { return streak_; }
    // "WordsCompletedInRowMessage(Word=<word> Streak=<streak>)".
    std::string ToString() const override;

private:
    std::string word_;
    std::int32_t streak_;
};

// The board view found every cell filled.
class BoardCompletedMessage final : public Message {
public:
    std::string ToString() const override { return "BoardCompletedMessage"; }
};

// A completed level whose history holds no wrong word.
class LevelCompletedWithoutMistakesMessage final : public Message {
public:
    std::string ToString() const override { return "LevelCompletedWithoutMistakesMessage"; }
};

// One reward credited at the end of a level, with the funnel of the credit.
class LevelRewardCollectedMessage final : public Message {
public:
    // A missing reward fails with an ArgumentNullException.
    LevelRewardCollectedMessage(std::shared_ptr<const SkuBundle> reward,
                                std::shared_ptr<const Corvella::Funnel> funnel);
    const std::shared_ptr<const SkuBundle>& Reward() const { return reward_; }
    const std::shared_ptr<const Corvella::Funnel>& GetFunnel() const { return funnel_; }
    // "LevelRewardCollectedMessage(Award = <the bundle's text form>)".
    std::string ToString() const override;

private:
    std::shared_ptr<const SkuBundle> reward_;
    std::shared_ptr<const Corvella::Funnel> funnel_;
};

// The player quit a level.
class LevelQuitMessage final : public Message {
public:
    std::string ToString() const override { return "LevelQuitMessage"; }
};

} // namespace Corvella::Tillora
