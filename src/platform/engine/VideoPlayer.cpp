/*
 * Checks a small JSON description of a video and then plays it as a clock running up to the stated
 * length. Play loads the file and either starts the clock or stores an error; Update later reports
 * that error or advances the clock. Draw copies the state into the render target, if one is set.
 * Both events are raised from Update, so a caller of Play is never called back from inside it.
 */
#include "platform/engine/VideoPlayer.h"

#include "platform/engine/Time.h"

#include "framework/core/Exceptions.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

namespace Corvella::Engine {
namespace {

constexpr double MaxVideoSeconds = 24 * 60 * 60;
constexpr std::int64_t MaxVideoSide = 8192;

[[noreturn]] void RefuseVideo(const std::string& what) {
    throw InvalidDataException("The video file is refused: " + what);
}

std::int32_t VideoSide(const nlohmann::json& root, const char* key) {
    const auto it = root.find(key);
    // A number written with a fraction, such as 640.0, is refused too, because JSON parsing stores
    // it as a float.
    if (it == root.end() || !it->is_number_integer()) {
        RefuseVideo(std::string(key) + " is not a whole number");
    }
    const std::int64_t value = it->get<std::int64_t>();
    if (value <= 0 || value > MaxVideoSide) {
        RefuseVideo(std::string(key) + " is out of range");
    }
    return static_cast<std::int32_t>(value);
}

std::string VideoPath(const std::string& url) {
    constexpr std::string_view scheme = "file://";
    return url.starts_with(scheme) ? url.substr(scheme.size()) : url;
}

} // namespace

VideoFile VideoFile::Parse(std::string_view text) {
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value and ends in the same InvalidDataException as the other refusals.
    const nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        RefuseVideo("it is not a JSON object");
    }
    const auto format = root.find("format");
    if (format == root.end() || !format->is_string() || format->get<std::string>() != Format) {
        RefuseVideo("it is not a house video");
    }
    const auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer() || version->get<std::int64_t>() != Version) {
        RefuseVideo("its version is not " + std::to_string(Version));
    }
    VideoFile video;
    if (const auto title = root.find("title"); title != root.end()) {
        if (!title->is_string()) {
            RefuseVideo("title is not a text");
        }
        video.Title = title->get<std::string>();
    }
    const auto length = root.find("lengthSeconds");
    if (length == root.end() || !length->is_number()) {
        RefuseVideo("lengthSeconds is not a number");
    }
    const double seconds = length->get<double>();
    // A NaN would slip through both range comparisons, so finiteness is tested on its own. Exactly
    // 86400 seconds is still accepted.
    if (!std::isfinite(seconds) || seconds <= 0 || seconds > MaxVideoSeconds) {
        RefuseVideo("lengthSeconds is out of range");
    }
    video.Length = std::chrono::duration<double>(seconds);
    video.Width = VideoSide(root, "width");
    video.Height = VideoSide(root, "height");
    return video;
}

std::string VideoFile::Write() const {
    nlohmann::json root = {{"format", Format}, {"version", Version},
                           {"title", Title},   {"lengthSeconds", Length.count()},
                           {"width", Width},   {"height", Height}};
    return root.dump();
}

std::string VideoRenderTarget::Describe() const {
    // Elapsed time is cut down and the length rounded up: 3.9 of 14.2 seconds reads "3/15 s".
    return "Video \xC2\xB7 " + Title + " " + std::to_string(static_cast<long long>(ElapsedSeconds)) + "/" +
           std::to_string(static_cast<long long>(std::ceil(LengthSeconds))) + " s";
}

void VideoPlayer::Play() {
    // Reset before the file is opened, so a failed restart leaves the player stopped at 0. video_
    // keeps its earlier content then, since Parse throws before the assignment.
    playing_ = false;
    elapsed_ = 0;
    errorPending_ = false;
    std::ifstream in(VideoPath(url_), std::ios::binary);
    if (!in) {
        pendingError_ = "The video " + url_ + " cannot be read";
        errorPending_ = true;
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        video_ = VideoFile::Parse(text.str());
    } catch (const Exception& refused) {
        pendingError_ = std::string(refused.what()) + " (" + url_ + ")";
        errorPending_ = true;
        return;
    }
    playing_ = true;
    Draw();
}

void VideoPlayer::Stop() {
    playing_ = false;
    // Also drops an error that Update has not reported yet.
    errorPending_ = false;
}

void VideoPlayer::Update() {
    if (errorPending_) {
        // The flag is cleared and the text moved out before raising, so a handler may call Play
        // again and have a new error wait for the next Update.
        errorPending_ = false;
        const std::string error = std::move(pendingError_);
        error_.Raise(error);
        return;
    }
    if (!playing_) {
        return;
    }
    // Capped at the length, so the last frame drawn shows the full time and not an overshoot.
    elapsed_ = std::min(elapsed_ + static_cast<double>(Time::UnscaledDeltaTime()), video_.Length.count());
    Draw();
    if (elapsed_ >= video_.Length.count()) {
        // Cleared before the event, so a handler that calls Play to loop the video is not undone
        // afterwards.
        playing_ = false;
        ended_.Raise();
    }
}

void VideoPlayer::Draw() {
    if (target_) {
        target_->Title = video_.Title;
        target_->ElapsedSeconds = elapsed_;
        target_->LengthSeconds = video_.Length.count();
    }
}

} // namespace Corvella::Engine
