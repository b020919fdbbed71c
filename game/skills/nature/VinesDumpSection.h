#pragma once

// Adds the vines' section to the state dump.
void AddVinesDumpSection();
