// Pictures: one stereogram (the report and its SVG), the stereograms of the
// 40 settings of the 32 classes and of the 122 types of magnetic point groups, and Young's modulus
// surface of a triclinic crystal at one degree (sampled, and drawn as PNG).
// Goals: a stereogram under 30 ms, all 154 under 3 s, a surface under 300 ms.
#include <chrono>
#include <ctime>
#include <string>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "pictures/canvas.hpp"
#include "magnetic/magneticgroup.hpp"
#include "numerical/rotate.hpp"
#include "pictures/stereogram_picture.hpp"
#include "pictures/surface_picture.hpp"
#include "tensors/tensor.hpp"

using namespace ombrivax;

namespace {

// Processor time per call, in ms (the machine's other work aside), and the
// wall time beside it.
std::string Milliseconds(const std::function<void()>& f, int repeats) {
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpu = std::clock();
  for (int i = 0; i < repeats; ++i) f();
  const double processor = 1000.0 * double(std::clock() - cpu) / CLOCKS_PER_SEC / repeats;
  const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / repeats;
  char text[64];
  std::snprintf(text, sizeof text, "%8.2f ms cpu (%.2f ms wall)", processor, wall);
  return text;
}

std::size_t Stereogram(const std::string& symbol, PictureFormat format) {
  const StereogramReport r = MakeStereogram(ParseGroupArgument({symbol}));
  return RenderPicture(StereogramDrawing(r, StereogramPanels::kBoth), format, {800, false}).size();
}

}  // namespace

int main() {
  std::size_t bytes = 0;
  std::printf("one stereogram, m-3m, SVG:     %s (goal 30)\n",
              Milliseconds([&] { bytes += Stereogram("m-3m", PictureFormat::kSvg); }, 20).c_str());
  std::printf("one stereogram, m-3m, PNG:     %s (goal 30)\n",
              Milliseconds([&] { bytes += Stereogram("m-3m", PictureFormat::kPng); }, 20).c_str());
  std::vector<std::string> symbols;
  for (const PointGroupSymbol& s : PointGroupList) symbols.push_back(s.symbol);
  for (const MagneticPointGroup& m : MagneticGroupTypes())
    if (!m.symbol.empty()) symbols.push_back(m.symbol);
  std::printf("all %zu stereograms, SVG:      %s (goal 3000)\n", symbols.size(), Milliseconds([&] {
                for (const std::string& s : symbols) bytes += Stereogram(s, PictureFormat::kSvg);
              }, 1).c_str());

  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-20, 20);
  Matrix6 c{};
  for (int a = 0; a < 6; ++a)
    for (int b = a; b < 6; ++b) c[a][b] = c[b][a] = u(rng);
  for (int a = 0; a < 6; ++a) c[a][a] += a < 3 ? 200 : 80;
  const DirectionalProperty young = MakeDirectionalProperty(GetTensorType("elastic"), StiffnessTensor(c), SurfaceProperty::kYoung);
  const DirectionalProperty shear = MakeDirectionalProperty(GetTensorType("elastic"), StiffnessTensor(c), SurfaceProperty::kShearMin);
  std::printf("Young's modulus at 1 degree, sampled: %s (goal 300)\n",
              Milliseconds([&] { bytes += SampleSurface(young, 1).values.size(); }, 5).c_str());
  std::printf("min shear modulus at 1 degree, sampled: %s\n",
              Milliseconds([&] { bytes += SampleSurface(shear, 1).values.size(); }, 3).c_str());
  std::printf("Young's modulus at 1 degree, PNG:     %s (goal 300)\n", Milliseconds([&] {
                const SurfaceSamples s = SampleSurface(young, 1);
                bytes += RenderPicture(SurfaceDrawing(young, s, {}), PictureFormat::kPng, {800, false}).size();
              }, 2).c_str());
  std::printf("(%zu bytes made)\n", bytes);
  return 0;
}
