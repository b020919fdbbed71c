#pragma once

// Adds every subsystem's sections to the state dump, in the order the dump lists them.
void AddDumpSections();
