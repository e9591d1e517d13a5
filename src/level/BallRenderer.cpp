/*
 * Gathers the balls of every path's chains and the shooter's balls on each fill and turns them
 * into textured quads of one shared mesh. AddBall writes world-space corners and per-ball data
 * into `vertices` and `colors`, enlarging the batch through Grow when it is full; the second half
 * of FillBatch derives the drawn mesh from those two arrays. `vertexCount` restarts with each fill
 * and marks where the live slots end, while `m_cleanFrom` carries over between fills and limits
 * how many empty slots are visited. The batch must be built before a ball is added, so both Start
 * and FillBatch see to it.
 */
#include "level/BallRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "level/WBall.h"
#include "level/WChainOfChains.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WShooter.h"

namespace tamrik {

// Kinds numbered 1 to 6, and the same six offset by 100, 120, 140 or 180, share a slot by their
// last digit: 3, 103 and 143 all give slot 4. A kind that neither switch names gets slot 0, the
// same as last digit 5.
int BallRenderer::AtlasSlot(WBallType type) {
    const int v = ToInt(type);
    const bool family = (v >= 1 && v <= 6) || (v >= 101 && v <= 106) || (v >= 121 && v <= 126) ||
                        (v >= 141 && v <= 146) || (v >= 181 && v <= 186);
    if (family) {
        switch (v % 10) {
            case 5: return 0;
            case 6: return 1;
            case 4: return 2;
            case 2: return 3;
            case 3: return 4;
            case 1: return 5;
            default: break;
        }
    }
    switch (type) {
        case WBallType::skull_ball:
        case WBallType::ball_firework:
        case WBallType::ball_stone:
        case WBallType::ball_gem:
        case WBallType::ball_lava: return 6;
        case WBallType::pearl_ball: return 7;
        default: return 0;
    }
}

bool BallRenderer::DrawsItself(WBallType type) {
    switch (type) {
        case WBallType::skull_ball:
        case WBallType::mine_ball:
        case WBallType::ball_firework:
        case WBallType::ball_dragonFly:
        case WBallType::ball_stone:
        case WBallType::ball_gem:
        case WBallType::ball_lava: return true;
        default: return false;
    }
}

void BallRenderer::Start() {
    // A fill may have built the batch before the first start; building again would replace its
    // mesh.
    if (!m_built) BuildBatch();
}

void BallRenderer::LateUpdate() {
    if (s_filledEachFrame) FillBatch();
}

// Appends to the mesh, so the mesh must already hold exactly `firstSlot` slots: the triangle
// indices count from 4 * i and would otherwise name another slot's corners.
void BallRenderer::SetSlotGeometry(int firstSlot) {
    engine::Mesh& mesh = *finalMesh;
    for (int i = firstSlot; i < maxBalls; ++i) {
        for (int k = 0; k < 4; ++k) mesh.vertices.push_back(engine::Vector3::zero());
        mesh.uv.insert(mesh.uv.end(), {{0, 0}, {1, 1}, {1, 0}, {0, 1}});
        mesh.colors.insert(mesh.colors.end(), 4, engine::Color32{});
        const int b = 4 * i;
        // Both triangles share the diagonal from bottom-left to top-right: slot 2 uses corners 8,
        // 9, 10 and 8, 11, 9.
        mesh.triangles.insert(mesh.triangles.end(), {b, b + 1, b + 2, b, b + 3, b + 1});
    }
}

void BallRenderer::BuildBatch() {
    maxBalls = kSlotsPerStep;
    finalMesh = std::make_shared<engine::Mesh>();
    templateVertices.reset();
    vertices.assign(static_cast<size_t>(4 * maxBalls), engine::Vector3::zero());
    colors.assign(static_cast<size_t>(4 * maxBalls), engine::Color::clear());
    SetSlotGeometry(0);
    // New vertices have z 0 rather than -100, so the whole batch is marked for a visit. With no
    // balls, the first fill sets z on all 1200 vertices and then lowers the mark to 0.
    m_cleanFrom = vertices.size();
    meshFilter = GetComponent<engine::MeshFilter>();
    if (!meshFilter) meshFilter = gameObject()->AddComponent<engine::MeshFilter>();
    m_built = true;
}

// Lengthens the working arrays and the mesh together, because FillBatch uses one index for both.
// Balls already added in the current fill keep their places.
void BallRenderer::Grow() {
    const int oldSlots = maxBalls;
    maxBalls += kSlotsPerStep;
    vertices.resize(static_cast<size_t>(4 * maxBalls), engine::Vector3::zero());
    colors.resize(static_cast<size_t>(4 * maxBalls), engine::Color::clear());
    SetSlotGeometry(oldSlots);
    m_cleanFrom = vertices.size();
}

void BallRenderer::AddBall(WBall* ball) {
    if (!ball || !ball->ballRollTexture) return;
    // With 1200 vertices the last ball that fits starts at 1196 (1199 is still inside); one
    // starting at 1200 makes the batch grow first.
    if (vertexCount + 3 >= static_cast<int>(vertices.size())) Grow();
    if (!templateVertices)
        templateVertices = std::array<engine::Vector3, 4>{WBall::kQuadVertices[0], WBall::kQuadVertices[1],
                                                          WBall::kQuadVertices[2], WBall::kQuadVertices[3]};
    const auto& quad = *templateVertices;
    const engine::Matrix4x4& toWorld = ball->ballRollTexture->transform()->localToWorldMatrix();
    // Reorders the quad's corners into the slot order bottom-left, top-right, bottom-right,
    // top-left, which the triangles and texture corners rely on.
    const int order[4] = {0, 3, 1, 2};
    for (int k = 0; k < 4; ++k) vertices[static_cast<size_t>(vertexCount + k)] = toWorld.MultiplyPoint(quad[order[k]]);
    ball->ballMeshRendererEnabled = false;
    // Balls turn about the view axis only.
    const engine::Quaternion q = ball->transform()->rotation();
    // A turn about z by angle a has z = sin(a/2) and w = cos(a/2), hence the doubling. The result
    // can lie anywhere from -360 to 360, so it is wrapped: z = -0.707, w = 0.707 gives -90, stored
    // as 270.
    float turn = 2.0f * std::atan2(q.z, q.w) * engine::Mathf::Rad2Deg;
    turn = std::fmod(turn, 360.0f);
    if (turn < 0.0f) turn += 360.0f;
    // The roll falls by one whole cycle every 750 path positions: position 375 gives -0.5. It is
    // stored unwrapped and negative.
    const engine::Color c{-static_cast<float>(ball->positionInPath) / 3000.0f * 4.0f,
                          static_cast<float>(AtlasSlot(ball->type)), turn, 1.0f};
    for (int k = 0; k < 4; ++k) colors[static_cast<size_t>(vertexCount + k)] = c;
    vertexCount += 4;
}

void BallRenderer::FillBatch() {
    if (!m_built) BuildBatch();
    vertexCount = 0;
    // Without a WMain no ball is added, and the code below still pushes the old slots out of view.
    if (WMain* main = WMain::Instance()) {
        for (WLevelPath* path : main->levelPaths) {
            if (!path || !path->chainOfAllBalls) continue;
            for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) {
                if (!cn->Value) continue;
                for (auto* bn = cn->Value->First(); bn; bn = bn->Next())
                    if (bn->Value && !DrawsItself(bn->Value->type)) AddBall(bn->Value);
            }
        }
        WShooter* shooter = WShooter::instance();
        WBall* current = shooter ? shooter->currentBallToShoot.get() : nullptr;
        WBall* flying = main->shooterFlyingBall.get();
        if (current && current->type != WBallType::colorBomb_ball) AddBall(current);
        if (flying && flying->type != WBallType::colorBomb_ball) AddBall(flying);
        if (WBall* next = shooter ? shooter->nextBallToShoot.get() : nullptr) AddBall(next);
    }
    // The drawn mesh: the atlas cell of each ball's slot and roll frame, untinted. The per-ball
    // data stays in `colors` for a material that reads it. Its bounds are gathered on the way
    // and handed to the mesh, so visibility need not scan its vertices again.
    engine::Mesh& mesh = *finalMesh;
    mesh.vertices.resize(vertices.size());
    float x0 = std::numeric_limits<float>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    // Widens the bounds in x and y only; depth takes no part.
    auto fold = [&](const engine::Vector3& v) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    };
    // Empty slots keep the place of the ball they last held, pushed out of view; the drawn mesh
    // shows them as they are.
    const size_t cleanFrom = std::max(m_cleanFrom, static_cast<size_t>(vertexCount));
    // Finds the new clean mark: one past the last empty vertex that still has a place of its own.
    // If 10 balls drop to 7, vertices 28 to 39 are pushed back and the mark stays at 40, so later
    // fills keep counting them in the bounds.
    size_t held = static_cast<size_t>(vertexCount);
    for (size_t i = static_cast<size_t>(vertexCount); i < cleanFrom; ++i) {
        vertices[i].z = -100.0f;
        mesh.vertices[i] = vertices[i];
        fold(vertices[i]);
        if (vertices[i].x != 0.0f || vertices[i].y != 0.0f) held = i + 1;
    }
    m_cleanFrom = held;
    // The clean slots skipped above all sit at the origin, so one point stands for them in the
    // bounds.
    if (cleanFrom < vertices.size()) fold(engine::Vector3{0.0f, 0.0f, -100.0f});
    for (int i = 0; i < vertexCount; i += 4) {
        // The atlas cell is already turned to the ball's direction of travel (and lit from a
        // fixed side), so the drawn quad stays upright: the ball's quad, unturned about its
        // centre. An upright rectangle is drawn as a plain copy.
        const engine::Vector3& bl = vertices[static_cast<size_t>(i)];
        const engine::Vector3& tr = vertices[static_cast<size_t>(i + 1)];
        const engine::Vector3& br = vertices[static_cast<size_t>(i + 2)];
        const engine::Vector3& tl = vertices[static_cast<size_t>(i + 3)];
        const engine::Vector3 centre = (bl + tr) * 0.5f;
        // Side lengths do not change when the quad turns, so half of each side around the centre
        // gives the upright rectangle. A square of side 2 turned by 90 degrees about its centre
        // still yields 1 and 1.
        const float hx = (br - bl).magnitude() * 0.5f, hy = (tl - bl).magnitude() * 0.5f;
        mesh.vertices[static_cast<size_t>(i)] = {centre.x - hx, centre.y - hy, bl.z};
        mesh.vertices[static_cast<size_t>(i + 1)] = {centre.x + hx, centre.y + hy, tr.z};
        mesh.vertices[static_cast<size_t>(i + 2)] = {centre.x + hx, centre.y - hy, br.z};
        mesh.vertices[static_cast<size_t>(i + 3)] = {centre.x - hx, centre.y + hy, tl.z};
        fold(mesh.vertices[static_cast<size_t>(i)]);
        fold(mesh.vertices[static_cast<size_t>(i + 1)]);
        fold(mesh.vertices[static_cast<size_t>(i + 2)]);
        fold(mesh.vertices[static_cast<size_t>(i + 3)]);
        const engine::Color& c = colors[static_cast<size_t>(i)];
        const int slot = std::clamp(static_cast<int>(c.g), 0, kAtlasSlots - 1);
        engine::Rect cell;
        if (frameUV) {
            // The callback receives the roll as stored, below zero and not reduced to one cycle.
            cell = frameUV(slot, c.r, c.b);
        } else {
            // Wraps the roll into one cycle, negative values included: -0.5 becomes 0.5, which is
            // frame 4 of 8.
            const float roll = c.r - std::floor(c.r);
            // A tiny negative roll rounds to exactly 1 after wrapping and would give frame 8; the
            // limit keeps it at 7.
            const int frame = std::min(kAtlasFrames - 1, static_cast<int>(roll * kAtlasFrames));
            const float w = 1.0f / kAtlasFrames, h = 1.0f / kAtlasSlots;
            // Rows count down from the top while v runs up: slot 5 starts at v = 1 - 6/8 = 0.25.
            cell = {frame * w, 1.0f - (slot + 1) * h, w, h};
        }
        // Bottom-left, top-right, bottom-right, top-left, as the slot's vertices are laid.
        const engine::Vector2 corner[4] = {{cell.xMin(), cell.yMin()},
                                           {cell.xMax(), cell.yMax()},
                                           {cell.xMax(), cell.yMin()},
                                           {cell.xMin(), cell.yMax()}};
        for (int k = 0; k < 4; ++k) {
            mesh.uv[static_cast<size_t>(i + k)] = corner[k];
            mesh.colors[static_cast<size_t>(i + k)] = engine::Color32{};
        }
    }
    if (!mesh.vertices.empty()) mesh.SetKnownBounds(engine::Rect::MinMax(x0, y0, x1, y1));
    if (meshFilter) meshFilter->setSharedMesh(finalMesh);
}

}  // namespace tamrik
