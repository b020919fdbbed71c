/*
 * Parses the command line, answers help and version itself and hands all else to App, whose Run
 * gives the exit code; options that fail to parse return 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseOptions(args, &error);
    if (!options) {
        std::fprintf(stderr, "borvale: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("borvale %s\n", BORVALE_VERSION);
        return 0;
    }
    return App(std::move(*options)).Run();
}
