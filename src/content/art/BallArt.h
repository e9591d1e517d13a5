// The balls' look: a shaded ball per colour family with the pattern rolled in steps (roll
// frames) and turned to a few directions of travel, all in one atlas so the level can draw
// every ball of a path in one mesh. Slots: 0 purple, 1 orange, 2 yellow, 3 blue, 4 green,
// 5 red, 6 stone (the special balls), 7 pearl.
#pragma once

#include "engine/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace tamrik {

class BallArt {
public:
    static constexpr int kFrames = 16;      // roll steps per turn of the pattern
    static constexpr int kDirections = 4;   // directions of travel over half a turn
    static constexpr int kSlots = 8;
    static constexpr int kCell = 64;        // pixels per ball in the atlas
    static constexpr const char* kAtlas = "Balls/BallAtlas";
    // A ball is 0.64 world units across, as far as its neighbours on a path are apart. A cell
    // holds it with two pixels to spare on each side, so a cell (and every ball-sized sprite
    // drawn on a cell's grid: special balls, their ice and gum, start bombs) spans a little more.
    static constexpr float kBallUnits = 0.64f;
    static constexpr float kCellPixelsPerUnit = float(kCell - 4) / kBallUnits;
    static constexpr float kCellUnits = float(kCell) / kCellPixelsPerUnit;

    // Slot colours (the colour families' table colours for 0..5).
    static engine::Color SlotColor(int slot);
    static engine::TexturePtr Atlas();
    // The atlas cell for a slot, a roll offset (one unit is one turn of the pattern; the
    // fraction picks the frame) and the direction of travel in degrees. Texture coordinates
    // as meshes use them (v up).
    static engine::Rect FrameUV(int slot, float roll, float directionDegrees);
    // Adds a ball quad of `size` world units centred on `center` (mesh space) to `mesh`.
    static void AppendQuad(engine::Mesh& mesh, engine::Vector3 center, float size, int slot, float roll,
                           float directionDegrees, engine::Color32 color = {});
    // Draws one ball into `img` at (x, y) with diameter `size` pixels.
    static void DrawBall(engine::Bitmap& img, int x, int y, int size, int slot, float phase, float directionDegrees);
};

}  // namespace tamrik
