#pragma once

// One frame on a collection wall (layout component "PuzzleCollectionWallFrame" on a frame of the collection view's
// "_frames": "frameType" 0 to 6, its layout variant; "frameId", its position on the wall, else its index there).
// Its parts are found by name below it: "Picture" (Image, the campaign's picture through an ImageLoader),
// "Palettes" (one PuzzlePallete per type), "Locker" (the lock overlay), "Continue" (the continue label); its own
// Button is the frame's button.
//
// Its motions are named states played over the engine's tween layer on the frames' unscaled time:
//   "shift_r" / "shift_l"  it comes in from the right (towards the next wall) or the left after a wait of its own;
//   "lock"                 it shakes (a locked frame tapped);
//   "fly_out"              it is drawn above its siblings and flies onto a point at a size (the viewer's picture);
//                          at the end it calls FlyCompleted(0);
//   "fly_in"               it flies back to its place at its size; at the end FlyCompleted(1), and it is back in
//                          its order among its siblings.
// FlyCompleted(state) raises FrameHided(state == 1) for the states 0 and 1 and ignores any other. Without the tween
// layer every motion shows its end at once (the fly states still end through FlyCompleted). Its place (anchored
// position, scale, sibling index) is taken once, when it is first asked for it.

#include "events/adventure/PuzzleAdventureBoard.h"

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/UILayoutLoader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora::Presentation {

// A frame's layout variant on the wall.
enum class WallFrameType : std::int32_t {
    Variant0 = 0,
    Variant1 = 1,
    Variant2 = 2,
    Variant3 = 3,
    Variant4 = 4,
    Variant5 = 5,
    Variant6 = 6,
};

class PuzzleCollectionWallFrame : public Engine::Behaviour {
public:
    static constexpr const char* ShiftRightState = "shift_r";
    static constexpr const char* ShiftLeftState = "shift_l";
    static constexpr const char* LockState = "lock";
    static constexpr const char* FlyOutState = "fly_out";
    static constexpr const char* FlyInState = "fly_in";
    static constexpr float ShiftDuration = 0.3f;
    static constexpr float ShiftDistance = 60.0f;
    static constexpr float FlyDuration = 0.45f;
    static constexpr float LockDuration = 0.4f;
    static constexpr float LockDegrees = 8.0f;

    WallFrameType FrameType() const noexcept { return frameType_; }
    void SetFrameType(WallFrameType type) noexcept { frameType_ = type; }
    std::int32_t FrameID() const noexcept { return frameId_; }
    void SetFrameID(std::int32_t id) noexcept { frameId_ = id; }
    bool HasLayoutFrameID() const noexcept { return layoutFrameId_; }
    Engine::UI::Button* FrameButton() const;
    // The lock overlay and the continue label.
    bool Locker() const;
    void SetLocker(bool shown);
    bool ContinueState() const;
    void SetContinueState(bool shown);

    // The picture: loaded from an address, or given its sprite; FrameSprite is the sprite it shows (empty: none).
    void SetupImagesByURL(const std::string& url);
    void SetupImagesSprite(const std::string& sprite);
    std::string FrameSprite() const;

    // Every palette hidden; or the palette of `type` (the last one when several) shown with its covers, each piece
    // (piece ID - 1, revealed) hiding the cover at that position when revealed. None: no palette of that type.
    void ResetPuzzlePalletes();
    void AssignPuzzlePallete(PuzzlePalleteType type, const std::vector<std::pair<std::int32_t, bool>>& pieces);
    Engine::GameObject* CurrentPalette() const { return currentPalette_.Get(); }

    // The named states (see above). `towardsNext`: from the right.
    void PlayShiftAnimation(bool towardsNext, float delay);
    void PlayLockerAnimation();
    // `target` a point in the world, `scale` a factor of its own scale.
    void FlyOut(const Engine::Vector3& target, float scale);
    void FlyIn();
    void FlyCompleted(std::int32_t state);
    // The state it played last ("" before any), and whether its motion still runs.
    const std::string& State() const noexcept { return state_; }
    bool IsMoving() const;
    Event<bool>& FrameHided() noexcept { return frameHided_; }

    // Its place, taken at the first call; back there at once (its motions stopped, unturned, in its order).
    void TakeHome();
    void PutHome();
    const Engine::Vector2& HomePosition() const noexcept { return homePosition_; }
    const Engine::Vector3& HomeScale() const noexcept { return homeScale_; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnDestroy() override;

private:
    void Play(const char* state);
    void StopMotions();

    WallFrameType frameType_ = WallFrameType::Variant0;
    std::int32_t frameId_ = 0;
    bool layoutFrameId_ = false;
    Engine::ObjectPtr<Engine::GameObject> currentPalette_;
    std::string state_;
    bool homeTaken_ = false;
    Engine::Vector2 homePosition_;
    Engine::Vector3 homeScale_{1, 1, 1};
    std::size_t homeSibling_ = 0;
    std::vector<Engine::Tween> motions_;
    Event<bool> frameHided_;
};

} // namespace Corvella::Tillora::Presentation
