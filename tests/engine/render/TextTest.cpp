// Text: rich-text markup, English and Chinese rasterised with the right fonts, wrapping, and
// the cache that keeps unchanged labels from being rasterised again.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/RichText.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/sdl/SdlDevice.h"
#include "engine/render/RenderTestSupport.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Feeds strings through the text code and checks what comes out at three levels. Markup cases go
// to RichText::Parse and are compared run by run; raster tests call TextCache::Render and look at
// the size, line count and pixels of the result; cache tests read TextCache::rasterisedCount
// around a step to see whether it drew anything. The cache and its counter are static and outlive
// a single test, so counts are compared with an earlier reading and not with fixed numbers.
struct RunExpect {
    std::string text;
    // Empty when no colour tag applies to the run, which is different from a run tagged with some
    // default colour.
    std::optional<Color> color;
    bool bold;
    // The final size after all enclosing tags are applied, not the number written in the tag.
    float size;
};

struct MarkupCase {
    const char* what;
    std::string markup;
    std::vector<RunExpect> runs;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MarkupCase. It makes a failing case print its description.
void PrintTo(const MarkupCase& c, std::ostream* os) { *os << c.what; }

class Markup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(Markup, SplitsIntoStyledRuns) {
    const MarkupCase& c = GetParam();
    // 20 is the base size that untagged text keeps and that percent and relative sizes in the
    // table start from.
    std::vector<TextRun> runs = RichText::Parse(c.markup, 20.0f);
    // Must stop the test on a mismatch, because the loop indexes the expected runs by the number
    // of parsed ones.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.what;
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.runs[i].text) << c.what << " run " << i;
        EXPECT_EQ(runs[i].color.has_value(), c.runs[i].color.has_value()) << c.what << " run " << i;
        // The check above does not stop the test, so both colours must be present before they are
        // dereferenced.
        if (runs[i].color && c.runs[i].color) {
            // The tolerance is smaller than one byte step (1/255 is about 0.0039), so a channel
            // that is one step off fails.
            EXPECT_NEAR(runs[i].color->r, c.runs[i].color->r, 0.003) << c.what;
            EXPECT_NEAR(runs[i].color->g, c.runs[i].color->g, 0.003) << c.what;
            EXPECT_NEAR(runs[i].color->b, c.runs[i].color->b, 0.003) << c.what;
            EXPECT_NEAR(runs[i].color->a, c.runs[i].color->a, 0.003) << c.what;
        }
        EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.what << " run " << i;
        EXPECT_FLOAT_EQ(runs[i].size, c.runs[i].size) << c.what << " run " << i;
    }
}

const Color kGreen = Color::FromBytes(0, 255, 0);
const Color kBrown = Color::FromBytes(0x4F, 0x2F, 0x2B);

// Sizes work from the enclosing size: 78% of 20 is 15.6, -0.6 gives 19.4, +4 gives 24, and 50%
// inside 50% goes 20, 10, 5. Ignored or unknown tags do not split a run, so "x" and "y" around a
// stray closing tag arrive as one "xy". Tests are named by index because GoogleTest allows no
// spaces in parameter names.
INSTANTIATE_TEST_SUITE_P(
    Cases, Markup,
    ::testing::Values(
        MarkupCase{"plain", "Level 12", {{"Level 12", std::nullopt, false, 20}}},
        MarkupCase{"colour and size nested", "<color=#00ff00><size=30>FPS:</size> 60</color>",
                   {{"FPS:", kGreen, false, 30}, {" 60", kGreen, false, 20}}},
        MarkupCase{"colour with alpha", "<color=#4F2F2BFF>Careful</color>!", {{"Careful", kBrown, false, 20}, {"!", std::nullopt, false, 20}}},
        MarkupCase{"bold plus", "<b>+</b>15", {{"+", std::nullopt, true, 20}, {"15", std::nullopt, false, 20}}},
        MarkupCase{"percent size", "<size=78%>$</size> 34.99", {{"$", std::nullopt, false, 15.6f}, {" 34.99", std::nullopt, false, 20}}},
        MarkupCase{"relative sizes", "5<size=-0.6>h</size><size=+4>!</size>",
                   {{"5", std::nullopt, false, 20}, {"h", std::nullopt, false, 19.4f}, {"!", std::nullopt, false, 24}}},
        MarkupCase{"percent of a percent", "<size=50%><size=50%>x</size></size>", {{"x", std::nullopt, false, 5}}},
        MarkupCase{"unknown tags stay as text", "a <u>b</u> <color=nope>c", {{"a <u>b</u> <color=nope>c", std::nullopt, false, 20}}},
        MarkupCase{"unclosed tag lasts to the end", "<b>all bold", {{"all bold", std::nullopt, true, 20}}},
        MarkupCase{"stray closing tags are ignored", "</b>x</color>y", {{"xy", std::nullopt, false, 20}}},
        MarkupCase{"a lone angle bracket", "3 < 4", {{"3 < 4", std::nullopt, false, 20}}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Counts pixels with some ink.
int Ink(const Bitmap& img) {
    int n = 0;
    // The top byte of a pixel has to exceed 96 of 255, so faint edge pixels do not count.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += (img.at(x, y) >> 24) > 96 ? 1 : 0;
    return n;
}

TEST(TextRaster, EnglishAndChineseDrawWithTheirFonts) {
    TextSettings s;
    s.pixelSize = 32;
    auto en = TextCache::Render("Level 1 ★", s);
    ASSERT_TRUE(en->texture);
    EXPECT_GT(en->width, 80);
    EXPECT_GT(Ink(en->texture->image()), 200);
    // Chinese in the Latin font falls back to the CJK font: the same picture as asking for it.
    auto viaLatin = TextCache::Render("你好世界", s);
    TextSettings cjk = s;
    cjk.font = Font::kCJK;
    auto direct = TextCache::Render("你好世界", cjk);
    ASSERT_TRUE(viaLatin->texture && direct->texture);
    // The sizes must match before the pixels are compared: std::equal takes its length from the
    // first picture alone and would read past the end of a smaller second one.
    ASSERT_EQ(viaLatin->width, direct->width);
    ASSERT_EQ(viaLatin->height, direct->height);
    const Bitmap& a = viaLatin->texture->image();
    const Bitmap& b = direct->texture->image();
    EXPECT_TRUE(std::equal(a.data(), a.data() + a.width() * a.height(), b.data()));
    // Two blank pictures would also compare equal, so this shows that something was drawn.
    EXPECT_GT(Ink(direct->texture->image()), 400);
    // Four glyphs about a square each.
    EXPECT_NEAR(double(direct->width), 4 * 32.0, 16.0);
    // The Latin font alone has no such glyphs.
    EXPECT_FALSE(Font::Load(Font::kLatin)->HasGlyph(U'你'));
    EXPECT_TRUE(Font::Load(Font::kCJK)->HasGlyph(U'你'));
}

TEST(TextRaster, BoldColourAndSizeShowInThePicture) {
    TextSettings s;
    s.pixelSize = 30;
    s.color = Color(1, 1, 1);
    auto plain = TextCache::Render("Bold", s);
    auto bold = TextCache::Render("<b>Bold</b>", s);
    auto big = TextCache::Render("<size=60>Bold</size>", s);
    // Bold is seen through its wider picture, and the larger size through its height: 60 is twice
    // 30, and the check asks for more than one and a half times.
    EXPECT_GT(bold->width, plain->width);
    EXPECT_GT(big->height, plain->height * 3 / 2);
    auto red = TextCache::Render("<color=#FF0000>Red</color>", s);
    const Bitmap& img = red->texture->image();
    bool sawRed = false;
    for (int i = 0; i < img.width() * img.height(); ++i) {
        Color c = Bitmap::Unpack(img.data()[i]);
        // Looks at nearly opaque pixels only, leaving out the soft edges of the glyphs.
        if (c.a > 0.9f) {
            EXPECT_GT(c.r, 0.9f);
            EXPECT_LT(c.g, 0.1f);
            sawRed = true;
        }
    }
    // Without this the loop would pass on a picture that has no opaque pixel at all.
    EXPECT_TRUE(sawRed);
}

TEST(TextRaster, WrapsAtTheWidthAndAtNewlines) {
    TextSettings s;
    s.pixelSize = 24;
    const std::string text = "Match three balls of one colour before the chain reaches the hole";
    // With wrapWidth untouched the long text stays on one line, which gives the height to compare
    // the wrapped one with.
    auto one = TextCache::Render(text, s);
    EXPECT_EQ(one->lines, 1);
    s.wrapWidth = 200;
    auto wrapped = TextCache::Render(text, s);
    EXPECT_GT(wrapped->lines, 2);
    EXPECT_LE(wrapped->width, 200);
    EXPECT_GT(wrapped->height, one->height * 2);
    // Chinese breaks between characters.
    auto cjk = TextCache::Render("消除三个同色的球消除三个同色的球", s);
    EXPECT_GE(cjk->lines, 2);
    EXPECT_LE(cjk->width, 200);
    s.wrapWidth = 0;
    // A width of 0 turns wrapping off, so only the newlines count: "a", "b", an empty line and "c"
    // make 4.
    EXPECT_EQ(TextCache::Render("a\nb\n\nc", s)->lines, 4);
    // Measuring gives the same size without rasterising.
    int before = TextCache::rasterisedCount();
    Vector2 m = TextCache::Measure("Measured only", s);
    EXPECT_EQ(TextCache::rasterisedCount(), before);
    EXPECT_GT(m.x, 100);
    // Rendered after the counter was checked, since this call may rasterise.
    EXPECT_EQ(TextCache::Render("Measured only", s)->width, int(m.x));
}

TEST(TextRaster, WrappedLinesKeepTheSpacesBetweenMovedWords) {
    // Lines whose atoms fit but whose whole measure is wider give words to the next line; the
    // words must arrive with their spaces.
    for (int size : {20, 28, 34, 40}) {
        for (int width : {300, 420, 540}) {
            TextSettings s;
            s.pixelSize = size;
            s.wrapWidth = width;
            const std::string text = "A ball reached the hole. Roll the chains back and play on?";
            auto r = TextCache::Render(text, s);
            std::string joined;
            for (const std::string& line : r->lineTexts) {
                // Spaces at either end of a line are stripped and one is put back at each join, so
                // it does not matter which side of a break keeps the space. "A ball " and
                // "reached" join to "A ball reached", while a space lost inside a line still shows
                // as a difference.
                std::string l = line;
                while (!l.empty() && l.back() == ' ') l.pop_back();
                while (!l.empty() && l.front() == ' ') l.erase(l.begin());
                joined += (joined.empty() ? "" : " ") + l;
            }
            EXPECT_EQ(joined, text) << "size " << size << ", width " << width;
        }
    }
}

class TextCacheTest : public testing_support::EngineTest {};

TEST_F(TextCacheTest, UnchangedLabelsAreNotRasterisedAgain) {
    render_test::MakeCamera(300, 200);
    auto dev = SdlDevice::CreateSoftware(300, 200);
    GameObject* go = GameObject::Create("Score");
    auto* label = go->AddComponent<TextRenderer>();
    label->setText("Score 1200");
    label->setFontSize(40);
    host().RunFrame();
    Graphics::Render(*dev, 300, 200);
    // Read after the first render, so the label's first picture is already counted and later
    // frames should add nothing.
    int after = TextCache::rasterisedCount();
    for (int i = 0; i < 5; ++i) {
        host().RunFrame();
        Graphics::Render(*dev, 300, 200);
    }
    EXPECT_EQ(TextCache::rasterisedCount(), after);
    label->setColor(Color(1, 1, 1, 0.3f));  // fading: alpha only
    Graphics::Render(*dev, 300, 200);
    EXPECT_EQ(TextCache::rasterisedCount(), after);
    label->setText("Score 1300");
    Graphics::Render(*dev, 300, 200);
    EXPECT_EQ(TextCache::rasterisedCount(), after + 1);
    label->setColor(Color(1, 0, 0, 1));  // a new colour is a new picture
    Graphics::Render(*dev, 300, 200);
    EXPECT_EQ(TextCache::rasterisedCount(), after + 2);
    // The null back end rasterises nothing at all.
    label->setText("Score 9999");
    // These frames are not rendered to dev, so even a text that was not drawn before leaves the
    // count alone.
    host().RunFrames(3);
    EXPECT_EQ(TextCache::rasterisedCount(), after + 2);
}

TEST(TextCacheLimits, DropsTheLeastRecentlyUsed) {
    // Entries left by earlier tests would upset both the size and the order of use checked below.
    TextCache::Clear();
    TextCache::SetCapacity(3);
    TextSettings s;
    s.pixelSize = 12;
    for (const char* t : {"a", "b", "c"}) TextCache::Render(t, s);
    TextCache::Render("a", s);  // "b" is now the oldest
    // The order from oldest is now b, c, a; adding "d" to the full cache drops "b" and leaves c,
    // a, d.
    TextCache::Render("d", s);
    EXPECT_EQ(TextCache::size(), 3u);
    int before = TextCache::rasterisedCount();
    TextCache::Render("a", s);
    EXPECT_EQ(TextCache::rasterisedCount(), before);
    TextCache::Render("b", s);
    EXPECT_EQ(TextCache::rasterisedCount(), before + 1);
    // The capacity is shared by the whole process, so the limit of 3 must not stay in force for
    // tests that run later.
    TextCache::SetCapacity(512);
}

}  // namespace
