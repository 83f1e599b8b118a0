// Sections of the slowness or group-velocity surface of an elastic
// stiffness, one polar panel each with its three sheets.
#pragma once

#include <vector>

#include "pictures/canvas.hpp"
#include "numerical/wave_sections.hpp"

namespace ombrivax {

// Each panel: the plane's three sheets, the quasi-longitudinal one solid
// black, the fast quasi-shear one solid red, the slow quasi-shear one dashed
// blue (each an SVG group of class "sheet" and its branch, with data-plane),
// two circles of the scale with their radii in s/km or km/s, the plane's
// axes; a caption with the quantity, the density, the legend and, for the
// group velocity, how far it leaves each plane.
Drawing WaveSectionsDrawing(const std::vector<WaveSection>& sections, WaveSurface surface, double density);

}  // namespace ombrivax
