/*
 * Hands the command line, less the program name, to Run and exits with its answer.
 */
#include "tools/dailywords/DailyWords.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return Corvella::Tools::DailyWords::Run(args, std::cout, std::cerr);
}
