#pragma once

// Ways for views to describe themselves to a text-only screen (the headless front end): a view can give
// its own lines instead of the labels below it, and the letter wheel tells where its letters are so that a
// word can be swiped across it.

#include "platform/engine/Vector2.h"

#include <string>
#include <vector>

namespace Corvella::Engine::UI {

// A component whose object is shown as these lines (its children are not listed).
class ITextPresentable {
public:
    virtual ~ITextPresentable() = default;
    virtual std::vector<std::string> PresentText() const = 0;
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

} // namespace Corvella::Engine::UI
