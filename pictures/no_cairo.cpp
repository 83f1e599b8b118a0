// A build without Cairo (the web page's) writes SVG only.
#include "core/error.hpp"
#include "pictures/cairo_painter.hpp"

namespace ombrivax {

std::string RenderWithCairo(const Drawing&, PictureFormat, const PictureSize&) {
  Fail("PDF and PNG are not in this build: write the picture as SVG");
}

}  // namespace ombrivax
