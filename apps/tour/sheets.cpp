// A picture of each built-in sprite sheet: every sprite drawn through the
// renderer with its name under it, nine-sliced sprites also stretched, tiles
// repeated 2 x 2 so that seams show.
#include <algorithm>
#include <string>
#include <vector>

#include "apps/tour/tour.h"
#include "resources/art/loader/builtin_sheets.h"

namespace trelk::tour {

namespace render = platform::render;

namespace {

constexpr float kPad = 12;
constexpr float kLabel = 30;
constexpr int kWidth = 1280;

bool IsTile(const std::string& sheet, const std::string& sprite) {
  return sheet == "Background/Ground" || sprite == "Hexagon_Tile";
}

struct Cell {
  std::string name;
  const render::Sprite* sprite;
  float w, h;  // the cell without its label
};

// Works in two passes, because the backend needs its height when it is built: the first measures
// and places the cells, the second draws them into the picture.
void Tour(const std::string& sheetName, const render::SpriteSheet& sheet, render::PangoText& text,
          render::SheetRegistry& registry, const std::filesystem::path& out) {
  std::vector<Cell> cells;
  for (const auto& [name, s] : sheet.Sprites()) {
    float w = s.rect.w, h = s.rect.h;
    // Room for the plain sprite, a gap and the stretched copy: a bordered sprite 100 wide and 50
    // high takes 100 + 12 + 220 = 332 by 70. Below about 91 wide, the copy gets the 200 minimum.
    if (s.borders.Any()) w = w + kPad + std::max(w * 2.2f, 200.0f), h = std::max(h, h * 1.4f);
    if (IsTile(sheetName, name)) w *= 2, h *= 2;
    // Narrow sprites still get 130 so that the name has room to wrap. The cell keeps a pointer
    // into the sheet, which must outlive it.
    cells.push_back({name, &s, std::max(w, 130.0f), h});
  }
  // Flow the cells into rows.
  float x = kPad, y = kPad + 40, row = 0;
  // Runs parallel to cells: places[i] belongs to cells[i], so both must keep the same order.
  std::vector<render::Rect> places;
  for (const Cell& c : cells) {
    // The second test keeps a cell wider than the page from wrapping off a row that is still
    // empty.
    if (x + c.w + kPad > kWidth && x > kPad) {
      x = kPad;
      y += row + kLabel + kPad;
      row = 0;
    }
    places.push_back({x, y, c.w, c.h});
    x += c.w + kPad;
    row = std::max(row, c.h);
  }
  const int height = static_cast<int>(y + row + kLabel + kPad);
  render::CairoBackend backend(kWidth, std::min(height, render::Texture::kMaxSide), registry, text);
  backend.SetBackground(render::Color::Rgb(0xE4E9F0));
  render::DrawList list;
  render::TextStyle title;
  title.size = 22;
  title.bold = true;
  title.color = render::Color::Rgb(0x2E3A59);
  list.Text(sheetName + "  (" + std::to_string(cells.size()) + " sprites, " +
                std::to_string(sheet.GetTexture().Width()) + "x" +
                std::to_string(sheet.GetTexture().Height()) + ")",
            {kPad, kPad, kWidth - 2 * kPad, 30}, title);
  render::TextStyle label;
  label.size = 11;
  label.align = render::HAlign::Center;
  label.wrap = true;
  label.color = render::Color::Rgb(0x2E3A59);
  for (size_t i = 0; i < cells.size(); ++i) {
    const Cell& c = cells[i];
    const render::Rect& p = places[i];
    const render::Sprite& s = *c.sprite;
    auto draw = [&](render::Rect dest, bool nine) {
      render::SpriteDraw d;
      d.sheet = sheetName;
      d.sprite = c.name;
      d.dest = dest;
      d.nineSlice = nine;
      list.Sprite(d);
    };
    if (IsTile(sheetName, c.name)) {
      for (int tx = 0; tx < 2; ++tx) {
        for (int ty = 0; ty < 2; ++ty) draw({p.x + tx * s.rect.w, p.y + ty * s.rect.h, s.rect.w, s.rect.h}, false);
      }
    } else {
      draw({p.x, p.y, s.rect.w, s.rect.h}, false);
      if (s.borders.Any()) {
        // Undoes the sum from the measuring pass to get the copy's width back: 332 - 100 - 12 =
        // 220. Change both together.
        const float sw = c.w - s.rect.w - kPad;
        draw({p.x + s.rect.w + kPad, p.y, sw, c.h}, true);
      }
    }
    // The label sticks out 4 on each side, which leaves 4 of the 12 gap between neighbouring
    // labels.
    list.Text(c.name, {p.x - 4, p.y + c.h + 3, c.w + 8, kLabel}, label);
  }
  backend.Draw(list);
  std::string file = sheetName;
  // A slash would be read as a folder, so Background/Ground is written as Background_Ground.png.
  std::replace(file.begin(), file.end(), '/', '_');
  backend.WritePng((out / (file + ".png")).string());
}

}  // namespace

int WriteSheets(TourContext& tour) {
  const std::filesystem::path out = tour.out / "sheets";
  std::filesystem::create_directories(out);
  // An index that fails to load is parsed as empty text.
  const auto index = tour.files.LoadText(trelk::art::kSheetIndex);
  int written = 0;
  for (const trelk::art::SheetEntry& e : trelk::art::ParseSheetIndex(index.value_or(""))) {
    Tour(e.name, *tour.sheets.Get(e.name), tour.text, tour.sheets, out);
    ++written;
  }
  return written;
}

}  // namespace trelk::tour
