#pragma once

// The engine's minimal video player. A house video is a small JSON file that states what it shows and how long
// it plays:
//
//   {"format": "house-video", "version": 1, "title": "Golden Wheat", "lengthSeconds": 15, "width": 640,
//    "height": 360}
//
// The player reads the file when it starts, then plays it for its stated length on unscaled time, reporting
// the end (LoopPointReached) or an error (ErrorReceived; a file it cannot read or that is not such a file),
// each once, never by raising. What it plays into is its render target: the window draws it as a frame with
// the elapsed time, the terminal as a line. Main thread.

#include "platform/engine/Behaviour.h"

#include "framework/core/Event.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Corvella::Engine {

struct VideoFile {
    static constexpr const char* Format = "house-video";
    static constexpr std::int32_t Version = 1;

    std::string Title;
    std::chrono::duration<double> Length{0};
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    // InvalidDataException for a text that is not such a file (a length beyond a day, a size beyond 8192).
    static VideoFile Parse(std::string_view text);
    // The file's text form, which Parse reads back.
    std::string Write() const;
    bool operator==(const VideoFile&) const = default;
};

// What a video plays into: its size and what is on it now.
struct VideoRenderTarget {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::string Title;
    double ElapsedSeconds = 0;
    double LengthSeconds = 0;
    // "Video · Golden Wheat 3/15 s".
    std::string Describe() const;
};

class VideoPlayer : public Behaviour {
public:
    VideoPlayer() = default;
    VideoPlayer(const VideoPlayer& other) : Behaviour(other), url_(other.url_) {}

    // A file path, or "file://" and a path.
    const std::string& Url() const noexcept { return url_; }
    void SetUrl(std::string url) { url_ = std::move(url); }
    const std::shared_ptr<VideoRenderTarget>& TargetTexture() const noexcept { return target_; }
    void SetTargetTexture(std::shared_ptr<VideoRenderTarget> target) { target_ = std::move(target); }

    // Reads the file and starts it; an unreadable file reports its error with the next frame.
    void Play();
    void Stop();
    bool IsPlaying() const noexcept { return playing_; }
    double Time() const noexcept { return elapsed_; }
    const VideoFile& Video() const noexcept { return video_; }

    Event<>& LoopPointReached() noexcept { return ended_; }
    Event<const std::string&>& ErrorReceived() noexcept { return error_; }

protected:
    void Update() override;

private:
    void Draw();

    std::string url_;
    std::shared_ptr<VideoRenderTarget> target_;
    VideoFile video_;
    bool playing_ = false;
    double elapsed_ = 0;
    std::string pendingError_;
    bool errorPending_ = false;
    Event<> ended_;
    Event<const std::string&> error_;
};

} // namespace Corvella::Engine
