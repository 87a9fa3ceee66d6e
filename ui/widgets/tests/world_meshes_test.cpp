// The meshes made in code and the components that swap meshes and sprites on
// world objects.
#include "ui/widgets/world_meshes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/main_loop.h"
#include "platform/world/transform.h"

namespace {

namespace render = platform::render;
namespace world = platform::world;
using platform::engine::GameObject;

// Object() gives each object a Transform at once; tests that need a bare object call
// m.engine.CreateObject directly.
struct Scene {
  platform::engine::ManualEngine m;
  GameObject& Object(const std::string& name, GameObject* parent = nullptr) {
    GameObject& o = m.engine.CreateObject(name, parent);
    o.AddComponent<world::Transform>();
    return o;
  }
};

// Four cuts along each side give 4 x 4 = 16 vertices and 3 x 3 = 9 cells; two triangles a cell
// make 18, or 54 indices.
TEST(SlicedMeshTest, TheDefaultsGiveSixteenVerticesEighteenTrianglesAndCornerSquaresOfTheMargin) {
  Scene s;
  GameObject& o = s.Object("Panel");
  SlicedMesh& sliced = o.AddComponent<SlicedMesh>();
  // Nothing is made until asked.
  EXPECT_EQ(o.GetComponent<world::MeshRenderer>(), nullptr);
  // Called by hand here; it also has to add the MeshRenderer, which the object still lacked one
  // line earlier.
  sliced.OnEnabled();
  const auto& mesh = o.GetComponent<world::MeshRenderer>()->GetMesh();
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->positions.size(), 16u);
  ASSERT_EQ(mesh->indices.size(), 54u);
  // The cuts are 0, border, size - border and size: with a side of 1 and a border of 0.1 the third
  // is 0.9. The texture cuts follow the same pattern with their own margin, so 0.4 gives 1 - 0.4 =
  // 0.6.
  const float at[4] = {0, 0.1f, 0.9f, 1};
  const float uv[4] = {0, 0.4f, 0.6f, 1};
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      // Vertices run row by row from the lower left, four to a row: row 2, column 1 is vertex 9.
      const size_t i = static_cast<size_t>(4 * row + col);
      EXPECT_FLOAT_EQ(mesh->positions[i].x, at[col]);
      EXPECT_FLOAT_EQ(mesh->positions[i].y, at[row]);
      EXPECT_FLOAT_EQ(mesh->uvs[i].x, uv[col]);
      EXPECT_FLOAT_EQ(mesh->uvs[i].y, uv[row]);
    }
  }
  // A cell with lower left i uses i, i+4, i+5 and i, i+5, i+1, both clockwise with y up. The first
  // cell has i = 0.
  EXPECT_EQ(std::vector<uint32_t>(mesh->indices.begin(), mesh->indices.begin() + 6),
            (std::vector<uint32_t>{0, 4, 5, 0, 5, 1}));
  // The last cell: lower left 10.
  EXPECT_EQ(std::vector<uint32_t>(mesh->indices.end() - 6, mesh->indices.end()),
            (std::vector<uint32_t>{10, 14, 15, 10, 15, 11}));
  EXPECT_TRUE(mesh->Check().empty());
}

TEST(SlicedMeshTest, ResizingKeepsTheBordersAndRebuilds) {
  Scene s;
  GameObject& o = s.Object("Panel");
  SlicedMesh& sliced = o.AddComponent<SlicedMesh>();
  // The arguments are border, width, height and texture margin. OnEnabled is not called in this
  // test, so Resize itself must make the renderer and the mesh.
  sliced.Resize(0.25f, 3, 2, 0.3f);
  EXPECT_FLOAT_EQ(sliced.width, 3);
  const auto& mesh = o.GetComponent<world::MeshRenderer>()->GetMesh();
  EXPECT_EQ(mesh->positions[5], (render::Vec2{0.25f, 0.25f}));
  // Vertex 10 is the inner upper right corner: 3 - 0.25 = 2.75 and 2 - 0.25 = 1.75. The border
  // keeps its 0.25 on both axes although the sides differ.
  EXPECT_EQ(mesh->positions[10], (render::Vec2{2.75f, 1.75f}));
  EXPECT_EQ(mesh->positions[15], (render::Vec2{3, 2}));
  // The texture cut depends on the margin alone, 1 - 0.3 = 0.7, and not on the new size.
  EXPECT_FLOAT_EQ(mesh->uvs[10].x, 0.7f);
}

TEST(Simple1x1MeshTest, TheUnitQuadIsMadeAtCreationAndSizedByTheScale) {
  Scene s;
  GameObject& o = s.Object("Quad");
  Simple1x1Mesh& quad = o.AddComponent<Simple1x1Mesh>();
  // The object is active, so the mesh exists as soon as AddComponent returns. Its points lie
  // around the origin, while the sliced mesh starts at its lower left corner.
  ASSERT_NE(quad.mesh, nullptr);
  EXPECT_EQ(quad.meshName, "Procedural 1x1 mesh");
  EXPECT_EQ(quad.mesh->positions,
            (std::vector<render::Vec2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}}));
  EXPECT_EQ(quad.mesh->uvs, (std::vector<render::Vec2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
  // The two triangles share the diagonal from vertex 1 to vertex 2 and are both clockwise with y
  // up.
  EXPECT_EQ(quad.mesh->indices, (std::vector<uint32_t>{0, 2, 1, 1, 2, 3}));
  EXPECT_EQ(o.GetComponent<world::MeshRenderer>()->GetMesh(), quad.mesh);
  quad.Resize(3, 2);
  // Resizing goes through the transform, and the depth scale becomes 0 rather than staying at 1.
  EXPECT_EQ(o.GetComponent<world::Transform>()->LocalScale(), (world::Vec3{3, 2, 0}));
  auto material = std::make_shared<render::Material>();
  quad.SetMaterial(material);
  EXPECT_EQ(o.GetComponent<world::MeshRenderer>()->GetMaterial(), material);
}

TEST(Simple1x1MeshTest, LargerGridsFollowTheGeneralFormAndEmptySidesGiveNothing) {
  // Two cells by one need 3 x 2 = 6 vertices, centred on the origin: x is -1, 0, 1 and y is -0.5,
  // 0.5. Vertex 4 is the middle of the upper row, (0, 0.5).
  const render::Mesh grid = Simple1x1Mesh::BuildGrid(2, 1);
  ASSERT_EQ(grid.positions.size(), 6u);
  EXPECT_EQ(grid.positions[0], (render::Vec2{-1, -0.5f}));
  EXPECT_EQ(grid.positions[4], (render::Vec2{0, 0.5f}));
  // With three vertices to a row, a cell with lower left i gives i, i+3, i+1 and i+1, i+3, i+4.
  // The two cells start at 0 and 1.
  EXPECT_EQ(grid.indices, (std::vector<uint32_t>{0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5}));
  // Texture coordinates are column / width and row / height: 1/2 and 1/1 for vertex 4.
  EXPECT_EQ(grid.uvs[4], (render::Vec2{0.5f, 1}));
  // A side of zero or less yields an empty mesh instead of a failure.
  EXPECT_TRUE(Simple1x1Mesh::BuildGrid(0, 3).positions.empty());
  EXPECT_TRUE(Simple1x1Mesh::BuildGrid(2, -1).indices.empty());
}

// Two models: the target's bones are named Root, Arm, Arm (a later bone of a
// name wins), the other's Arm, Tail, Root.
struct SwapRig {
  // Must stay the first member: the ones below are initialised in declaration order, and Bone()
  // already creates objects in this scene.
  Scene s;
  GameObject& a = s.Object("A");
  GameObject& b = s.Object("B");
  world::Transform& root = Bone(a, "Root");
  world::Transform& arm1 = Bone(a, "Arm");
  world::Transform& arm2 = Bone(a, "Arm");
  world::SkinnedMeshRenderer& target = a.AddComponent<world::SkinnedMeshRenderer>();
  world::SkinnedMeshRenderer& other = b.AddComponent<world::SkinnedMeshRenderer>();
  std::shared_ptr<render::SkinnedMesh> otherMesh = std::make_shared<render::SkinnedMesh>();

  SwapRig() {
    target.SetBones({&root, &arm1, &arm2});
    target.SetTexture("Heroes/knight", "knight_idle_00");
    other.SetBones({&Bone(b, "Arm"), &Bone(b, "Tail"), &Bone(b, "Root")});
    // The target is given no bind poses in this rig, so this one recognisable matrix is enough to
    // show that the swap copies them.
    other.SetBindPoses({world::Mat4::TRS({1, 2, 3}, {}, {1, 1, 1})});
    otherMesh->boneCount = 3;
    other.SetSharedMesh(otherMesh);
  }
  world::Transform& Bone(GameObject& parent, const std::string& name) {
    return *s.Object(name, &parent).GetComponent<world::Transform>();
  }
};

TEST(SkinnedMeshSwapperTest, TheTargetTakesTheMeshWithItsOwnBonesMatchedByName) {
  SwapRig r;
  GameObject& o = r.s.m.engine.CreateObject("Swapper");
  SkinnedMeshSwapper& swap = o.AddComponent<SkinnedMeshSwapper>();
  swap.targetRenderer = &r.target;
  swap.otherRenderer = &r.other;
  swap.replacementTexture = {"Heroes/knight_gold", "knight_gold_idle_00"};
  // The swapper was created on an active object before its fields were set, so here the swap comes
  // from this call and not from creation.
  swap.UseReplacementMesh();
  EXPECT_TRUE(swap.usingReplacementMesh);
  EXPECT_EQ(r.target.SharedMesh(), r.otherMesh);
  // The list follows the other renderer's order, Arm, Tail, Root. Arm resolves to the later of the
  // two, and Tail, which the target lacks, keeps an empty slot so that Root stays at index 2.
  EXPECT_EQ(r.target.Bones(), (std::vector<world::Transform*>{&r.arm2, nullptr, &r.root}));
  EXPECT_EQ(r.target.BindPoses(), r.other.BindPoses());
  EXPECT_EQ(r.target.Sheet(), "Heroes/knight_gold");
  EXPECT_EQ(r.target.SpriteName(), "knight_gold_idle_00");
  // Once only.
  r.other.SetSharedMesh(nullptr);
  // The other renderer's mesh is null by now, so a repeated swap would clear the target's mesh.
  swap.UseReplacementMesh();
  EXPECT_EQ(r.target.SharedMesh(), r.otherMesh);
}

TEST(SkinnedMeshSwapperTest, ItSwapsAtCreationWhenSetToAndNotWithoutBothRenderers) {
  SwapRig r;
  GameObject& holder = r.s.m.engine.CreateObject("Holder");
  // Below an inactive parent the swapper's creation step waits until the parent is shown, which
  // leaves time to fill in its fields.
  holder.SetActive(false);
  GameObject& o = r.s.m.engine.CreateObject("Swapper", &holder);
  SkinnedMeshSwapper& swap = o.AddComponent<SkinnedMeshSwapper>();
  swap.targetRenderer = &r.target;
  swap.replaceMeshAutomatically = true;
  // otherRenderer is still unset at this point: the automatic swap has to give up as a whole,
  // leaving the flag, the mesh and the texture untouched.
  holder.SetActive(true);
  EXPECT_FALSE(swap.usingReplacementMesh);
  EXPECT_EQ(r.target.SharedMesh(), nullptr);
  EXPECT_EQ(r.target.Sheet(), "Heroes/knight");

  GameObject& holder2 = r.s.m.engine.CreateObject("Holder2");
  holder2.SetActive(false);
  // A fresh swapper below a second holder gets a creation step of its own, this time with both
  // renderers set.
  SkinnedMeshSwapper& auto2 = r.s.m.engine.CreateObject("Swapper2", &holder2).AddComponent<SkinnedMeshSwapper>();
  auto2.targetRenderer = &r.target;
  auto2.otherRenderer = &r.other;
  auto2.replaceMeshAutomatically = true;
  holder2.SetActive(true);
  EXPECT_TRUE(auto2.usingReplacementMesh);
  EXPECT_EQ(r.target.SharedMesh(), r.otherMesh);
  // Without a replacement texture the target keeps its own.
  EXPECT_EQ(r.target.Sheet(), "Heroes/knight");
}

TEST(ReSkinAnimationTest, EachFrameTheSkinsSpriteOfTheSameEndingReplacesTheAnimationsChoice) {
  Scene s;
  std::vector<std::string> errors;
  // The address of errors serves as the key under which the handler is removed at the end.
  s.m.engine.Log().AddHandler(&errors, [&](const platform::engine::LogMessage& m) {
    if (m.type == platform::engine::LogType::Error) errors.push_back(m.text);
  });
  s.m.engine.Log().SetEcho(false);
  GameObject& o = s.Object("Hero");
  auto& sprite = o.AddComponent<world::SpriteRenderer>("Heroes/base", "base_07");
  ReSkinAnimation& skin = o.AddComponent<ReSkinAnimation>();
  ASSERT_EQ(skin.GetRenderer(), &sprite);
  // "base_07" has the ending "_07", which fits "fire_07" but not "fire_idle_07", whose ending is
  // "_idle_07". Comparing only the last digits would fit both.
  skin.SetSprites("fire", {{"Heroes/fire", "fire_06"}, {"Heroes/fire", "fire_07"}, {"Heroes/fire", "fire_idle_07"}});
  s.m.loop.Frames(1);
  EXPECT_EQ(sprite.Sheet(), "Heroes/fire");
  EXPECT_EQ(sprite.SpriteName(), "fire_07");
  // The whole ending from the first "_" counts.
  sprite.SetSprite("Heroes/base", "base_idle_07");
  // Each SetSprite call plays the part of the animation choosing a sprite; the frame after it lets
  // the skin replace that choice.
  s.m.loop.Frames(1);
  EXPECT_EQ(sprite.SpriteName(), "fire_idle_07");
  // No match: the animation's sprite stays.
  sprite.SetSprite("Heroes/base", "base_08");
  s.m.loop.Frames(1);
  EXPECT_EQ(sprite.SpriteName(), "base_08");
  EXPECT_TRUE(errors.empty());
  // A name without "_" is reported each frame and left alone.
  sprite.SetSprite("Heroes/base", "base07");
  s.m.loop.Frames(2);
  EXPECT_EQ(sprite.SpriteName(), "base07");
  // Two frames give two errors: the report is repeated for as long as the name stays.
  EXPECT_EQ(errors.size(), 2u);
  // errors is declared after the scene and so destroyed before it; a handler left in place could
  // write to a dead vector while the scene is torn down.
  s.m.engine.Log().RemoveHandler(&errors);
}

}  // namespace
