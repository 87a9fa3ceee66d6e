// The tutorial's and the HUD's events, analytics and the remote log.
#include "platform/world/transform.h"
#include "presentation/world/view_event_support.h"

namespace sim = trelk::simulation;

namespace {

using platform::engine::GameObject;
using platform::world::Transform;
using Context = ViewEventContext;
using view_events::HeroView;

void OnLoggly(const sim::LogEventOnLoggly& e, Context& c) {
  if (c.services->logEventOnLoggly) c.services->logEventOnLoggly(e.logType, e.text);
}

}  // namespace

void AddTutorialViewEvents(ViewEventHandlers& h) { AddViewEventHandler<sim::LogEventOnLoggly, OnLoggly>(h); }
