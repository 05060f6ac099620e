/*
 * Feeds hand-made SDL events to an InputRouter and checks what comes out on the UI side. Handle
 * takes each event with the window's view, turns window positions into screen positions and
 * answers whether it took the event. Pointer events land in the journal through a component on a
 * pad in the left half of the screen, while touches, mouse and wheel are read back from the static
 * TouchInput. The device input works by frames: BeginFrame, then the events, then Publish. The
 * tests that look at pointers, keys and text call Handle alone.
 */
#include "WindowTestSupport.h"

#include "platform/ui/TextInput.h"
#include "platform/ui/TouchInput.h"
#include "platform/window/InputRouter.h"

namespace Corvella::Engine::Window::Testing {
namespace {

using namespace Corvella::Engine::UI;

// A screen of 200 x 100 pixels shown in a window of 400 x 300: 400 x 200 with bands of 50 above and below.
constexpr WindowView View{0, 50, 400, 200, 400, 300};

class InputRouterTest : public UI::Testing::UITest {
protected:
    // TouchInput's state is static and outlives the fixture, so it is reset here to keep one
    // test's touches and mouse from the next.
    ~InputRouterTest() override { TouchInput::Reset(); }

protected:
    InputRouterTest() {
        SetScreen(200, 100);
        // A pointer that moves more than about two pixels starts a drag; the moves in these tests
        // are ten pixels or longer.
        ui->Events().SetDragThreshold(2);
        // The left half of the screen takes the pointers.
        RectTransform* pad = Rect("Pad", nullptr, {50, 50}, {100, 100}, {0, 0});
        pad->GetGameObject()->AddComponent<Image>();
        // Mouse and fingers write to the same journal, so its lines also show the order in which
        // events of different pointers arrived.
        pad->GetGameObject()->AddComponent<PointerJournal>(&journal);
        Frame();
    }

    // SDL_Event is a union and the motion and button members are laid out differently, so only the
    // member that belongs to the type is filled. A motion made here has the left button set in its
    // state, even where no press came before it.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, with y going down. In this view
    // (0.05, 0.7) is window (20, 210); less the band of 50 and halved that is (10, 80) from the
    // top, and flipped it is screen (10, 20).
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }

    std::vector<std::string> journal;
};

TEST_F(InputRouterTest, AMouseDragBecomesPointerEventsAtScreenPositions) {
    InputRouter input(*ui);
    // Window (19, 229) is screen (10, 10): x halved, the band removed and y flipped.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 19, 229), View);
    // This one move passes the drag threshold, so it gives both the begin and the first drag, at
    // the same position. The next move gives a drag alone, and the release gives the up before the
    // end.
    input.Handle(Mouse(SDL_MOUSEMOTION, 59, 149), View);
    input.Handle(Mouse(SDL_MOUSEMOTION, 99, 69), View);
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 99, 69), View);
    EXPECT_EQ(journal, (std::vector<std::string>{"down#-1@10,10", "begin#-1@30,50", "drag#-1@30,50", "drag#-1@50,90",
                                                 "up#-1@50,90", "end#-1@50,90"}));
    EXPECT_FALSE(ui->Events().IsPointerDown(InputRouter::MousePointerId));
}

TEST_F(InputRouterTest, MouseMovesWithoutAPressAndOtherButtonsAreNotPointers) {
    InputRouter input(*ui);
    // The event's state says that the left button is held, but the router has seen no press, and
    // that is what decides.
    EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEMOTION, 59, 149), View));
    SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 19, 229);
    // Position and type are those of a press that reaches the pad in the drag test; the button is
    // the one difference.
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(input.Handle(right, View));
    EXPECT_TRUE(journal.empty());
}

TEST_F(InputRouterTest, FingersTakeTheLowestFreeIdsAndTheMouseSdlMakesFromThemIsIgnored) {
    InputRouter input(*ui);
    input.Handle(Finger(SDL_FINGERDOWN, 501, 0.05f, 0.7f), View); // screen (10, 20)
    input.Handle(Finger(SDL_FINGERDOWN, 502, 0.10f, 0.7f), View);
    // SDL marks the mouse events it makes from touches with this id. Taken as a mouse, the event
    // would press a second pointer at the place of the finger.
    EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 20, 210, SDL_TOUCH_MOUSEID), View));
    input.Handle(Finger(SDL_FINGERUP, 501, 0.05f, 0.7f), View);
    // Finger 501 has given back id 0 and 502 still holds 1, so 503 gets 0. The journal therefore
    // shows two presses of pointer 0, each with its own up.
    input.Handle(Finger(SDL_FINGERDOWN, 503, 0.15f, 0.7f), View);
    input.Handle(Finger(SDL_FINGERMOTION, 503, 0.15f, 0.3f), View); // screen (30, 80)
    input.Handle(Finger(SDL_FINGERUP, 503, 0.15f, 0.3f), View);
    input.Handle(Finger(SDL_FINGERUP, 502, 0.10f, 0.7f), View);
    // This finger was not pressed before, so there is no pointer to release and the event is
    // refused.
    EXPECT_FALSE(input.Handle(Finger(SDL_FINGERUP, 999, 0.1f, 0.1f), View));

    EXPECT_EQ(journal,
              (std::vector<std::string>{"down#0@10,20", "down#1@20,20", "up#0@10,20", "down#0@30,20", "begin#0@30,80",
                                        "drag#0@30,80", "up#0@30,80", "end#0@30,80", "up#1@20,20"}));
    EXPECT_EQ(input.FingersDown(), 0u);
}

TEST_F(InputRouterTest, EscapeAndTheBackKeyPressBackOncePerPress) {
    InputRouter input(*ui);
    int backs = 0;
    auto subscription = ui->Events().BackPressed().Subscribe([&] { ++backs; });
    input.Handle(Key(SDLK_ESCAPE), View);
    // A key held down sends repeats; this one is not counted, so the two presses are the first
    // Escape and the back key.
    input.Handle(Key(SDLK_ESCAPE, true), View);
    input.Handle(Key(SDLK_AC_BACK), View);
    EXPECT_EQ(backs, 2);
}

TEST_F(InputRouterTest, TypingReachesOnlyAFocusedTextInput) {
    InputRouter input(*ui);
    RectTransform* field = Rect("Field", nullptr, {150, 50}, {100, 40}, {0, 0});
    field->GetGameObject()->AddComponent<Image>();
    auto* text = field->GetGameObject()->AddComponent<TextInput>();
    std::vector<std::string> submitted;
    text->OnEndEdit().AddListener([&](const std::string& value) { submitted.push_back(value); });
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // The event's text is a fixed array inside SDL_Event; three bytes and the terminator fit in
    // it.
    std::strcpy(typed.text.text, "h\xC3\xA9");

    // The field exists but has no focus yet, so the text is refused and not kept for later.
    EXPECT_FALSE(input.Handle(typed, View));
    EXPECT_EQ(text->Text(), "");

    // Clicked straight through the UI's events in screen coordinates, at the middle of the field,
    // without the router taking part.
    ui->Events().Click({150, 50});
    ASSERT_EQ(input.FocusedInput(), text);
    input.Handle(typed, View);
    input.Handle(typed, View);
    // Typed twice, the text has four letters in six bytes. Removing one byte alone would leave a
    // broken UTF-8 sequence at the end.
    input.Handle(Key(SDLK_BACKSPACE), View); // the two bytes of the last letter go together
    EXPECT_EQ(text->Text(), "h\xC3\xA9h");
    // Return hands over the text once and takes the focus away, so later typing would be refused
    // again.
    input.Handle(Key(SDLK_RETURN), View);
    EXPECT_EQ(submitted, (std::vector<std::string>{"h\xC3\xA9h"}));
    EXPECT_EQ(input.FocusedInput(), nullptr);
}

// "<finger id>:<phase>@x,y+dx,dy" for each touch of the frame's device input.
std::vector<std::string> TouchLines() {
    std::vector<std::string> lines;
    for (const Touch& t : TouchInput::Touches()) {
        // Rounded to whole pixels, as the positions come from float fractions of the window and
        // need not be exact.
        const auto i = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
        lines.push_back(std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.phase)) + "@" +
                        i(t.position.x) + "," + i(t.position.y) + "+" + i(t.deltaPosition.x) + "," +
                        i(t.deltaPosition.y));
    }
    return lines;
}

TEST_F(InputRouterTest, TheFramesTouchesAndMouseReachTheDeviceInputWithPhasesMovementsAndTheWheel) {
    InputRouter input(*ui);
    struct Step {
        std::vector<SDL_Event> events;
        std::vector<std::string> touches; // phases: 0 Began, 1 Moved, 2 Stationary, 3 Ended
    };
    SDL_Event motion = Mouse(SDL_MOUSEMOTION, 59, 149);
    // Each step is one frame. In the second, finger 501 goes from (10, 20) by way of (20, 50 or
    // less) to (30, 50), and the frame shows the sum, 20 and 30. In the fourth, 501 and 503 both
    // use id 0, and the frame has one entry for that id: the later finger, at (50, 20).
    const Step steps[] = {
        {{Finger(SDL_FINGERDOWN, 501, 0.05f, 0.7f)}, {"0:0@10,20+0,0"}},
        // Two moves in one frame add up; a second finger comes down.
        {{Finger(SDL_FINGERMOTION, 501, 0.10f, 0.7f), Finger(SDL_FINGERMOTION, 501, 0.15f, 0.5f),
          Finger(SDL_FINGERDOWN, 502, 0.5f, 0.5f)},
         {"0:1@30,50+20,30", "1:0@100,50+0,0"}},
        {{}, {"0:2@30,50+0,0", "1:2@100,50+0,0"}},
        // Lifted: Ended in its frame, then gone; a finger down and up in one frame is seen once as Ended.
        {{Finger(SDL_FINGERUP, 501, 0.15f, 0.5f), Finger(SDL_FINGERDOWN, 503, 0.25f, 0.7f),
          Finger(SDL_FINGERUP, 503, 0.25f, 0.7f)},
         {"0:3@50,20+0,0", "1:2@100,50+0,0"}},
        {{Finger(SDL_FINGERUP, 502, 0.5f, 0.5f)}, {"1:3@100,50+0,0"}},
        {{}, {}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        // BeginFrame comes before the events and Publish after them; TouchInput is read once the
        // frame is published. The empty steps still need both calls, to turn a resting finger
        // Stationary and to drop an ended one.
        input.BeginFrame();
        for (const SDL_Event& e : steps[i].events) {
            input.Handle(e, View);
        }
        input.Publish();
        EXPECT_EQ(TouchLines(), steps[i].touches) << "frame " << i;
    }
    EXPECT_FALSE(TouchInput::Mouse().present) << "no mouse reported yet";

    // The mouse: position also without a press, the left button, and the wheel's notches of the frame only.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    input.BeginFrame();
    input.Handle(motion, View);
    input.Handle(wheel, View);
    // A flipped wheel counts the other way round: 2 notches less 1 leaves the 1 expected below.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.wheel.y = 1;
    input.Handle(wheel, View);
    input.Publish();
    EXPECT_TRUE(TouchInput::Mouse().present);
    // The motion's state has the left button set, yet without a press event the mouse is not
    // reported as pressed.
    EXPECT_FALSE(TouchInput::Mouse().pressed);
    EXPECT_NEAR(TouchInput::Mouse().position.x, 30, 0.5);
    EXPECT_NEAR(TouchInput::Mouse().position.y, 50, 0.5);
    EXPECT_FLOAT_EQ(TouchInput::MouseScrollDelta(), 1.0f);
    // A new frame starts with the wheel at zero, while the mouse's position and button carry over
    // until an event changes them.
    input.BeginFrame();
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 19, 229), View);
    input.Publish();
    EXPECT_TRUE(TouchInput::Mouse().pressed);
    EXPECT_NEAR(TouchInput::Mouse().position.x, 10, 0.5);
    EXPECT_NEAR(TouchInput::Mouse().position.y, 10, 0.5);
    EXPECT_FLOAT_EQ(TouchInput::MouseScrollDelta(), 0.0f);
    input.BeginFrame();
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 19, 229), View);
    // Taken as the mouse, this press would move it to about (50, 90) and press it again; the
    // position below stays at 10.
    EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 99, 69, SDL_TOUCH_MOUSEID), View));
    input.Publish();
    EXPECT_FALSE(TouchInput::Mouse().pressed);
    EXPECT_NEAR(TouchInput::Mouse().position.x, 10, 0.5) << "SDL's mouse made from touches is left out";
    // The pointer routing saw the same press as before.
    EXPECT_EQ(journal, (std::vector<std::string>{"down#0@10,20", "begin#0@20,20", "drag#0@20,20", "drag#0@30,50",
                                                 "down#1@100,50", "up#0@30,50", "end#0@30,50", "down#0@50,20",
                                                 "up#0@50,20", "up#1@100,50", "down#-1@10,10", "up#-1@10,10"}));
}

TEST_F(InputRouterTest, SdlsQuitEventAsksTheApplicationToQuit) {
    InputRouter input(*ui);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The quit event changes nothing in the UI; it sets the request on the fixture's runtime, from
    // where the application can read it.
    input.Handle(quit, View);
    EXPECT_TRUE(runtime->QuitRequested());
}

} // namespace
} // namespace Corvella::Engine::Window::Testing
