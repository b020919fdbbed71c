#pragma once

// "setting": stores values in the settings store as the settings panel would.
void RegisterSettingCommand();
