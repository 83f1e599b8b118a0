// A directional property drawn as a shaded surface r(n) = |f(n)| n seen
// from above the first octant, with its axes and a colour scale, and polar
// plots of its sections by planes.
#pragma once

#include <string>
#include <vector>

#include "pictures/canvas.hpp"
#include "numerical/surface.hpp"

namespace ombrivax {

// Colours: for a property of one sign, a scale from dark blue (the minimum)
// to yellow (the maximum); for one that changes sign, blue for negative and
// red for positive, white at zero. The sections use the same code: positive
// values solid red lines (black for a property of one sign), negative ones
// dashed blue, at the radius |f|; a section where f vanishes says "0 in this
// plane" (its group has the class "section zero"). The colour bar, the
// sections' radii and the caption carry the property's unit.
Drawing SurfaceDrawing(const DirectionalProperty& property, const SurfaceSamples& samples,
                       const std::vector<SectionSamples>& sections);

// A section's heading above its panel of this radius and, below it, the
// Cartesian directions of the panel's right (u) and up (v), written x,y,z
// as directions are.
void DrawSectionFrame(Canvas& canvas, Point centre, double radius, const std::string& label, const Vector3& u,
                      const Vector3& v);

}  // namespace ombrivax
