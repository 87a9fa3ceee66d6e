/*
 * Converts label and input-field text with an Arabic shaper before it is shown. A fixer's own
 * shaper comes first, then the one set for the whole program, then the built-in FriBidi one. The
 * label fixer rewrites its label in place and remembers source and result; the input fixer leaves
 * the field's text alone and writes the conversion to a second label.
 */
#include "shell/screens/text_direction.h"

#include <utility>

namespace {

// Not owned: the shaper set here must live until it is replaced. Null brings back the default.
const platform::render::ArabicShaper* overridden = nullptr;

const platform::render::ArabicShaper& Chosen(const platform::render::ArabicShaper* own) {
  return own != nullptr ? *own : TextDirection::Shaper();
}

}  // namespace

const platform::render::ArabicShaper& TextDirection::Shaper() {
  static const platform::render::FribidiArabicShaper fribidi;
  return overridden != nullptr ? *overridden : fribidi;
}

void TextDirection::SetShaper(const platform::render::ArabicShaper* shaper) { overridden = shaper; }

// ------------------------------------------------------------ label

platform::ui::Label* TextDirectionFixer::Label() {
  // The lookup happens once, and a miss is remembered too, so the label must be on the object by
  // the first call.
  if (!lookedUp_) {
    lookedUp_ = true;
    textComponent = Object().GetComponent<platform::ui::Label>();
  }
  return textComponent.Get();
}

void TextDirectionFixer::FixText() {
  platform::ui::Label* label = Label();
  // Text equal to the last result is already converted; shaping it again would convert the
  // conversion.
  if (label == nullptr || label->Text() == lastAssignedText) return;
  // A screen that writes the same text every frame gets the conversion it
  // had, without shaping again.
  if (label->Text() != lastSourceText_) {
    lastSourceText_ = label->Text();
    // The result is cached by source text alone, so changing tashkeel or hinduNumbers takes effect
    // with the next different text.
    lastAssignedText = Chosen(shaper_).Shape(lastSourceText_, tashkeel, hinduNumbers, false);
  }
  label->SetText(lastAssignedText);
}

// ------------------------------------------------------------ input field

std::string TextInputDirectionFixer::Convert(const std::string& text, bool charactersOnly) const {
  return Chosen(shaper_).Shape(text, tashkeel, hinduNumbers, charactersOnly);
}

void TextInputDirectionFixer::Show(const std::string& text, bool charactersOnly) {
  if (platform::ui::Label* label = displayText.Get()) label->SetText(Convert(text, charactersOnly));
}

void TextInputDirectionFixer::Hook() {
  platform::ui::InputField* field = textInputField.Get();
  // Hooking the same field twice does nothing; a different field first releases the previous one.
  if (field == nullptr || hooked_.Get() == field) return;
  if (platform::ui::InputField* previous = hooked_.Get()) previous->onValueChanged.RemoveListener(listener_);
  hooked_ = field;
  // The field's own text turns fully transparent, since displayText shows the converted form in
  // its place.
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

void TextInputDirectionFixer::OnDestroy() {
  if (platform::ui::InputField* field = hooked_.Get()) field->onValueChanged.RemoveListener(listener_);
}
