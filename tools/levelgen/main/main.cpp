/*
 * Passes the arguments after the program name to RunLevelGen and returns its exit code.
 */
#include "tools/levelgen/LevelGenCommand.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return Corvella::Tools::LevelGen::RunLevelGen(args, TILLORA_LEVELGEN_DATA_DIR, std::cout, std::cerr);
}
