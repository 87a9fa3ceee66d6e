#pragma once

// The platform stand-ins a global context is made over in the shell's tests:
// a temporary folder with resources and data, file preferences, a scripted
// HTTP client and a manual clock.

#include <filesystem>

#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/testing/scripted_http_client.h"
#include "platform/tests/test_support.h"
#include "shell/global_context.h"

struct ShellPlatform {
  GlobalContextServices Services() {
    return GlobalContextServices{resources, files, prefs, http, patcher, platform.Services(), clock,
                                 &MockTickets::LoadTickets};
  }

  platform::testing::TempDir dir;
  std::filesystem::path resourcesDir = dir.Path() / "resources";
  platform::resources::DirectoryResources resources{resourcesDir};
  platform::storage::LocalFileSystem files{(dir.Path() / "data").string()};
  platform::storage::FilePreferences prefs{files};
  platform::testing::ScriptedHttpClient http;
  platform::patch::BsdiffPatchApplier patcher;
  platform::services::OfflinePlatformServices platform;
  common::ManualDeviceClock clock;
};
