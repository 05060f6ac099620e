#pragma once

// Ways for views to describe themselves to a text-only screen (the headless front end): a view can give
// its own lines instead of the labels below it, and the letter wheel tells where its letters are so that a
// word can be swiped across it.

#include "platform/engine/Vector2.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Engine::UI {

// A component whose object is shown as these lines (its children are not listed).
class ITextPresentable {
public:
    virtual ~ITextPresentable() = default;
    virtual std::vector<std::string> PresentText() const = 0;
    // A fingerprint of everything the lines are made of, taken without making them (see TextMark): two equal
    // marks give the same lines. A reader of the screen that kept the lines of a mark does not ask for them
    // again while the mark stays. None (the default): the lines are asked for and compared to tell.
    virtual std::optional<std::uint64_t> PresentTextMark() const { return std::nullopt; }
};

// Builds a view's PresentTextMark from the values its lines are made of: each text counts with its length, so
// that the split between two texts counts too.
class TextMark {
public:
    TextMark& Add(std::string_view text) noexcept {
        Mix(text.size());
        Mix(std::hash<std::string_view>{}(text));
        return *this;
    }
    TextMark& Add(const char* text) noexcept { return Add(std::string_view(text)); }
    TextMark& Add(std::uint64_t value) noexcept {
        Mix(value);
        return *this;
    }
    TextMark& Add(bool value) noexcept { return Add(static_cast<std::uint64_t>(value ? 1 : 0)); }
    std::uint64_t Value() const noexcept { return value_; }

private:
    void Mix(std::uint64_t value) noexcept {
        value_ = (value_ ^ value) * 0x100000001b3ull;
        value_ ^= value_ >> 29;
    }
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

// A surface that is swiped across letters to spell a word.
class ILetterSwipeSurface {
public:
    struct Letter {
        std::string text;
        // Screen position of the letter's centre, in pixels.
        Vector2 screenPosition;
    };
    virtual ~ILetterSwipeSurface() = default;
    // The letters in wheel order.
    virtual std::vector<Letter> SwipeLetters() const = 0;
    // False while a swipe would spell nothing (the letters are moving, or the surface is switched off): a
    // typed word then waits for it.
    virtual bool TakesSwipes() const { return true; }
};

// A view that answers typed lines of its own in the text front end (a board cell tapped by its row and column,
// a booster pressed by its name). Asked after the buttons and before a swipe.
class ITextCommandTarget {
public:
    virtual ~ITextCommandTarget() = default;
    // The line is one of this view's commands now.
    virtual bool TakesTextCommand(const std::string& line) const = 0;
    // Runs it; false when it did nothing.
    virtual bool RunTextCommand(const std::string& line) = 0;
};

// One-line notices of what a player's action did where the screen itself does not show it ("! Not a word"),
// for text screens: views post them, the text front end writes them. Main thread only.
class ScreenNotices {
public:
    // Keeps the latest MaxKept when no one takes them (no text screen).
    static constexpr std::size_t MaxKept = 64;
    static void Post(std::string line) {
        Lines().push_back(std::move(line));
        if (Lines().size() > MaxKept) {
            Lines().pop_front();
        }
    }
    // The notices posted since the last call, oldest first.
    static std::vector<std::string> Take() {
        std::vector<std::string> taken(Lines().begin(), Lines().end());
        Lines().clear();
        return taken;
    }

private:
    static std::deque<std::string>& Lines() {
        static std::deque<std::string> lines;
        return lines;
    }
};

} // namespace Corvella::Engine::UI
