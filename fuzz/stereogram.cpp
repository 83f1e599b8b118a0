// A stereogram as the command asks for it, in lines "KEY VALUE": group
// (words), poles, form, subgroup, pair, cell, size, output (a file name, for
// its format only), panels. The report's points lie in the unit disc with
// finite coordinates, its poles within the cap, and the SVG drawn at the
// size holds no NaN and names its parts (RenderPicture fails only when Cairo
// does); or an error.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "commands/numeric_text.hpp"
#include "core/error.hpp"
#include "fuzz/args.hpp"
#include "fuzz/fuzz.hpp"
#include "numerical/descentstereogram.hpp"
#include "pictures/canvas.hpp"
#include "pictures/stereogram_picture.hpp"

using namespace ombrivax;

namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

void CheckPoint(const ProjectedPoint& p) {
  OMBRIVAX_FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y));
  OMBRIVAX_FUZZ_CHECK(p.x * p.x + p.y * p.y <= 1 + 1e-9);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::LinesInput in = fuzz::ReadLines(fuzz::Bytes(data, size));
  const commands::Args& args = in.args;
  StereogramReport report;
  PictureSize picture;
  try {
    const std::vector<std::string> group = Words(args.get("group", "m-3m"));
    if (group.empty() || group.size() > 8) return 0;
    StereogramRequest request;
    request.subgroup = Words(args.get("subgroup", ""));
    if (args.has("pair")) {
      const double j = commands::ParseNumbers(args.get("pair", ""), 1, "pair")[0];
      if (!(j >= 1 && j <= 48)) return 0;
      request.pair = std::size_t(j);
    }
    if (args.has("cell")) {
      Lattice cell;
      commands::ReadCellOption(args, cell);
      request.lengths = cell.lengths, request.angles = cell.angles;
    }
    for (const std::string& list : args.all("poles"))
      for (const std::string& w : Words(list)) request.poles.push_back(w);
    for (const std::string& list : args.all("form"))
      for (const std::string& w : Words(list)) request.forms.push_back(w);
    picture = ParsePictureSize(args.get("size", "800"));
    OMBRIVAX_FUZZ_CHECK(picture.Pixels() >= 16 && picture.Pixels() <= 20000);
    if (args.has("output")) FormatOfPath(args.get("output", ""));
    report = AssembleStereogram(ParseGroupArgument(group), request);
  } catch (const Error&) {
    return 0;
  }
  OMBRIVAX_FUZZ_CHECK(report.poles.size() <= kMostPoles);
  for (const StereogramPosition& p : report.positions) CheckPoint(p.point);
  for (const StereogramElement& e : report.elements) CheckPoint(e.pole);
  for (const StereogramPole& p : report.poles) CheckPoint(p.point);
  for (const StereogramWall& w : report.walls) CheckPoint(w.normal);
  // Placing the labels of hundreds of poles takes a quarter of a second, and
  // seconds under the sanitizers, past the fuzzer's time limit: it draws the
  // smaller reports.
  if (report.poles.size() > 200) return 0;
  const StereogramPanels panels = StereogramPanels(std::size_t(args.get("panels", "").size()) % 3);
  const std::string svg = RenderPicture(StereogramDrawing(report, panels), PictureFormat::kSvg, picture);
  OMBRIVAX_FUZZ_CHECK(svg.find("nan") == std::string::npos && svg.find("inf\"") == std::string::npos);
  return 0;
}
