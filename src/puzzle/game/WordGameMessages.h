#pragma once

// The messages the level screen sends about a level, once per event. Each carries only its fields; its text
// form is what the messenger's log writes.

#include "player/skus/SkuBundle.h"

#include "framework/common/Funnel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

// A board word a move completed.
class WordCompleteMessage {
public:
    explicit WordCompleteMessage(std::string word) : word_(std::move(word)) {}
    const std::string& Word() const { return word_; }
    // "WordCompleteMessage(<word>)".
    std::string ToString() const;

private:
    std::string word_;
};

// Right after each WordCompleteMessage, for the same word, with the player's current run of accepted words.
class WordsCompletedInRowMessage {
public:
    WordsCompletedInRowMessage(std::string word, std::int32_t streak) : word_(std::move(word)), streak_(streak) {}
    const std::string& Word() const { return word_; }
    std::int32_t Streak() const { return streak_; }
    // "WordsCompletedInRowMessage(Word=<word> Streak=<streak>)".
    std::string ToString() const;

private:
    std::string word_;
    std::int32_t streak_;
};

// The board view found every cell filled.
class BoardCompletedMessage {
public:
    std::string ToString() const { return "BoardCompletedMessage"; }
};

// A completed level whose history holds no wrong word.
class LevelCompletedWithoutMistakesMessage {
public:
    std::string ToString() const { return "LevelCompletedWithoutMistakesMessage"; }
};

// One reward credited at the end of a level, with the funnel of the credit.
class LevelRewardCollectedMessage {
public:
    // A missing reward fails with an ArgumentNullException.
    LevelRewardCollectedMessage(std::shared_ptr<const SkuBundle> reward, std::shared_ptr<const Funnel> funnel);
    const std::shared_ptr<const SkuBundle>& Reward() const { return reward_; }
    const std::shared_ptr<const Funnel>& GetFunnel() const { return funnel_; }
    // "LevelRewardCollectedMessage(Award = <the bundle's text form>)".
    std::string ToString() const;

private:
    std::shared_ptr<const SkuBundle> reward_;
    std::shared_ptr<const Funnel> funnel_;
};

// The player quit a level.
class LevelQuitMessage {
public:
    std::string ToString() const { return "LevelQuitMessage"; }
};

// Asks the running level's beetle plugin to play beetles (at most BeetleCount when it is positive) and keeps
// the action that shows their rewards.
class BeetleBoosterPlayMessage {
public:
    using Action = std::function<void()>;
    BeetleBoosterPlayMessage(std::int64_t beetleCount, Action rewardAction)
        : beetleCount_(beetleCount), rewardAction_(std::move(rewardAction)) {}
    std::int64_t BeetleCount() const { return beetleCount_; }
    const Action& RewardAction() const { return rewardAction_; }
    // The default text form: the type's name.
    std::string ToString() const { return "BeetleBoosterPlayMessage"; }

private:
    std::int64_t beetleCount_;
    Action rewardAction_;
};

} // namespace Corvella::Tillora
