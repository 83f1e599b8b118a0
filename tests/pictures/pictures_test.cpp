// The pictures: the SVG's named parts counted against the group and placed
// where the group's matrices send the general point; the grouping of Cairo's
// SVG refused when it cannot be exact; and PNGs compared with approved ones.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "pictures/canvas.hpp"
#include "tests/support/cartesian.hpp"
#include "numerical/descentstereogram.hpp"
#include "core/error.hpp"
#include "tests/support/errors.hpp"
#include "magnetic/magneticgroup.hpp"
#include "numerical/rotate.hpp"
#include "pictures/stereogram_picture.hpp"
#include "pictures/surface_picture.hpp"
#include "tensors/tensor.hpp"

using namespace ombrivax;

using ombrivax::test::ErrorOf;
using ombrivax::test::Real;

namespace {

// Every <g> the canvas named: its class attribute and its data- attributes.
struct SvgGroup {
  std::string classes;
  std::map<std::string, double> data;
};
std::vector<SvgGroup> SvgGroups(const std::string& svg) {
  std::vector<SvgGroup> parts;
  static const std::regex group("<g class=\"([^\"]*)\"([^>]*)>");
  static const std::regex attribute("data-([a-z]+)=\"(-?[0-9.]+)\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), group); it != std::sregex_iterator(); ++it) {
    SvgGroup p;
    p.classes = (*it)[1];
    const std::string rest = (*it)[2];
    for (auto a = std::sregex_iterator(rest.begin(), rest.end(), attribute); a != std::sregex_iterator(); ++a)
      p.data[(*a)[1]] = std::stod((*a)[2]);
    parts.push_back(p);
  }
  return parts;
}

bool HasClass(const SvgGroup& p, const std::string& name) {
  std::istringstream in(p.classes);
  for (std::string w; in >> w;)
    if (w == name) return true;
  return false;
}

// Checks the SVG of a group's stereogram: one part per position and
// element, each position where R p0 projects.
void CheckSvg(const std::string& words) {
  const GroupArgument group = ParseGroupArgument({words});
  const StereogramReport report = MakeStereogram(group);
  const std::string svg = RenderPicture(StereogramDrawing(report, StereogramPanels::kBoth), PictureFormat::kSvg, {800, false});
  const std::vector<SvgGroup> parts = SvgGroups(svg);
  const PointGroup& g = group.group.group;
  const bool grey = group.group.kind == MagneticKind::kGrey;
  std::map<std::string, int> elements, expected;
  std::vector<const SvgGroup*> positions;
  for (const SvgGroup& p : parts) {
    if (HasClass(p, "position")) positions.push_back(&p);
    if (!HasClass(p, "element")) continue;
    for (const char* kind : {"mirror", "axis-2", "axis-3", "axis-4", "axis-6", "rotoinversion-3", "rotoinversion-4",
                             "rotoinversion-6", "inversion"})
      if (HasClass(p, kind)) ++elements[kind];
  }
  for (const StereogramElement& e : report.elements) ++expected[StereogramElementName(e.kind)];
  EXPECT_EQ(elements, expected) << words;
  ASSERT_EQ(positions.size(), g.operations.size() * (grey ? 2 : 1)) << words;
  const Vector3 p0 = GeneralPoint();
  std::size_t reversed = 0;
  for (const SvgGroup* p : positions) {
    const std::size_t i = std::size_t(p->data.at("operation"));
    ASSERT_LT(i, g.operations.size());
    const RealMatrix3 m = Real(g.operations[i], g.hexagonal);
    Vector3 q{};
    for (int a = 0; a < 3; ++a) q[a] = m[a][0] * p0[0] + m[a][1] * p0[1] + m[a][2] * p0[2];
    const double s = 1 / (1 + std::abs(q[2]));
    EXPECT_NEAR(p->data.at("x"), q[0] * s, 2e-6) << words;
    EXPECT_NEAR(p->data.at("y"), q[1] * s, 2e-6) << words;
    EXPECT_TRUE(HasClass(*p, q[2] > 0 ? "upper" : "lower")) << words;
    const bool time_reversed = HasClass(*p, "time-reversed");
    reversed += time_reversed;
    if (!grey) {
      EXPECT_EQ(time_reversed, group.group.Primed(i)) << words;
    }
  }
  EXPECT_EQ(reversed, group.group.kind == MagneticKind::kOrdinary ? 0 : group.group.Order() / 2) << words;
}

// A PNG as 8-bit RGB pixels.
struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};
Image Decode(const std::string& path) {
  Image image;
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(s);
    image.width = cairo_image_surface_get_width(s), image.height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        std::uint32_t pixel;
        std::memcpy(&pixel, data + y * stride + 4 * x, 4);
        image.rgb.push_back((pixel >> 16) & 255), image.rgb.push_back((pixel >> 8) & 255), image.rgb.push_back(pixel & 255);
      }
  }
  cairo_surface_destroy(s);
  return image;
}

std::string Approved(const std::string& name) { return std::string(OMBRIVAX_PICTURES_DIR) + "/" + name; }

}  // namespace

TEST(StereogramSvg, EveryClassAndMagneticTypeHasItsPositionsAndElements) {
  for (const PointGroupSymbol& s : PointGroupList) CheckSvg(s.symbol);
  for (const PointGroupSymbol& s : PointGroupOrientationList) CheckSvg(s.symbol);
  for (const MagneticPointGroup& m : MagneticGroupTypes())
    if (!m.symbol.empty()) CheckSvg(m.symbol);
}

TEST(StereogramSvg, CaptionTellsGroupAndMagneticDrawing) {
  // The caption is drawn as outlines; its lines are in the report.
  const StereogramReport m = MakeStereogram(ParseGroupArgument({"4/mm'm'"}));
  EXPECT_EQ(m.heading.substr(0, 24), "magnetic point group 4/m");
  EXPECT_TRUE(m.magnetic);
  const StereogramReport grey = MakeStereogram(ParseGroupArgument({"4/mmm1'"}));
  EXPECT_TRUE(grey.grey);
}

TEST(Canvas, GroupsAreRefusedWhenCairosElementsDoNotMatchTheOperations) {
  Drawing d;
  d.width = d.height = 100;
  d.draw = [](Canvas& c) {
    c.Begin("class=\"a\"");
    c.FillCircle({50, 50}, 10, kBlack);
    c.StrokeCircle({50, 50}, 20, 1, kBlack);
    c.End();
    c.Text({10, 90}, "x", 10, kBlack);
    c.Begin("class=\"b\"");
    c.FillPolygon({{1, 1}, {9, 1}, {9, 9}}, kRed);
    c.End();
  };
  const std::string svg = RenderPicture(d, PictureFormat::kSvg, {100, false});
  const std::vector<SvgGroup> parts = SvgGroups(svg);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].classes, "a");
  // The group holds the two elements of its operations, and the text is outside both.
  const std::size_t a = svg.find("<g class=\"a\">"), b = svg.find("<g class=\"b\">");
  const std::string inside_a = svg.substr(a, svg.find("</g>", a) - a);
  EXPECT_EQ(std::regex_search(inside_a, std::regex("<path")), true);
  std::size_t paths = 0;
  for (std::size_t at = inside_a.find("<path"); at != std::string::npos; at = inside_a.find("<path", at + 1)) ++paths;
  EXPECT_EQ(paths, 2u);
  EXPECT_LT(a, b);
  // An SVG with one element fewer than the canvas drew is not labelled.
  Canvas extra(nullptr);
  EXPECT_EQ(ErrorOf([&] { GroupSvgElements("<svg><g id=\"surface1\">\n<path d=\"M 0 0\"/>\n</g></svg>", extra); }),
            "the picture's SVG has 1 elements for 0 drawing operations, so its parts cannot be named");
}

TEST(Canvas, FormatsAndSizes) {
  EXPECT_EQ(FormatOfPath("a/b.SVG"), PictureFormat::kSvg);
  EXPECT_EQ(FormatOfPath("x.pdf"), PictureFormat::kPdf);
  EXPECT_EQ(FormatOfPath("x.png"), PictureFormat::kPng);
  EXPECT_EQ(ErrorOf([] { FormatOfPath("x.jpg"); }), "the picture \"x.jpg\" needs the extension .svg, .pdf or .png, which tells its format");
  EXPECT_DOUBLE_EQ(ParsePictureSize("120mm").Pixels(), 120 * 96 / 25.4);
  EXPECT_DOUBLE_EQ(ParsePictureSize("800px").Points(), 600);
  for (const char* bad : {"0", "-5", "abc", "", "1e9", "12cm"})
    EXPECT_NE(ErrorOf([&] { ParsePictureSize(bad); }), "(no error)") << bad;
  Drawing d;
  d.width = 200, d.height = 100;
  d.draw = [](Canvas& c) { c.FillCircle({100, 50}, 40, kBlue); };
  const std::string png = RenderPicture(d, PictureFormat::kPng, {300, false});
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(RenderPicture(d, PictureFormat::kPdf, {300, false}).substr(0, 5), "%PDF-");
  EXPECT_NE(RenderPicture(d, PictureFormat::kSvg, {50, true}).find("width=\"141.732"), std::string::npos);
}

TEST(SurfaceSvg, TensorsThroughZeroAreNamedWhole) {
  // Surfaces that pass through the origin (odd ranks, indefinite rank 2) have
  // cells that shrink to points: the SVG still names its parts exactly.
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(-3, 3);
  for (const char* type : {"piezoelectric", "permittivity", "electro-optic", "elastic"}) {
    const TensorType t = GetTensorType(type);
    std::vector<double> values(std::size_t(std::pow(3, t.rank)));
    for (double& x : values) x = u(rng);
    if (t.rank == 4) values = StiffnessTensor({{{200, 100, 100, 0, 0, 0}, {100, 200, 100, 0, 0, 0}, {100, 100, 200, 0, 0, 0},
                                                {0, 0, 0, 50, 0, 0}, {0, 0, 0, 0, 50, 0}, {0, 0, 0, 0, 0, 50}}});
    const DirectionalProperty f = MakeDirectionalProperty(t, values, t.rank == 4 ? SurfaceProperty::kPoissonMin : SurfaceProperty::kValue);
    std::vector<SectionSamples> sections{SampleSection(f, {0, 0, 1}, 1), SampleSection(f, {1, 1, 0}, 1)};
    const std::string svg = RenderPicture(SurfaceDrawing(f, SampleSurface(f, 2), sections), PictureFormat::kSvg, {600, false});
    std::size_t surfaces = 0, cuts = 0;
    for (const SvgGroup& p : SvgGroups(svg)) surfaces += p.classes == "surface", cuts += p.classes == "section";
    EXPECT_EQ(surfaces, 1u) << type;
    EXPECT_EQ(cuts, 2u) << type;
  }
}

// Set OMBRIVAX_APPROVE_PICTURES=1 to write the approved images anew (after a
// change meant to change them; look at them before committing).
TEST(ApprovedPictures, RenderAsApproved) {
  std::vector<double> t(81, 0);
  Matrix6 c{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) c[i][j] = i == j ? 168.4 : 121.4;
    c[i + 3][i + 3] = 75.4;
  }
  const DirectionalProperty young = MakeDirectionalProperty(GetTensorType("elastic"), StiffnessTensor(c), SurfaceProperty::kYoung);
  const SurfaceSamples samples = SampleSurface(young, 6);
  std::vector<SectionSamples> sections{SampleSection(young, {0, 0, 1}, 2)};
  sections[0].label = "(001)";
  const struct {
    const char* name;
    Drawing drawing;
  } pictures[] = {
      {"stereogram-m-3m.png", StereogramDrawing(MakeStereogram(ParseGroupArgument({"m-3m"})), StereogramPanels::kBoth)},
      {"stereogram-6mm1-grey.png", StereogramDrawing(MakeStereogram(ParseGroupArgument({"6mm1'"})), StereogramPanels::kBoth)},
      {"stereogram-4p-mm-p.png", StereogramDrawing(MakeStereogram(ParseGroupArgument({"4'mm'"})), StereogramPanels::kElements)},
      {"stereogram-m-3m-4mm-walls.png",
       StereogramDrawing(MakeDescentStereogram(ParseGroupArgument({"m-3m"}), {"4mm"}, 3), StereogramPanels::kElements)},
      {"surface-young-cu.png", SurfaceDrawing(young, samples, sections)},
  };
  const bool approve = std::getenv("OMBRIVAX_APPROVE_PICTURES") != nullptr;
  for (const auto& p : pictures) {
    const std::string png = RenderPicture(p.drawing, PictureFormat::kPng, {400, false});
    if (approve) {
      std::ofstream(Approved(p.name), std::ios::binary) << png;
      continue;
    }
    const std::string fresh = testing::TempDir() + "/ombrivax-" + p.name;
    std::ofstream(fresh, std::ios::binary) << png;
    const Image a = Decode(Approved(p.name)), b = Decode(fresh);
    ASSERT_GT(a.width, 0) << p.name << ": no approved image";
    ASSERT_EQ(a.width, b.width) << p.name;
    ASSERT_EQ(a.height, b.height) << p.name;
    // Anti-aliasing and fonts may move a few pixels a little; a change of
    // drawing moves many.
    std::size_t differing = 0;
    double total = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) {
      const int d = std::abs(int(a.rgb[i]) - int(b.rgb[i]));
      total += d;
      differing += d > 48;
    }
    EXPECT_LT(double(differing) / double(a.rgb.size()), 0.002) << p.name << " differs from the approved image; see " << fresh;
    EXPECT_LT(total / double(a.rgb.size()), 1.0) << p.name;
  }
}
