#pragma once

// A listener on an element's size changes that goes with the component
// holding it.

#include <functional>

#include "platform/engine/scene.h"
#include "platform/ui/rect_transform.h"

class SizeChangeListener {
 public:
  SizeChangeListener() = default;
  SizeChangeListener(const SizeChangeListener&) = delete;
  SizeChangeListener& operator=(const SizeChangeListener&) = delete;
  ~SizeChangeListener() { Stop(); }

  // Replaces the listener there was.
  void Listen(platform::ui::RectTransform& rect, std::function<void()> onChange) {
    Stop();
    id_ = rect.onSizeChanged.AddListener(std::move(onChange));
    rect_ = &rect;
  }
  void Stop() {
    if (platform::ui::RectTransform* r = rect_.Get()) r->onSizeChanged.RemoveListener(id_);
    rect_ = {};
  }
  bool Listening() const { return rect_.Get() != nullptr; }

 private:
  platform::engine::WeakRef<platform::ui::RectTransform> rect_;
  int id_ = 0;
};
