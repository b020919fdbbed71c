// assetgen <recipes_dir> <out_dir>: turns sprite and sound recipes into PNG and WAV files.
#include <iostream>

#include "Generate.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: assetgen <recipes_dir> <out_dir>\n";
        return 2;
    }
    return assetgen::run(argv[1], argv[2], std::cout, std::cerr);
}
