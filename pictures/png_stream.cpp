#include "pictures/png_stream.hpp"

#include <cmath>
#include <cstring>

#include "core/error.hpp"

namespace ombrivax {

namespace {

// The CRC-32 of PNG chunks (ISO 3309, as the PNG standard gives it).
std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xffffffffu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xffffffffu;
}

void AppendBigEndian(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 255);
}

constexpr std::size_t kIdatSize = 1 << 16;

}  // namespace

PngStream::PngStream(int width, int height, double dpi) : width_(width), height_(height) {
  png_ = "\x89PNG\r\n\x1a\n";
  std::string header;
  AppendBigEndian(header, std::uint32_t(width));
  AppendBigEndian(header, std::uint32_t(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, filter 0, not interlaced
  Chunk("IHDR", header);
  const std::uint32_t per_metre = std::uint32_t(std::lround(dpi / 0.0254));
  std::string resolution;
  AppendBigEndian(resolution, per_metre);
  AppendBigEndian(resolution, per_metre);
  resolution += char(1);  // the unit is the metre
  Chunk("pHYs", resolution);
  if (deflateInit(&z_, Z_DEFAULT_COMPRESSION) != Z_OK) Fail("the picture could not be written: zlib did not start");
  row_.resize(1 + 3 * std::size_t(width));
}

PngStream::~PngStream() { deflateEnd(&z_); }

void PngStream::Chunk(const char* type, const std::string& data) {
  AppendBigEndian(png_, std::uint32_t(data.size()));
  const std::string typed = type + data;
  png_ += typed;
  AppendBigEndian(png_, Crc32(typed));
}

void PngStream::Deflate(const unsigned char* data, std::size_t size, int flush) {
  z_.next_in = const_cast<unsigned char*>(data);
  z_.avail_in = static_cast<uInt>(size);
  unsigned char out[kIdatSize];
  int status = Z_OK;
  do {
    z_.next_out = out;
    z_.avail_out = sizeof out;
    status = deflate(&z_, flush);
    if (status == Z_STREAM_ERROR) Fail("the picture could not be written: zlib failed");
    idat_.append(reinterpret_cast<const char*>(out), sizeof out - z_.avail_out);
    if (idat_.size() >= kIdatSize) {
      Chunk("IDAT", idat_);
      idat_.clear();
    }
  } while (z_.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
}

// Each row as filter type 0 and RGB: the pictures are painted on white, so
// every pixel is opaque (as Cairo's own PNG writer then writes them).
void PngStream::AddRows(const unsigned char* data, int stride, int rows) {
  for (int y = 0; y < rows; ++y, ++rows_) {
    const unsigned char* in = data + std::size_t(y) * std::size_t(stride);
    row_[0] = 0;
    for (int x = 0; x < width_; ++x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, in + 4 * x, 4);
      for (int k = 0; k < 3; ++k) row_[1 + 3 * std::size_t(x) + std::size_t(k)] = char((pixel >> (16 - 8 * k)) & 255);
    }
    Deflate(reinterpret_cast<const unsigned char*>(row_.data()), row_.size(), Z_NO_FLUSH);
  }
}

std::string PngStream::Finish() {
  if (rows_ != height_) Fail("the picture could not be written: " + std::to_string(rows_) + " of its " +
                             std::to_string(height_) + " rows were drawn");
  Deflate(nullptr, 0, Z_FINISH);
  if (!idat_.empty()) Chunk("IDAT", idat_);
  idat_.clear();
  Chunk("IEND", "");
  return std::move(png_);
}

}  // namespace ombrivax
