#pragma once

// Adds the teleport gates' section to the state dump.
void AddTeleportDumpSection();
