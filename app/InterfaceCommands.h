#pragma once

// "button": presses an interface element by name as a tap on it would. "key": presses and
// releases a key by name ("Space").
void RegisterInterfaceCommands();
