#include "wiring/client_types.h"

#include "gameconfig/editor_points.h"

namespace trelk::wiring {

protobuf::TrelkPolyGroups ClientGroups() {
  protobuf::TrelkPolyGroups g;
  g.RegisterEditorPoints = &gameconfig::RegisterEditorPoints;
  return g;
}

void RegisterClientTypes() {
  static const bool once = [] {
    protobuf::TrelkPolyRegistry registry(ClientGroups());
    return true;
  }();
  (void)once;
}

}  // namespace trelk::wiring
