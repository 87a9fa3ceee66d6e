#include "platform/world/skinned_renderer.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "platform/world/tests/world_support.h"

namespace platform::world {
namespace {

using testing::WorldScene;

void ExpectAt(render::Vec2 p, float x, float y) {
  EXPECT_NEAR(p.x, x, 1e-4);
  EXPECT_NEAR(p.y, y, 1e-4);
}

// Two vertices on bone 0 (at the bottom), two on bone 1 (at the top).
std::shared_ptr<render::SkinnedMesh> TwoBoneQuad() {
  auto m = std::make_shared<render::SkinnedMesh>();
  m->bind.positions = {{-1, 0}, {1, 0}, {1, 2}, {-1, 2}};
  m->bind.indices = {0, 1, 2, 0, 2, 3};
  m->boneCount = 2;
  for (uint32_t bone : {0u, 0u, 1u, 1u}) m->influences.push_back({{{bone, 1}, {}, {}, {}}});
  return m;
}

struct Rig {
  WorldScene w;
  engine::GameObject& model = w.Object("Model", {5, 0, 3});
  engine::GameObject& body = w.Object("Body", {}, &model);
  engine::GameObject& hips = w.Object("Hips", {}, &body);
  engine::GameObject& chest = w.Object("Chest", {0, 1, 0}, &hips);
  SkinnedMeshRenderer& skin = body.AddComponent<SkinnedMeshRenderer>();
  Transform& hipsBone = *hips.GetComponent<Transform>();
  Transform& chestBone = *chest.GetComponent<Transform>();

  Rig() {
    skin.SetSharedMesh(TwoBoneQuad());
    skin.SetBones({&hipsBone, &chestBone});
    skin.BindToCurrentPose();
  }
  render::Mesh Baked() const {
    render::Mesh m;
    EXPECT_TRUE(skin.BakeMesh(m));
    return m;
  }
};

TEST(SkinnedMeshRendererTest, BonesInTheirBindPoseLeaveTheMeshAsBoundWhereverTheModelIs) {
  Rig r;
  r.model.GetComponent<Transform>()->SetLocalEulerAngles({0, 40, 0});
  const render::Mesh m = r.Baked();
  ASSERT_EQ(m.positions.size(), 4u);
  ExpectAt(m.positions[0], -1, 0);
  ExpectAt(m.positions[2], 1, 2);
  EXPECT_EQ(r.skin.BoundsSize(), (render::Vec2{2, 2}));
}

TEST(SkinnedMeshRendererTest, VerticesFollowTheirBoneAndTheObjectsScaleIsBakedIn) {
  Rig r;
  r.chestBone.SetLocalPosition({0.5f, 1, 0});
  // A quarter turn of the hips about z swings everything below them.
  render::Mesh m = r.Baked();
  ExpectAt(m.positions[0], -1, 0);
  ExpectAt(m.positions[2], 1.5f, 2);
  r.hipsBone.SetLocalEulerAngles({0, 0, 90});
  m = r.Baked();
  ExpectAt(m.positions[1], 0, 1);
  // The chest's vertex (1, 2), 1 above the chest at (0, 1) bound, now hangs
  // off the chest moved by (0.5, 0) and turned with the hips.
  ExpectAt(m.positions[2], -2, 1.5f);
  r.hipsBone.SetLocalEulerAngles({});
  r.chestBone.SetLocalPosition({0, 1, 0});
  // Scaling the body scales its bones with it: the figure looks bigger, and
  // the bake says so.
  r.body.GetComponent<Transform>()->SetLocalScale({2, 3, 1});
  m = r.Baked();
  ExpectAt(m.positions[2], 2, 6);
  ExpectAt(m.positions[0], -2, 0);
}

TEST(SkinnedMeshRendererTest, MissingBonesStayBoundAndAMeshThatDoesNotFitBakesNothing) {
  Rig r;
  r.skin.SetBones({&r.hipsBone, nullptr});
  r.chestBone.SetLocalPosition({4, 4, 0});
  EXPECT_EQ(r.Baked().positions[2], (render::Vec2{1, 2}));
  // A chest that is destroyed counts as missing.
  r.skin.SetBones({&r.hipsBone, &r.chestBone});
  r.chest.Destroy();
  r.w.m.loop.Frames(1);
  EXPECT_EQ(r.Baked().positions[2], (render::Vec2{1, 2}));

  auto wrong = TwoBoneQuad();
  wrong->influences[3][0].bone = 7;
  r.skin.SetSharedMesh(wrong);
  render::Mesh m;
  m.positions = {{9, 9}};
  EXPECT_FALSE(r.skin.BakeMesh(m));
  EXPECT_TRUE(m.positions.empty());
  r.skin.SetSharedMesh(nullptr);
  EXPECT_FALSE(r.skin.BakeMesh(m));
  EXPECT_EQ(r.skin.BoundsSize(), (render::Vec2{}));
}

TEST(SkinnedMeshRendererTest, ACameraDrawsThePoseWithTheRenderersTexture) {
  Rig r;
  Camera& cam = r.w.TopDownCamera(5, 3, 5, 200, 100);
  r.skin.SetFacing(Facing::PlaneXZ);
  r.skin.SetTexture("Heroes/knight", "knight_idle_00");
  r.chestBone.SetLocalPosition({0, 2, 0});
  WorldPass pass(r.w.m.engine);
  render::DrawList list;
  pass.Draw(cam, list);
  std::vector<render::MeshDraw> meshes;
  for (const render::DrawItem& item : list.Items()) {
    if (const auto* d = std::get_if<render::MeshDraw>(&item)) meshes.push_back(*d);
  }
  ASSERT_EQ(meshes.size(), 1u);
  const render::MeshDraw& draw = meshes[0];
  EXPECT_EQ(draw.sheet, "Heroes/knight");
  EXPECT_EQ(draw.sprite, "knight_idle_00");
  // 10 pixels a unit over the model at (5, 3): local (1, 3) lands 10 right
  // and 30 up of the centre.
  ExpectAt(draw.mesh->positions[2], 110, 20);
  ExpectAt(draw.mesh->positions[0], 90, 50);
}

}  // namespace
}  // namespace platform::world
