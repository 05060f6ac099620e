#pragma once

// The story character controller as the scene commands reach it: who is on stage (keyed by the name exactly
// as the script wrote it, with its "@"), their looks, positions and lines. Operations on a name that is not on
// stage do nothing. Main thread only.

#include "framework/core/ICompletionAware.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class INLCharacterController {
public:
    virtual ~INLCharacterController() = default;

    // Short form: on the character's own left or right spot at its default scale, mirrored on the right.
    // Runs on its own (the character's data may have to be loaded first); the caller does not wait.
    virtual void ShowCharacter(const std::string& name, const std::string& impression, float duration, bool right) = 0;
    // Full form: a character new on stage slides in from the side of `x` to (x, y); one already on stage
    // takes the impression at once and moves there over `duration` seconds.
    virtual void ShowCharacter(const std::string& name, const std::string& impression, float x, float y, float scale,
                               float duration, bool flipx, bool flipy) = 0;
    // Takes the character off stage (`warn` has no effect).
    virtual void RemoveCharacter(const std::string& name, bool warn) = 0;
    virtual void MoveCharacter(const std::string& name, float x, float y, float duration) = 0;
    // In front of (`front`) or behind the other characters.
    virtual void MoveCharacterZ(const std::string& name, bool front) = 0;
    // Highlights the speaker and types the line in its box; `completion` is told when the line ends (the tap
    // after the whole line is shown, or by itself when `waitForUserClick` is off). A name that is no known
    // character, and an empty line, tell it at once.
    virtual void Say(const std::string& name, const std::string& text, bool waitForUserClick,
                     std::shared_ptr<ICompletionAware> completion) = 0;
    virtual void ChangeImpression(const std::string& name, const std::string& impression, bool flipx, bool flipy,
                                  float duration) = 0;
    // Both portrait images fade to `alpha` over `duration` seconds.
    virtual void FadeCharacter(const std::string& name, float alpha, float duration) = 0;
    // Both portrait images off, at once.
    virtual void HideCharacter(const std::string& name) = 0;
    virtual bool IsCharacterDisplayed(const std::string& name) const = 0;
};

} // namespace Corvella::Story
