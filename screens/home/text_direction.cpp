#include "screens/home/text_direction.h"

#include <utility>

#include "platform/ui/geometry.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"

namespace {

const platform::render::ArabicShaper* overridden = nullptr;

const platform::render::ArabicShaper& Chosen(const platform::render::ArabicShaper* own) {
  return own != nullptr ? *own : TextDirection::Shaper();
}

bool IsRightToLeftLetter(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC);
}

bool IsLeftToRightLetter(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7) ||
         (c >= 0x0370 && c <= 0x052F) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3040 && c <= 0x9FFF) ||
         (c >= 0xAC00 && c <= 0xD7AF);
}

// Marks that set or end a direction; the renderer gets the turned text
// without them.
bool IsDirectionMark(char32_t c) {
  return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool IsDigit(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

// The marks that join two numbers into one figure: "10 / 50", "12:30",
// "1 - 3", "1.4.2".
bool IsNumberLink(char32_t c) {
  return c == U'/' || c == U':' || c == U'-' || c == U'.' || c == U',' || c == 0x2013 ||
         c == 0x2212;
}

bool IsSign(char32_t c) { return c == U'+' || c == U'-' || c == 0x2212; }

// Where the link that starts at `at` ends, when it leads to a digit: spaces,
// one mark, spaces. `at` when there is none.
size_t LinkEnd(const std::u32string& text, size_t at) {
  size_t i = at;
  while (i < text.size() && text[i] == U' ') ++i;
  if (i >= text.size() || !IsNumberLink(text[i])) return at;
  ++i;
  while (i < text.size() && text[i] == U' ') ++i;
  return i < text.size() && IsDigit(text[i]) ? i : at;
}

// A figure of several numbers reads left to right whatever its paragraph:
// on its own an Arabic line would turn "10 / 50" into "50 / 10", as the
// numbers after an Arabic word take the word's direction and the marks
// between them the paragraph's. Each such figure goes into a left-to-right
// isolate, its characters forced left to right inside it (Eastern digits
// are Arabic numbers to the algorithm even there); a single number keeps
// its own order without one. A sign is part of the number it leads ("+8"),
// which an Arabic line would otherwise show after its digits.
std::u32string IsolateFigures(const std::u32string& text) {
  std::u32string out;
  out.reserve(text.size() + 8);
  size_t i = 0;
  while (i < text.size()) {
    const bool leadingSign = IsSign(text[i]) && i + 1 < text.size() && IsDigit(text[i + 1]);
    if (!IsDigit(text[i]) && !leadingSign) {
      out += text[i++];
      continue;
    }
    const size_t start = i;
    size_t end = leadingSign ? i + 1 : i;
    bool joined = leadingSign;
    while (true) {
      while (end < text.size() && IsDigit(text[end])) ++end;
      const size_t next = LinkEnd(text, end);
      if (next == end) break;
      joined = true;
      end = next;
    }
    if (joined) out += U"\u2066\u202D";
    out.append(text, start, end - start);
    if (joined) out += U"\u202C\u2069";
    i = end;
  }
  return out;
}

// The right-to-left reading of the game's language, when there is a game.
std::optional<bool> GameReadsRightToLeft(platform::engine::Component& self,
                                         platform::engine::WeakRef<GlobalContext>& game, bool& lookedUp) {
  if (!lookedUp) {
    lookedUp = true;
    game = self.GetEngine().FindComponent<GlobalContext>();
  }
  const GlobalContext* context = game.Get();
  if (context == nullptr || context->localisationRepository == nullptr) return std::nullopt;
  return ClientLocalisationRepository::ReadsRightToLeft(context->localisationRepository->GetLanguage());
}

}  // namespace

const platform::render::ArabicShaper& TextDirection::Shaper() {
  static const platform::render::FribidiArabicShaper fribidi;
  return overridden != nullptr ? *overridden : fribidi;
}

void TextDirection::SetShaper(const platform::render::ArabicShaper* shaper) { overridden = shaper; }

bool TextDirection::StartsRightToLeft(std::string_view text) {
  for (const char32_t c : platform::ui::DecodeUtf8(text)) {
    if (IsRightToLeftLetter(c)) return true;
    if (IsLeftToRightLetter(c)) return false;
  }
  return false;
}

std::string TextDirection::Convert(const platform::render::ArabicShaper& shaper, std::string_view text,
                                   bool rightToLeft, bool tashkeel, bool hinduNumbers, bool charactersOnly) {
  // Typed text keeps its logical order, so its figures need no isolates.
  if (charactersOnly) return shaper.Shape(text, tashkeel, hinduNumbers, true);
  const std::u32string figures = IsolateFigures(platform::ui::DecodeUtf8(text));
  std::u32string laidOut;
  if (rightToLeft) {
    laidOut = figures;
  } else {
    // The shaper lays each line out right to left; a left-to-right embedding
    // around every line makes it a left-to-right one.
    laidOut = U"\u202A";
    for (const char32_t c : figures) {
      if (c == U'\n') {
        laidOut += U"\u202C\n\u202A";
      } else {
        laidOut += c;
      }
    }
    laidOut += U"\u202C";
  }
  std::u32string shaped = platform::ui::DecodeUtf8(
      shaper.Shape(platform::ui::EncodeUtf8(laidOut), tashkeel, hinduNumbers, false));
  std::erase_if(shaped, IsDirectionMark);
  return platform::ui::EncodeUtf8(shaped);
}

// ------------------------------------------------------------ label

platform::ui::Label* TextDirectionFixer::Label() {
  if (!lookedUp_) {
    lookedUp_ = true;
    textComponent = Object().GetComponent<platform::ui::Label>();
  }
  return textComponent.Get();
}

void TextDirectionFixer::FixText() {
  platform::ui::Label* label = Label();
  if (label == nullptr || label->Text() == lastAssignedText) return;
  // A screen that writes the same text every frame gets the conversion it
  // had, without shaping again.
  if (label->Text() != lastSourceText_) {
    lastSourceText_ = label->Text();
    const bool rtl = rightToLeft.value_or(
        GameReadsRightToLeft(*this, game_, gameLookedUp_).value_or(TextDirection::StartsRightToLeft(lastSourceText_)));
    lastAssignedText = TextDirection::Convert(Chosen(shaper_), lastSourceText_, rtl, tashkeel, hinduNumbers, false);
  }
  label->SetText(lastAssignedText);
}

// ------------------------------------------------------------ input field

std::string TextInputDirectionFixer::Convert(const std::string& text, bool charactersOnly) {
  const bool rtl = rightToLeft.value_or(
      GameReadsRightToLeft(*this, game_, gameLookedUp_).value_or(TextDirection::StartsRightToLeft(text)));
  return TextDirection::Convert(Chosen(shaper_), text, rtl, tashkeel, hinduNumbers, charactersOnly);
}

void TextInputDirectionFixer::Show(const std::string& text, bool charactersOnly) {
  if (platform::ui::Label* label = displayText.Get()) label->SetText(Convert(text, charactersOnly));
}

void TextInputDirectionFixer::Hook() {
  platform::ui::InputField* field = textInputField.Get();
  if (field == nullptr || hooked_.Get() == field) return;
  if (platform::ui::InputField* previous = hooked_.Get()) previous->onValueChanged.RemoveListener(listener_);
  hooked_ = field;
  if (platform::ui::Label* own = field->TextComponent()) own->SetColor({0, 0, 0, 0});
  const platform::engine::WeakRef<TextInputDirectionFixer> self(this);
  listener_ = field->onValueChanged.AddListener([self](const std::string& value) {
    if (TextInputDirectionFixer* fixer = self.Get()) fixer->Show(value, true);
  });
}

void TextInputDirectionFixer::Start() {
  // A template sets the field after adding the component.
  Hook();
  if (platform::ui::InputField* field = textInputField.Get()) Show(field->Text(), false);
}

void TextInputDirectionFixer::LateUpdate() {
  platform::ui::InputField* field = textInputField.Get();
  platform::ui::Label* label = displayText.Get();
  if (field == nullptr || label == nullptr) return;
  const bool editing = field->IsFocused() && !field->ReadOnly();
  label->SetCaret(editing ? field->CaretPosition() : -1);
  // The field's own label is invisible, so its selection shows here.
  label->SetSelection(editing ? field->SelectionStart() : 0, editing ? field->SelectionEnd() : 0);
}

void TextInputDirectionFixer::OnDestroy() {
  if (platform::ui::InputField* field = hooked_.Get()) field->onValueChanged.RemoveListener(listener_);
}
