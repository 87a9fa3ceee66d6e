/*
 * Makes text fit a width either by shrinking its font down to a floor or by dropping characters
 * and ending in a mark. The component refits in Update when the text, the width or the measurer
 * differs from the last fit, and leaves the work to ShrinkToWidth. ShowCutToFit keeps the font and
 * gives CutToFit a test that measures candidates on the label itself. Both ways set trial values
 * on the label while they measure, so the last value set is the one that counts.
 */
#include "ui/widgets/fit_text.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/geometry.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"

namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u3000'; }

// Drawn with the character before it (combining marks, joiners, variation
// selectors, skin tones): a name is never cut between the two.
bool JoinsPrevious(char32_t c) {
  // Both ends of a range belong to it. The scan is linear, so the order of the entries does not
  // matter.
  static constexpr std::pair<char32_t, char32_t> kRanges[] = {
      {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F},
      {0x0670, 0x0670}, {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED},
      {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
      {0x200C, 0x200D}, {0x20D0, 0x20FF}, {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
      {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF}};
  for (const auto& [first, last] : kRanges) {
    if (c >= first && c <= last) return true;
  }
  return false;
}

// Where a name may be cut, shortest first: 0 and before each character that
// starts a new one on screen.
std::vector<size_t> CutPlaces(const std::u32string& letters) {
  std::vector<size_t> cuts{0};
  for (size_t i = 1; i < letters.size(); ++i) {
    // A joiner U+200D holds on to both neighbours, so there is no cut before or after it. For "a",
    // U+0301, "b" the places are 0 and 2. The end of the text is not a place, so a cut of a text
    // that is not empty drops at least one character.
    if (!JoinsPrevious(letters[i]) && letters[i - 1] != U'\u200D') cuts.push_back(i);
  }
  return cuts;
}

}  // namespace

float FitTextToWidth::FloorOf(float baseSize) {
  // A base of 30 gives 18, a base of 16 gives 12 rather than 9.6, and a base of 10 stays 10, since
  // the readable size never raises a font above its own base.
  return std::max(baseSize * kFloor, std::min(baseSize, kReadableSize));
}

void FitTextToWidth::Update() {
  auto* label = Object().GetComponent<platform::ui::Label>();
  auto* rect = Object().GetComponent<platform::ui::RectTransform>();
  if (label == nullptr || rect == nullptr) return;
  // Taken once, before the first fit changes the label's font; read again later, it would be the
  // shrunken size and the fits would compound.
  if (baseSize_ <= 0) baseSize_ = label->FontSize();
  const float width = rect->Size().x;
  const void* measurer = CurrentMeasurer();
  if (label->Text() == fittedText_ && width == fittedWidth_ && measurer == fittedMeasurer_) return;
  fittedText_ = label->Text();
  fittedWidth_ = width;
  fittedMeasurer_ = measurer;
  ShrinkToWidth(*label, baseSize_, width);
}

bool ShrinkToWidth(platform::ui::Label& label, float baseSize, float width) {
  // The measurement must be made at baseSize, because the step below scales from it; this also
  // lets a text grow back when there is more room.
  label.SetFontSize(baseSize);
  const float wanted = label.PreferredSize(0);
  if (wanted <= width || wanted <= 0 || width <= 0) return wanted <= width;
  const float floor = FitTextToWidth::FloorOf(baseSize);
  // Text width scales with the font: one step lands close, the loop takes
  // off what the font's hinting leaves.
  float size = std::max(floor, baseSize * width / wanted);
  label.SetFontSize(size);
  // At most eight steps of 0.25, so 2 units. With a base of 30 and a wanted width of 150, a width
  // of 100 starts at 20; a width of 80 would need 16, starts at the floor of 18 and skips the
  // loop.
  for (int i = 0; i < 8 && size > floor && label.PreferredSize(0) > width; ++i) {
    size = std::max(floor, size - 0.25f);
    label.SetFontSize(size);
  }
  return label.PreferredSize(0) <= width;
}

void ShowCutToFit(platform::ui::Label& label, const std::string& text, float width) {
  const std::string mark = label.FontHasCharacter(U'\u2026') ? kCutEllipsis : "...";
  // The last candidate tried need not be the one chosen, so the result is set once more after the
  // search.
  label.SetText(CutToFit(text, mark, [&](const std::string& cut) {
    label.SetText(cut);
    return label.PreferredSize(0) <= width;
  }));
}

const void* FitTextToWidth::CurrentMeasurer() const {
  // The address is just an identity to compare with the one of the last fit.
  const platform::ui::UiSystem* system = platform::ui::UiSystem::Of(GetEngine());
  return system != nullptr ? &system->TextMeasurer() : nullptr;
}

std::string CutToFit(const std::string& text, const std::string& ellipsis,
                     const std::function<bool(const std::string&)>& fits) {
  const std::u32string letters = platform::ui::DecodeUtf8(text);
  const std::u32string mark = platform::ui::DecodeUtf8(ellipsis);
  // The longest cut of `head` that fits before the ellipsis and `tail`; the
  // ellipsis and the tail alone when none does.
  const auto longestCut = [&](const std::u32string& head, const std::u32string& tail) {
    const std::vector<size_t> cuts = CutPlaces(head);
    const auto cutAt = [&](size_t index) {
      std::u32string cut = head.substr(0, cuts[index]);
      while (!cut.empty() && IsSpace(cut.back())) cut.pop_back();
      return cut + mark + tail;
    };
    // Binary search: `fitting` is 0 or a place that passed, `tooLong` the end or one that failed.
    // It relies on longer cuts being no narrower. With six places of which 3 is the last to fit,
    // it tries 3, then 4, and returns 3. Place 0 is returned untested.
    size_t fitting = 0;
    size_t tooLong = cuts.size();
    while (tooLong - fitting > 1) {
      const size_t mid = fitting + (tooLong - fitting) / 2;
      (fits(platform::ui::EncodeUtf8(cutAt(mid))) ? fitting : tooLong) = mid;
    }
    return cutAt(fitting);
  };
  const size_t space = letters.find_last_of(U' ');
  // "Archer 12" splits into "Archer" and the tail " 12", which keeps its space; a number with
  // nothing before it does not count as a tail.
  if (space != std::u32string::npos && space > 0 && space + 1 < letters.size() &&
      std::all_of(letters.begin() + static_cast<std::ptrdiff_t>(space) + 1, letters.end(),
                  [](char32_t c) { return c >= U'0' && c <= U'9'; })) {
    const std::u32string tail = letters.substr(space);
    const std::u32string shown = longestCut(letters.substr(0, space), tail);
    // Longer than mark and tail together means that a letter of the name survived; otherwise the
    // number is given up and the whole text is cut from its end.
    if (shown.size() > mark.size() + tail.size()) return platform::ui::EncodeUtf8(shown);
  }
  return platform::ui::EncodeUtf8(longestCut(letters, {}));
}
