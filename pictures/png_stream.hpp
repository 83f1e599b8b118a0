// A PNG written a band of rows at a time, so that a picture of 20000
// pixels squared never needs its 1.6 GB of pixels at once: the rows of
// Cairo's ARGB32 image surfaces, one band after another, deflated (zlib)
// into the IDAT chunks as they come.
#pragma once

#include <cstdint>
#include <string>

#include <zlib.h>

namespace ombrivax {

class PngStream {
 public:
  // RGB, 8 bits a sample, with a pHYs chunk of `dpi`.
  PngStream(int width, int height, double dpi);
  ~PngStream();
  PngStream(const PngStream&) = delete;
  PngStream& operator=(const PngStream&) = delete;

  // `rows` rows of opaque ARGB32 pixels (Cairo's), `stride` bytes apart.
  void AddRows(const unsigned char* data, int stride, int rows);
  // The whole file; throws Error when the rows given are not the height.
  std::string Finish();

 private:
  void Deflate(const unsigned char* data, std::size_t size, int flush);
  void Chunk(const char* type, const std::string& data);

  int width_, height_, rows_ = 0;
  std::string png_, idat_, row_;
  z_stream z_{};
};

}  // namespace ombrivax
