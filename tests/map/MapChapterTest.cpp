// The map's chapters: every page of 20 levels is drawn in the land its levels play on, and
// where a chapter begins a gate stands across the road with a sign beside it that names the
// chapter and its land, in the player's language. Set TAMRIK_MAP_SHOTS to a folder (with
// TAMRIK_MAP_SHOT_SIZE=WxH and TAMRIK_MAP_SHOT_LANG=EN|CH) to save the chapter starts as
// pictures.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/StartUp.h"
#include "content/map/MapArt.h"
#include "content/map/MapRoute.h"
#include "content/map/MapScene.h"
#include "core/Format.h"
#include "core/WLocalization.h"
#include "data/LevelHelper.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/StaticState.h"
#include "engine/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "level/LevelFiles.h"
#include "map/MapGeometry.h"
#include "map/MapManager.h"
#include "map/MapPage.h"
#include "map/MapPageManager.h"
#include "MapFixture.h"
#include "support/EngineTest.h"

namespace map_chapter_test {

using namespace tamrik;
using engine::Vector3;

class MapChapterTest : public map_fixture::MapFixture {
protected:
    void OpenMap() { OpenMapAndSettle(); }
    static MapManager* Map() { return MapManager::GetCurrentMapManager(); }
    static MapPageManager& Pages() { return *Map()->CurrentMapPageManager; }
    // Moves the camera to a height and lets the live pages follow.
    void LookAt(float y) {
        engine::Transform* camera = Map()->MapCamera()->transform();
        const Vector3 p = camera->position();
        camera->setPosition({p.x, y, p.z});
        host().RunFrames(3);
    }
    static MapPage* PageOf(int mapId) {
        for (MapPage* page : engine::FindObjectsOfType<MapPage>())
            if (page->MapId == mapId) return page;
        return nullptr;
    }
    static std::string TextOf(MapPage* page, const std::string& path) {
        engine::Transform* t = page->transform()->Find(path);
        auto* text = t ? t->gameObject()->GetComponent<engine::TextRenderer>() : nullptr;
        return text ? text->text() : std::string("(none)");
    }
    int m_lookedAt = 1;
    static void Shot(const std::string& name) {
        if (const char* dir = std::getenv("TAMRIK_MAP_SHOTS")) engine::Graphics::SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }
};

TEST_F(MapChapterTest, EveryPageIsDrawnInTheLandItsLevelsPlayOn) {
    for (int mapId = 1; mapId <= 117; ++mapId) {
        // The page's first level names its background: the map's land is that background's.
        const int level = MapGeometry::LevelOfStop(mapId, 0);
        const auto text = engine::Resources::TryLoadText(LevelFiles::LevelResource(level));
        ASSERT_TRUE(text) << level;
        const nlohmann::json file = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_TRUE(file.is_object() && file.contains("backgroundIndex")) << level;
        EXPECT_EQ(MapArt::ThemeOf(mapId), LevelFiles::DecorationIndex(file["backgroundIndex"].get<int>()) - 1) << "page " << mapId;
    }
    // Neighbouring chapters never share a land, so each change of chapter shows.
    for (int mapId = 1; mapId < 117; ++mapId) EXPECT_NE(MapArt::ThemeOf(mapId), MapArt::ThemeOf(mapId + 1)) << mapId;
}

TEST_F(MapChapterTest, AChapterBeginsAtAGateWithASignThatNamesItAndItsLand) {
    OpenMap();
    const int pages[] = {1, 2, 5, 6, 58, 117};
    for (int mapId : pages) {
        SCOPED_TRACE(mapId);
        // The live window follows the camera a page at a time.
        for (int on = m_lookedAt + 1; on < mapId; ++on) LookAt(MapGeometry::GetPageY(on - 1));
        m_lookedAt = mapId;
        LookAt(MapGeometry::GetPageY(mapId - 1) + MapRoute::Bottom() + 4.0f);
        MapPage* page = PageOf(mapId);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(TextOf(page, "ChapterSign/ChapterNumber"), Format(WLocalization::Get("MapChapter"), mapId));
        EXPECT_EQ(TextOf(page, "ChapterSign/LandName"), WLocalization::Get(MapArt::LandNameKey(MapArt::ThemeOf(mapId))));
        auto* gate = page->transform()->Find("ChapterGate")->gameObject()->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(gate, nullptr);
        // The first chapter starts at the map's foot: a sign, but no gate half off the map.
        EXPECT_EQ(gate->enabled(), mapId > 1);
        EXPECT_NE(gate->sprite(), nullptr);
        // The sign stands beside the road, clear of it, inside the view.
        engine::Transform* sign = page->transform()->Find("ChapterSign");
        const Vector3 at = sign->localPosition();
        const float road = MapRoute::X((mapId - 1) % 5 + 1, at.y, MapRoute::Bottom(), MapRoute::Top(mapId));
        EXPECT_GT(std::fabs(at.x - road), 1.4f) << "the sign on the road";
        EXPECT_LT(std::fabs(at.x) + 1.1f, MapRoute::kWidth * 0.5f) << "the sign past the screen's edge";
        Shot("chapter-" + std::to_string(mapId));
    }
}

TEST_F(MapChapterTest, TheChapterAndLandNamesAreInBothLanguages) {
    for (const char* language : {"EN", "CH"}) {
        SCOPED_TRACE(language);
        const WLocalization::Table table = WLocalization::ReadTable(language);
        ASSERT_TRUE(table.count("MapChapter"));
        EXPECT_NE(table.at("MapChapter").find("{0}"), std::string::npos) << "the chapter's number goes into the text";
        for (int theme = 0; theme < MapArt::kThemes; ++theme) EXPECT_TRUE(table.count(MapArt::LandNameKey(theme))) << theme;
    }
}

}  // namespace map_chapter_test
