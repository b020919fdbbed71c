// templategen <tables_dir> <out_dir>: writes block, debris and effect templates from tables.
// templategen --values <tables_dir>: prints the block numbers as a Markdown table.
#include <iostream>
#include <string>

#include "Generate.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--values")
        return templategen::PrintValues(argv[2], std::cout, std::cerr);
    if (argc != 3) {
        std::cerr << "usage: templategen <tables_dir> <out_dir> | --values <tables_dir>\n";
        return 2;
    }
    return templategen::Run(argv[1], argv[2], std::cout, std::cerr);
}
