#pragma once

// Right-to-left text on a renderer that lays text out left to right: a
// label's text is shaped into joined letter forms in visual order whenever it
// changes, and an input field is typed into invisibly while a label over it
// shows the shaped text. Text without Arabic letters passes unchanged, so the
// components may sit on any label whatever the current language.

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/scene.h"
#include "platform/render/arabic_shaper.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"

// The shaper every fixer uses unless given its own: FriBidi's, or the one
// set here (null brings FriBidi's back). It must outlive the fixers.
class GlobalContext;

class TextDirection {
 public:
  static const platform::render::ArabicShaper& Shaper();
  static void SetShaper(const platform::render::ArabicShaper* shaper);

  // The text to draw for `text` laid out as a paragraph of the given
  // direction. In a left-to-right paragraph (a Latin sentence that names an
  // Arabic word) each Arabic run is joined and turned where it stands, and
  // the marks between the runs (a colon, a comma) keep to the Latin side.
  static std::string Convert(const platform::render::ArabicShaper& shaper, std::string_view text,
                             bool rightToLeft, bool tashkeel, bool hinduNumbers, bool charactersOnly);
  // Whether the first letter with a direction reads right to left.
  static bool StartsRightToLeft(std::string_view text);
};

// On a label: converts its text once per change of text.
class TextDirectionFixer final : public platform::engine::Component {
 public:
  // Keep the Arabic diacritics.
  bool tashkeel = true;
  // Show the digits as Eastern Arabic digits.
  bool hinduNumbers = true;
  // The converted text last written to the label.
  std::string lastAssignedText;
  // The paragraph's direction; unset: the game language's, or without a
  // game the direction of the text's first letter.
  std::optional<bool> rightToLeft;

  // Null: the shared one (TextDirection::Shaper).
  void SetShaper(const platform::render::ArabicShaper* shaper) { shaper_ = shaper; }
  // Converts the label's text when it is not the text last written.
  void FixText();

 protected:
  void Start() override { FixText(); }
  void Update() override { FixText(); }

 private:
  platform::ui::Label* Label();

  const platform::render::ArabicShaper* shaper_ = nullptr;
  platform::engine::WeakRef<platform::ui::Label> textComponent;
  platform::engine::WeakRef<GlobalContext> game_;
  bool gameLookedUp_ = false;
  bool lookedUp_ = false;
  // The text the last conversion was made from.
  std::string lastSourceText_;
};

// Beside an input field: makes the field's own text transparent and writes
// the converted value to `displayText` as the player types.
class TextInputDirectionFixer final : public platform::engine::Component {
 public:
  bool tashkeel = true;
  bool hinduNumbers = true;
  // Set in the template.
  platform::engine::WeakRef<platform::ui::InputField> textInputField;
  platform::engine::WeakRef<platform::ui::Label> displayText;

  void SetShaper(const platform::render::ArabicShaper* shaper) { shaper_ = shaper; }
  // As on a label.
  std::optional<bool> rightToLeft;

  // The text shown for a value: while typing only the letters are joined,
  // in the order typed, so that the caret keeps its place.
  std::string Convert(const std::string& text, bool charactersOnly);

 protected:
  void Awake() override { Hook(); }
  void Start() override;
  // The field's own caret is as clear as its text: the shown label draws it.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // Once a field is set: hides its text and listens to its changes.
  void Hook();
  void Show(const std::string& text, bool charactersOnly);

  const platform::render::ArabicShaper* shaper_ = nullptr;
  platform::engine::WeakRef<GlobalContext> game_;
  bool gameLookedUp_ = false;
  platform::engine::WeakRef<platform::ui::InputField> hooked_;
  int listener_ = 0;
};
