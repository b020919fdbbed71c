#pragma once

#include <numbers>

#include "Layer.h"

// The layer types a sprite recipe can use, with their parameters. Sizes and positions
// are pixels with the origin at the bottom-left; colours are "#rrggbb" or "#rrggbbaa";
// a ramp is a list of [position 0..1, colour]; a span is a number or [lo, hi].
// Every layer also takes "blend" (normal, multiply, screen, add), "opacity", "clip"
// (paint only over what is already there), "rect" [x, y, w, h] and "seed".

namespace assetgen {

// Layer angles are given in degrees.
inline constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// fill: color.
LayerPtr makeFillLayer(const Params& params);
// gradient: kind (linear | radial), from/to [x, y] (linear, default bottom to top),
// center [x, y] and radius (number or [rx, ry]) for radial, stops (ramp).
LayerPtr makeGradientLayer(const Params& params);
// noise: kind (fbm | ridged | turbulence | cells), scale (feature size, number or
// [sx, sy]), octaves, gain, warp (pixels), contrast, bias, ramp.
LayerPtr makeNoiseLayer(const Params& params);
// speckle: density (dots per 1000 px²), radius (span), colors, alpha (span), soft.
LayerPtr makeSpeckleLayer(const Params& params);
// streaks: angle (degrees), count or positions (0..1 across), width (span), alpha
// (span), color, soft (0..1), length (span; streaks then start anywhere and fade out).
LayerPtr makeStreaksLayer(const Params& params);
// stripes: period (pixels), angle (degrees; the direction the profile advances, 0 =
// along x, so the stripes stand upright), offset (pixels), ramp (colour across one
// period, 0..1).
LayerPtr makeStripesLayer(const Params& params);
// bevel: width, light, shade (alphas of the white and black edges), radius, inset,
// angle (where the light comes from, default 135 = upper left).
LayerPtr makeBevelLayer(const Params& params);
// rivets: layout (border | grid | points), spacing (number or [sx, sy]), margin,
// points (for layout points), radius, color, style (dome | hole).
LayerPtr makeRivetsLayer(const Params& params);
// cracks: points (impact points) or origins (how many, placed at random), rays (span),
// length (span), step, wander (radians), fork (chance per step), width, minWidth,
// rings, ringSpacing, ringChance (cross-cracks between rays), color, rim, rimOffset.
LayerPtr makeCracksLayer(const Params& params);
// brick: brick [w, h], mortar (joint width), mortarColor, colors, variation, bond
// (row offset 0..1), offset [x, y], noise, wear (edge erosion), shading, spots.
LayerPtr makeBrickLayer(const Params& params);
// stone: stone [w, h] (average size), jitter (0 regular .. 1 rubble), joint,
// jointColor, colors, variation, noise, roundness, shading, wobble.
LayerPtr makeStoneLayer(const Params& params);
// wood: plank (width), direction (vertical | horizontal), seam, seamColor, light,
// dark, rings (grain lines per pixel), warp, knots (per 200 px of plank), knotSize
// (span), variation, nails (spacing along the plank, 0 = none).
LayerPtr makeWoodLayer(const Params& params);
// shapes: items, drawn in order. Each item has a "shape":
//   circle (center, radius), ellipse (center, radii), rect (rect [x, y, w, h] or the
//   whole image less "inset"; radius as a number or [tl, tr, br, bl]), polygon (points,
//   round), randomPolygon (center, radius, vertices, jitter, seed, round), line (points,
//   width), gear (center, radius, toothDepth, teeth), union / subtract / intersect
//   (shapes; subtract removes the rest from the first);
// any shape may be turned by "rotate" degrees "about" [x, y]; and a style:
//   fill (colour, gradient object as above, or a layer object with "type" seen
//   through the shape), stroke, strokeWidth, soft (edge feather), opacity,
//   bevel {width, light, shade, angle}, shadow {offset, blur, color}.
// Without fill or stroke an item is filled white.
LayerPtr makeShapesLayer(const Params& params);
// blob: radius (fraction of the half size), lumps (noise size), amount, softness,
// shade, color.
LayerPtr makeBlobLayer(const Params& params);
// flame: width (fraction of the image width), base (height of the bulb, 0..1),
// flicker, scale, core, edge.
LayerPtr makeFlameLayer(const Params& params);
// sprite (read with the sprite, not here): sprite (path of an earlier sprite), at [x, y]
// (where its bottom-left corner goes); draws that sprite at its own size.

}  // namespace assetgen
