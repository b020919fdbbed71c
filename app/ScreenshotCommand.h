#pragma once

class GameSession;

// "screenshot": draws the current frame offscreen at 1820 x 1080 and writes it as a PNG.
void RegisterScreenshotCommand(GameSession& session);
