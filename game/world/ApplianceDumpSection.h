#pragma once

// Adds this subsystem's sections to the state dump.
void AddApplianceDumpSection();
