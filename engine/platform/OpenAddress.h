#pragma once

#include <string_view>

namespace engine {

// Opens a web address in the browser (or the store's page). Only http and https addresses are
// accepted, so nothing else on the system can be launched through it. Until the window app
// allows it, addresses are only logged: headless runs and tests never start a browser.
bool OpenAddress(std::string_view url);
void AllowOpeningAddresses(bool allowed);

}  // namespace engine
