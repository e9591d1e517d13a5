// Draws every ball of the level as one batched mesh, rebuilt each frame: four vertices per
// ball slot, carried from the ball's quad into world space, and per-ball data in the vertex
// colours (the texture roll, the atlas slot of the ball's kind and the ball's turn). Empty
// slots are pushed out of view. The batch starts with 300 slots and grows by 300 when a frame
// has more balls, so no ball is ever written outside it.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/StaticState.h"
#include "engine/render/Mesh.h"
#include "level/WBallType.h"

namespace engine {
class MeshFilter;
}

namespace tamrik {

class WBall;

class BallRenderer : public engine::Component {
public:
    static constexpr int kSlotsPerStep = 300;
    // Roll frames per atlas slot in the drawn atlas.
    static constexpr int kAtlasFrames = 8;
    static constexpr int kAtlasSlots = 8;

    engine::MeshPtr finalMesh;
    int maxBalls = kSlotsPerStep;
    std::vector<engine::Vector3> vertices;
    // Per vertex: (roll offset, atlas slot, turn in degrees 0..360, 1).
    std::vector<engine::Color> colors;
    std::optional<std::array<engine::Vector3, 4>> templateVertices;
    int vertexCount = 0;
    engine::MeshFilter* meshFilter = nullptr;
    // The atlas cell (texture coordinates, v up) the drawn mesh shows for a ball: its slot, its
    // roll offset and its turn. The scene sets the one of its ball atlas; without one the atlas
    // is read as kAtlasSlots rows of kAtlasFrames roll frames, slot 0 at the top.
    std::function<engine::Rect(int slot, float roll, float turn)> frameUV;

    // The atlas slot of a ball kind.
    static int AtlasSlot(WBallType type);
    // Kinds that draw themselves and stay out of the batch.
    static bool DrawsItself(WBallType type);

    // Makes the batch (the first start does it).
    void BuildBatch();
    // Fills the batch from the live balls (once per frame, at the end of the frame's updates,
    // unless nothing is drawn in this run).
    void FillBatch();
    // Whether batches are filled every frame (on after a reset). A run that never draws a frame
    // (the level runner) turns it off: the batch is only ever read by drawing, and filling it
    // works out every ball's matrix. `FillBatch` still fills it when called.
    static void SetFilledEachFrame(bool on) { s_filledEachFrame = on; }
    static bool filledEachFrame() { return s_filledEachFrame; }
    static void ResetStatics() { s_filledEachFrame = true; }
    int BallsInBatch() const { return vertexCount / 4; }

    void Start() override;
    void LateUpdate() override;

private:
    void AddBall(WBall* ball);
    void Grow();
    void SetSlotGeometry(int firstSlot);
    bool m_built = false;
    // Vertices from here on are all (0, 0, -100) in both `vertices` and the drawn mesh: slots
    // that never held a ball, which a fill need not visit.
    size_t m_cleanFrom = 0;
    static inline bool s_filledEachFrame = true;
};

TAMRIK_RESET_STATICS(BallRenderer);

}  // namespace tamrik
