/*
 * Collects log messages of any type but plain Log and fails the test when the scene is destroyed.
 */
#pragma once

// The views' tests' engine: hooks and tasks report their exceptions to the
// log, and none may go unseen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/main_loop.h"
#include "platform/world/transform.h"

struct WatchedScene {
  platform::engine::ManualEngine m;
  std::vector<std::string> problems;

  WatchedScene() {
    m.log.AddHandler(this, [this](const platform::engine::LogMessage& msg) {
      if (msg.type != platform::engine::LogType::Log) problems.push_back(msg.text);
    });
  }
  ~WatchedScene() {
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    m.log.RemoveHandler(this);
  }
  // The log's handler captures this object's address, which a copy would not share.
  WatchedScene(const WatchedScene&) = delete;
  WatchedScene& operator=(const WatchedScene&) = delete;

  platform::engine::GameObject& Object(const std::string& name, platform::engine::GameObject* parent = nullptr,
                                       platform::world::Vec3 at = {}) {
    platform::engine::GameObject& o = m.engine.CreateObject(name, parent);
    o.AddComponent<platform::world::Transform>(at);
    return o;
  }
};
