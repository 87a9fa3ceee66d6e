#pragma once

// Keeps a one-line label inside its rectangle: the font shrinks from its
// largest size until the text fits the width (down to a floor), and grows
// back when a shorter text comes. Names on small cards stay whole.

#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"

class FitLabelWidth : public platform::engine::Component {
 public:
  platform::engine::WeakRef<platform::ui::Label> label;
  float maxFontSize = 24;
  float minFontSize = 12;
  // No fit goes below this (canvas units of the 1280 x 720 design screen),
  // whatever `minFontSize` says: smaller text is not read on a phone.
  static constexpr float kReadableSize = 12;
  // A text too wide even at the floor is cut where the most of it fits and
  // ends in an ellipsis (a name in a narrow column), rather than run past;
  // for a label that reads its text as typed (no rich text).
  bool ellipsis = false;

  // Fits now; also done each frame the text or the width has changed,
  // before that frame's layout, so the fitted size is laid out at once.
  void Fit();

 protected:
  void Update() override;

 private:
  // What the last fit measured with: the renderer serves the real fonts
  // only once it draws.
  const void* CurrentMeasurer() const;

  // What the owner set, and what the last fit left shown (cut or not).
  std::string fullText_;
  std::string fittedText_;
  float fittedWidth_ = -1;
  const void* fittedMeasurer_ = nullptr;
};

// Switches parts off while a label beside them shows nothing (the level pill
// of a hero the player does not own, the cup of an emptied player card).
// It sits on an object that stays active, so it sees the text come back.
class HideWithEmptyText : public platform::engine::Component {
 public:
  struct Pair {
    platform::engine::WeakRef<platform::ui::Label> label;
    platform::engine::WeakRef<platform::engine::GameObject> part;
  };
  std::vector<Pair> pairs;

  // Applies now; also done every frame, before that frame's layout.
  void Apply();

 protected:
  void Update() override { Apply(); }
};
