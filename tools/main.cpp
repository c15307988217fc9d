/*
 * Passes the command-line arguments, without the program name, to RunChipTool.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/ChipTool.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return zorva::tools::RunChipTool(args, std::cout, std::cerr);
}
