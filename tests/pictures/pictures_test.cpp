// The pictures: the SVG's named parts counted against the group and placed
// where the group's matrices send the general point; the grouping of Cairo's
// SVG refused when it cannot be exact; and PNGs compared with approved ones.
#include <gtest/gtest.h>

#include <cairo.h>

#include <array>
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

#include "pictures/cairo_painter.hpp"
#include "pictures/canvas.hpp"
#include "tests/support/cartesian.hpp"
#include "numerical/descentstereogram.hpp"
#include "core/error.hpp"
#include "tests/support/errors.hpp"
#include "magnetic/magneticgroup.hpp"
#include "numerical/rotate.hpp"
#include "pictures/stereogram_picture.hpp"
#include "pictures/surface_picture.hpp"
#include "pictures/svg_writer.hpp"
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

// The <text> elements of an SVG: the string, where it stands and its size.
struct SvgText {
  std::string text, anchor;
  double x = 0, y = 0, size = 0;
  std::size_t at = 0;  // its place in the SVG
};
std::vector<SvgText> SvgTexts(const std::string& svg) {
  std::vector<SvgText> texts;
  static const std::regex text("<text x=\"([-0-9.]+)\" y=\"([-0-9.]+)\" font-size=\"([0-9.]+)\"([^>]*)>([^<]*)</text>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it) {
    SvgText t;
    t.x = std::stod((*it)[1]), t.y = std::stod((*it)[2]), t.size = std::stod((*it)[3]);
    const std::string rest = (*it)[4];
    t.anchor = rest.find("text-anchor=\"middle\"") != std::string::npos ? "middle"
               : rest.find("text-anchor=\"end\"") != std::string::npos  ? "end"
                                                                          : "start";
    t.text = (*it)[5];
    t.at = std::size_t(it->position());
    texts.push_back(t);
  }
  return texts;
}

// A rectangle: left, top, right, bottom.
struct Rect {
  double l = 0, t = 0, r = 0, b = 0;
  bool Meets(const Rect& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
};

// A bound of a label's extent in DejaVu Sans: no character wider than a
// digit (advance 1303 of 2048 units an em), ascent 0.76 em, descent 0.24 em
// (the font's 1556 and 492 units, less the accents labels never use).
Rect TextRect(const SvgText& t) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < t.text.size(); ++i) chars += t.text[i] == '&' ? (i = t.text.find(';', i), 1) : 1;
  const double w = 0.636 * t.size * double(chars);
  const double l = t.anchor == "start" ? t.x : t.anchor == "middle" ? t.x - w / 2 : t.x - w;
  return {l, t.y - 0.72 * t.size, l + w, t.y + 0.2 * t.size};
}

// The extent of what an SVG element (a path or a circle) covers.
Rect ShapeRect(const std::string& element) {
  Rect r{1e300, 1e300, -1e300, -1e300};
  const auto take = [&](double x, double y, double pad) {
    r.l = std::min(r.l, x - pad), r.r = std::max(r.r, x + pad), r.t = std::min(r.t, y - pad), r.b = std::max(r.b, y + pad);
  };
  std::smatch m;
  if (std::regex_search(element, m, std::regex("<circle cx=\"([-0-9.]+)\" cy=\"([-0-9.]+)\" r=\"([0-9.]+)\"")))
    take(std::stod(m[1]), std::stod(m[2]), std::stod(m[3]));
  if (std::regex_search(element, m, std::regex("<path d=\"([^\"]*)\""))) {
    std::vector<double> numbers;
    const std::string d = m[1];
    static const std::regex number("-?[0-9.]+");
    for (auto it = std::sregex_iterator(d.begin(), d.end(), number); it != std::sregex_iterator(); ++it) numbers.push_back(std::stod(it->str()));
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) take(numbers[i], numbers[i + 1], 0);
  }
  return r;
}

// The elements inside every <g> whose class begins with `prefix`, each group
// one list.
std::vector<std::vector<std::string>> GroupContents(const std::string& svg, const std::string& prefix) {
  std::vector<std::vector<std::string>> groups;
  const std::string open = "<g class=\"" + prefix;
  for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
    const std::size_t end = svg.find("</g>", at);
    std::vector<std::string> parts;
    for (std::size_t e = svg.find('<', svg.find('>', at)); e < end; e = svg.find('<', e + 1))
      parts.push_back(svg.substr(e, svg.find('>', e) - e + 1));
    groups.push_back(parts);
  }
  return groups;
}

// The colour of `what` ("fill", "stroke") of an element, as 0..255.
std::array<int, 3> PaintOf(const std::string& element, const std::string& what) {
  std::smatch m;
  if (!std::regex_search(element, m, std::regex(" " + what + "=\"#([0-9a-f]{6})\""))) return {-1, -1, -1};
  const int v = std::stoi(m[1], nullptr, 16);
  return {(v >> 16) & 255, (v >> 8) & 255, v & 255};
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

TEST(Canvas, GroupsHoldTheirElementsAndCairosGroupingIsRefusedWhenInexact) {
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
  // The group holds the two elements of its operations (the SVG's own
  // circles), and the text is outside both, as a <text> element.
  const std::size_t a = svg.find("<g class=\"a\">"), b = svg.find("<g class=\"b\">");
  const std::string inside_a = svg.substr(a, svg.find("</g>", a) - a);
  std::size_t circles = 0;
  for (std::size_t at = inside_a.find("<circle"); at != std::string::npos; at = inside_a.find("<circle", at + 1)) ++circles;
  EXPECT_EQ(circles, 2u);
  EXPECT_EQ(inside_a.find("<text"), std::string::npos);
  const std::size_t text = svg.find("<text");
  EXPECT_TRUE(text > svg.find("</g>", a) && text < b);
  EXPECT_NE(svg.find(">x</text>"), std::string::npos);
  EXPECT_LT(a, b);
  // An SVG with one element fewer than the canvas drew is not labelled.
  SvgWriter unused;
  Canvas extra(unused, 1);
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

// A PNG is painted a band of rows at a time: bands of 7 rows give the same
// pixels as one band of the whole height, as Cairo's PNG reader decodes
// them.
TEST(PngBands, TheBandsMakeTheWholePicture) {
  const Drawing drawings[] = {
      StereogramDrawing(MakeDescentStereogram(ParseGroupArgument({"m-3m"}), {"4mm"}, 3), StereogramPanels::kBoth),
      StereogramDrawing(MakeStereogram(ParseGroupArgument({"6/mmm1'"})), StereogramPanels::kBoth),
  };
  for (std::size_t i = 0; i < std::size(drawings); ++i) {
    const std::string banded = testing::TempDir() + "/ombrivax-banded.png", whole = testing::TempDir() + "/ombrivax-whole.png";
    std::ofstream(banded, std::ios::binary) << RenderPng(drawings[i], {400, false}, 7);
    std::ofstream(whole, std::ios::binary) << RenderPng(drawings[i], {400, false}, 100000);
    const Image a = Decode(banded), b = Decode(whole);
    ASSERT_EQ(a.width, 400) << i;
    EXPECT_GT(a.height, 7 * 10) << i;
    EXPECT_EQ(a.height, b.height) << i;
    EXPECT_TRUE(a.rgb == b.rgb) << i;
  }
}

// Every label of poles and forms, read back from the SVG's <text>, keeps
// clear of every other label and of the symbols of the axes and the centre
// (boxes bounded from the font size); poles at one point share one label;
// the markers lie under the symbols.
TEST(StereogramLabels, NeverOverprint) {
  const struct {
    const char* group;
    std::vector<std::string> poles, forms;
    std::size_t labels;  // on both panels: the distinct projected points
    Vector3 lengths;
  } cases[] = {
      {"m-3m", {}, {"{111}"}, 2 * 4, {}},  // (111) and (11-1) project to one point
      // {110}: 4 normals on the equator, 8 off it at 4 points; <100>: 4 on
      // the equator and two at the centre.
      {"m-3m", {"[001]", "(110)"}, {"{110}", "<100>"}, 2 * (4 + 4 + 4 + 1), {}},
      {"4/mmm", {"[001]"}, {"{101}", "{100}"}, 2 * (4 + 4 + 1), {4, 4, 3}},
      {"6/mmm", {"[2-1-10]"}, {"{10-10}"}, 2 * (6 + 1), {}},
      {"-3m", {}, {"{10-11}", "{100}"}, 2 * (6 + 3 + 3), {4.99, 4.99, 17.06}},  // calcite's cell
  };
  for (const auto& c : cases) {
    StereogramRequest request;
    request.poles = c.poles, request.forms = c.forms, request.lengths = c.lengths;
    const StereogramReport report = AssembleStereogram(ParseGroupArgument({c.group}), request);
    const std::string svg = RenderPicture(StereogramDrawing(report, StereogramPanels::kBoth), PictureFormat::kSvg, {800, false});
    std::vector<Rect> labels, symbols;
    for (const SvgText& t : SvgTexts(svg))
      if (t.text.starts_with("(") || t.text.starts_with("[")) labels.push_back(TextRect(t));
    EXPECT_EQ(labels.size(), c.labels) << c.group;
    EXPECT_EQ(GroupContents(svg, "label").size(), c.labels) << c.group;
    for (const auto& group : GroupContents(svg, "element axis"))
      for (const std::string& e : group) symbols.push_back(ShapeRect(e));
    for (const auto& group : GroupContents(svg, "element rotoinversion"))
      for (const std::string& e : group) symbols.push_back(ShapeRect(e));
    for (const auto& group : GroupContents(svg, "element inversion"))
      for (const std::string& e : group) symbols.push_back(ShapeRect(e));
    ASSERT_FALSE(symbols.empty()) << c.group;
    for (std::size_t a = 0; a < labels.size(); ++a) {
      for (std::size_t b = a + 1; b < labels.size(); ++b) EXPECT_FALSE(labels[a].Meets(labels[b])) << c.group << " labels " << a << " " << b;
      for (const Rect& s : symbols) EXPECT_FALSE(labels[a].Meets(s)) << c.group << " label " << a;
    }
    // The markers come before (under) the first symbol of an axis.
    const std::size_t last_pole = svg.rfind("<g class=\"pole "), first_axis = svg.find("<g class=\"element axis");
    EXPECT_LT(last_pole, first_axis) << c.group;
  }
}

TEST(StereogramLabels, UpperPolesAreDotsLowerOnesCirclesAndFourIndicesStay) {
  StereogramRequest request;
  request.poles = {"[2-1-10]", "(11-20)"};
  request.forms = {"{10-11}"};
  request.lengths = {4.99, 4.99, 17.06};
  const StereogramReport report = AssembleStereogram(ParseGroupArgument({"-3m"}), request);
  const std::string svg = RenderPicture(StereogramDrawing(report, StereogramPanels::kElements), PictureFormat::kSvg, {800, false});
  std::size_t upper = 0, lower = 0;
  for (const SvgGroup& g : SvgGroups(svg)) upper += g.classes == "pole upper", lower += g.classes == "pole lower";
  // {10-11} of -3m: six faces, three above and three below (International
  // Tables, Vol. A, the rhombohedron's two sets); the two poles lie on the equator.
  EXPECT_EQ(upper, 3u + 2);
  EXPECT_EQ(lower, 3u);
  for (const auto& marker : GroupContents(svg, "pole upper")) EXPECT_EQ(PaintOf(marker[0], "stroke")[0], -1) << marker[0];
  for (const auto& marker : GroupContents(svg, "pole lower")) EXPECT_NE(marker[0].find("fill=\"none\""), std::string::npos);
  EXPECT_NE(svg.find(">[2-1-10]</text>"), std::string::npos);
  EXPECT_NE(svg.find(">(11-20)</text>"), std::string::npos);
  // Every label of the form in four indices with i = -(h + k).
  static const std::regex four("\\((-?[0-9])(-?[0-9])(-?[0-9])(-?[0-9])\\)");
  std::size_t faces = 0;
  for (const StereogramPole& p : report.poles) {
    std::smatch m;
    if (!std::regex_match(p.label, m, four)) continue;
    ++faces;
    EXPECT_EQ(std::stoi(m[1]) + std::stoi(m[2]) + std::stoi(m[3]), 0) << p.label;
  }
  EXPECT_EQ(faces, 6u + 1);
}

// Quartz's d(n) = d11 n1 (n1^2 - 3 n2^2) - ... (Nye, ch. VII): positive along
// +x, where d11 > 0. The red of the positive lobe in the surface (shaded by
// a light of 0.55 to 1) is the red of the positive run of its section, and
// the blue of the negative lobe that of the dashed run; the section of the
// plane n1 = 0, where d(n) vanishes, says so.
TEST(SurfaceSvg, OneColourCodeInSurfaceAndSections) {
  std::vector<double> d(27, 0);
  const auto set = [&](int i, int j, int k, double v) { d[std::size_t(9 * i + 3 * j + k)] = d[std::size_t(9 * i + 3 * k + j)] = v; };
  set(0, 0, 0, 2.3), set(0, 1, 1, -2.3), set(1, 0, 1, -2.3);  // d11, d12 = -d11, d26 = -2 d11 (halved in the tensor)
  const DirectionalProperty f = MakeDirectionalProperty(GetTensorType("piezoelectric"), d, SurfaceProperty::kValue);
  std::vector<SectionSamples> sections{SampleSection(f, {0, 0, 1}, 1), SampleSection(f, {1, 0, 0}, 1)};
  sections[0].label = "(001)", sections[1].label = "(100)";
  const std::string svg = RenderPicture(SurfaceDrawing(f, SampleSurface(f, 3), sections), PictureFormat::kSvg, {800, false});
  const auto contents = GroupContents(svg, "section");
  ASSERT_EQ(contents.size(), 2u);
  std::array<int, 3> positive{-1, -1, -1}, negative{-1, -1, -1};
  for (const std::string& e : contents[0])
    (e.find("stroke-dasharray") == std::string::npos ? positive : negative) = PaintOf(e, "stroke");
  EXPECT_GT(positive[0], positive[2]);  // red
  EXPECT_GT(negative[2], negative[0]);  // blue
  const auto shaded_as = [&](const std::array<int, 3>& c) {
    std::size_t n = 0;
    for (const auto& group : GroupContents(svg, "surface"))
      for (const std::string& e : group) {
        // Within 8 of 255 in each channel: the scale's own colour at 97 % of
        // the largest value, times the light.
        const std::array<int, 3> p = PaintOf(e, "fill");
        const std::size_t k = c[0] > c[2] ? 0 : 2;
        const double light = double(p[k]) / c[k];
        bool same = light >= 0.54 && light <= 1.02;
        for (std::size_t i = 0; i < 3; ++i) same = same && std::abs(p[i] - light * c[i]) <= 8;
        n += same;
      }
    return n;
  };
  EXPECT_GT(shaded_as(positive), 10u);
  EXPECT_GT(shaded_as(negative), 10u);
  EXPECT_NE(svg.find("red positive, blue negative"), std::string::npos);
  // The plane n1 = 0: no curve, no scale of rounding noise.
  EXPECT_NE(svg.find("<g class=\"section zero\" data-plane=\"(100)\">"), std::string::npos);
  EXPECT_NE(svg.find(">0 in this plane</text>"), std::string::npos);
  EXPECT_EQ(svg.find("e-1"), std::string::npos);
}

// The unit on the colour bar and the sections' radii, and no label past the
// picture's right edge: Young's modulus of copper (GPa, Simmons and Wang),
// its compressibility (1/GPa), a Poisson's ratio (none), a piezoelectric
// modulus (the input's).
TEST(SurfaceSvg, ScalesCarryUnitsWithinThePicture) {
  Matrix6 c{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) c[i][j] = i == j ? 168.4 : 121.4;
    c[i + 3][i + 3] = 75.4;
  }
  std::vector<double> d(27, 0);
  d[0] = -1.234e-5;
  const struct {
    const char* type;
    SurfaceProperty property;
    const char* heading;   // over the colour bar
    const char* radius;    // ends a section's radius, or "" for none
  } cases[] = {
      {"elastic", SurfaceProperty::kYoung, "(GPa)", " GPa"},
      {"elastic", SurfaceProperty::kCompressibility, "(1/GPa)", " 1/GPa"},
      {"elastic", SurfaceProperty::kPoissonMax, "(no unit)", ""},
      {"piezoelectric", SurfaceProperty::kValue, "(input units)", ""},
  };
  for (const auto& k : cases) {
    const TensorType type = GetTensorType(k.type);
    const DirectionalProperty f = MakeDirectionalProperty(type, type.rank == 4 ? StiffnessTensor(c) : d, k.property);
    for (bool with_section : {false, true}) {
      std::vector<SectionSamples> sections;
      if (with_section) sections.push_back(SampleSection(f, {0, 0, 1}, 2)), sections.back().label = "(001)";
      const Drawing drawing = SurfaceDrawing(f, SampleSurface(f, 6), sections);
      const std::string svg = RenderPicture(drawing, PictureFormat::kSvg, {800, false});
      const std::vector<SvgText> texts = SvgTexts(svg);
      bool heading = false;
      std::size_t radii = 0;
      for (const SvgText& t : texts) {
        heading = heading || t.text == k.heading;
        radii += *k.radius && t.text.ends_with(k.radius) && t.anchor == "end";
        const Rect r = TextRect(t);
        EXPECT_GE(r.l, 0) << k.type << " " << t.text;
        EXPECT_LE(r.r, drawing.width) << k.type << " " << t.text;
      }
      EXPECT_TRUE(heading) << k.type << " " << k.heading;
      if (with_section && *k.radius) {
        EXPECT_EQ(radii, 2u) << k.type;
      }
    }
  }
}

// The SVG names its font; the PDF keeps text as text in it; a PNG in
// millimetres has 300 dots an inch unless told, and says so in its pHYs.
TEST(Canvas, TextStaysTextAndPngsKnowTheirResolution) {
  Drawing d;
  d.width = 200, d.height = 100;
  d.draw = [](Canvas& c) { c.Text({10, 50}, "(11-20) & <x>", 12, kBlack); };
  const std::string svg = RenderPicture(d, PictureFormat::kSvg, {300, false});
  EXPECT_NE(svg.find("font-family=\"DejaVu Sans"), std::string::npos);
  EXPECT_NE(svg.find(">(11-20) &amp; &lt;x&gt;</text>"), std::string::npos);
  EXPECT_NE(RenderPicture(d, PictureFormat::kPdf, {300, false}).find("DejaVuSans"), std::string::npos);
  const struct {
    const char* size;
    const char* dpi;
    std::uint32_t width, per_metre;  // 1 inch = 0.0254 m
  } cases[] = {
      {"50mm", "", 591, 11811},   // 50 / 25.4 * 300 = 590.6
      {"50mm", "600", 1181, 23622},
      {"400", "", 400, 3780},     // 96 / 0.0254 = 3779.5
      {"400px", "150", 400, 5906},
  };
  for (const auto& c : cases) {
    const std::string png = RenderPicture(d, PictureFormat::kPng, ParsePictureSize(c.size, c.dpi));
    const auto word = [&](std::size_t at) {
      return std::uint32_t((unsigned char)png[at]) << 24 | std::uint32_t((unsigned char)png[at + 1]) << 16 |
             std::uint32_t((unsigned char)png[at + 2]) << 8 | std::uint32_t((unsigned char)png[at + 3]);
    };
    EXPECT_EQ(word(16), c.width) << c.size;
    const std::size_t phys = png.find("pHYs");
    ASSERT_NE(phys, std::string::npos) << c.size;
    EXPECT_EQ(word(phys + 4), c.per_metre) << c.size;
    EXPECT_EQ(word(phys + 8), c.per_metre) << c.size;
    EXPECT_EQ(png[phys + 12], 1) << c.size;
    // The chunk is sound: Cairo reads the picture back.
    const std::string path = testing::TempDir() + "/ombrivax-dpi.png";
    std::ofstream(path, std::ios::binary) << png;
    EXPECT_EQ(Decode(path).width, int(c.width)) << c.size;
  }
  for (const char* bad : {"0", "5", "abc", "1e9", "-300"})
    EXPECT_NE(ErrorOf([&] { ParsePictureSize("50mm", bad); }), "(no error)") << bad;
  EXPECT_NE(ErrorOf([&] { ParsePictureSize("2000mm", "600"); }), "(no error)");
}
