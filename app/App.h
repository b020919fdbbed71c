#pragma once

#include "app/Options.h"

// Sets the engine up from the command line and runs it: a window when a display exists,
// otherwise (or with --headless) the headless runner.
class App {
public:
    explicit App(Options options);
    int Run();

private:
    bool WantsHeadless() const;
    int RunHeadless();
    std::string ResolveAssetDir() const;
    void LoadProjectSettings();

    Options options_;
};
