// What the stage handlers share: copying with their progress, and closing
// callbacks that hold the handler weakly. A callback the HUD keeps may
// outlive its handler: after a rollback it acts on the restored copy, the
// handler of its kind in the context's machine; with none it does nothing.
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

 private:
  static Derived* RestoredCopy(BattleProcessContext& context) {
    auto& machine = context.GetProgress().tutorialSM;
    if (!machine) return nullptr;
    for (const auto& [stage, handler] : machine->stateHandlers.get()) {
      if (auto* copy = dynamic_cast<Derived*>(handler.get())) return copy;
    }
    return nullptr;
  }

 protected:
  // `f(handler, context)` when the player closes the message.
  template <class F>
  TutorialCallback Then(F f) {
    std::weak_ptr<TutorialStateHandler> weak = weak_from_this();
    return [weak, f = std::move(f)](BattleProcessContext& context) {
      if (auto self = weak.lock()) {
        f(static_cast<Derived&>(*self), context);
      } else if (Derived* copy = RestoredCopy(context)) {
        f(*copy, context);
      }
    };
  }
};

}  // namespace trelk::modes
