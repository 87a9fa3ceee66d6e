/*
 * Draws small scenes through WorldPass and checks the resulting draw list: which items it holds,
 * in what order, and at which pixels. The fixture owns the scene, a top-down camera, the pass and
 * one list. Drawn() refills that list and returns its names for order checks, after which ItemsOf
 * picks items of one type out of the same list for exact values. Some tests draw into lists of
 * their own, because how long a list holds a mesh decides whether the pass may reuse it.
 */
#include "platform/world/world_pass.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/world/tests/world_support.h"

namespace platform::world {
namespace {

using testing::WorldScene;

// What the items draw, in order: a sprite by its name, "mesh", "text:"
// and its text, "fill", "clip" and "pop".
std::vector<std::string> Names(const render::DrawList& list) {
  std::vector<std::string> out;
  for (const render::DrawItem& item : list.Items()) {
    // An item holds one type at a time, so at most one of these tests adds a name; an item of
    // another type adds none.
    if (const auto* s = std::get_if<render::SpriteDraw>(&item)) out.push_back(s->sprite);
    if (std::holds_alternative<render::MeshDraw>(item)) out.emplace_back("mesh");
    if (const auto* t = std::get_if<render::TextDraw>(&item)) out.push_back("text:" + t->text);
    if (std::holds_alternative<render::RectDraw>(item)) out.emplace_back("fill");
    if (std::holds_alternative<render::PushClip>(item)) out.emplace_back("clip");
    if (std::holds_alternative<render::PopClip>(item)) out.emplace_back("pop");
  }
  return out;
}

// Returns copies in list order, so they outlive the next Clear(). A copied MeshDraw still points
// at the same mesh as the item in the list.
template <class T>
std::vector<T> ItemsOf(const render::DrawList& list) {
  std::vector<T> out;
  for (const render::DrawItem& item : list.Items()) {
    if (const auto* t = std::get_if<T>(&item)) out.push_back(*t);
  }
  return out;
}

void ExpectAt(render::Vec2 p, float x, float y) {
  EXPECT_NEAR(p.x, x, 1e-3);
  EXPECT_NEAR(p.y, y, 1e-3);
}

// Turns are never exact in floats: pixels to a thousandth.
MATCHER_P4(RectNear, x, y, w, h, "") {
  return std::abs(arg.x - x) < 1e-3f && std::abs(arg.y - y) < 1e-3f && std::abs(arg.w - w) < 1e-3f &&
         std::abs(arg.h - h) < 1e-3f;
}

// A top-down camera over the origin: 10 pixels a unit on 200 x 100, world
// (x, z) at screen (100 + 10 x, 50 - 10 z); depth is 10 - y.
class WorldPassTest : public ::testing::Test {
 protected:
  // An orthographic size of 5 is half the height seen: 100 pixels show 10 units, which gives the
  // 10 pixels a unit used in the numbers below.
  WorldPassTest() : cam(w.TopDownCamera(0, 0, 5, 200, 100)), pass(w.m.engine) {}
  // The list keeps the frame after this returns, so a test can call Drawn() and then look at the
  // items themselves.
  std::vector<std::string> Drawn() {
    list.Clear();
    pass.Draw(cam, list);
    return Names(list);
  }

  // Must stay above cam and pass: members are built in the order they are declared, and both are
  // made from this scene.
  WorldScene w;
  Camera& cam;
  WorldPass pass;
  render::DrawList list;
};

TEST_F(WorldPassTest, SortingLayerAndOrderBeatDepthDepthGoesFarFirstTiesGoInHierarchyOrder) {
  w.Sprite("near", {0, 2, 0});
  w.Sprite("high", {0, -1, 0}, /*order=*/1);
  w.Sprite("far", {0, 0, 0});
  w.Sprite("tie-a", {1, 1, 0});
  SpriteRenderer& tieB = w.Sprite("tie-b", {-1, 1, 0});
  // tie-b was created after tie-a, so only its new place among the siblings can put it first; this
  // tells hierarchy order from creation order.
  tieB.Object().SetAsFirstSibling();
  w.Sprite("back", {0, 5, 0}, /*order=*/9).SetSortingLayer(-1);
  // "back" has the lowest layer and draws first despite order 9. Within layer 0, order 0 comes
  // first by depth: far at 10, both ties at 9, near at 8. "high" has depth 11, the farthest of
  // all, but its order 1 puts it last.
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"clip", "back", "far", "tie-b", "tie-a", "near", "high", "pop"}));

  // Raised above "near", tie-b now draws after it.
  tieB.Object().GetComponent<Transform>()->SetLocalPosition({-1, 3, 0});
  // At y = 3 its depth is 7, nearer than the 8 of "near".
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"clip", "back", "far", "tie-a", "near", "tie-b", "high", "pop"}));
}

TEST_F(WorldPassTest, OnlyWhatIsEnabledActiveSeenAndInRangeIsDrawn) {
  w.Sprite("shown", {0, 0, 0});
  w.Sprite("disabled", {0, 0, 0}).SetEnabled(false);
  w.Sprite("inactive", {0, 0, 0}).Object().SetActive(false);
  engine::GameObject& hidden = w.Object("hidden parent");
  hidden.SetActive(false);
  w.Sprite("under inactive", {0, 0, 0}, 0, &hidden);
  w.Sprite("layer 3", {0, 0, 0}).SetLayer(3);
  // The camera stands at y = 10, so y = 11 gives a depth of -1.
  w.Sprite("behind the camera", {0, 11, 0});
  w.Sprite("past the far plane", {0, -2000, 0});
  // Its centre falls on pixel 100 + 110 = 210, and even its left edge is past the screen's 200. It
  // is still listed, since layer and depth are in range, but makes no item.
  w.Sprite("off the screen", {11, 0, 0});
  w.Sprite("destroyed", {0, 0, 0}).Destroy();
  engine::GameObject& plain = w.m.engine.CreateObject("no renderer");
  plain.AddComponent<Transform>();
  // The destroyed sprite goes at the end of a frame, so one has to pass before drawing.
  w.m.loop.Step();
  cam.SetCullingMask(~(1u << 3));
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"clip", "shown", "pop"}));
  // The five are "shown", "layer 3", "behind the camera", "past the far plane" and "off the
  // screen". Masking and the clip planes leave "shown" and "off the screen", and only the first
  // reaches the list.
  EXPECT_EQ(pass.Stats().renderers, 5);  // enabled on active objects
  EXPECT_EQ(pass.Stats().listed, 2);      // in a seen layer and between the planes
  EXPECT_EQ(pass.Stats().items, 1);

  cam.SetCullingMask(~0u);
  // Depths from -5 to 5000 now take in both -1 and 2010. Far goes first, so "past the far plane"
  // leads and "behind the camera" ends the list; "off the screen" still draws nothing.
  cam.SetClipPlanes(-5, 5000);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"clip", "past the far plane", "shown", "layer 3",
                                               "behind the camera", "pop"}));
}

TEST_F(WorldPassTest, SpritesLandWhereTheCameraPutsTheirWorldBox) {
  SpriteRenderer& s = w.Sprite("s", {2, 0, 1});
  s.SetSize({1, 2});
  Drawn();
  ASSERT_EQ(ItemsOf<render::SpriteDraw>(list).size(), 1u);
  // The object is at pixel (120, 40). A box of 1 by 2 units is 10 by 20 pixels, and the default
  // pivot centres it there.
  EXPECT_THAT(ItemsOf<render::SpriteDraw>(list)[0].dest, RectNear(115, 30, 10, 20));

  s.SetPivot({0, 0});
  s.SetColor({1, 0, 0, 0.5f});
  auto material = std::make_shared<render::Material>();
  s.SetMaterial(material);
  Drawn();
  const render::SpriteDraw d = ItemsOf<render::SpriteDraw>(list)[0];
  // Pivot (0, 0) puts the box's lower left corner on the object, so it reaches right from x = 120
  // and up from y = 40 to 20.
  EXPECT_THAT(d.dest, RectNear(120, 20, 10, 20));
  EXPECT_EQ(d.tint, (render::Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(d.material, material);
  EXPECT_EQ(d.sheet, "sheet");

  // A billboard keeps its object's scale, whatever the turn.
  s.SetPivot({0.5f, 0.5f});
  s.SetFacing(Facing::Billboard);
  Transform& t = *s.Object().GetComponent<Transform>();
  t.SetLocalScale({2, 2, 2});
  t.SetLocalEulerAngles({0, 30, 0});
  Drawn();
  // The scale of 2 makes it 20 by 40 pixels around the same point, and the 30 degree turn leaves
  // no trace.
  EXPECT_THAT(ItemsOf<render::SpriteDraw>(list)[0].dest, RectNear(110, 20, 20, 40));

  // A mirroring scale mirrors the billboard about its position, turned or
  // not; mirrored twice it is not mirrored.
  for (const Vec3 scale : {Vec3{-2, 2, 2}, Vec3{2, 2, -2}, Vec3{-2, -2, 2}}) {
    t.SetLocalScale(scale);
    Drawn();
    ASSERT_EQ(ItemsOf<render::SpriteDraw>(list).size(), 1u);
    const render::SpriteDraw drawn = ItemsOf<render::SpriteDraw>(list)[0];
    // An odd number of negative axes mirrors and an even number does not: (-2, 2, 2) and (2, 2,
    // -2) do, (-2, -2, 2) does not. The box stays the same because the pivot is at its centre.
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    EXPECT_EQ(drawn.turn, mirrored ? (std::array<int8_t, 4>{-1, 0, 0, 1}) : (std::array<int8_t, 4>{1, 0, 0, 1}))
        << scale.x << " " << scale.y << " " << scale.z;
    EXPECT_THAT(drawn.dest, RectNear(110, 20, 20, 40));
  }
}

TEST_F(WorldPassTest, MirroredOrQuarterTurnedSpritesStayBoxesAndOthersGoAsTexturedQuads) {
  SpriteRenderer& s = w.Sprite("s", {2, 0, 1});
  s.SetSize({2, 1});
  s.SetFlipX(true);
  auto faded = std::make_shared<render::Material>();
  faded->SetFloat("_Alpha", 0.5f);
  s.SetMaterial(faded);
  Drawn();
  // Mirrored: a box whose pixel x runs right to left, the material kept.
  ASSERT_EQ(ItemsOf<render::SpriteDraw>(list).size(), 1u);
  render::SpriteDraw d = ItemsOf<render::SpriteDraw>(list)[0];
  EXPECT_EQ(d.sprite, "s");
  EXPECT_EQ(d.turn, (std::array<int8_t, 4>{-1, 0, 0, 1}));
  ExpectAt({d.dest.x, d.dest.y}, 110, 35);
  ExpectAt({d.dest.w, d.dest.h}, 20, 10);
  EXPECT_EQ(d.material, faded);

  // Turned a quarter about y, on the ground: its width runs down the screen.
  s.SetFlipX(false);
  s.Object().GetComponent<Transform>()->SetLocalEulerAngles({0, 90, 0});
  Drawn();
  ASSERT_EQ(ItemsOf<render::SpriteDraw>(list).size(), 1u);
  d = ItemsOf<render::SpriteDraw>(list)[0];
  // The first pair says where the image's x axis points on screen, here straight down, and the
  // second where its y axis points, here to the left. The box swaps its sides to 10 by 20 around
  // the same centre.
  EXPECT_EQ(d.turn, (std::array<int8_t, 4>{0, 1, -1, 0}));
  ExpectAt({d.dest.x, d.dest.y}, 115, 30);
  ExpectAt({d.dest.w, d.dest.h}, 10, 20);

  // Any other turn is a textured quad.
  s.Object().GetComponent<Transform>()->SetLocalEulerAngles({0, 30, 0});
  Drawn();
  // A box can't hold a 30 degree turn, so the sprite becomes four corners and two triangles
  // sharing the diagonal from corner 0 to corner 2.
  ASSERT_EQ(ItemsOf<render::MeshDraw>(list).size(), 1u);
  const render::MeshDraw m = ItemsOf<render::MeshDraw>(list)[0];
  EXPECT_EQ(m.sheet, "sheet");
  EXPECT_EQ(m.sprite, "s");
  ASSERT_EQ(m.mesh->positions.size(), 4u);
  // For a quad the material's _Alpha is worked into the corner colours, while the boxes above
  // carry the material itself.
  EXPECT_FLOAT_EQ(m.mesh->colors[0].a, 0.5f);
  EXPECT_EQ(m.mesh->indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
}

TEST_F(WorldPassTest, MeshesAreMappedTintedAndHandedOverAgainWhenUnchanged) {
  auto tri = std::make_shared<render::Mesh>();
  tri->positions = {{0, 0}, {1, 0}, {0, 1}};
  tri->colors = {{1, 1, 1, 1}, {0, 1, 0, 1}, {1, 1, 1, 0.5f}};
  tri->uvs = {{0, 0}, {1, 0}, {0, 1}};
  tri->indices = {0, 1, 2};
  engine::GameObject& o = w.Object("mesh", {1, 0, 1});
  auto& r = o.AddComponent<MeshRenderer>();
  r.SetMesh(tri);
  r.SetFacing(Facing::PlaneXZ);
  r.SetTexture("sheet", "skin");
  r.SetColor({1, 0.5f, 1, 1});
  auto material = std::make_shared<render::Material>();
  material->SetColor("_Color", {0.5f, 1, 1, 1});
  material->SetTextureOffset("_MainTex", {0.25f, 0});
  r.SetMaterial(material);

  pass.Draw(cam, list);
  ASSERT_EQ(ItemsOf<render::MeshDraw>(list).size(), 1u);
  const render::MeshDraw first = ItemsOf<render::MeshDraw>(list)[0];
  EXPECT_EQ(first.sheet, "sheet");
  EXPECT_EQ(first.sprite, "skin");
  // The object is at pixel (110, 40). In the x-z plane the mesh's y runs along world z, so its
  // third point goes up the screen to y = 30.
  ExpectAt(first.mesh->positions[0], 110, 40);
  ExpectAt(first.mesh->positions[1], 120, 40);
  ExpectAt(first.mesh->positions[2], 110, 30);
  // Vertex colour, renderer colour and material colour multiply: green is 1 * 0.5 * 1 = 0.5, and
  // red stays 0 because the vertex has none. In the next one, red is 1 * 1 * 0.5 = 0.5.
  EXPECT_EQ(first.mesh->colors[1], (render::Color{0, 0.5f, 0, 1}));
  EXPECT_EQ(first.mesh->colors[2], (render::Color{0.5f, 0.5f, 1, 0.5f}));
  // The texture offset is added without wrapping, so u goes from 1 to 1.25.
  EXPECT_EQ(first.mesh->uvs[1], (render::Vec2{1.25f, 0}));
  EXPECT_EQ(first.mesh->indices, tri->indices);

  // Nothing changed: the next frame's list equals this one.
  render::DrawList again;
  pass.Draw(cam, again);
  EXPECT_EQ(again, list);

  // Moved: a new mesh, while the lists holding the old one keep theirs.
  o.GetComponent<Transform>()->SetLocalPosition({2, 0, 1});
  render::DrawList moved;
  pass.Draw(cam, moved);
  const render::MeshDraw second = ItemsOf<render::MeshDraw>(moved)[0];
  EXPECT_NE(second.mesh, first.mesh);
  ExpectAt(second.mesh->positions[0], 120, 40);
  // The mesh drawn earlier is still held by list and by first, so the pass must not have written
  // the new positions into it.
  ExpectAt(first.mesh->positions[0], 110, 40);
}

TEST_F(WorldPassTest, AWarmPassRefillsTheMeshesNoListHolds) {
  auto tri = std::make_shared<render::Mesh>();
  tri->positions = {{0, 0}, {1, 0}, {0, 1}};
  tri->indices = {0, 1, 2};
  engine::GameObject& o = w.Object("mesh");
  o.AddComponent<MeshRenderer>().SetMesh(tri);
  Transform& t = *o.GetComponent<Transform>();

  // Plain pointers, so that remembering a mesh does not hold it; shared ones would keep the pass
  // from ever refilling any.
  std::vector<const render::Mesh*> handed;
  render::DrawList drawn;
  for (int frame = 0; frame < 6; ++frame) {
    // The object has to move each frame, or the unchanged mesh would be handed over again and
    // nothing would be refilled.
    t.SetLocalPosition({static_cast<float>(frame) * 0.1f, 0, 0});
    render::DrawList building;
    pass.Draw(cam, building);
    handed.push_back(ItemsOf<render::MeshDraw>(building).at(0).mesh.get());
    // After the swap, building holds the frame before and lets it go at the end of this turn.
    // Frame 1 finds mesh A still held and fills B, then A is released; frame 2 fills A again while
    // B is held.
    drawn.Swap(building);  // the last frame stays held, as a frame renderer holds it
  }
  // Two meshes take turns: one held by the drawn frame, one filled.
  EXPECT_NE(handed[0], handed[1]);
  for (size_t i = 2; i < handed.size(); ++i) EXPECT_EQ(handed[i], handed[i - 2]);
}

TEST_F(WorldPassTest, SkinnedMeshesDrawTheirPoseAndBrokenOnesDrawNothing) {
  auto skinned = std::make_shared<render::SkinnedMesh>();
  skinned->bind.positions = {{0, 0}, {1, 0}, {0, 1}};
  skinned->bind.indices = {0, 1, 2};
  skinned->boneCount = 2;
  // Ties a vertex wholly to one bone: the first influence gets weight 1 and the other three stay
  // zero.
  auto bound = [](uint32_t bone) {
    std::array<render::SkinnedMesh::Influence, 4> in{};
    in[0] = {bone, 1};
    return in;
  };
  skinned->influences = {bound(0), bound(1), bound(0)};
  engine::GameObject& o = w.Object("hero");
  auto& r = o.AddComponent<MeshRenderer>();
  r.SetFacing(Facing::PlaneXZ);
  r.SetSkinnedMesh(skinned, {{}, {.tx = 2}});
  Drawn();
  // Vertex 1 follows bone 1, which moves it by 2 from x = 1 to 3, and so to pixel 130.
  ExpectAt(ItemsOf<render::MeshDraw>(list).at(0).mesh->positions[1], 130, 50);

  r.SetPose({{}, {.ty = 1}});
  Drawn();
  ExpectAt(ItemsOf<render::MeshDraw>(list).at(0).mesh->positions[1], 110, 40);
  // The skeleton has two bones and a pose must fit it. A refused pose changes nothing, so the next
  // draw still shows the last good one.
  EXPECT_THROW(r.SetPose({{}}), std::invalid_argument);
  Drawn();
  ExpectAt(ItemsOf<render::MeshDraw>(list).at(0).mesh->positions[1], 110, 40);

  // One position against two colours, and an index 4 that points past the end: the pass must skip
  // such a mesh and still close its clip.
  auto broken = std::make_shared<render::Mesh>();
  broken->positions = {{0, 0}};
  broken->colors = {{1, 1, 1, 1}, {1, 1, 1, 1}};
  broken->indices = {0, 0, 4};
  r.SetMesh(broken);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"clip", "pop"}));
  // SetMesh replaced the skinned mesh, so even a pose of two bones has nothing to fit.
  EXPECT_THROW(r.SetPose({{}, {}}), std::invalid_argument);
}

TEST_F(WorldPassTest, ParticlesAreDiscsInOneMeshOrSprites) {
  engine::GameObject& o = w.Object("sparks", {3, 0, 0});
  auto& p = o.AddComponent<ParticleRenderer>(render::ParticleSettings{
      .emissionRate = 4, .lifetime = 10, .startSpeed = 0, .startSize = 0.4f, .startColor = {1, 0, 0, 1}});
  p.SetDiscSides(6);
  p.System().Play();
  // Four a second for half a second makes two. With no speed they stay at pixel (130, 50), and a
  // lifetime of 10 keeps them alive for the whole test.
  w.m.loop.Step(0.5);  // two particles, made at the object's place
  ASSERT_EQ(p.System().ParticleCount(), 2);

  Drawn();
  const auto meshes = ItemsOf<render::MeshDraw>(list);
  ASSERT_EQ(meshes.size(), 1u);
  const render::Mesh& discs = *meshes[0].mesh;
  // Each disc is a centre and 6 rim points, 7 in all, with 6 triangles of 3 indices. The centre
  // comes first and the rim begins to its right: half of size 0.4 is 0.2 units, or 2 pixels.
  EXPECT_EQ(discs.positions.size(), 2u * 7);
  EXPECT_EQ(discs.indices.size(), 2u * 6 * 3);
  EXPECT_TRUE(discs.Check().empty());
  ExpectAt(discs.positions[0], 130, 50);
  ExpectAt(discs.positions[1], 132, 50);  // radius 2 pixels
  EXPECT_EQ(discs.colors[0], (render::Color{1, 0, 0, 1}));

  p.SetSprite("sheet", "spark");
  p.SetColor({1, 1, 1, 0.5f});
  // Without this, the next half second would add two more particles and the count would be 4.
  p.SetSimulate(false);
  w.m.loop.Step(0.5);
  EXPECT_EQ(p.System().ParticleCount(), 2);  // not stepped
  Drawn();
  const auto sprites = ItemsOf<render::SpriteDraw>(list);
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_THAT(sprites[0].dest, RectNear(128, 48, 4, 4));
  // The particle's own red is multiplied by the renderer's colour, which here only halves the
  // alpha.
  EXPECT_EQ(sprites[0].tint, (render::Color{1, 0, 0, 0.5f}));
}

TEST_F(WorldPassTest, LabelsAreCentredOnTheirPoint) {
  engine::GameObject& o = w.Object("damage", {-2, 0, 1});
  auto& t = o.AddComponent<TextRenderer>("-25");
  t.SetBoxSize({40, 20});
  t.SetScreenOffset({0, -10});
  t.MutableStyle().color = {1, 0, 0, 1};
  Drawn();
  const auto texts = ItemsOf<render::TextDraw>(list);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "-25");
  // The point is pixel (80, 40), and the offset, given in pixels, lifts it to (80, 30). A box of
  // 40 by 20 around that starts at (60, 20).
  EXPECT_THAT(texts[0].dest, RectNear(60, 20, 40, 20));
  EXPECT_EQ(texts[0].style.align, render::HAlign::Center);
  EXPECT_EQ(texts[0].style.color, (render::Color{1, 0, 0, 1}));
}

TEST_F(WorldPassTest, ARootLimitsThePassToItsSubtree) {
  engine::GameObject& world = w.Object("world");
  w.Sprite("inside", {}, 0, &world);
  w.Sprite("outside", {});
  pass.SetRoot(&world);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"clip", "inside", "pop"}));
  world.Destroy();
  w.m.loop.Step();
  // Without a root the whole scene is drawn again; "inside" went away together with its parent.
  pass.SetRoot(nullptr);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"clip", "outside", "pop"}));
}

TEST_F(WorldPassTest, AllCamerasDrawLowestDepthFirstEachInItsViewport) {
  w.Sprite("ground", {0, 0, 0});
  w.Sprite("effect", {0, 0, 0}).SetLayer(5);
  cam.SetDepth(1);
  cam.SetCullingMask(1u << 5);
  cam.SetClear(ClearMode::None);
  cam.SetViewportRect({0.5f, 0, 0.5f, 1});
  // Created after cam but with a lower depth, so drawing it first shows that depth decides and not
  // creation order. Its 10 by 10 size does not last: DrawAll works with the 400 by 100 it is
  // given.
  Camera& main = w.TopDownCamera(0, 0, 5, 10, 10);
  main.SetCullingMask(1u << 0);
  main.SetBackgroundColor({0, 0, 1, 1});
  engine::GameObject& off = w.Object("off");
  off.AddComponent<Camera>();
  off.SetActive(false);

  pass.DrawAll(list, 400, 100);
  // Only main fills its background, since cam clears nothing and keeps what main drew. The camera
  // on the inactive object adds no items at all.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"fill", "clip", "ground", "pop", "clip", "effect", "pop"}));
  const auto fills = ItemsOf<render::RectDraw>(list);
  EXPECT_THAT(fills[0].dest, RectNear(0, 0, 400, 100));
  EXPECT_EQ(fills[0].color, (render::Color{0, 0, 1, 1}));
  const auto clips = ItemsOf<render::PushClip>(list);
  // The right half of 400 pixels starts at 200 and is 200 wide, so its centre, where "effect"
  // lands, is x = 300.
  EXPECT_EQ(clips[1].rect, (render::Rect{200, 0, 200, 100}));
  EXPECT_THAT(ItemsOf<render::SpriteDraw>(list)[0].dest, RectNear(195, 45, 10, 10));
  EXPECT_THAT(ItemsOf<render::SpriteDraw>(list)[1].dest, RectNear(295, 45, 10, 10));
}

}  // namespace
}  // namespace platform::world
