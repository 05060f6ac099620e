/*
 * Passes the arguments after the program name to RunWordDefs and returns its exit code.
 */
#include "tools/worddefs/WordDefsCommand.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return Corvella::Tools::WordDefs::RunWordDefs(args, std::cout, std::cerr);
}
