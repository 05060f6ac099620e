/*
 * Opens an SDL window for a UI system and drives it from two hooks in the runtime's frame:
 * EarlyUpdate reads the event queue and publishes input, EndOfFrame draws. A frame goes first into
 * an offscreen texture of the screen's size, which is then copied, scaled and centred, into a
 * visible window; screenshots read that same texture. The screen size follows the renderer's
 * output, so a resize met while pumping events leads to a new texture at the next Present. What
 * was made from the SDL renderer is released before it, and the renderer before its window.
 */
#include "platform/window/WindowFrontEnd.h"

#include "framework/core/Exceptions.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

namespace Corvella::Engine::Window {

using namespace Corvella::Engine::UI;

namespace {

// An SDL stream over a growing byte buffer, for SDL_image to encode into. SDL_image ignores the write errors of
// the stream it is given (a full disk leaves an empty or cut file and reports success), so a picture is encoded
// into memory first and written with checked file I/O.
struct ScreenshotBuffer {
    std::vector<std::uint8_t> bytes;
    // May lie past the end after a seek; the next write then fills the gap with zeros.
    std::size_t position = 0;
};

// The stream only borrows the buffer, which is a local of EncodeScreenshot and has to outlive the
// stream.
ScreenshotBuffer& ScreenshotBufferOf(SDL_RWops* stream) {
    return *static_cast<ScreenshotBuffer*>(stream->hidden.unknown.data1);
}

Sint64 SDLCALL ScreenshotBufferSize(SDL_RWops* stream) {
    return static_cast<Sint64>(ScreenshotBufferOf(stream).bytes.size());
}

// An offset counts from the start unless whence says otherwise. With 100 bytes and the position at
// 40, an offset of -10 leads to 30 from the current position and to 90 from the end. A result
// below zero leaves the position as it was and returns SDL's error value.
Sint64 SDLCALL ScreenshotBufferSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    ScreenshotBuffer& buffer = ScreenshotBufferOf(stream);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR) {
        base = static_cast<Sint64>(buffer.position);
    } else if (whence == RW_SEEK_END) {
        base = static_cast<Sint64>(buffer.bytes.size());
    }
    const Sint64 to = base + offset;
    if (to < 0) {
        return SDL_SetError("Seek before the start of the screenshot buffer");
    }
    buffer.position = static_cast<std::size_t>(to);
    return to;
}

// The stream is for writing only, so a read reports no objects.
std::size_t SDLCALL ScreenshotBufferRead(SDL_RWops*, void*, std::size_t, std::size_t) {
    return 0;
}

// Returns the number of objects, not bytes, as SDL expects. Writing overwrites what is there and
// grows the buffer only by what sticks out: 4 bytes at position 8 of a 10-byte buffer replace the
// last two and make it 12 long.
std::size_t SDLCALL ScreenshotBufferWrite(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
    ScreenshotBuffer& buffer = ScreenshotBufferOf(stream);
    const std::size_t length = size * count;
    if (length == 0) {
        return count;
    }
    if (buffer.position + length > buffer.bytes.size()) {
        buffer.bytes.resize(buffer.position + length);
    }
    std::memcpy(buffer.bytes.data() + buffer.position, data, length);
    buffer.position += length;
    return count;
}

// Frees the stream alone; the encoded bytes stay in the buffer for the caller.
int SDLCALL ScreenshotBufferClose(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

// The size the window opens at: the first scaling root canvas's reference resolution (else the screen size),
// fitted to the desktop.
void OpeningSize(UISystem& ui, const WindowOptions& options, int& width, int& height) {
    Vector2 reference = ui.ScreenSize();
    for (Canvas* canvas : ui.RootCanvases()) {
        const Vector2 resolution = canvas->ReferenceResolution();
        if (canvas->ScaleMode() == CanvasScaleMode::ScaleWithScreenSize && resolution.x > 0 && resolution.y > 0) {
            reference = resolution;
            break;
        }
    }
    if (reference.x < 1.0f || reference.y < 1.0f) {
        reference = {1080.0f, 1920.0f};
    }
    float factor = 1.0f;
    SDL_Rect desktop{};
    if (SDL_GetDisplayUsableBounds(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
        // The 1 in the list keeps the window from opening larger than the reference. One factor
        // serves both sides, so the shape is kept. If the desktop's bounds are unknown, the factor
        // stays 1.
        factor = std::min({1.0f, WindowFrontEnd::DesktopShare * static_cast<float>(desktop.w) / reference.x,
                           WindowFrontEnd::DesktopShare * static_cast<float>(desktop.h) / reference.y});
    }
    // A width or height given in the options is taken as it is, without fitting, and each side is
    // decided on its own.
    width = options.width > 0 ? options.width : std::max(1, static_cast<int>(std::lround(reference.x * factor)));
    height = options.height > 0 ? options.height : std::max(1, static_cast<int>(std::lround(reference.y * factor)));
}

} // namespace

WindowFrontEnd::WindowFrontEnd(UISystem& ui, WindowOptions options)
    : ui_(&ui), libraries_(SDL_INIT_VIDEO | SDL_INIT_EVENTS), input_(ui), hidden_(options.hidden) {
    // Without a display SDL falls back to drawing offscreen: fine for a hidden window, useless for one to play in.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!options.hidden && (driver == "offscreen" || driver == "dummy")) {
        throw InvalidOperationException("There is no display to open the window on (SDL has only its " + driver +
                                        " video driver); set DISPLAY, or run it under xvfb-run.");
    }
    int width = 0;
    int height = 0;
    OpeningSize(ui, options, width, height);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        throw InvalidOperationException("The window could not be opened: " + SdlLibraries::LastError());
    }
    try {
        if (!options.softwareRendering) {
            sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        }
        // Reached without a renderer either because software was asked for or because the
        // accelerated one could not be made.
        if (!sdlRenderer_) {
            sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        }
        if (!sdlRenderer_) {
            throw InvalidOperationException("The window has no renderer: " + SdlLibraries::LastError());
        }
        renderer_ = std::make_unique<UIRenderer>(sdlRenderer_, std::move(options.renderer));
        gui_ = std::make_unique<GuiOverlay>(sdlRenderer_);
        // Has to come before EnsureTarget, which takes the texture's size from the screen size set
        // here.
        FollowWindowSize();
        EnsureTarget();
    } catch (...) {
        // The destructor does not run when the constructor throws, so the parts are released here
        // by hand. EnsureTarget is the last step of the try block, so there is no target texture
        // to release.
        gui_.reset();
        renderer_.reset();
        if (sdlRenderer_) {
            SDL_DestroyRenderer(sdlRenderer_);
        }
        SDL_DestroyWindow(window_);
        throw;
    }
    // Typing goes to text inputs only while one has the focus.
    SDL_StopTextInput();
    // The hooks capture this, so they are added last, when nothing after them can fail and leave
    // them behind, and the destructor disposes of them first.
    startOfFrame_ = ui.Runtime().AddFrameSystem(FramePhase::EarlyUpdate, [this] { PumpEvents(); });
    endOfFrame_ = ui.Runtime().AddFrameSystem(FramePhase::EndOfFrame, [this] { Present(); });
}

WindowFrontEnd::~WindowFrontEnd() {
    startOfFrame_.Dispose();
    endOfFrame_.Dispose();
    if (typing_) {
        SDL_StopTextInput();
    }
    gui_.reset();
    renderer_.reset();
    if (target_) {
        SDL_DestroyTexture(target_);
    }
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
}

// Uses the renderer's output size in pixels. A failed query or an empty size keeps the previous
// screen size.
void WindowFrontEnd::FollowWindowSize() {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(sdlRenderer_, &width, &height) == 0 && width > 0 && height > 0) {
        auto& engine = ui_->Runtime().MutableOptions();
        engine.screenWidth = width;
        engine.screenHeight = height;
    }
}

void WindowFrontEnd::EnsureTarget() {
    const Vector2 screen = ui_->ScreenSize();
    const int width = std::max(1, static_cast<int>(std::lround(screen.x)));
    const int height = std::max(1, static_cast<int>(std::lround(screen.y)));
    if (target_ && width == targetWidth_ && height == targetHeight_) {
        return;
    }
    if (target_) {
        SDL_DestroyTexture(target_);
    }
    // A failure leaves target_ null, so the next call tries again instead of trusting the old
    // size.
    target_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target_) {
        throw InvalidOperationException("The window cannot draw offscreen: " + SdlLibraries::LastError());
    }
    targetWidth_ = width;
    targetHeight_ = height;
}

WindowView WindowFrontEnd::View() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    WindowView view;
    view.windowWidth = static_cast<float>(width);
    view.windowHeight = static_cast<float>(height);
    const Vector2 screen = ui_->ScreenSize();
    if (width <= 0 || height <= 0 || screen.x <= 0.0f || screen.y <= 0.0f) {
        view.width = view.windowWidth;
        view.height = view.windowHeight;
        return view;
    }
    // The screen keeps its shape: it fills the window along one side and is centred along the other.
    const float fit = std::min(view.windowWidth / screen.x, view.windowHeight / screen.y);
    // For a 1080 x 1920 screen in a 1000 x 960 window the fit is 0.5: the view is 540 x 960, with
    // 230 free on the left and right.
    view.width = screen.x * fit;
    view.height = screen.y * fit;
    view.x = (view.windowWidth - view.width) * 0.5f;
    view.y = (view.windowHeight - view.height) * 0.5f;
    return view;
}

void WindowFrontEnd::PumpEvents() {
    WindowView view = View();
    input_.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                FollowWindowSize();
                // Later events in the same queue are mapped with the new size.
                view = View();
                break;
            case SDL_WINDOWEVENT_CLOSE:
                ui_->Runtime().RequestQuit();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                ui_->Runtime().SetFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                ui_->Runtime().SetFocus(false);
                break;
            default:
                break;
            }
            continue;
        }
        // A press that starts over the immediate GUI's windows is theirs, with its moves and its release.
        if (gui_->Handle(event, view, ui_->ScreenSize())) {
            continue;
        }
        input_.Handle(event, view);
    }
    input_.Publish();
    const bool wantsText = input_.FocusedInput() != nullptr;
    // SDL is told only when the wish for text changes, not every frame.
    if (wantsText != typing_) {
        typing_ = wantsText;
        if (typing_) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

void WindowFrontEnd::Present() {
    EnsureTarget();
    SDL_SetRenderTarget(sdlRenderer_, target_);
    renderer_->RenderFrame(*ui_);
    gui_->Draw(ui_->Gui(), ui_->ScreenSize(), 1.0f / 60.0f);
    // Reset before the output size is read below, since SDL reports the target's size while one is
    // set.
    SDL_SetRenderTarget(sdlRenderer_, nullptr);
    // Counted before the early return, so hidden windows can be captured too.
    ++framesDrawn_;
    if (hidden_) {
        // Nobody sees a hidden window: the offscreen frame is all there is to keep (a screenshot reads it), and
        // copying it into the window would be most of the frame's drawing on a software renderer.
        return;
    }

    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &outputWidth, &outputHeight);
    const WindowView view = View();
    // The view is in window units, the copy in output pixels. If a window 800 wide has an output
    // of 1600, the factor is 2 and an x of 50 becomes 100.
    const float toOutputX = view.windowWidth > 0.0f ? static_cast<float>(outputWidth) / view.windowWidth : 1.0f;
    const float toOutputY = view.windowHeight > 0.0f ? static_cast<float>(outputHeight) / view.windowHeight : 1.0f;
    const SDL_Rect shown{
        static_cast<int>(std::lround(view.x * toOutputX)), static_cast<int>(std::lround(view.y * toOutputY)),
        static_cast<int>(std::lround(view.width * toOutputX)), static_cast<int>(std::lround(view.height * toOutputY))};
    // Black fills the bars that the centred view leaves free.
    SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
    SDL_RenderClear(sdlRenderer_);
    SDL_RenderCopy(sdlRenderer_, target_, nullptr, &shown);
    SDL_RenderPresent(sdlRenderer_);
}

std::vector<std::uint8_t> WindowFrontEnd::EncodeScreenshot() const {
    if (framesDrawn_ == 0) {
        throw InvalidOperationException("No frame has been drawn yet.");
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, targetWidth_, targetHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        throw IOException("The screenshot could not be made: " + SdlLibraries::LastError());
    }
    // The caller's render target is put back after the read, so a capture does not redirect later
    // drawing.
    SDL_Texture* previous = SDL_GetRenderTarget(sdlRenderer_);
    SDL_SetRenderTarget(sdlRenderer_, target_);
    const int read =
        SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch);
    SDL_SetRenderTarget(sdlRenderer_, previous);
    ScreenshotBuffer buffer;
    // Stays -1 when the read or the stream's allocation fails, so those cases end in the same
    // exception.
    int saved = -1;
    if (read == 0) {
        if (SDL_RWops* stream = SDL_AllocRW()) {
            stream->type = SDL_RWOPS_UNKNOWN;
            stream->hidden.unknown.data1 = &buffer;
            stream->size = ScreenshotBufferSize;
            stream->seek = ScreenshotBufferSeek;
            stream->read = ScreenshotBufferRead;
            stream->write = ScreenshotBufferWrite;
            stream->close = ScreenshotBufferClose;
            // The final 1 makes SDL_image close the stream, which frees it.
            saved = IMG_SavePNG_RW(surface, stream, 1);
        }
    }
    // Copied before further SDL calls can replace the message.
    const std::string reason = SdlLibraries::LastError();
    SDL_FreeSurface(surface);
    if (saved != 0 || buffer.bytes.empty()) {
        throw IOException("The screenshot could not be encoded: " + reason);
    }
    // A member of a local is not moved implicitly on return, so the move avoids copying the
    // picture.
    return std::move(buffer.bytes);
}

void WindowFrontEnd::SaveScreenshot(const std::filesystem::path& file) const {
    // Encoded before the file is opened, since opening truncates it: a failed encoding leaves an
    // existing file as it was.
    const std::vector<std::uint8_t> png = EncodeScreenshot();
    const auto fail = [&file](int error) {
        throw IOException("The screenshot could not be written to '" + file.string() +
                          "': " + std::generic_category().message(error));
    };
    // Cleared so that an old error is not reported; when the stream fails without setting errno,
    // EIO stands in.
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        fail(errno != 0 ? errno : EIO);
    }
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes what is still buffered, so the check has to follow it to notice a full disk.
    out.close();
    if (!out) {
        fail(errno != 0 ? errno : EIO);
    }
}

} // namespace Corvella::Engine::Window
