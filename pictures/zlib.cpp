// The functions of zlib that the PNG writer calls, each defined here to
// call zlib's own, the library loaded at the first (core/lazylibrary.hpp),
// as Cairo's are (pictures/cairo.cpp). The declarations are zlib's header's.
#include <zlib.h>

#include "core/lazylibrary.hpp"

namespace {
constexpr const char* kZlib = "libz.so.1";
}  // namespace

#define ZLIB(name, params, args) OMBRIVAX_LAZY_FUNCTION(kZlib, name, params, args)

ZLIB(deflateInit_, (z_streamp strm, int level, const char* version, int stream_size), (strm, level, version, stream_size))
ZLIB(deflate, (z_streamp strm, int flush), (strm, flush))
ZLIB(deflateEnd, (z_streamp strm), (strm))
