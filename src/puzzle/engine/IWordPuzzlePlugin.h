#pragma once

#include <string>

namespace Corvella::WordPuzzle {

class WordPuzzleGame;
class WordPuzzleMove;
class WordPuzzlePlayer;

// Anything that takes part in a level: told about the game's life steps and about every recorded move.
// Ids are compared exactly (ordinal).
class IWordPuzzlePlugin {
public:
    virtual ~IWordPuzzlePlugin() = default;
    virtual const std::string& Id() const = 0;
    virtual void OnGameCreated(WordPuzzleGame& game) = 0;
    virtual void OnGameStarted(WordPuzzleGame& game) = 0;
    virtual void OnGameCompleted(WordPuzzleGame& game) = 0;
    virtual void OnMove(WordPuzzleGame& game, const WordPuzzleMove& move, WordPuzzlePlayer& player) = 0;
};

// A plugin base whose steps do nothing; subclasses override what they need.
class WordPuzzlePlugin : public IWordPuzzlePlugin {
public:
    const std::string& Id() const override { return tag_; }
    void OnGameCreated(WordPuzzleGame&) override {}
    void OnGameStarted(WordPuzzleGame&) override {}
    void OnGameCompleted(WordPuzzleGame&) override {}
    void OnMove(WordPuzzleGame&, const WordPuzzleMove&, WordPuzzlePlayer&) override {}

protected:
    explicit WordPuzzlePlugin(std::string tag) : tag_(std::move(tag)) {}

private:
    std::string tag_;
};

} // namespace Corvella::WordPuzzle
