/*
 * Reads and writes the text formats that describe the built-in sprite sheets, and turns stored PNG
 * and atlas pairs into sheets. RegisterBuiltInSheets parses the index and registers a loader for
 * each entry; a loader runs LoadBuiltInSheet, which decodes the PNG first because ParseAtlas
 * checks the atlas header against the texture's real size. The parsers are strict: a malformed
 * line throws BuiltInSheetError with its line number instead of being skipped. WriteSheetIndex and
 * WriteAtlas produce the same formats.
 */
#include "resources/art/loader/builtin_sheets.h"

#include <cairo.h>

#include <charconv>
#include <cstring>
#include <set>

#include "platform/safe_path.h"

namespace trelk::art {

namespace render = platform::render;

namespace {

constexpr size_t kMaxToken = 256;

// Splits a line at single spaces; an empty token (two spaces, a leading or
// trailing space) is refused by the callers through the count.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> out;
  size_t start = 0;
  // With `<=`, a trailing space still yields a last empty token: "a " gives "a" and "". An empty
  // line gives one empty token, so no caller's count matches it.
  while (start <= line.size()) {
    size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    out.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Calls `f(line, number)` for each line; a final newline ends the last line.
template <class F>
void ForEachLine(std::string_view text, F&& f) {
  // Numbers start at 1 and blank lines are counted and passed on too, so the number in an error
  // matches the line in the file.
  int number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    f(text.substr(start, end - start), ++number);
    start = end + 1;
  }
}

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.' || c == '/';
}

bool IsName(std::string_view s) {
  if (s.empty() || s.size() > kMaxToken) return false;
  for (char c : s) {
    if (!IsNameChar(c)) return false;
  }
  return true;
}

// Six digits at most, so the largest value, 999999, fits an int and converts to float exactly. A
// minus sign parses but fails the `>= 0` test. `out` may be changed even on failure: "12x" leaves
// 12 in it.
bool ParseInt(std::string_view s, int& out) {
  if (s.empty() || s.size() > 6) return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size() && out >= 0;
}

[[noreturn]] void Fail(std::string_view what, int line, std::string_view why) {
  throw BuiltInSheetError(std::string(what) + ": line " + std::to_string(line) + ": " +
                          std::string(why));
}

// Cursor over bytes it does not own; `at` never passes the end, which keeps the subtraction in
// ReadChunk from wrapping.
struct PngReader {
  const std::vector<uint8_t>* bytes;
  size_t at = 0;
};

cairo_status_t ReadChunk(void* closure, unsigned char* data, unsigned int length) {
  auto* r = static_cast<PngReader*>(closure);
  if (r->bytes->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes->data() + r->at, length);
  r->at += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Returns the entries in file order; empty text gives an empty list, not an error.
std::vector<SheetEntry> ParseSheetIndex(std::string_view text) {
  const std::string what = "sheet index " + std::string(kSheetIndex);
  std::vector<SheetEntry> out;
  std::set<std::string, std::less<>> names;
  ForEachLine(text, [&](std::string_view line, int number) {
    auto tokens = Split(line);
    if (tokens.size() != 2 || !IsName(tokens[0]) || !IsName(tokens[1])) {
      Fail(what, number, "expected \"<sheet name> <resource path>\"");
    }
    // IsName lets dots and slashes through, so "../x" would pass it; the path needs this second
    // check.
    if (!platform::IsPlainRelativeName(tokens[1])) {
      Fail(what, number, "resource path " + std::string(tokens[1]) + " is not a plain relative name");
    }
    if (!names.insert(std::string(tokens[0])).second) {
      Fail(what, number, "sheet " + std::string(tokens[0]) + " listed twice");
    }
    out.push_back({std::string(tokens[0]), std::string(tokens[1])});
  });
  return out;
}

std::vector<AtlasSprite> ParseAtlas(std::string_view text, std::string_view sheet, int width,
                                    int height) {
  const std::string what = "atlas of sheet " + std::string(sheet);
  std::vector<AtlasSprite> out;
  bool header = false;
  ForEachLine(text, [&](std::string_view line, int number) {
    auto tokens = Split(line);
    if (!header) {
      int w = 0, h = 0;
      if (tokens.size() != 3 || tokens[0] != "atlas" || !ParseInt(tokens[1], w) ||
          !ParseInt(tokens[2], h)) {
        Fail(what, number, "expected \"atlas <width> <height>\"");
      }
      if (w != width || h != height) {
        Fail(what, number,
             "declares " + std::to_string(w) + "x" + std::to_string(h) + " but the texture is " +
                 std::to_string(width) + "x" + std::to_string(height));
      }
      header = true;
      return;
    }
    int v[8] = {};
    bool ok = tokens.size() == 9 && IsName(tokens[0]);
    // `ok` is tested before each token is read, so a line with too few tokens never indexes past
    // the end.
    for (size_t i = 1; ok && i < 9; ++i) ok = ParseInt(tokens[i], v[i - 1]);
    if (!ok) Fail(what, number, "expected \"<name> <x> <y> <w> <h> <left> <top> <right> <bottom>\"");
    render::Sprite s;
    s.rect = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
              static_cast<float>(v[3])};
    s.borders = {static_cast<float>(v[4]), static_cast<float>(v[5]), static_cast<float>(v[6]),
                 static_cast<float>(v[7])};
    out.push_back({std::string(tokens[0]), s});
  });
  // Only empty text gets here without a header, as a bad first line has already thrown.
  if (!header) throw BuiltInSheetError(what + ": empty");
  return out;
}

std::string WriteSheetIndex(const std::vector<SheetEntry>& entries) {
  std::string out;
  for (const SheetEntry& e : entries) out += e.name + " " + e.path + "\n";
  return out;
}

// Fractions are cut off, 2.9 becoming 2, since ParseAtlas takes whole numbers only. Names must
// satisfy IsName for the text to be read back.
std::string WriteAtlas(int width, int height, const std::vector<AtlasSprite>& sprites) {
  std::string out = "atlas " + std::to_string(width) + " " + std::to_string(height) + "\n";
  auto n = [](float f) { return std::to_string(static_cast<int>(f)); };
  for (const AtlasSprite& a : sprites) {
    const render::Sprite& s = a.sprite;
    out += a.name + " " + n(s.rect.x) + " " + n(s.rect.y) + " " + n(s.rect.w) + " " +
           n(s.rect.h) + " " + n(s.borders.left) + " " + n(s.borders.top) + " " +
           n(s.borders.right) + " " + n(s.borders.bottom) + "\n";
  }
  return out;
}

render::Texture DecodePng(const std::vector<uint8_t>& bytes, std::string_view what) {
  const std::string name(what);
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes cover all that is read by hand: the signature (0-7), the chunk length (8-11), "IHDR"
  // (12-15), the width (16-19) and the height (20-23).
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
      std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
    throw BuiltInSheetError(name + ": not a PNG image");
  }
  auto be32 = [&](size_t at) {
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
  };
  const uint32_t maxSide = static_cast<uint32_t>(render::Texture::kMaxSide);
  // Checked from the header, before cairo decodes the image and allocates for its size. The
  // comparison is unsigned, so huge values cannot pass as negative ones.
  if (be32(16) > maxSide || be32(20) > maxSide) {
    throw BuiltInSheetError(name + ": PNG too large");
  }
  PngReader reader{&bytes};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(ReadChunk, &reader);
  // cairo reports failure through a surface in an error state, not a null pointer, so it is still
  // destroyed.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    std::string why = cairo_status_to_string(cairo_surface_status(s));
    cairo_surface_destroy(s);
    throw BuiltInSheetError(name + ": cannot decode PNG: " + why);
  }
  const int w = cairo_image_surface_get_width(s);
  const int h = cairo_image_surface_get_height(s);
  render::Texture t(w, h);
  // This surface draws straight into the texture's pixels and owns none of them, so it must be
  // gone before `t` is returned.
  cairo_surface_t* dst = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(t.Data()), CAIRO_FORMAT_ARGB32, w, h, w * 4);
  cairo_t* cr = cairo_create(dst);
  cairo_set_source_surface(cr, s, 0, 0);
  // SOURCE replaces the pixels, alpha included, instead of blending with what the texture held.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(dst);
  cairo_surface_destroy(s);
  return t;
}

render::SpriteSheet LoadBuiltInSheet(const platform::resources::IResources& resources,
                                     const SheetEntry& entry) {
  const std::string what = "sheet " + entry.name;
  platform::RequirePlainRelativeName(entry.path, "sheet path");
  auto png = resources.LoadBytes(entry.path + ".png");
  if (!png) throw BuiltInSheetError(what + ": no texture " + entry.path + ".png");
  auto atlas = resources.LoadText(entry.path + ".atlas");
  if (!atlas) throw BuiltInSheetError(what + ": no atlas " + entry.path + ".atlas");
  render::SpriteSheet sheet(entry.name, DecodePng(*png, what));
  for (const AtlasSprite& a : ParseAtlas(*atlas, entry.name, sheet.GetTexture().Width(),
                                         sheet.GetTexture().Height())) {
    // Errors from Add become BuiltInSheetError, so callers see one error type for a bad atlas
    // entry.
    try {
      sheet.Add(a.name, a.sprite);
    } catch (const std::invalid_argument& e) {
      throw BuiltInSheetError(std::string("atlas of ") + what + ": " + e.what());
    }
  }
  return sheet;
}

// The whole index is parsed before the first Register, so a bad index registers nothing. The
// loaders keep a reference to `resources`, which must outlive them, but copy their entry because
// `entries` ends with this call.
int RegisterBuiltInSheets(render::SheetRegistry& registry,
                          const platform::resources::IResources& resources) {
  auto index = resources.LoadText(kSheetIndex);
  if (!index) throw BuiltInSheetError("no sheet index " + std::string(kSheetIndex));
  const std::vector<SheetEntry> entries = ParseSheetIndex(*index);
  for (const SheetEntry& e : entries) {
    registry.Register(e.name, [&resources, e] { return LoadBuiltInSheet(resources, e); });
  }
  return static_cast<int>(entries.size());
}

}  // namespace trelk::art
