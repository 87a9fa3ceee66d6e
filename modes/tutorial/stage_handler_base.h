// What the stage handlers share: copying with their progress, and closing
// callbacks that hold the handler weakly (a callback the HUD keeps may outlive
// the machine it came from, which then does nothing).
#pragma once

#include <memory>
#include <utility>

#include "modes/tutorial/tutorial_machine.h"

namespace trelk::modes {

template <class Derived>
class StageHandler : public TutorialStateHandler {
 public:
  std::shared_ptr<TutorialStateHandler> Clone() const override {
    return std::make_shared<Derived>(static_cast<const Derived&>(*this));
  }

 protected:
  // `f(handler, context)` when the player closes the message.
  template <class F>
  TutorialCallback Then(F f) {
    std::weak_ptr<TutorialStateHandler> weak = weak_from_this();
    return [weak, f = std::move(f)](BattleProcessContext& context) {
      if (auto self = weak.lock()) f(static_cast<Derived&>(*self), context);
    };
  }
};

}  // namespace trelk::modes
