#pragma once

// Adds the cages' and the seats' sections to the state dump.
void AddCageDumpSections();
