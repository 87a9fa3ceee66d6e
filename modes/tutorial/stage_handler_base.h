// What the stage handlers share: copying with their progress, and closing
// callbacks that act on the handler in the context's machine. A callback the
// HUD keeps may outlive its handler, and a rollback re-runs it over the
// re-simulated state while the live handler still exists: it then acts on
// the handler of its kind in that state's machine; with none it does
// nothing.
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
  // `self` when the context's machine holds it, else the first handler of
  // its kind there.
  static Derived* InContext(BattleProcessContext& context, const TutorialStateHandler* self) {
    auto& machine = context.GetProgress().tutorialSM;
    if (!machine) return nullptr;
    Derived* sameKind = nullptr;
    for (const auto& [stage, handler] : machine->stateHandlers.get()) {
      if (handler.get() == self) return static_cast<Derived*>(handler.get());
      if (sameKind == nullptr) sameKind = dynamic_cast<Derived*>(handler.get());
    }
    return sameKind;
  }

 protected:
  // `f(handler, context)` when the player closes the message.
  template <class F>
  TutorialCallback Then(F f) {
    std::weak_ptr<TutorialStateHandler> weak = weak_from_this();
    return [weak, f = std::move(f)](BattleProcessContext& context) {
      const std::shared_ptr<TutorialStateHandler> self = weak.lock();
      if (Derived* handler = InContext(context, self.get())) f(*handler, context);
    };
  }
};

}  // namespace trelk::modes
