// PDF and PNG: the drawing painted by Cairo (cairo_painter.cpp), or, in a
// build without Cairo (the web page's), a failure (no_cairo.cpp).
#pragma once

#include <string>

#include "pictures/canvas.hpp"

namespace ombrivax {

// `format` is kPdf or kPng. Throws Error when Cairo fails, or when this
// build has no Cairo.
std::string RenderWithCairo(const Drawing& drawing, PictureFormat format, const PictureSize& size);

}  // namespace ombrivax
