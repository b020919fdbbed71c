#pragma once

// Adds the vehicles' section to the state dump.
void AddVehicleDumpSection();
