#pragma once

// Adds the tutorials' section to the state dump.
void AddTutorialDumpSection();
