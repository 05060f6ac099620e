// chunkpack --in <levelgen output dir> --out <dir>: packs a level pack into the level bank's files.

#include "tools/chunkpack/ChunkPacker.h"

#include <exception>
#include <iostream>
#include <string>
#include <string_view>

// Returns 0 when the pack is written, 1 when packing fails and 2 when the arguments are wrong.
int main(int argc, char** argv) {
    std::string input;
    std::string output;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option in last place has no value to take, so it is reported as unknown too.
        if ((arg == "--in" || arg == "--out") && i + 1 < argc) {
            (arg == "--in" ? input : output) = argv[++i];
        } else {
            std::cerr << "Unknown argument: " << arg << "\n";
            // Clearing the input makes the check below fail, so a bad argument ends in the usage
            // text even if both folders were given.
            input.clear();
            break;
        }
    }
    if (input.empty() || output.empty()) {
        std::cerr << "Usage: chunkpack --in <levelgen output dir> --out <dir>\n";
        return 2;
    }
    try {
        const auto count = Corvella::Tools::ChunkPack::ChunkPacker::PackFolder(input, output);
        std::cout << "Packed " << count << " chunks into " << output << "\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "chunkpack: " << error.what() << "\n";
        return 1;
    }
}
