#pragma once

// What the client binds on its Game for the developer login, kept apart from
// the screen's header so that the client's own code sees none of the
// simulator's names.

#include <functional>

#include "platform/engine/scene.h"
#include "platform/engine/templates.h"

namespace platform::resources {
class IResources;
}
namespace platform::storage {
class IFileSystem;
}
namespace platform::http {
class IHttpClient;
}
namespace platform::patch {
class IPatchApplier;
}
namespace platform::services {
class IInGameConsole;
}

namespace devtools {

// Opens the simulator's screen under `parent` unless one is open or the run
// is a production build. Everything it is given lives as long as the run.
std::function<void()> SimulationScreenOpener(const platform::engine::TemplateRegistry& templates,
                                             platform::engine::GameObject& parent,
                                             const platform::resources::IResources& resources,
                                             platform::storage::IFileSystem& files, platform::http::IHttpClient& http,
                                             const platform::patch::IPatchApplier& patcher,
                                             platform::services::IInGameConsole& console);

}  // namespace devtools
