// assetgen <recipes_dir> <out_dir>: turns sprite and sound recipes into PNG and WAV files
// and packs each sprite folder onto atlas pages.
// assetgen --pack <folder>: packs the PNG files of a folder onto atlas pages.
#include <exception>
#include <iostream>
#include <string_view>

#include "Atlas.h"
#include "Generate.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--pack") {
        try {
            assetgen::packPngFolder(argv[2]);
        } catch (const std::exception& e) {
            std::cerr << "assetgen: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    if (argc != 3) {
        std::cerr << "usage: assetgen <recipes_dir> <out_dir> | assetgen --pack <folder>\n";
        return 2;
    }
    return assetgen::run(argv[1], argv[2], std::cout, std::cerr);
}
