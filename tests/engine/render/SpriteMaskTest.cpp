// Sprite masks: stencil values per nesting level, the comparisons their content gets, what
// enabling and disabling changes, and the clip the back end draws a rectangle mask with.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/RenderTestSupport.h"
#include "support/EngineTest.h"

using namespace engine;
using render_test::At;
using render_test::Near;

namespace {

class SpriteMaskTest : public testing_support::EngineTest {
protected:
    SpriteMask* Mask(const std::string& name, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent, false);
        return go->AddComponent<SpriteMask>();
    }
    SpriteRenderer* Content(Transform* parent, Color c = Color(1, 0, 0), int pixels = 200) {
        GameObject* go = GameObject::Create("content");
        go->transform()->SetParent(parent, false);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->setSprite(render_test::Square(pixels, c));
        return sr;
    }
    static int Comp(SpriteRenderer* r) { return int(r->sharedMaterial()->GetFloat("_StencilComp")); }
    static int Ref(SpriteRenderer* r) { return int(r->sharedMaterial()->GetFloat("_Stencil")); }
};

TEST_F(SpriteMaskTest, ThirtyOneRootMasksGetTheirOwnValuesAndTheThirtySecondGetsNone) {
    std::vector<SpriteMask*> masks;
    for (int i = 0; i < 32; ++i) masks.push_back(Mask("mask" + std::to_string(i)));
    host().RunFrame();
    for (int i = 0; i < 31; ++i) EXPECT_EQ(masks[size_t(i)]->stencilId(), 128 + i);
    EXPECT_EQ(masks[31]->stencilId(), 0);
    EXPECT_TRUE(m_log->Contains("Maximum number of mask per levels has been exceeded: 31"));

    // A released value is taken by the next mask that asks.
    masks[3]->setEnabled(false);
    EXPECT_FALSE(SpriteMask::usedStencilIds()[131]);
    masks[31]->setEnabled(false);
    masks[31]->setEnabled(true);
    EXPECT_EQ(masks[31]->stencilId(), 131);
}

TEST_F(SpriteMaskTest, NestedMasksTakeTheRangeOfTheirLevelAndALevelBeyondTwoIsClamped) {
    SpriteMask* root = Mask("root");
    SpriteMask* one = Mask("one", root->transform());
    SpriteMask* two = Mask("two", one->transform());
    SpriteMask* three = Mask("three", two->transform());
    host().RunFrame();
    EXPECT_EQ(root->level(), 0);
    EXPECT_EQ(root->stencilId(), 128);
    EXPECT_EQ(one->level(), 1);
    EXPECT_EQ(one->stencilId(), 64);
    EXPECT_EQ(int(one->maskMaterial()->GetFloat("_StencilReadMask")), 255);
    EXPECT_EQ(two->level(), 2);
    EXPECT_EQ(two->stencilId(), 32);
    EXPECT_EQ(int(two->maskMaterial()->GetFloat("_StencilReadMask")), 127);
    EXPECT_EQ(int(two->maskMaterial()->GetFloat("_StencilComp")), int(StencilCompare::Less));
    EXPECT_EQ(int(root->maskMaterial()->GetFloat("_StencilComp")), int(StencilCompare::Always));
    EXPECT_EQ(two->maskRenderQueue(), 3200);
    EXPECT_EQ(three->level(), 2);
    EXPECT_EQ(three->stencilId(), 33);
    EXPECT_TRUE(m_log->Contains("Maximum number of mask levels has been exceeded: max=2 current=3"));
}

TEST_F(SpriteMaskTest, ContentFollowsTheMaskItIsUnderAsMasksAreInvertedOrDisabled) {
    SpriteMask* root = Mask("root");
    SpriteRenderer* rootContent = Content(root->transform());
    SpriteMask* inner = Mask("inner", root->transform());
    SpriteRenderer* innerContent = Content(inner->transform());
    host().RunFrame();
    EXPECT_EQ(Comp(rootContent), int(StencilCompare::Equal));
    EXPECT_EQ(Ref(rootContent), 128);
    EXPECT_EQ(Comp(innerContent), int(StencilCompare::Equal));
    EXPECT_EQ(Ref(innerContent), 64);
    EXPECT_EQ(rootContent->sharedMaterial()->renderQueue(), 3000);
    EXPECT_EQ(innerContent->sharedMaterial()->renderQueue(), 3100);

    inner->setInverted(true);
    EXPECT_EQ(Comp(innerContent), int(StencilCompare::Less));
    inner->setInverted(false);
    root->setInverted(true);
    EXPECT_EQ(Comp(rootContent), int(StencilCompare::NotEqual));
    root->setInverted(false);

    // A disabled nested mask leaves its content to the mask above.
    inner->setEnabled(false);
    EXPECT_EQ(Comp(innerContent), int(StencilCompare::Equal));
    EXPECT_EQ(Ref(innerContent), 128);
    inner->setEnabled(true);
    EXPECT_EQ(Ref(innerContent), 64);
    // A disabled root shows its content unmasked.
    root->setEnabled(false);
    EXPECT_EQ(Comp(rootContent), int(StencilCompare::Always));
}

TEST_F(SpriteMaskTest, SkippedSubtreesKeepTheirMaterialAndMaskPartsTakeTheMaskMaterial) {
    SpriteMask* mask = Mask("mask");
    SpriteRenderer* skipped = Content(mask->transform());
    skipped->gameObject()->AddComponent<SkipMasking>();
    SpriteRenderer* below = Content(skipped->transform());
    SpriteRenderer* part = Content(mask->transform());
    part->gameObject()->AddComponent<SpriteMaskingPart>();
    SpriteRenderer* partChild = Content(part->transform());
    const MaterialPtr before = skipped->sharedMaterial();
    const MaterialPtr beforeChild = partChild->sharedMaterial();
    host().RunFrame();
    EXPECT_EQ(skipped->sharedMaterial(), before);
    EXPECT_FALSE(below->sharedMaterial() && below->sharedMaterial()->HasProperty("_StencilComp"));
    EXPECT_EQ(part->sharedMaterial(), mask->maskMaterial());
    EXPECT_EQ(partChild->sharedMaterial(), beforeChild);
}

TEST_F(SpriteMaskTest, ARectangleMaskClipsItsContentToItsShape) {
    render_test::MakeCamera(200, 200, Color::black());
    SpriteMask* mask = Mask("mask");
    mask->setSize({1, 1});
    Content(mask->transform());
    host().RunFrame();
    host().RunFrame();
    Bitmap img = render_test::Capture();
    EXPECT_TRUE(Near(At(img, 100, 100), Color(1, 0, 0)));
    EXPECT_TRUE(Near(At(img, 60, 140), Color(1, 0, 0)));
    EXPECT_TRUE(Near(At(img, 20, 20), Color::black()));
    EXPECT_TRUE(Near(At(img, 180, 100), Color::black()));
    // Inverted: a hole where the mask is, the content all around it.
    mask->setInverted(true);
    host().RunFrame();
    img = render_test::Capture();
    EXPECT_TRUE(Near(At(img, 20, 20), Color(1, 0, 0)));
    EXPECT_TRUE(Near(At(img, 100, 100), Color::black()));
    EXPECT_TRUE(Near(At(img, 140, 60), Color::black()));
}

// A round sprite of `pixels` at 100 pixels a unit: opaque inside the circle, clear outside.
SpritePtr Disc(int pixels) {
    Bitmap img(pixels, pixels);
    const float r = float(pixels) / 2;
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            const float dx = float(x) + 0.5f - r, dy = float(y) + 0.5f - r;
            if (dx * dx + dy * dy <= r * r) img.at(x, y) = 0xFFFFFFFFu;
        }
    return Sprite::Create(Texture::Create("disc", std::move(img)), {0, 0, float(pixels), float(pixels)});
}

TEST_F(SpriteMaskTest, ARoundSpriteMaskHidesTheCornersOfWhatItMasks) {
    render_test::MakeCamera(200, 200, Color::black());
    SpriteMask* mask = Mask("mask");
    mask->setType(SpriteMask::Type::Sprite);
    mask->setSprite(Disc(120));
    Content(mask->transform());  // a 200-pixel square over the whole view
    host().RunFrame();
    host().RunFrame();
    Bitmap img = render_test::Capture();
    // The disc spans 40..160: inside it the content shows, its box's corners stay dark, and
    // the shape itself draws no colour.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{100, 100}, {45, 100}, {155, 100}, {100, 45}, {100, 155}, {130, 130}})
        EXPECT_TRUE(Near(At(img, x, y), Color(1, 0, 0))) << x << "," << y;
    for (auto [x, y] : std::vector<std::pair<int, int>>{{45, 45}, {155, 45}, {45, 155}, {155, 155}, {20, 100}, {180, 180}})
        EXPECT_TRUE(Near(At(img, x, y), Color::black())) << x << "," << y;
    // Inverted, the same disc is a round hole.
    mask->setInverted(true);
    host().RunFrame();
    img = render_test::Capture();
    EXPECT_TRUE(Near(At(img, 100, 100), Color::black()));
    EXPECT_TRUE(Near(At(img, 45, 45), Color(1, 0, 0)));
    EXPECT_TRUE(Near(At(img, 20, 100), Color(1, 0, 0)));
    // Shown, the shape draws itself too (white here).
    mask->setInverted(false);
    mask->setShowMaskGraphics(true);
    host().RunFrame();
    img = render_test::Capture();
    EXPECT_TRUE(Near(At(img, 100, 100), Color(1, 1, 1)) || Near(At(img, 100, 100), Color(1, 0, 0)));
    EXPECT_TRUE(Near(At(img, 45, 45), Color::black()));
}

// A five-pointed star of `pixels`, point up, opaque inside: its notches lie inside its convex
// outline (a pentagon) but outside the star.
SpritePtr Star(int pixels) {
    Bitmap img(pixels, pixels);
    const float c = float(pixels) / 2, outer = c, inner = c * 0.38f;
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = float(i) * 3.14159265f / 5.0f;  // from straight up (y down in the picture)
        const float r = i % 2 ? inner : outer;
        pts.push_back({c + r * std::sin(a), c - r * std::cos(a)});
    }
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            const Vector2 p{float(x) + 0.5f, float(y) + 0.5f};
            bool in = false;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
                if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                    p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                    in = !in;
            if (in) img.at(x, y) = 0xFFFFFFFFu;
        }
    return Sprite::Create(Texture::Create("star", std::move(img)), {0, 0, float(pixels), float(pixels)});
}

TEST_F(SpriteMaskTest, AStarMaskClipsToTheStarNotToItsOutline) {
    render_test::MakeCamera(200, 200, Color::black());
    SpriteMask* mask = Mask("mask");
    mask->setType(SpriteMask::Type::Sprite);
    mask->setSprite(Star(160));  // 20..180 on the screen, its centre at 100,100
    Content(mask->transform());
    host().RunFrame();
    host().RunFrame();
    Bitmap img = render_test::Capture();
    // Points from the bottom of the view: the top point reaches y 180; the notch between the
    // top point and the right one stands at about (128, 137), inside the star's pentagon
    // outline but outside the star.
    const std::vector<std::pair<int, int>> star = {{100, 100}, {100, 169}, {160, 119}, {65, 49}, {135, 49}};
    const std::vector<std::pair<int, int>> notches = {{135, 144}, {65, 144}, {100, 39}, {150, 84}, {50, 84}};
    for (auto [x, y] : star) EXPECT_TRUE(Near(At(img, x, y), Color(1, 0, 0))) << "in the star at " << x << "," << y;
    for (auto [x, y] : notches) EXPECT_TRUE(Near(At(img, x, y), Color::black())) << "in a notch at " << x << "," << y;
    // Inverted: the content shows in the notches and around, not in the star.
    mask->setInverted(true);
    host().RunFrame();
    img = render_test::Capture();
    for (auto [x, y] : star) EXPECT_TRUE(Near(At(img, x, y), Color::black())) << "in the star at " << x << "," << y;
    for (auto [x, y] : notches) EXPECT_TRUE(Near(At(img, x, y), Color(1, 0, 0))) << "in a notch at " << x << "," << y;
}

TEST_F(SpriteMaskTest, NestedMasksShowTheirContentOnlyWhereTheirShapesOverlap) {
    render_test::MakeCamera(200, 200, Color::black());
    // The root: the left half of the view; the child: a square turned 45 degrees at the
    // centre, so its content shows as the left half of a diamond.
    SpriteMask* root = Mask("root");
    root->setSize({1, 2});
    root->transform()->setPosition({-0.5f, 0, 0});
    SpriteMask* child = Mask("child", root->transform());
    child->setSize({1, 1});
    child->transform()->setPosition({0, 0, 0});
    child->transform()->setLocalRotation(Quaternion::Euler(0, 0, 45));
    SpriteRenderer* content = Content(child->transform(), Color(0, 1, 0), 300);
    host().RunFrame();
    host().RunFrame();
    EXPECT_EQ(child->level(), 1);
    EXPECT_EQ(Ref(content), child->stencilId());
    Bitmap img = render_test::Capture();
    EXPECT_TRUE(Near(At(img, 80, 100), Color(0, 1, 0)));   // in both
    EXPECT_TRUE(Near(At(img, 120, 100), Color::black()));  // in the diamond, right of the root
    EXPECT_TRUE(Near(At(img, 60, 60), Color::black()));    // in the root, outside the diamond
    EXPECT_TRUE(Near(At(img, 95, 160), Color(0, 1, 0)));   // below the diamond's top corner (171)
    EXPECT_TRUE(Near(At(img, 95, 176), Color::black()));   // above it
    // The child switched off: its content follows the root's shape.
    child->setEnabled(false);
    host().RunFrame();
    img = render_test::Capture();
    EXPECT_TRUE(Near(At(img, 60, 60), Color(0, 1, 0)));
    EXPECT_TRUE(Near(At(img, 120, 100), Color::black()));
    // Both switched off: unmasked.
    root->setEnabled(false);
    host().RunFrame();
    img = render_test::Capture();
    EXPECT_TRUE(Near(At(img, 120, 100), Color(0, 1, 0)));
}

TEST_F(SpriteMaskTest, MaterialPoliciesGiveTheDefaultOrTheMasksOwnCopyOfASharedAsset) {
    auto asset = std::make_shared<Material>("SpriteMask/Default");
    asset->setName("Shared");
    asset->setAsset(true);
    asset->SetFloat("_Stencil", 0);
    asset->SetFloat("_StencilComp", float(StencilCompare::Always));
    SpriteMask* own = Mask("own");
    own->forceIndividualMaterialOnChilds = true;
    SpriteRenderer* a = Content(own->transform());
    SpriteRenderer* b = Content(own->transform());
    a->setSharedMaterial(asset);
    b->setSharedMaterial(asset);
    GameObject* elsewhere = GameObject::Create("elsewhere");
    auto* c = elsewhere->AddComponent<SpriteRenderer>();
    c->setSharedMaterial(asset);
    // A run-time material is changed in place even so.
    auto runtime = std::make_shared<Material>("SpriteMask/Default");
    runtime->SetFloat("_Stencil", 0);
    runtime->SetFloat("_StencilComp", float(StencilCompare::Always));
    SpriteRenderer* d = Content(own->transform());
    d->setSharedMaterial(runtime);

    SpriteMask* plain = Mask("plain");
    plain->forceDefaultMaterialOnChilds = true;
    SpriteRenderer* e = Content(plain->transform());
    e->setSharedMaterial(runtime);
    host().RunFrame();

    ASSERT_NE(a->sharedMaterial(), asset);
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());  // one copy per shared material
    EXPECT_EQ(a->sharedMaterial()->name(), "Shared (Clone)");
    EXPECT_EQ(own->individualMaterials().size(), 1u);
    EXPECT_EQ(Ref(a), own->stencilId());
    EXPECT_EQ(c->sharedMaterial(), asset);
    EXPECT_EQ(int(asset->GetFloat("_Stencil")), 0);
    EXPECT_EQ(int(asset->GetFloat("_StencilComp")), int(StencilCompare::Always));
    EXPECT_EQ(d->sharedMaterial(), runtime);
    EXPECT_EQ(e->sharedMaterial(), plain->defaultSpriteMaterial());
    EXPECT_EQ(Ref(e), plain->stencilId());
}

TEST_F(SpriteMaskTest, EachShapeTypeKeepsTheRenderersItDrawsWith) {
    render_test::MakeCamera(200, 200, Color::black());
    SpriteMask* mask = Mask("mask");
    mask->setSize({1, 0.5f});
    mask->setPivot({0, 0});
    host().RunFrame();
    auto* filter = mask->gameObject()->GetComponent<MeshFilter>();
    auto* renderer = mask->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), mask->maskMaterial());
    const std::vector<Vector3> corners{{0, 0.5f, 0}, {1, 0.5f, 0}, {1, 0, 0}, {0, 0, 0}};
    EXPECT_EQ(filter->mesh()->vertices, corners);
    EXPECT_EQ(filter->mesh()->triangles, (std::vector<int>{0, 1, 2, 2, 3, 0}));
    // The shape writes no colour until it is asked to show.
    host().RunFrame();
    EXPECT_TRUE(Near(At(render_test::Capture(), 150, 110), Color::black()));
    mask->setShowMaskGraphics(true);
    EXPECT_FALSE(Near(At(render_test::Capture(), 150, 110), Color::black()));
    mask->setShowMaskGraphics(false);
    // A sprite shape draws with a sprite renderer instead; None with nothing.
    mask->setType(SpriteMask::Type::Sprite);
    host().RunFrame();
    EXPECT_EQ(mask->gameObject()->GetComponent<MeshRenderer>(), nullptr);
    ASSERT_NE(mask->gameObject()->GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_EQ(mask->gameObject()->GetComponent<SpriteRenderer>()->sharedMaterial(), mask->maskMaterial());
    mask->setType(SpriteMask::Type::None);
    host().RunFrame();
    EXPECT_EQ(mask->gameObject()->GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_EQ(mask->gameObject()->GetComponent<MeshFilter>(), nullptr);
    EXPECT_EQ(mask->size(), (Vector2{0, 0}));
}

TEST_F(SpriteMaskTest, UnsupportedShapeChangesOnlyWarnAndStaleMaskMaterialsAreDropped) {
    SpriteMask* rect = Mask("rect");
    host().RunFrame();
    rect->setSprite(Disc(10));
    EXPECT_TRUE(m_log->Contains("Sprite change not supported on mask type: Rectangle"));
    EXPECT_EQ(rect->sprite(), nullptr);
    rect->setTexture(Texture::Create("t", Bitmap(4, 4)));
    EXPECT_TRUE(m_log->Contains("Texture change not supported on mask type: Rectangle"));
    rect->setType(SpriteMask::Type::Sprite);
    rect->setSize({3, 3});
    EXPECT_TRUE(m_log->Contains("Size change not supported on mask type: Sprite"));

    // A renderer still carrying another mask's material loses it when a new mask is made
    // over it; its own mask's material stays.
    GameObject* holder = GameObject::Create("holder");
    SpriteRenderer* stale = Content(holder->transform());
    stale->setSharedMaterial(rect->defaultSpriteMaterial());
    auto* fresh = holder->AddComponent<SpriteMask>();
    EXPECT_EQ(stale->sharedMaterial(), nullptr);
    (void)fresh;
}

TEST_F(SpriteMaskTest, ExtraRootsAreMaskedAndTheMasksOwnObjectAndEmptyEntriesDropOutInOnePass) {
    SpriteMask* mask = Mask("mask");
    SpriteMask* other = Mask("other");
    GameObject* outside = GameObject::Create("outside");
    SpriteRenderer* outsideContent = Content(outside->transform());
    GameObject* othersRoot = GameObject::Create("othersRoot");
    othersRoot->AddComponent<SpriteMaskingComponent>()->owner = other;
    SpriteRenderer* othersContent = Content(othersRoot->transform());
    GameObject* gone = GameObject::Create("gone");
    mask->maskedObjects = {outside, nullptr, mask->gameObject(), othersRoot, gone, nullptr};
    Object::Destroy(gone);
    host().RunFrame();
    ASSERT_EQ(mask->maskingRoots().size(), 2u);
    EXPECT_EQ(mask->maskingRoots()[0].get(), outside);
    EXPECT_EQ(mask->maskingRoots()[1].get(), othersRoot);
    ASSERT_NE(outside->GetComponent<SpriteMaskingComponent>(), nullptr);
    EXPECT_EQ(outside->GetComponent<SpriteMaskingComponent>()->owner, mask);
    EXPECT_EQ(Ref(outsideContent), mask->stencilId());
    EXPECT_EQ(Comp(outsideContent), int(StencilCompare::Equal));
    // The other mask's root is left to it.
    EXPECT_EQ(othersRoot->GetComponent<SpriteMaskingComponent>()->owner, other);
    EXPECT_FALSE(othersContent->sharedMaterial() && othersContent->sharedMaterial()->HasProperty("_Stencil") &&
                 Ref(othersContent) == mask->stencilId());
}

}  // namespace
