#pragma once

// The UI tree's draw walk as draw-list items: images as sprites (sliced,
// filled) or flat rectangles, labels as text runs line by line where the
// UI's layout broke them, and mask clips as clip pushes and pops.

#include <map>
#include <memory>
#include <string>

#include "platform/render/draw_list.h"
#include "platform/ui/canvas.h"

namespace platform::present {

// Materials a graphic names, shared by name.
class MaterialLibrary {
 public:
  // Holds the built-in ui::kDisabledMaterial.
  MaterialLibrary();
  // The material of that name, made empty the first time it is asked for.
  std::shared_ptr<render::Material> Get(const std::string& name);
  // Null for a name never asked for.
  std::shared_ptr<const render::Material> Find(const std::string& name) const;

 private:
  std::map<std::string, std::shared_ptr<render::Material>> materials_;
};

// Screen points of the UI (pixels, y up from the bottom) to the renderer's
// (pixels, y down from the top).
render::Rect ToRenderRect(const ui::Rect& r, float screenHeight);

// Appends what the UI system draws this frame (bringing its layout up to
// date first).
void AppendUi(ui::UiSystem& ui, render::DrawList& out, const MaterialLibrary* materials = nullptr);

}  // namespace platform::present
