// Sprite masks: stencil values per nesting level, the comparisons their content gets, what
// enabling and disabling changes, and the clip the back end draws a rectangle mask with.
#include <gtest/gtest.h>

#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "render/RenderTestSupport.h"
#include "support/EngineTest.h"

using namespace engine;
using render_test::At;
using render_test::Near;

namespace {

// Builds small trees of masks and sprites, runs a frame so the masks take their stencil values,
// then reads the outcome from materials or captured pixels. Values come from one range per nesting
// level, starting at 128, 64 and 32, and content is compared with the value of the nearest enabled
// mask above it. The first frame sets this up; later calls to setInverted and setEnabled are
// expected to update materials at once, without another frame.
class SpriteMaskTest : public testing_support::EngineTest {
protected:
    SpriteMask* Mask(const std::string& name, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent, false);
        return go->AddComponent<SpriteMask>();
    }
    // The default 200 pixels make a square two units wide, larger than the one-unit mask of the
    // clipping test.
    SpriteRenderer* Content(Transform* parent, Color c = Color(1, 0, 0), int pixels = 200) {
        GameObject* go = GameObject::Create("content");
        go->transform()->SetParent(parent, false);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->setSprite(render_test::Square(pixels, c));
        return sr;
    }
    // Reads through the shared material without a null check, so call it only once a frame has
    // given the renderer its masked material.
    static int Comp(SpriteRenderer* r) { return int(r->sharedMaterial()->GetFloat("_StencilComp")); }
    static int Ref(SpriteRenderer* r) { return int(r->sharedMaterial()->GetFloat("_Stencil")); }
};

TEST_F(SpriteMaskTest, ThirtyOneRootMasksGetTheirOwnValuesAndTheThirtySecondGetsNone) {
    std::vector<SpriteMask*> masks;
    for (int i = 0; i < 32; ++i) masks.push_back(Mask("mask" + std::to_string(i)));
    host().RunFrame();
    // Level 0 therefore spans 128 to 158; the 32nd mask finds nothing free and keeps 0, which
    // stands for no value.
    for (int i = 0; i < 31; ++i) EXPECT_EQ(masks[size_t(i)]->stencilId(), 128 + i);
    EXPECT_EQ(masks[31]->stencilId(), 0);
    EXPECT_TRUE(m_log->Contains("Maximum number of mask per levels has been exceeded: 31"));

    // A released value is taken by the next mask that asks.
    masks[3]->setEnabled(false);
    // Index 131 is 128 + 3, the value mask 3 has just given back.
    EXPECT_FALSE(SpriteMask::usedStencilIds()[131]);
    // A mask asks for a value when it is enabled, so the one left without has to be switched off
    // and on to get 131.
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
    // Reading with 127 drops bit 128, so a root's 128 counts as 0 at this level while level one's
    // 64 stays visible.
    EXPECT_EQ(int(two->maskMaterial()->GetFloat("_StencilReadMask")), 127);
    // By the usual stencil rule the reference must be less than the stored value: 32 < 64 passes
    // inside level one, 32 < 0 fails elsewhere.
    EXPECT_EQ(int(two->maskMaterial()->GetFloat("_StencilComp")), int(StencilCompare::Less));
    EXPECT_EQ(int(root->maskMaterial()->GetFloat("_StencilComp")), int(StencilCompare::Always));
    EXPECT_EQ(two->maskRenderQueue(), 3200);
    EXPECT_EQ(three->level(), 2);
    // The clamped mask shares the level 2 range with its parent, where 32 is taken, so it gets 33.
    // The warning still reports the real depth, 3.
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
    // Queues rise by 100 per level, so nested content draws after the content of the mask around
    // it.
    EXPECT_EQ(innerContent->sharedMaterial()->renderQueue(), 3100);

    inner->setInverted(true);
    // Less rather than NotEqual keeps the outer mask in force: 64 < 128 passes inside the root, 64
    // < 64 fails inside the inner mask, and 64 < 0 fails outside both. A root has nothing around
    // it, so NotEqual is enough there.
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
    // Taken before the first frame, because that is when masking replaces materials; the checks
    // compare pointers, so even an equal copy would fail.
    const MaterialPtr before = skipped->sharedMaterial();
    const MaterialPtr beforeChild = partChild->sharedMaterial();
    host().RunFrame();
    EXPECT_EQ(skipped->sharedMaterial(), before);
    // Having no material at all, or one without the stencil property, both count as unmasked.
    EXPECT_FALSE(below->sharedMaterial() && below->sharedMaterial()->HasProperty("_StencilComp"));
    EXPECT_EQ(part->sharedMaterial(), mask->maskMaterial());
    EXPECT_EQ(partChild->sharedMaterial(), beforeChild);
}

TEST_F(SpriteMaskTest, ARectangleMaskClipsItsContentToItsShape) {
    render_test::MakeCamera(200, 200, Color::black());
    SpriteMask* mask = Mask("mask");
    // The camera shows 2 x 2 units on 200 x 200 points, so this mask covers points 50 to 150 each
    // way. The content fills the whole screen, so black at (20, 20) can only come from the clip.
    mask->setSize({1, 1});
    Content(mask->transform());
    host().RunFrame();
    host().RunFrame();
    Bitmap img = render_test::Capture();
    EXPECT_TRUE(Near(At(img, 100, 100), Color(1, 0, 0)));
    EXPECT_TRUE(Near(At(img, 60, 140), Color(1, 0, 0)));
    EXPECT_TRUE(Near(At(img, 20, 20), Color::black()));
    EXPECT_TRUE(Near(At(img, 180, 100), Color::black()));
    // Inverted: the back end cannot cut a hole, so the content draws whole.
    mask->setInverted(true);
    host().RunFrame();
    img = render_test::Capture();
    EXPECT_TRUE(Near(At(img, 20, 20), Color(1, 0, 0)));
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
    // Entries to be dropped stand next to each other on purpose: a removal loop that steps past
    // the entry after a removed one would leave some behind.
    mask->maskedObjects = {outside, nullptr, mask->gameObject(), othersRoot, gone, nullptr};
    Object::Destroy(gone);
    host().RunFrame();
    // The root owned by the other mask stays in the list, in its original order; only its owner
    // and its content's material are left alone.
    ASSERT_EQ(mask->maskingRoots().size(), 2u);
    EXPECT_EQ(mask->maskingRoots()[0].get(), outside);
    EXPECT_EQ(mask->maskingRoots()[1].get(), othersRoot);
    ASSERT_NE(outside->GetComponent<SpriteMaskingComponent>(), nullptr);
    EXPECT_EQ(outside->GetComponent<SpriteMaskingComponent>()->owner, mask);
    EXPECT_EQ(Ref(outsideContent), mask->stencilId());
    EXPECT_EQ(Comp(outsideContent), int(StencilCompare::Equal));
    // The other mask's root is left to it.
    EXPECT_EQ(othersRoot->GetComponent<SpriteMaskingComponent>()->owner, other);
    // The content may have no material, no stencil property or another mask's value; only this
    // mask's own value would be wrong.
    EXPECT_FALSE(othersContent->sharedMaterial() && othersContent->sharedMaterial()->HasProperty("_Stencil") &&
                 Ref(othersContent) == mask->stencilId());
}

}  // namespace
