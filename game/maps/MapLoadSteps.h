#pragma once

// Fills GameManager's map-load hooks with the map manager's steps and with the steps of the
// ground and the camera that take the map's measurements (the blocks near the ground between
// the map's extremes, the camera limits at its borders). The camera's own steps (record and
// reset the start placement, release the camera, move it to the left border) are filled
// only where the camera has not filled them itself. Called by every MapManager when created;
// each step reaches its manager through instance(), so a reloaded scene needs no rewiring.
class MapLoadSteps {
public:
    static void Install();
};
