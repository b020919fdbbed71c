#pragma once

// "button": presses an interface element by name as a tap on it would.
void RegisterInterfaceCommands();
