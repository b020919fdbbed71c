#pragma once

#include "Image.h"

namespace assetgen {

float clamp01(float v);
float smoothstep(float edge0, float edge1, float x);

// Antialiased coverage of a pixel whose centre is `distance` outside an edge;
// `soft` widens the ramp into a feather.
float coverage(float distance, float soft = 1.0f);

// Blends a soft-edged disc (x, y centre, radius r) over the image.
void drawDisc(Image& image, float x, float y, float r, const Color& color, float soft = 1.0f);

}  // namespace assetgen
