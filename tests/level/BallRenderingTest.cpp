// Ball textures, colours and atlas slots, the batched ball mesh, and the sortings.
#include "LevelCoreTest.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"

#include "level/BallRenderer.h"
#include "level/LastLevel.h"
#include "level/Sorting.h"
#include "engine/anim/Animator.h"

namespace level_test {
namespace {

// A power-up kind answers these separate lookups as its plain colour does: green_slow has green's
// name and atlas slot 4.
TEST(BallTextures, KindsGiveTheirNamesShadowsColoursAndSlots) {
    const WTextureResources& res = WTextureResources::Current();
    EXPECT_EQ(WTextureResources::GetBallNameFromIndex(WBallType::green_slow), "ball_green");
    EXPECT_EQ(res.GetShadowBall(WBallType::green_slow), res.ballShadowOverGreen);
    EXPECT_EQ(BallRenderer::AtlasSlot(WBallType::green_slow), 4);
    EXPECT_EQ(WTextureResources::GetColorByBallType(WBallType::green_slow), (Color32{118, 234, 22, 255}));

    // The firefly variant does not: it gets the default shadow, slot 0 and white at alpha 143.
    // Slot 0 is also purple's, so a 0 does not mean that a kind lacks a slot.
    EXPECT_EQ(WTextureResources::GetBallNameFromIndex(WBallType::green_firefly), "");
    EXPECT_EQ(res.GetShadowBall(WBallType::green_firefly), res.ballShadowOverDefault);
    EXPECT_EQ(BallRenderer::AtlasSlot(WBallType::green_firefly), 0);
    EXPECT_EQ(WTextureResources::GetColorByBallType(WBallType::green_firefly), (Color32{255, 255, 255, 143}));

    EXPECT_EQ(res.GetShadowBall(WBallType::pearl_ball), res.ballPearlShadowOverDefault);
    EXPECT_EQ(BallRenderer::AtlasSlot(WBallType::pearl_ball), 7);
    EXPECT_EQ(BallRenderer::AtlasSlot(WBallType::ball_gem), 6);
    EXPECT_EQ(BallRenderer::AtlasSlot(WBallType::purple), 0);
    EXPECT_EQ(BallRenderer::AtlasSlot(WBallType::red_plus5), 5);
    EXPECT_EQ(res.GetTextureByBallType("red_stop"), res.redBallTexture);
    EXPECT_EQ(res.GetTextureByBallType("blue_reverse"), res.blueBallTexture);
    EXPECT_EQ(res.GetTextureByBallType("green_slow"), "");
    EXPECT_EQ(res.GetPowerSpriteByType("plus5"), res.powerPlus5);
    EXPECT_EQ(res.GetPowerSpriteByType("rewind"), "");
}

// Sets the batch up by hand, BuildBatch before any fill, on a path of 60000 samples that is long
// enough for the 320 balls of the growth test.
class BallBatch : public LevelCoreTest {
protected:
    void SetUp() override {
        LevelCoreTest::SetUp();
        batch = engine::GameObject::Create("Balls")->AddComponent<BallRenderer>();
        batch->gameObject()->AddComponent<engine::MeshRenderer>();
        batch->BuildBatch();
        path = level->AddPath(TestLevel::Straight(60000));
    }
    BallRenderer* batch = nullptr;
    WLevelPath* path = nullptr;
};

// The buffers keep their full size whatever is drawn: 300 slots of four vertices and six indices
// make 1200 and 1800. An empty slot is hidden by moving its vertices to z -100.
TEST_F(BallBatch, AFrameWithoutBallsPushesEverySlotOutOfView) {
    batch->FillBatch();
    EXPECT_EQ(batch->vertexCount, 0);
    ASSERT_EQ(batch->vertices.size(), 1200u);
    for (const auto& v : batch->vertices) EXPECT_FLOAT_EQ(v.z, -100.0f);
    EXPECT_EQ(batch->meshFilter->sharedMesh(), batch->finalMesh);
    EXPECT_EQ(batch->finalMesh->triangles.size(), 1800u);
}

// Purple, skull and green follow each other in the chain, but the skull takes no slot: purple
// fills vertices 0 to 3, green 4 to 7, and vertex 8 starts an empty slot.
TEST_F(BallBatch, EachBallWritesItsQuadAndItsRollSlotAndTurn) {
    auto chain = level->AddChain(path, 3000, {5, 604, 3});
    chain->Speed(0);
    path->chainOfAllBalls->MoveAllBalls();
    batch->FillBatch();
    EXPECT_EQ(batch->BallsInBatch(), 2) << "the skull draws itself";
    WBall* purple = chain->First()->Value;
    // The ball's own renderer must be off, or the ball would be drawn twice.
    EXPECT_FALSE(purple->ballMeshRendererEnabled);
    const engine::Vector3 centre = purple->transform()->position();
    // Corners bottom-left, top-right, bottom-right, top-left of the ball's quad.
    EXPECT_NEAR(batch->vertices[0].x, centre.x - 0.5f, 1e-4f);
    EXPECT_NEAR(batch->vertices[0].y, centre.y - 0.5f, 1e-4f);
    EXPECT_NEAR(batch->vertices[1].x, centre.x + 0.5f, 1e-4f);
    EXPECT_NEAR(batch->vertices[1].y, centre.y + 0.5f, 1e-4f);
    // The vertex colour carries data, not a tint: r is the roll offset, g the atlas slot and b the
    // turn in degrees. At position 3000 the roll is -3000 / 3000 * 4 = -4, well outside 0 to 1.
    const engine::Color c = batch->colors[0];
    EXPECT_FLOAT_EQ(c.r, -3000.0f / 3000.0f * 4.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_FLOAT_EQ(batch->colors[4].g, 4.0f) << "the green ball, third in the chain, is the second in the batch";
    EXPECT_FLOAT_EQ(batch->vertices[8].z, -100.0f);
    // The drawn mesh shows the atlas cell the scene's mapping picks for each ball.
    std::vector<int> slots;
    batch->frameUV = [&slots](int slot, float, float) {
        slots.push_back(slot);
        return engine::Rect{0.25f, 0.5f, 0.125f, 0.0625f};
    };
    batch->FillBatch();
    EXPECT_EQ(slots, (std::vector<int>{0, 4}));
    // uv follows the corner order of the vertices: entry 1 is the corner opposite entry 0, at 0.25
    // + 0.125 = 0.375 and 0.5 + 0.0625 = 0.5625.
    EXPECT_EQ(batch->finalMesh->uv[0], (engine::Vector2{0.25f, 0.5f}));
    EXPECT_EQ(batch->finalMesh->uv[1], (engine::Vector2{0.375f, 0.5625f}));
}

// The switch is static, so it outlasts the test that sets it. While it is off the batch keeps what
// the last FillBatch wrote, and a ball added later stays out until the next fill.
TEST_F(BallBatch, ARunThatDrawsNothingFillsTheBatchOnlyWhenAskedAndAResetFillsItEachFrameAgain) {
    auto chain = level->AddChain(path, 3000, {1, 2});
    chain->Speed(0);
    BallRenderer::SetFilledEachFrame(false);
    host().RunFrame();
    EXPECT_EQ(batch->BallsInBatch(), 0) << "nothing draws: the frame leaves the batch alone";
    batch->FillBatch();
    EXPECT_EQ(batch->BallsInBatch(), 2);
    level->AddChain(path, 20000, {3})->Speed(0);
    host().RunFrame();
    EXPECT_EQ(batch->BallsInBatch(), 2);
    BallRenderer::SetFilledEachFrame(true);
    host().RunFrame();
    EXPECT_EQ(batch->BallsInBatch(), 3);
    // The next test or level of the process draws again.
    BallRenderer::SetFilledEachFrame(false);
    const auto names = engine::StaticState::Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "BallRenderer::ResetStatics"), names.end());
    BallRenderer::ResetStatics();
    EXPECT_TRUE(BallRenderer::filledEachFrame());
}

// Turns are wrapped into 0 to 360, so -90 degrees is written as 270. Colours 0 and 4 are the first
// vertices of the two quads.
TEST_F(BallBatch, TheTurnChannelCarriesTheBallsRotationFrom0To360) {
    auto chain = level->AddChain(path, 3000, {1, 2});
    chain->First()->Value->transform()->setLocalRotation(engine::Quaternion::AngleAxis(90.0f, {0, 0, 1}));
    chain->Last()->Value->transform()->setLocalRotation(engine::Quaternion::AngleAxis(-90.0f, {0, 0, 1}));
    batch->FillBatch();
    EXPECT_NEAR(batch->colors[0].b, 90.0f, 1e-3f);
    EXPECT_NEAR(batch->colors[4].b, 270.0f, 1e-3f);
}

// The batch keeps two sets of corners: its own turn with the ball, while those given to finalMesh
// stay upright.
TEST_F(BallBatch, TurnedBallsAreDrawnAsUprightQuadsOfTheirSize) {
    auto chain = level->AddChain(path, 3000, {1, 2});
    // A square turned by 90 degrees covers itself with its corners swapped, which catches a wrong
    // corner order. 30 degrees changes the outline too, so the last check reads the second ball,
    // at vertex 4.
    const float turns[2] = {90.0f, 30.0f};
    WBall* balls[2] = {chain->First()->Value, chain->Last()->Value};
    for (int b = 0; b < 2; ++b) balls[b]->transform()->setLocalRotation(engine::Quaternion::AngleAxis(turns[b], {0, 0, 1}));
    batch->FillBatch();
    const auto& drawn = batch->finalMesh->vertices;
    for (int b = 0; b < 2; ++b) {
        const engine::Vector3 centre = balls[b]->ballRollTexture->transform()->position();
        const engine::Vector3* q = &drawn[static_cast<size_t>(4 * b)];
        SCOPED_TRACE(turns[b]);
        // Bottom-left, top-right, bottom-right, top-left, a unit square about the centre.
        const float want[4][2] = {{-0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}};
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(q[k].x, centre.x + want[k][0], 1e-4f);
            EXPECT_NEAR(q[k].y, centre.y + want[k][1], 1e-4f);
        }
    }
    // The batch's own data still carries the turned quad.
    EXPECT_GT(std::fabs(batch->vertices[4].x - drawn[4].x), 0.05f);
}

// One path ball and two shooter balls make 3. Each fill reads the type anew, so changing it is
// enough to take the colour bomb out of the next one.
TEST_F(BallBatch, ShooterBallsFollowThePathBallsAndColourBombsStayOut) {
    level->AddChain(path, 3000, {1});
    level->shooter->CreateBallForShooter();
    WBall* current = level->shooter->currentBallToShoot.get();
    WBall* next = level->shooter->nextBallToShoot.get();
    ASSERT_TRUE(current && next);
    batch->FillBatch();
    EXPECT_EQ(batch->BallsInBatch(), 3);
    current->type = WBallType::colorBomb_ball;
    batch->FillBatch();
    EXPECT_EQ(batch->BallsInBatch(), 2);
}

// Four chains of 80 give 320 balls for 300 slots. The capacity becomes 600 and every buffer must
// follow: 600 * 4 = 2400 vertices, 600 * 6 = 3600 indices.
TEST_F(BallBatch, MoreBallsThanSlotsGrowTheBatchInsteadOfWritingPastIt) {
    for (int k = 0; k < 4; ++k) {
        auto chain = WChain::Make(path->chainOfAllBalls.get());
        for (int i = 0; i < 80; ++i) chain->AddLast(level->PathBall(path, WBallType::blue, 1000 + (k * 80 + i) * 160));
        path->chainOfAllBalls->AddLast(chain);
    }
    batch->FillBatch();
    EXPECT_EQ(batch->BallsInBatch(), 320);
    EXPECT_EQ(batch->maxBalls, 600);
    EXPECT_EQ(batch->vertices.size(), 2400u);
    EXPECT_EQ(batch->finalMesh->vertices.size(), 2400u);
    EXPECT_EQ(batch->finalMesh->triangles.size(), 3600u);
    EXPECT_FLOAT_EQ(batch->vertices[4 * 320].z, -100.0f);
    // Every slot's triangles stay inside its own four vertices.
    const auto& t = batch->finalMesh->triangles;
    // Both divisions must give the slot number: index 1920 is the first of slot 320 and has to
    // name one of the vertices 1280 to 1283.
    for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i] / 4, static_cast<int>(i / 6));
}

// The batch hands its bounds to the mesh instead of the mesh scanning its vertices: after
// every fill they must be those of the drawn vertices, empty slots that last held a ball
// (pushed out of view where they were) and the never used ones at the origin included, and
// the drawn empty slots must match the batch's own.
TEST_F(BallBatch, HandedBoundsAreThoseOfTheDrawnVerticesAsBallsComeAndGo) {
    // The bounds a mesh works out by scanning its vertices: a copy of the vertices in a mesh
    // that was handed none.
    auto scan = [](const std::vector<engine::Vector3>& v) {
        engine::Mesh scanned;
        scanned.vertices = v;
        return scanned.bounds();
    };
    auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        const auto& drawn = batch->finalMesh->vertices;
        ASSERT_EQ(drawn.size(), batch->vertices.size());
        // vertexCount is where the balls' vertices end. The rest must be equal exactly, since the
        // stale x and y of an empty slot still count towards the bounds.
        for (size_t i = static_cast<size_t>(batch->vertexCount); i < drawn.size(); ++i) {
            ASSERT_EQ(drawn[i].x, batch->vertices[i].x) << i;
            ASSERT_EQ(drawn[i].y, batch->vertices[i].y) << i;
            ASSERT_EQ(drawn[i].z, -100.0f) << i;
        }
        const engine::Rect want = scan(drawn), got = batch->finalMesh->bounds();
        EXPECT_EQ(got.xMin(), want.xMin());
        EXPECT_EQ(got.xMax(), want.xMax());
        EXPECT_EQ(got.yMin(), want.yMin());
        EXPECT_EQ(got.yMax(), want.yMax());
    };
    batch->FillBatch();
    check("no balls");
    auto near = level->AddChain(path, 3000, {1, 2, 3});
    auto far = level->AddChain(path, 40000, {1, 2, 3, 4, 5});
    batch->FillBatch();
    ASSERT_EQ(batch->BallsInBatch(), 8);
    check("eight balls");
    // Slots 3 to 7 are empty after this. They lie at z -100 but keep their last x and y, so the
    // bounds must not shrink to the three balls left.
    path->chainOfAllBalls->Remove(far);
    batch->FillBatch();
    ASSERT_EQ(batch->BallsInBatch(), 3);
    check("the far chain gone");
    for (auto* n = near->First(); n; n = n->Next()) n->Value->transform()->setPosition({-30.0f, -20.0f, 0.0f});
    batch->FillBatch();
    check("the near chain moved");
    path->chainOfAllBalls->Remove(near);
    batch->FillBatch();
    ASSERT_EQ(batch->BallsInBatch(), 0);
    check("every chain gone");
}

// The reset forces the first call to look the layer ids up again, after which layersKnown is set.
// A value with no named sorting gives layer 0 and order 0.
TEST(Sortings, NamedSortingsAndItemRows) {
    DefinedSortingsExtensions::ResetStatics();
    const int mechanics = engine::SortingLayer::NameToID("Mechanics");
    const int ui = engine::SortingLayer::NameToID("UI");
    EXPECT_EQ(DefinedSortingsExtensions::GetItemSorting(2), (Sorting{mechanics, 500}));
    EXPECT_TRUE(DefinedSortingsExtensions::layersKnown);
    EXPECT_EQ(DefinedSortingsExtensions::GetSorting(DefinedSorting::Scores), (Sorting{ui, 50}));
    EXPECT_EQ(DefinedSortingsExtensions::GetSorting(DefinedSorting::PlayDuckSorting), (Sorting{mechanics, 2650}));
    EXPECT_EQ(DefinedSortingsExtensions::GetSorting(static_cast<DefinedSorting>(42)), (Sorting{0, 0}));
    EXPECT_NE(mechanics, ui);
}

// Lost must clear the stars of the win before it, or the record would keep the 3.
TEST(LastLevelRecord, WonAndLost) {
    LastLevel last;
    last.Won(3);
    EXPECT_TRUE(last.MovedToNextLevel);
    EXPECT_EQ(last.StarCount, 3);
    last.Lost();
    EXPECT_FALSE(last.MovedToNextLevel);
    EXPECT_EQ(last.StarCount, 0);
}

class TrailScaler : public LevelCoreTest {};

// The scale is 0 before the first frame, 0.2 after one and 1.0 after five. The counter goes on to
// 6 and stops there, so the seventh frame changes nothing.
TEST_F(TrailScaler, TheTrailGrowsToFullLengthOverSixFrames) {
    auto* trail = engine::GameObject::Create("Trail")->AddComponent<WballTrailScaler>();
    std::vector<float> scales{trail->transform()->localScale().x};
    for (int i = 0; i < 7; ++i) {
        host().RunFrame();
        scales.push_back(trail->transform()->localScale().x);
    }
    EXPECT_FLOAT_EQ(scales[0], 0.0f);
    EXPECT_FLOAT_EQ(scales[1], 0.2f);
    EXPECT_FLOAT_EQ(scales[5], 1.0f);
    EXPECT_FLOAT_EQ(scales[7], 1.0f);
    EXPECT_FLOAT_EQ(trail->grownFrames, 6.0f);
}

}  // namespace
}  // namespace level_test

namespace level_test {
namespace {

class ClipLengths : public LevelCoreTest {};

// Two states play the clip Open and the one added first gives the length, 1.5. A state without a
// clip set is found under its own name; an unknown clip or a null animator gives 0.
TEST_F(ClipLengths, TheFirstClipOfTheNameInTheAnimatorsTable) {
    auto controller = engine::AnimatorController::Define("PathStart");
    controller->AddState("Intro", 1.5f).clip = "Open";
    controller->AddState("Again", 0.5f).clip = "Open";
    controller->AddState("Idle", 2.0f);
    auto* animator = engine::GameObject::Create("Start")->AddComponent<engine::Animator>("PathStart");
    EXPECT_FLOAT_EQ(WTextureResources::AnimationClipLength(animator, "Open"), 1.5f);
    EXPECT_FLOAT_EQ(WTextureResources::AnimationClipLength(animator, "Idle"), 2.0f);
    EXPECT_FLOAT_EQ(WTextureResources::AnimationClipLength(animator, "Close"), 0.0f);
    EXPECT_FLOAT_EQ(WTextureResources::AnimationClipLength(nullptr, "Open"), 0.0f);
    // The definition is registered by name, so it is taken out again before another test can meet
    // it.
    engine::AnimatorController::Unregister("PathStart");
}

}  // namespace
}  // namespace level_test
