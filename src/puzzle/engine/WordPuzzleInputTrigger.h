#pragma once

#include <string>

namespace Corvella::WordPuzzle {

// Why a move was made. The class tells moves apart (a test for a class also matches its subclasses); the id
// is what a saved history keeps. Triggers carry no other state, so one instance may serve many moves.
class WordPuzzleInputTrigger {
public:
    // Fails with an ArgumentException for "id" when the id is empty.
    explicit WordPuzzleInputTrigger(std::string id);
    virtual ~WordPuzzleInputTrigger() = default;

    const std::string& Id() const { return id_; }
    const std::string& ToString() const { return id_; }

private:
    std::string id_;
};

// A played word; the game makes a new one for every word.
class WordPuzzlePlayWordTrigger : public WordPuzzleInputTrigger {
public:
    WordPuzzlePlayWordTrigger() : WordPuzzleInputTrigger("Word") {}
};

// Moves and turn changes granted through a player's cheats object.
class WordPuzzleCheatTrigger : public WordPuzzleInputTrigger {
public:
    WordPuzzleCheatTrigger() : WordPuzzleInputTrigger("Cheats") {}
};

// Base of every booster trigger.
class WordPuzzleBoosterTrigger : public WordPuzzleInputTrigger {
protected:
    explicit WordPuzzleBoosterTrigger(std::string id) : WordPuzzleInputTrigger(std::move(id)) {}
};

class WordPuzzlePlayAntTrigger : public WordPuzzleBoosterTrigger {
public:
    WordPuzzlePlayAntTrigger() : WordPuzzleBoosterTrigger("Ant") {}
};

class WordPuzzlePlayBombTrigger : public WordPuzzleBoosterTrigger {
public:
    WordPuzzlePlayBombTrigger() : WordPuzzleBoosterTrigger("Bomb") {}
};

class WordPuzzlePlayFireworksTrigger : public WordPuzzleBoosterTrigger {
public:
    WordPuzzlePlayFireworksTrigger() : WordPuzzleBoosterTrigger("Fireworks") {}
};

class WordPuzzlePlayHammerTrigger : public WordPuzzleBoosterTrigger {
public:
    WordPuzzlePlayHammerTrigger() : WordPuzzleBoosterTrigger("Hammer") {}
};

class WordPuzzlePlayMagicWandTrigger : public WordPuzzleBoosterTrigger {
public:
    WordPuzzlePlayMagicWandTrigger() : WordPuzzleBoosterTrigger("MagicWand") {}
};

class WordPuzzlePlayWoodpeckerTrigger : public WordPuzzleBoosterTrigger {
public:
    WordPuzzlePlayWoodpeckerTrigger() : WordPuzzleBoosterTrigger("Woodpecker") {}
};

} // namespace Corvella::WordPuzzle
