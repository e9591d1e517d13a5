// Quads that share an edge at a fraction of a pixel, as the nine cells of a sliced panel do,
// must meet on the software device with no row or column left out and none drawn twice:
// a gap shows the background through the panel, a doubled row a darker line on a see-through
// one.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlDevice.h"

using namespace engine;

namespace {

constexpr int kSize = 96;

DrawRecording Column(const TexturePtr& tex, const std::vector<float>& edges, float x0, float x1, bool across) {
    DrawRecording rec;
    CommandRecorder recorder(rec);
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        // One cell between two edges, the whole picture stretched over it.
        float a0 = edges[i], a1 = edges[i + 1];
        float xs[4], ys[4];
        const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
        for (int k = 0; k < 4; ++k) {
            const bool far = k == 1 || k == 2, low = k >= 2;
            xs[k] = across ? (far ? a1 : a0) : (far ? x1 : x0);
            ys[k] = across ? (low ? x1 : x0) : (low ? a1 : a0);
        }
        DrawVertex v[4];
        for (int k = 0; k < 4; ++k) v[k] = {xs[k], ys[k], 255, 255, 255, 255, us[k], vs[k]};
        recorder.Draw(tex, v, 4, idx, 6, BlendMode::Additive);
    }
    return rec;
}

TEST(SharedEdgeTest, CellsMeetingAtFractionsOfAPixelCoverEachPixelOnce) {
    // A plain dark blue, so that one copy adds 100 to black and two add 200.
    Bitmap img(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) img.at(x, y) = 0xFF000064u;
    const TexturePtr tex = Texture::Create("blue", std::move(img));
    // Edges whose fractions make a cell's rounded start and rounded size disagree with its
    // neighbour's (0.4 to 5.6 is 5.2 wide, rounding to 0 and 5, while the next starts at 6).
    const std::vector<float> edges = {0.4f, 5.6f, 11.2f, 16.5f, 23.7f, 30.45f, 37.5f, 44.6f, 51.3f, 60.5f};
    for (bool across : {false, true}) {
        auto device = SdlDevice::CreateSoftware(kSize, kSize);
        device->BeginFrame(kSize, kSize);
        device->Clear({0, 0, kSize, kSize}, Color(0, 0, 0, 1));
        const DrawRecording rec = Column(tex, edges, 20.3f, 40.6f, across);
        rec.Replay(*device, 0, rec.size());
        device->EndFrame();
        Bitmap out;
        ASSERT_TRUE(device->ReadPixels(out));
        for (int p = 0; p < 60; ++p) {
            const uint32_t px = across ? out.at(p, 30) : out.at(30, p);
            EXPECT_EQ(px & 0xFFu, 100u) << (across ? "column " : "row ") << p;
        }
        const uint32_t past = across ? out.at(61, 30) : out.at(30, 61);
        EXPECT_EQ(past & 0xFFu, 0u) << "nothing past the last edge";
    }
}

}  // namespace
