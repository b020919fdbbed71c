#pragma once

#include <ostream>
#include <string>
#include <vector>

// What --check-assets found. Anything in `missing` fails the check; `notBuiltYet` lists what
// later work adds (skill templates, game components, art outside the block catalogue).
struct AssetReport {
    std::vector<std::string> missing;
    std::vector<std::string> notBuiltYet;
    int templates = 0;  // instantiated
    int sprites = 0;    // looked up
};

// Instantiates every template the game can ask for, checks the children the game finds by
// name, and looks up every sprite the block catalogue names and every clip the sound table
// names. Needs a running engine, the asset root and the project settings.
AssetReport CheckAssets();

// One line per problem, then a summary; returns 1 when anything is missing, else 0.
int PrintAssetReport(const AssetReport& report, std::ostream& out);
