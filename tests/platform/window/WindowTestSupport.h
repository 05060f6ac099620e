#pragma once

// Helpers of the window tests: a UI test whose canvas draws on SDL's software renderer (no display needed),
// pixel reading, a pointer journal, small files (PNG sprites, WAV clips), and an Xvfb display of the test's
// own for the tests that open windows.

#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UITestSupport.h"
#include "platform/window/SdlLibraries.h"
#include "platform/window/UIRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Corvella::Engine::Window::Testing {

// One pixel, compared channel by channel within a tolerance.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

inline bool Near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb ToRgb(Color c) {
    const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

// The pixel of an ARGB8888 surface at (x, y), top-left origin.
inline Rgb PixelOf(SDL_Surface* surface, int x, int y) {
    Uint32 pixel = 0;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_LockSurface(surface);
    const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * surface->format->BytesPerPixel,
                surface->format->BytesPerPixel);
    SDL_UnlockSurface(surface);
    SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
    return {r, g, b};
}

// A left-button mouse event of `window` at window pixel (x, y): a press, a release, or a move with the
// button held.
inline SDL_Event MouseEvent(SDL_Window* window, Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(window);
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Writes "<event>#<pointer id>@x,y" for every pointer event it gets.
class PointerJournal : public UI::UIBehaviour,
                       public UI::IPointerDownHandler,
                       public UI::IPointerUpHandler,
                       public UI::IBeginDragHandler,
                       public UI::IDragHandler,
                       public UI::IEndDragHandler {
public:
    explicit PointerJournal(std::vector<std::string>* journal) : journal_(journal) {}

    void OnPointerDown(UI::PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(UI::PointerEventData& d) override { Note("up", d); }
    void OnBeginDrag(UI::PointerEventData& d) override { Note("begin", d); }
    void OnDrag(UI::PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(UI::PointerEventData& d) override { Note("end", d); }

private:
    void Note(const char* what, const UI::PointerEventData& d) {
        journal_->push_back(std::string(what) + "#" + std::to_string(d.pointerId) + "@" +
                            std::to_string(static_cast<int>(std::lround(d.position.x))) + "," +
                            std::to_string(static_cast<int>(std::lround(d.position.y))));
    }
    std::vector<std::string>* journal_;
};

// A PNG of `width` x `height` pixels, each given by `color(x, y)` (top-left origin).
template <typename F> void WritePng(const std::filesystem::path& file, int width, int height, F&& color) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = color(x, y);
            const Uint32 pixel = SDL_MapRGBA(surface->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                                             static_cast<Uint8>(c.b), 255);
            std::memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4, &pixel, 4);
        }
    }
    ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(surface);
}

// A mono 16-bit PCM WAV file at `rate` with the given samples (-1..1).
inline void WriteWav(const std::filesystem::path& file, int rate, const std::vector<float>& samples) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (const float s : samples) {
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    }
}

// A UI whose screen draws on a software surface of the screen's size, with a canvas in screen pixels.
class SoftwareUITest : public UI::Testing::UITest {
protected:
    static constexpr int Width = 200;
    static constexpr int Height = 100;

    SoftwareUITest() {
        SetScreen(Width, Height);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~SoftwareUITest() override {
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }

    UIRenderer& Renderer() {
        if (!renderer_) {
            UIRendererOptions options;
            options.resources = folder.Path() / "shipped";
            options.background = Background;
            renderer_ = std::make_unique<UIRenderer>(sdl_, options);
        }
        return *renderer_;
    }
    // Runs a frame of the engine (layout included) and draws it.
    void Draw() {
        Frame();
        Renderer().RenderFrame(*ui);
    }
    // The pixel at a screen point (origin bottom-left).
    Rgb At(float x, float y) const { return PixelOf(surface_, static_cast<int>(x), Height - 1 - static_cast<int>(y)); }
    // Pixels in a screen rectangle that differ from `colour`.
    int CountOtherThan(Rgb colour, Engine::Rect rect, int tolerance = 24) const {
        int count = 0;
        for (int y = static_cast<int>(rect.YMin()); y < static_cast<int>(rect.YMax()); ++y) {
            for (int x = static_cast<int>(rect.XMin()); x < static_cast<int>(rect.XMax()); ++x) {
                count += Near(At(static_cast<float>(x), static_cast<float>(y)), colour, tolerance) ? 0 : 1;
            }
        }
        return count;
    }

    UI::Image* Box(const std::string& name, Vector2 centre, Vector2 size, Color color, GameObject* parent = nullptr) {
        auto* image = Rect(name, parent, centre, size, {0, 0})->GetGameObject()->AddComponent<UI::Image>();
        image->SetColor(color);
        return image;
    }
    UI::TextLabel* Label(const std::string& text, Vector2 centre, Vector2 size, GameObject* parent = nullptr) {
        auto* label = Rect("Label", parent, centre, size, {0, 0})->GetGameObject()->AddComponent<UI::TextLabel>(text);
        label->SetFontSize(20);
        return label;
    }

    static constexpr Color Background{0.0f, 0.0f, 0.0f, 1.0f};
    SdlLibraries libraries_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<UIRenderer> renderer_;
};

// An Xvfb server on a display it picks itself (so that tests running side by side never share one), with
// DISPLAY pointing at it while it lives. The real display, if any, is never used. The server is ended with the
// test process, even when that one dies.
class XvfbDisplay {
public:
    XvfbDisplay() {
        const std::string program = FindProgram("Xvfb");
        if (program.empty()) {
            error_ = "Xvfb is not installed (package xvfb, see scripts/setup)";
            return;
        }
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            error_ = "no pipe";
            return;
        }
        // Xvfb writes the number of the display it took to the pipe's write end, which it inherits.
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args{program,        "-displayfd", fd,    "-screen", "0",
                                      "1280x1024x24", "-nolisten",  "tcp", "-noreset"};
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) {
                _exit(1);
            }
            fcntl(fds[1], F_SETFD, 0);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);
        if (pid_ < 0) {
            close(fds[0]);
            error_ = "Xvfb could not be started";
            return;
        }
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
            number.push_back(c);
        }
        close(fds[0]);
        if (number.empty()) {
            error_ = "Xvfb did not report its display";
            return;
        }
        display_ = ":" + number;
        setenv("DISPLAY", display_.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~XvfbDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool Ready() const { return !display_.empty(); }
    const std::string& Error() const { return error_; }

private:
    static std::string FindProgram(const std::string& name) {
        const char* path = std::getenv("PATH");
        std::string folders = path ? path : "/usr/bin:/bin";
        std::size_t start = 0;
        while (start <= folders.size()) {
            std::size_t end = folders.find(':', start);
            if (end == std::string::npos) {
                end = folders.size();
            }
            const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
            if (access(candidate.c_str(), X_OK) == 0) {
                return candidate.string();
            }
            start = end + 1;
        }
        return {};
    }

    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

} // namespace Corvella::Engine::Window::Testing
