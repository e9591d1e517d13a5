// Meshes with materials (framed textures, tints, recolouring, the depth range) and lines
// (width, colours, tiled textures cut into 0..1 pieces, simplification).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTestSupport.h"
#include "support/EngineTest.h"

using namespace engine;
using render_test::At;
using render_test::Near;

namespace {

// Renders quads and lines under an orthographic camera and checks the pixels, or for the tiled
// line the recorded draw call. Strip makes a texture of plain colour columns and Quad hangs it on
// a mesh through a material; tests then change the material or mesh and run another frame before
// capturing again. The views come to 100 pixels a world unit, with the world origin in the middle
// of the picture. The simplification test needs no scene and works on a bare LineRenderer.
class MeshTest : public testing_support::EngineTest {
protected:
    // A texture of `frames` columns, column k filled with colours[k].
    static TexturePtr Strip(const std::vector<Color>& colours) {
        int n = int(colours.size());
        Bitmap img(8 * n, 8);
        for (int k = 0; k < n; ++k)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) img.at(k * 8 + x, y) = Bitmap::Pack(colours[size_t(k)]);
        auto t = Texture::Create("strip", std::move(img));
        // The frame count makes a quad show one column at a time; the columns are equally wide, so
        // frame k starts at u = k / n.
        t->setFrameCount(n);
        return t;
    }
    MeshRenderer* Quad(Vector3 pos, float size, TexturePtr tex) {
        GameObject* go = GameObject::Create("quad");
        go->transform()->setPosition(pos);
        go->AddComponent<MeshFilter>()->setMesh(Mesh::Quad(size));
        auto* mr = go->AddComponent<MeshRenderer>();
        // A new material for each quad keeps one quad's tint, offset and recolouring from reaching
        // another.
        auto mat = std::make_shared<Material>();
        mat->setMainTexture(std::move(tex));
        mr->setSharedMaterial(mat);
        return mr;
    }
};

TEST_F(MeshTest, TextureOffsetPicksTheRollFrame) {
    render_test::MakeCamera(100, 100);
    const std::vector<Color> frames = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    MeshRenderer* mr = Quad({0, 0, 0}, 0.6f, Strip(frames));
    struct Case {
        float offset;
        int frame;
    };
    // Only the fraction of the offset counts, and with four frames each covers 0.25 of it. So 0.74
    // is still frame 2 (0.74 * 4 = 2.96), 1.9 becomes 0.9 and frame 3, and -0.6 wraps up to 0.4
    // and frame 1.
    for (Case c : {Case{0.0f, 0}, Case{0.3f, 1}, Case{0.74f, 2}, Case{1.9f, 3}, Case{-0.1f, 3}, Case{-0.6f, 1}}) {
        mr->material()->setMainTextureOffset({c.offset, 0});
        host().RunFrame();
        Bitmap img = render_test::Capture();
        EXPECT_TRUE(Near(At(img, 50, 50), frames[size_t(c.frame)])) << "offset " << c.offset;
    }
}

TEST_F(MeshTest, TintVertexColoursAndRecolouringApply) {
    render_test::MakeCamera(100, 100);
    MeshRenderer* mr = Quad({0, 0, 0}, 0.6f, Strip({{1, 0, 0}}));
    mr->material()->setColor({1, 1, 1, 1});
    mr->material()->SetFloat("_HueShift", 120);  // red turns green
    host().RunFrame();
    EXPECT_TRUE(Near(At(render_test::Capture(), 50, 50), Color(0, 1, 0)));
    mr->material()->SetFloat("_HueShift", 0);
    mr->material()->SetFloat("_Val", 0.5f);
    host().RunFrame();
    EXPECT_TRUE(Near(At(render_test::Capture(), 50, 50), Color(0.5f, 0, 0)));
    // Back to full value, or the red would be halved here as well as by the tint below.
    mr->material()->SetFloat("_Val", 1.0f);
    MeshPtr m = mr->mesh();
    // One colour for each of the quad's four vertices. Texture, vertex colour and tint multiply:
    // (1, 0, 0) * (1, 1, 0) * (0.5, 1, 1) = (0.5, 0, 0).
    m->colors.assign(4, Color32{255, 255, 0, 255});  // red times yellow stays red...
    mr->material()->setColor({0.5f, 1, 1, 1});         // ...halved by the tint
    host().RunFrame();
    EXPECT_TRUE(Near(At(render_test::Capture(), 50, 50), Color(0.5f, 0, 0)));
}

TEST_F(MeshTest, TrianglesOutsideTheCamerasDepthRangeAreCut) {
    render_test::MakeCamera(100, 100);  // at z -10
    auto mesh = std::make_shared<Mesh>();
    // Two quads side by side; the right one parked behind the camera (z -100).
    for (float x : {-0.25f, 0.25f}) {
        float z = x > 0 ? -100.0f : 0.0f;
        // Index of this quad's first vertex, 0 and then 4, taken before its vertices are added;
        // the triangle indices below are counted from it.
        int b = mesh->vertexCount();
        mesh->vertices.insert(mesh->vertices.end(), {{x - 0.2f, -0.2f, z}, {x + 0.2f, -0.2f, z}, {x - 0.2f, 0.2f, z}, {x + 0.2f, 0.2f, z}});
        mesh->uv.insert(mesh->uv.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        for (int i : {0, 3, 1, 3, 0, 2}) mesh->triangles.push_back(b + i);
    }
    MeshRenderer* mr = Quad({0, 0, 0}, 1, Strip({{1, 1, 1}}));
    // Replaces the plain quad that the helper made, which would cover both of the spots checked
    // below.
    mr->setMesh(mesh);
    host().RunFrame();
    Bitmap img = render_test::Capture();
    EXPECT_TRUE(Near(At(img, 25, 50), Color(1, 1, 1)));
    // Seen without perspective, the right quad would cover x 55 to 95 whatever its depth, so black
    // here means its triangles were left out.
    EXPECT_TRUE(Near(At(img, 75, 50), Color(0, 0, 0)));
}

TEST_F(MeshTest, LineHasItsWidthAndBlendsItsColours) {
    render_test::MakeCamera(200, 100);
    GameObject* go = GameObject::Create("line");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{-0.8f, 0, 0}, {0.8f, 0, 0}});
    line->setStartWidth(0.2f);
    line->setEndWidth(0.2f);
    line->setStartColor(Color(1, 0, 0));
    line->setEndColor(Color(0, 0, 1));
    host().RunFrame();
    Bitmap img = render_test::Capture();
    // The line runs from pixel 20 to 180. Pixel 25 is about 3% along it and so nearly pure red,
    // 175 is as near to the blue end, and 100 is halfway, with half of each.
    Color left = At(img, 25, 50), mid = At(img, 100, 50), right = At(img, 175, 50);
    EXPECT_GT(left.r, 0.8f);
    EXPECT_GT(right.b, 0.8f);
    EXPECT_NEAR(mid.r, 0.5f, 0.08f);
    EXPECT_NEAR(mid.b, 0.5f, 0.08f);
    EXPECT_TRUE(Near(At(img, 100, 62), Color(0, 0, 0)));  // 12 points up: outside the 10-point half width
    EXPECT_FALSE(Near(At(img, 100, 57), Color(0, 0, 0)));
}

TEST_F(MeshTest, TiledLineIsCutWhereTheTextureRepeats) {
    render_test::MakeCamera(400, 100);
    auto rec = std::make_unique<render_test::RecordingDevice>();
    // A plain pointer for reading the calls; rec keeps the device alive until the test ends.
    render_test::RecordingDevice* dev = rec.get();
    GameObject* go = GameObject::Create("line");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{-1.5f, 0, 0}, {0.0f, 0, 0}, {1.25f, 0, 0}});  // 2.75 units: three repeats
    line->setTextureMode(LineTextureMode::Tile);
    line->material()->setMainTexture(Texture::Create("dots", Bitmap(4, 4, 0xFFFFFFFF)));
    host().RunFrame();
    Graphics::Render(*dev, 400, 100);
    // All pieces of the line go out in a single draw call, so the index count below covers the
    // whole line.
    ASSERT_EQ(dev->calls.size(), 1u);
    const auto& call = dev->calls[0];
    // The u values start again in each repeat: the stretch from 1.5 to 2 along the line is drawn
    // with u 0.5 to 1, and 2 to 2.75 with 0 to 0.75.
    for (const DrawVertex& v : call.vertices) {
        EXPECT_GE(v.u, 0.0f);
        EXPECT_LE(v.u, 1.0f);
    }
    // Pieces: 0..1, 1..1.5 and 1.5..2, 2..2.75, each two triangles.
    EXPECT_EQ(call.indices.size(), 4u * 6u);
}

TEST(LineSimplify, DropsPointsCloseToTheLine) {
    LineRenderer line;
    line.SetPositions({{0, 0, 0}, {1, 0.004f, 0}, {2, 0, 0}, {3, 1, 0}, {4, 2.005f, 0}, {5, 3, 0}});
    // The point at x 1 is 0.004 off the line from (0, 0) to (2, 0), and the one at x 4 about
    // 0.0035 off the line from (2, 0) to (5, 3), so both go; (3, 1) lies right on the second line.
    // The corner (2, 0) is about 1.03 from the line between the ends and stays.
    line.Simplify(0.008f);
    ASSERT_EQ(line.positionCount(), 3);
    EXPECT_EQ(line.GetPosition(1), (Vector3{2, 0, 0}));
    // Now even the corner is within the tolerance, but the two end points are kept however large
    // it is.
    line.Simplify(10.0f);
    EXPECT_EQ(line.positionCount(), 2);
}

}  // namespace
