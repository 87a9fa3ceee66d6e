/*
 * Checks a template pool that caches templates by path, using a registry wrapped so that its reads
 * and builds can be counted. The fixture registers one builder under "UI/Thing"; the tests load it
 * directly or through a coroutine, then compare returned pointers, read counts and build counts to
 * tell a cached answer from a new load. A background load looks once when it starts and again as
 * the manual loop is stepped, so a test decides on which frame it ends. The number of looks has to
 * be set before the load starts, because the load takes its own copy.
 */
#include "ui/dialogs/template_pool.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/main_loop.h"
#include "platform/safe_path.h"

namespace {

using platform::engine::Component;
using platform::engine::Engine;
using platform::engine::GameObject;
using platform::engine::ManualEngine;
using platform::engine::Task;
using platform::engine::Template;
using platform::engine::TemplateRegistry;

// Remembers what it saw when it woke.
class Probe final : public Component {
 public:
  int value = 0;
  // The -1 differs from the default 0 and from the built 7, so an Awake that never ran cannot pass
  // for one that ran too early.
  int valueAtAwake = -1;
  int awakes = 0;

 protected:
  void Awake() override {
    ++awakes;
    valueAtAwake = value;
  }
};

// A template registry that counts its reads; loads in the background take
// `asyncSteps` looks before they are done.
class CountingSource final : public ITemplateSource {
 public:
  explicit CountingSource(const TemplateRegistry& registry) : registry_(registry) {}

  std::shared_ptr<const Template> Load(std::string_view path) override {
    // Counted before the registry answers, so a path with no template counts as a read as well.
    ++reads[std::string(path)];
    return registry_.Load(path);
  }
  std::shared_ptr<ITemplateLoad> LoadAsync(std::string_view path) override {
    ++reads[std::string(path)];
    // The registry is read at once and only the answer is held back. The step count is copied, so
    // a later change to asyncSteps does not touch a load under way.
    return std::make_shared<SlowLoad>(registry_.Load(path), asyncSteps);
  }

  std::map<std::string, int> reads;
  int asyncSteps = 0;

 private:
  class SlowLoad final : public ITemplateLoad {
   public:
    SlowLoad(std::shared_ptr<const Template> t, int steps) : t_(std::move(t)), steps_(steps) {}
    // Asking is what moves the load on. With 2 steps the calls compare 0, 1 and 2 against 2 and
    // give false, false, true; with 0 steps the first call is already true.
    bool IsDone() const override { return looks_++ >= steps_; }
    // The extra 1 keeps the divisor above zero when there are no steps. With 2 steps, the values
    // after the first and second look are 1/3 and 2/3.
    float Progress() const override { return static_cast<float>(looks_) / static_cast<float>(steps_ + 1); }
    std::shared_ptr<const Template> Result() const override { return t_; }

   private:
    std::shared_ptr<const Template> t_;
    int steps_;
    mutable int looks_ = 0;
  };

  // Held by reference, so the registry has to outlive the source; the fixture declares it first
  // for that.
  const TemplateRegistry& registry_;
};

struct PoolTest : ::testing::Test {
  PoolTest() {
    registry.Register("UI/Thing", [this](Engine& e, GameObject* parent) -> GameObject& {
      ++builds;
      GameObject& o = e.CreateObject("Thing", parent);
      // The value is set after the component is added, as templates do.
      o.AddComponent<Probe>().value = 7;
      e.CreateObject("Child", &o);
      return o;
    });
  }

  // Runs the asynchronous load to its end on the engine's free host.
  struct AsyncRun {
    std::vector<float> progress;
    TemplateRef result;
    bool done = false;
  };
  void StartAsync(AsyncRun& run, const std::string& path) {
    // The lambda captures nothing because its closure is gone once StartAsync returns, while the
    // coroutine may still be suspended. Parameters live in the coroutine's own frame: the path is
    // copied there, but the run is a reference and must outlive the task.
    auto task = [](TemplatePool& p, std::string at, AsyncRun& r) -> Task<> {
      r.result = co_await p.LoadAsyncTemplate(at).OnProgress([&r](const float& v) { r.progress.push_back(v); });
      // Tells a finished load with a null result from one still running.
      r.done = true;
    };
    m.engine.FreeTasks().StartTask(task(pool, path, run));
  }

  int builds = 0;
  TemplateRegistry registry;
  CountingSource source{registry};
  ManualEngine m;
  // Declared last, so it is destroyed before the engine and the source it was built from.
  TemplatePool pool{m.engine, source};
};

TEST_F(PoolTest, APathIsReadOnceAndGivesTheSameTemplateUntilCleared) {
  TemplateRef a = pool.LoadTemplate("UI/Thing");
  TemplateRef b = pool.LoadTemplate("UI/Thing");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(source.reads["UI/Thing"], 1);

  pool.Clear();
  TemplateRef c = pool.LoadTemplate("UI/Thing");
  // The old template is still held by a, so its address cannot be reused and differing pointers do
  // mean a new template.
  EXPECT_NE(c, a);
  EXPECT_EQ(source.reads["UI/Thing"], 2);
}

TEST_F(PoolTest, APathWithoutATemplateIsRememberedAsEmpty) {
  EXPECT_EQ(pool.LoadTemplate("UI/Missing"), nullptr);
  EXPECT_EQ(pool.LoadTemplate("UI/Missing"), nullptr);
  // Holds is true for a remembered null too: it says that the path was looked up, not that a
  // template exists.
  EXPECT_TRUE(pool.Holds("UI/Missing"));
  EXPECT_EQ(source.reads["UI/Missing"], 1);
  pool.Clear();
  EXPECT_EQ(pool.LoadTemplate("UI/Missing"), nullptr);
  EXPECT_EQ(source.reads["UI/Missing"], 2);
}

TEST_F(PoolTest, PathsAreExactAndAPathThatLeavesTheResourcesIsRefused) {
  EXPECT_EQ(pool.LoadTemplate("ui/thing"), nullptr);
  // The refusal is thrown before anything is stored, so unlike a missing path it leaves no entry
  // behind.
  EXPECT_THROW(pool.LoadTemplate("../UI/Thing"), platform::UnsafePathError);
  EXPECT_FALSE(pool.Holds("../UI/Thing"));
}

TEST_F(PoolTest, ComponentsAreReadFromTheTemplateWithoutWakingIt) {
  TemplateRef t = pool.LoadTemplate("UI/Thing");
  Probe* p = t->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->value, 7);
  EXPECT_EQ(p->awakes, 0);
  EXPECT_FALSE(p->Object().ActiveInHierarchy());
  // The prototype is built once.
  t->GetComponent<Probe>();
  EXPECT_EQ(builds, 1);
}

TEST_F(PoolTest, AnInstanceWakesWhole) {
  GameObject& parent = m.engine.CreateObject("Parent");
  GameObject& other = m.engine.CreateObject("Earlier", &parent);
  GameObject& o = pool.LoadTemplate("UI/Thing")->Instantiate(&parent);
  EXPECT_EQ(o.Parent(), &parent);
  // The earlier sibling gives the index something to be measured against: the instance is appended
  // after it.
  EXPECT_EQ(o.SiblingIndex(), other.SiblingIndex() + 1);
  Probe* p = o.GetComponent<Probe>();
  EXPECT_EQ(p->awakes, 1);
  // The builder sets 7 after adding the component, so seeing 7 and not 0 here means waking waited
  // for the whole build.
  EXPECT_EQ(p->valueAtAwake, 7);
  EXPECT_NE(o.FindChild("Child"), nullptr);

  GameObject& root = pool.LoadTemplate("UI/Thing")->Instantiate(nullptr);
  EXPECT_EQ(root.Parent(), nullptr);
  EXPECT_TRUE(root.ActiveInHierarchy());
}

TEST_F(PoolTest, AnAsynchronousLoadOfACachedPathGivesTheTemplateAtOnce) {
  TemplateRef cached = pool.LoadTemplate("UI/Thing");
  AsyncRun run;
  StartAsync(run, "UI/Thing");
  // No frame is stepped in between, so the coroutine ran to its end inside StartTask.
  EXPECT_TRUE(run.done);
  EXPECT_TRUE(run.progress.empty());
  EXPECT_EQ(run.result, cached);
  EXPECT_EQ(source.reads["UI/Thing"], 1);
}

TEST_F(PoolTest, AnAsynchronousLoadDoneAtItsFirstLookReportsNoProgress) {
  AsyncRun run;
  StartAsync(run, "UI/Thing");
  EXPECT_TRUE(run.done);
  EXPECT_TRUE(run.progress.empty());
  ASSERT_NE(run.result, nullptr);
  EXPECT_EQ(pool.LoadTemplate("UI/Thing"), run.result);
  EXPECT_EQ(source.reads["UI/Thing"], 1);
}

TEST_F(PoolTest, AnAsynchronousLoadReportsProgressAFrameAtATime) {
  // Starting looks once and reports 1/3, the first step reports 2/3, and the second step finds the
  // load done and adds no report.
  source.asyncSteps = 2;
  AsyncRun run;
  StartAsync(run, "UI/Missing");
  EXPECT_EQ(run.progress.size(), 1u);
  m.loop.Step();
  EXPECT_EQ(run.progress.size(), 2u);
  EXPECT_FALSE(run.done);
  m.loop.Step();
  EXPECT_TRUE(run.done);
  EXPECT_EQ(run.result, nullptr);
  EXPECT_LT(run.progress[0], run.progress[1]);
  EXPECT_TRUE(pool.Holds("UI/Missing"));
}

TEST_F(PoolTest, OverlappingLoadsOfOnePathKeepTheFirstEntry) {
  // One step leaves the first load suspended after its first look, which lets the direct load
  // store its entry before it. When the first load ends it gives that entry and does not replace
  // it.
  source.asyncSteps = 1;
  AsyncRun first, second;
  StartAsync(first, "UI/Thing");
  // A synchronous load finishes while the asynchronous one runs.
  TemplateRef sync = pool.LoadTemplate("UI/Thing");
  StartAsync(second, "UI/Thing");
  EXPECT_TRUE(second.done);
  m.loop.Step();
  ASSERT_TRUE(first.done);
  EXPECT_EQ(first.result, sync);
  EXPECT_EQ(second.result, sync);
  EXPECT_EQ(pool.Count(), 1u);
}

TEST_F(PoolTest, APoolThatOutlivesItsEngineLetsGoQuietly) {
  TemplateRegistry reg;
  reg.Register("UI/X", [](Engine& e, GameObject* parent) -> GameObject& { return e.CreateObject("X", parent); });
  RegistryTemplateSource src(reg);
  TemplateRef kept;
  {
    // The pool and then this engine go at the end of the scope while the template is still held;
    // the registry and source sit outside and last longer.
    ManualEngine other;
    TemplatePool p(other.engine, src);
    kept = p.LoadTemplate("UI/X");
    kept->Instantiate(nullptr);
    EXPECT_EQ(kept->GetComponent<Probe>(), nullptr);
  }
  kept.reset();
}

}  // namespace
