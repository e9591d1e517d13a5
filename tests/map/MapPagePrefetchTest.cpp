// Page pictures drawn ahead on worker threads: a page is drawn ahead while its sprite holds no
// picture, the picture drawn ahead is the one the page would draw in place, and a page whose
// sprite let its picture go is drawn ahead again, so the frame that shows it does not draw it.
#include <algorithm>

#include <gtest/gtest.h>

#include "content/map/MapArt.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/EngineTest.h"

namespace map_page_prefetch_test {

using namespace tamrik;

class MapPagePrefetchTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MapArt::Register();
    }
    void TearDown() override {
        MapArt::ForgetPreparedPages();
        EngineTest::TearDown();
    }
    static engine::TexturePtr PageTexture(int mapId) { return engine::Sprites::Load(MapArt::PageSprite(mapId))->texture(); }
};

TEST_F(MapPagePrefetchTest, APageWhoseSpriteLetItsPictureGoIsDrawnAheadAgain) {
    const int page = 7;
    MapArt::PreparePages({page});
    EXPECT_TRUE(MapArt::IsPageDrawnAhead(page));
    MapArt::WaitForPreparedPages();
    // The sprite takes the picture drawn ahead; once it holds it, nothing is drawn ahead for it.
    EXPECT_FALSE(PageTexture(page)->image().empty());
    EXPECT_FALSE(MapArt::IsPageDrawnAhead(page));
    MapArt::PreparePages({page});
    EXPECT_FALSE(MapArt::IsPageDrawnAhead(page));

    // The sprite lets its picture go (as a reset or a cleared sprite cache does): the next time
    // the camera is near, the page is drawn ahead again.
    engine::Sprites::ClearCache();
    MapArt::PreparePages({page});
    EXPECT_TRUE(MapArt::IsPageDrawnAhead(page));
    MapArt::WaitForPreparedPages();
    EXPECT_FALSE(PageTexture(page)->image().empty());
    EXPECT_FALSE(MapArt::IsPageDrawnAhead(page));
}

TEST_F(MapPagePrefetchTest, APictureDrawnAheadIsThePictureDrawnInPlace) {
    // Page 5 ends a chapter (a taller picture) and page 12 is a plain one.
    for (int page : {5, 12}) {
        SCOPED_TRACE(page);
        const engine::Bitmap inPlace = PageTexture(page)->image();
        engine::Sprites::ClearCache();
        MapArt::PreparePages({page});
        ASSERT_TRUE(MapArt::IsPageDrawnAhead(page));
        MapArt::WaitForPreparedPages();
        const engine::Bitmap& ahead = PageTexture(page)->image();
        EXPECT_FALSE(MapArt::IsPageDrawnAhead(page));
        ASSERT_EQ(ahead.width(), inPlace.width());
        ASSERT_EQ(ahead.height(), inPlace.height());
        EXPECT_TRUE(std::equal(ahead.data(), ahead.data() + size_t(ahead.width()) * size_t(ahead.height()), inPlace.data()));
    }
}

TEST_F(MapPagePrefetchTest, AtMostTwoPagesAreDrawnAtOnceAndTheRestWaitForTheNextAsk) {
    MapArt::PreparePages({20, 21, 22, 23});
    EXPECT_TRUE(MapArt::IsPageDrawnAhead(20));
    EXPECT_TRUE(MapArt::IsPageDrawnAhead(21));
    EXPECT_FALSE(MapArt::IsPageDrawnAhead(22));
    EXPECT_FALSE(MapArt::IsPageDrawnAhead(23));
    MapArt::WaitForPreparedPages();
    MapArt::PreparePages({20, 21, 22, 23});
    for (int page : {20, 21, 22, 23}) EXPECT_TRUE(MapArt::IsPageDrawnAhead(page)) << page;
    // Ids outside the map are never drawn.
    MapArt::WaitForPreparedPages();
    MapArt::PreparePages({0, 118});
    EXPECT_FALSE(MapArt::IsPageDrawnAhead(0));
    EXPECT_FALSE(MapArt::IsPageDrawnAhead(118));
}

}  // namespace map_page_prefetch_test
