/*
 * Registers builder functions under paths in a TemplateRegistry, loads them back as templates and
 * instantiates those in a ManualEngine. A builder runs once per instantiation, not at registration
 * or loading. Paths are checked both when registering and when loading.
 */
#include "platform/engine/templates.h"

#include <gtest/gtest.h>

#include "platform/engine/main_loop.h"
#include "platform/safe_path.h"

namespace platform::engine {
namespace {

TEST(TemplateRegistryTest, EachInstantiationBuildsAFreshTreeUnderItsParent) {
  TemplateRegistry r;
  int built = 0;
  // The builder must return the top object of its tree and attach it to the given parent itself.
  r.Register("UI/Sample/Panel", [&](Engine& e, GameObject* parent) -> GameObject& {
    ++built;
    GameObject& top = e.CreateObject("Panel", parent);
    e.CreateObject("Title", &top);
    return top;
  });
  ManualEngine m;
  GameObject& root = m.engine.CreateObject("Root");
  auto t = r.Load("UI/Sample/Panel");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Path(), "UI/Sample/Panel");
  GameObject& a = t->Instantiate(m.engine, &root);
  GameObject& b = t->Instantiate(m.engine, &root);
  EXPECT_NE(&a, &b);
  EXPECT_EQ(built, 2);
  EXPECT_EQ(root.ChildCount(), 2u);
  // Both instances are named "Panel", so this finds the title under one of them.
  EXPECT_NE(root.FindChild("Panel/Title"), nullptr);
  // Loading again hands the same template, not a new registration.
  EXPECT_EQ(r.Load("UI/Sample/Panel"), t);
}

TEST(TemplateRegistryTest, UnknownPathsAreNoneAndUnsafeOnesAreRefused) {
  TemplateRegistry r;
  auto build = [](Engine& e, GameObject* p) -> GameObject& { return e.CreateObject("X", p); };
  r.Register("World/Heroes/Knight", build);
  EXPECT_EQ(r.Load("World/Heroes/Archer"), nullptr);
  EXPECT_FALSE(r.Has("World/Heroes/Archer"));
  // Unlike an unknown path, which loads as null, a malformed one throws.
  for (const char* bad : {"../World/Heroes/Knight", "/World/Heroes/Knight", "World//Heroes", "World\\Heroes", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(r.Load(bad), UnsafePathError);
    EXPECT_THROW(r.Register(bad, build), UnsafePathError);
  }
  EXPECT_THROW(r.Register("World/Heroes/Knight", build), std::invalid_argument);
  EXPECT_THROW(r.Register("World/Heroes/Empty", nullptr), std::invalid_argument);
  // None of the refused registrations may leave an entry behind.
  EXPECT_EQ(r.Paths(), std::vector<std::string>{"World/Heroes/Knight"});
}

}  // namespace
}  // namespace platform::engine
