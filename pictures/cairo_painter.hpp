// PDF and PNG: the drawing painted by Cairo (cairo_painter.cpp), or, in a
// build without Cairo (the web page's), a failure (no_cairo.cpp).
#pragma once

#include <string>

#include "pictures/canvas.hpp"

namespace ombrivax {

// `format` is kPdf or kPng. Throws Error when Cairo fails, or when this
// build has no Cairo.
std::string RenderWithCairo(const Drawing& drawing, PictureFormat format, const PictureSize& size);

// The PNG, painted `band_rows` rows at a time (0: as many as about 16 MiB
// of pixels hold), each band a painting of the whole drawing clipped to it.
std::string RenderPng(const Drawing& drawing, const PictureSize& size, int band_rows = 0);

}  // namespace ombrivax
