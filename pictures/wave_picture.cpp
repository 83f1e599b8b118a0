#include "pictures/wave_picture.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/error.hpp"
#include "numerical/surface.hpp"
#include "pictures/surface_picture.hpp"

namespace ombrivax {

namespace {

constexpr double kPanel = 300, kPanelHeight = 320, kCaptionLine = 17, kRadius = 115;
const char* const kBranches[3] = {"quasi-longitudinal", "fast-quasi-shear", "slow-quasi-shear"};
constexpr Colour kSheetColours[3] = {kBlack, {0.85, 0.15, 0.1, 1}, {0.15, 0.3, 0.85, 1}};

std::string Figure(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", x);
  return text;
}

const char* Unit(WaveSurface surface) { return surface == WaveSurface::kSlowness ? "s/km" : "km/s"; }

void DrawPanel(Canvas& canvas, const WaveSection& s, WaveSurface surface, Point centre, double largest) {
  const Colour grid{0.7, 0.7, 0.7, 1}, label{0.3, 0.3, 0.3, 1};
  canvas.StrokeCircle(centre, kRadius, 0.7, grid);
  canvas.StrokeCircle(centre, kRadius / 2, 0.5, grid);
  canvas.StrokeLine({{centre.x - kRadius, centre.y}, {centre.x + kRadius, centre.y}}, false, 0.5, grid);
  canvas.StrokeLine({{centre.x, centre.y - kRadius}, {centre.x, centre.y + kRadius}}, false, 0.5, grid);
  const double scale = kRadius / largest;
  for (std::size_t k = 0; k < 3; ++k) {
    canvas.Begin("class=\"sheet " + std::string(kBranches[k]) + "\" data-plane=\"" + s.label + "\"");
    // Runs between the points where the sheet is undefined, each one line.
    std::vector<Point> run;
    const auto flush = [&] {
      if (run.size() >= 2) canvas.StrokeLine(run, false, 1.4, kSheetColours[k], k == 2);
      run.clear();
    };
    for (const auto& p : s.points[k]) {
      if (std::isnan(p[0])) {
        flush();
        continue;
      }
      run.push_back({centre.x + scale * p[0], centre.y - scale * p[1]});
    }
    flush();
    canvas.End();
  }
  DrawSectionFrame(canvas, centre, kRadius, s.label, s.u, s.v);
  const std::string unit = Unit(surface);
  canvas.Text({centre.x + kRadius - 3, centre.y - 4}, Figure(largest) + " " + unit, 9, label, Align::kRight);
  canvas.Text({centre.x + kRadius * 0.5 - 3, centre.y + 12}, Figure(largest / 2) + " " + unit, 9, label, Align::kRight);
}

std::vector<std::string> Caption(const std::vector<WaveSection>& sections, WaveSurface surface, double density) {
  std::vector<std::string> lines;
  lines.push_back(surface == WaveSurface::kSlowness
                      ? "slowness n/v of the three branches along the directions n of each plane, in s/km"
                      : "group (energy) velocity v_g of the three branches, in km/s");
  lines.push_back("density " + Figure(density) + " g/cm^3, the stiffness read in GPa; one scale in every section");
  lines.push_back("black: quasi-longitudinal; red: fast quasi-shear; dashed blue: slow quasi-shear");
  if (surface == WaveSurface::kGroupVelocity) {
    lines.push_back("each curve: v_g of the directions n in the plane, projected on it (gaps: conical points)");
    for (const WaveSection& s : sections)
      lines.push_back(s.out_of_plane == 0 ? "in " + s.label + " v_g stays in the plane: the section is the wave surface's"
                                          : "in " + s.label + " v_g leaves the plane by up to " + Figure(s.out_of_plane) + " km/s");
  }
  return lines;
}

}  // namespace

Drawing WaveSectionsDrawing(const std::vector<WaveSection>& sections, WaveSurface surface, double density) {
  if (sections.empty()) Fail("a picture of sections needs a plane at least");
  CheckSurfacePicture(kLeastPictureStep, sections.size());
  double largest = 0;
  for (const WaveSection& s : sections) largest = std::max(largest, s.largest);
  const std::vector<std::string> caption = Caption(sections, surface, density);
  Drawing d;
  d.width = std::max(2.0, double(sections.size())) * kPanel;
  d.height = kPanelHeight + kCaptionLine * double(caption.size() + 1) + 10;
  d.draw = [sections, surface, largest, caption](Canvas& canvas) {
    for (std::size_t i = 0; i < sections.size(); ++i)
      DrawPanel(canvas, sections[i], surface, {kPanel * (double(i) + 0.5), kPanelHeight / 2 + 10}, largest);
    double y = kPanelHeight + 14;
    canvas.Text({12, y}, caption[0], 12, kBlack, Align::kLeft, true);
    for (std::size_t i = 1; i < caption.size(); ++i) canvas.Text({12, y += kCaptionLine}, caption[i], 9.5, kBlack);
  };
  return d;
}

}  // namespace ombrivax
