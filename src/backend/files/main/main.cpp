// zipfiles --out <archive.zip> <file>...
// Writes the files into one ZIP archive, each under its own file name, in the order given (see
// ZipArchiveWriter). Exit code 0 on success, 1 when a file could not be read or the archive not written,
// 2 for bad arguments.

#include "backend/files/ZipArchiveWriter.h"
#include "platform/files/DurableFiles.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::filesystem::path output;
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--out" && i + 1 < argc) {
            output = argv[++i];
        } else if (!argument.empty() && argument.rfind("--", 0) != 0) {
            inputs.emplace_back(argument);
        } else {
            std::cerr << "zipfiles: unknown argument " << argument << "\n";
            return 2;
        }
    }
    if (output.empty()) {
        std::cerr << "usage: zipfiles --out <archive.zip> <file>...\n";
        return 2;
    }
    try {
        std::vector<Corvella::ZipArchiveWriter::Entry> entries;
        for (const auto& input : inputs) {
            std::ifstream stream(input, std::ios::binary);
            if (!stream) {
                std::cerr << "zipfiles: cannot read " << input.string() << "\n";
                return 1;
            }
            std::string content((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
            entries.push_back({input.filename().string(), std::move(content)});
        }
        const auto bytes = Corvella::ZipArchiveWriter::Build(entries);
        Corvella::DurableFiles::WriteAllBytes(
            output, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::exception& e) {
        std::cerr << "zipfiles: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
