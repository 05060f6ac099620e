#pragma once

// Shared by the fuzz targets. Each target defines
//     extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
// which reads one input as the game would and checks what must hold for any input. An expected refusal of
// bad input (an error of the framework's hierarchy) is a normal end; anything else that escapes (another
// exception, a failed check, a sanitizer report) is a defect.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) noexcept {
    return {reinterpret_cast<const char*>(data), size};
}

inline std::span<const std::uint8_t> AsBytes(const std::uint8_t* data, std::size_t size) noexcept {
    return {data, size};
}

// Ends the run as a crash, so that the fuzzer keeps the input (and the replay test fails on it).
[[noreturn]] inline void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}

inline void Check(bool condition, std::string_view what) {
    if (!condition) {
        Fail(what);
    }
}

// Notes an input the reader refused, with the reason, when the environment sets TILLORA_FUZZ_VERBOSE (to see
// whether seeds get past the first checks).
inline void Refused(const std::exception& error) {
    if (std::getenv("TILLORA_FUZZ_VERBOSE") != nullptr) {
        std::fprintf(stderr, "refused: %s\n", error.what());
    }
}

// Splits an input into the parts between `separator` bytes (targets that need several texts out of one
// input); at most `count` parts, the last one taking the rest.
inline std::vector<std::string_view> Split(std::string_view text, char separator, std::size_t count) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const auto at = text.find(separator);
        if (at == std::string_view::npos) {
            break;
        }
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    parts.push_back(text);
    return parts;
}

// A scratch folder of the process for targets whose reader takes files: in memory (/dev/shm) where the
// machine has it, so that writing an input per run stays cheap.
std::string ScratchFolder();

} // namespace Corvella::Fuzz
