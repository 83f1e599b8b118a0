// DejaVu Sans from the files beside the program, read once each, through
// FreeType: Windows has not the font, and its own back end would draw
// another in its place.
#include "pictures/picture_font.hpp"

#include <windows.h>

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "core/error.hpp"
#include "core/filename.hpp"

namespace ombrivax {

namespace {

// The folder of the running program.
std::filesystem::path ProgramFolder() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (n < name.size()) {
      name.resize(n);
      return std::filesystem::path(name).parent_path();
    }
    name.resize(name.size() * 2);
  }
}

// Cairo's face of the font file `file` beside the program; `bytes` keeps
// the file, which FreeType reads while the program draws.
cairo_font_face_t* LoadFont(const char* file, std::string& bytes) {
  static FT_Library library = nullptr;
  if (!library && FT_Init_FreeType(&library) != 0) Fail("the pictures' font could not be had: FreeType did not start");
  const std::filesystem::path where = ProgramFolder() / file;
  const std::string path = NameOfPath(where);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(where, ec))
    Fail("the pictures' font " + QuotedPath(path) + " is missing: it is shipped beside the program");
  // By its wide name: the program's folder may hold characters the code page lacks.
  if (std::filesystem::file_size(where, ec) > (64u << 20) || ec)
    Fail("the pictures' font " + QuotedPath(path) + " could not be read: it is not the font shipped with the program");
  std::ifstream in(where, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  if (!in && !in.eof()) Fail("Cannot read file " + QuotedPath(path) + ".");
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()), static_cast<FT_Long>(bytes.size()), 0,
                         &face) != 0)
    Fail("the pictures' font " + QuotedPath(path) + " could not be read: it is not a TrueType font");
  return cairo_ft_font_face_create_for_ft_face(face, 0);
}

}  // namespace

void SetPictureFont(cairo_t* cr, bool bold) {
  static std::string bytes[2];
  static cairo_font_face_t* faces[2] = {};
  cairo_font_face_t*& face = faces[bold ? 1 : 0];
  if (!face) face = LoadFont(bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf", bytes[bold ? 1 : 0]);
  cairo_set_font_face(cr, face);
}

}  // namespace ombrivax
