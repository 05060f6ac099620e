#pragma once

// What tests of files share: a fresh folder per use, whole-file reads and writes, the names in a folder.
//
//   ScratchFolder folder;                       // <tmp>/tillora_test_<pid>_<test name>_<n>, empty
//   WriteBytes(folder / "a/b.bin", "bytes");    // creates a/ on the way
//   EXPECT_EQ(ReadBytes(folder / "a/b.bin"), "bytes");

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace Corvella::Testing {

// A fresh, empty folder under the system's temporary folder, removed with its content when it goes. Its name
// holds the prefix, the process id, the running test's name and a counter: tests running side by side, and
// two folders of one test, never share one.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view prefix = "tillora_test") {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(prefix) + "_" + std::to_string(::getpid()) + "_" +
                           (info ? std::string(info->test_suite_name()) + "." + info->name() : std::string("x")) + "_" +
                           std::to_string(counter++);
        for (char& c : name) {
            if (c == '/') {
                c = '_'; // parameterized tests' names
            }
        }
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code error;
        // Read-only files inside do not stop the removal of their folder.
        std::filesystem::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Writes the bytes as the whole file, creating its folder first.
inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The whole file; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// The file names directly inside a folder, sorted.
inline std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file()) {
            names.push_back(it->path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace Corvella::Testing
