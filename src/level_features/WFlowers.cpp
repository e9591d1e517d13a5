/*
 * Decides when and where the next flower opens. StartInit sizes the place table from the path
 * metadata and draws the first wait; CheckFlowers then watches the level clock and hands over to
 * ShowNextFlower, which tests one place per tick for a chain in front of it. An opened flower
 * holds its place until it reports back through FlowerDestroyed. The places must be loaded before
 * StartInit, since an empty table keeps the scheduler idle.
 */
#include "level_features/WFlowers.h"

#include <algorithm>

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "level/WBall.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level/WLevelPath.h"
#include "level/WLevelTimer.h"
#include "level/WMain.h"
#include "level/WMaths.h"
#include "level/WMetaData.h"
#include "level/WShooter.h"
#include "level/WTextureResources.h"
#include "level_features/WFlowerNew.h"

namespace tamrik {

namespace {
// Chains are followed along their path in pieces of this many samples.
constexpr int kPieceSamples = 3000;

// Null also when the list has fewer than three entries, so a caller with a non-null result may
// index 0 to 2.
const std::vector<float>* Timings() {
    WMain* main = WMain::Instance();
    if (!main || !main->currentLevel.flowerAppearanceTimeInLevel) return nullptr;
    const std::vector<float>& t = *main->currentLevel.flowerAppearanceTimeInLevel;
    return t.size() >= 3 ? &t : nullptr;
}

float LevelTime() {
    WMain* main = WMain::Instance();
    return main ? main->TimerInstance()->Time() : 0.0f;
}

int PlaceCount() { return static_cast<int>(WMetaData::flowerCordinates.size()); }
}  // namespace

RandomSource& WFlowers::Draws() {
    // A fresh generator with every engine start, so a headless level plays the same each run.
    static RunRandom<> runDraws;
    return random ? *random : runDraws.get();
}

bool WFlowers::LevelHasFlowers() { return Timings() != nullptr; }

float WFlowers::DrawWait() {
    const std::vector<float>* t = Timings();
    if (!t) return 0.0f;
    // Waits of 10 and 20 with a draw of 0.25 give 10 + 0.25 * 10 = 12.5 seconds.
    return (*t)[0] + static_cast<float>(Draws().NextDouble()) * ((*t)[1] - (*t)[0]);
}

// The steps meet the cap without a jump: k = 4 gives 500 + 1000 = 1500, the same as k = 5 and
// above.
int WFlowers::FlowerBonus(int k) { return k < 5 ? 500 + 250 * k : 1500; }

void WFlowers::ResetStatics() {
    hittedFlowersCounter = 0;
    nextFlowerTime = 0.0f;
    occupiedSlots.clear();
    flowersShown = 0;
    currentSlot = 0;
    blockedTries = 0;
    random.reset();
}

void WFlowers::StartInit() {
    hittedFlowersCounter = 0;
    flowersShown = 0;
    blockedTries = 0;
    occupiedSlots.assign(static_cast<size_t>(PlaceCount()), false);
    if (!LevelHasFlowers()) return;
    nextFlowerTime = LevelTime() + DrawWait();
    currentSlot = PlaceCount() > 0 ? Draws().Next(PlaceCount()) : 0;
}

void WFlowers::CheckFlowers() {
    const int places = static_cast<int>(occupiedSlots.size());
    if (!LevelHasFlowers() || places == 0) return;
    if (!(LevelTime() > nextFlowerTime) || flowersShown >= places) return;
    // With 4 places, four misses in a row set the counter to -12; the next twelve ticks bring it
    // back to 0, and the thirteenth tries a place again.
    if (blockedTries >= 0) ShowNextFlower();
    else blockedTries += 1;
}

void WFlowers::ShowNextFlower() {
    const int places = static_cast<int>(occupiedSlots.size());
    if (places == 0) return;
    // From the place after the last one, the first free place.
    int slot = (currentSlot + 1) % places;
    // The bound on i ends the search after one round when all places are taken; the slot is then
    // still an occupied one, which the check after the loop catches.
    for (int i = 0; i < places && occupiedSlots[static_cast<size_t>(slot)]; ++i) slot = (slot + 1) % places;
    currentSlot = slot;
    if (occupiedSlots[static_cast<size_t>(slot)]) return;

    if (!IsSlotBehindChain(slot)) {
        // The next tick tries the next place; after a whole round of misses the scheduler rests.
        blockedTries += 1;
        if (blockedTries >= places) blockedTries = -3 * places;
        return;
    }
    // Place, count and next wait are booked before the flower is made, so the failure exits below
    // undo the booking through FlowerDestroyed. The new wait stays, which keeps a missing template
    // from logging an error every tick.
    occupiedSlots[static_cast<size_t>(slot)] = true;
    flowersShown += 1;
    blockedTries = 0;
    nextFlowerTime = LevelTime() + DrawWait();

    const WTextureResources& res = WTextureResources::Current();
    if (!res.flowerTemplate) {
        LogManager::Error(LogTags::Common, "The level scene has no flower template; the flower at {0} does not show", slot);
        FlowerDestroyed(slot);
        return;
    }
    const engine::Vector3 at = WMetaData::flowerCordinates[static_cast<size_t>(slot)];
    engine::GameObject* go = engine::Instantiate(*res.flowerTemplate, at, engine::Quaternion::identity());
    auto* flower = go->GetComponent<WFlowerNew>();
    if (!flower) {
        LogManager::Error(LogTags::Common, "The flower template has no flower on it");
        engine::Object::Destroy(go);
        FlowerDestroyed(slot);
        return;
    }
    flower->positionIndexOnLevel = slot;
    if (flower->charmImage && !res.flowerSprites.empty()) {
        const int pick = Draws().Next(static_cast<int>(res.flowerSprites.size()));
        flower->charmImage->setSprite(engine::Sprites::Load(res.flowerSprites[static_cast<size_t>(pick)]));
    }
    flower->StartRoutine(flower->FlowerLife((*Timings())[2]));
}

// Each chain is reduced to straight lines between path samples, and the line from shooter to place
// is tested against them; a bend inside one piece is not followed.
bool WFlowers::IsSlotBehindChain(int slot) {
    if (slot < 0 || slot >= PlaceCount()) return false;
    WMain* main = WMain::Instance();
    WShooter* shooter = WShooter::instance();
    if (!main || !shooter) return false;
    const engine::Vector3 from3 = shooter->transform()->position();
    const engine::Vector3 to3 = WMetaData::flowerCordinates[static_cast<size_t>(slot)];
    const engine::Vector2 from{from3.x, from3.y}, to{to3.x, to3.y};
    for (WLevelPath* path : main->levelPaths) {
        if (!path || !path->chainOfAllBalls || path->pathCordinatesArray.empty()) continue;
        const PathSamples& samples = path->pathCordinatesArray;
        const int lastSample = static_cast<int>(samples.size()) - 1;
        for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) {
            WChain* chain = cn->Value.get();
            if (!chain || chain->Count() < 2 || !chain->First() || !chain->Last()) continue;
            // A chain's first ball is its rear and its last ball its front; the clamps keep both
            // indices inside the sample array.
            const int rear = std::max(0, chain->First()->Value->positionInPath);
            const int front = std::min(lastSample, chain->Last()->Value->positionInPath);
            if (rear >= front) continue;
            for (int a = rear; a < front; a += kPieceSamples) {
                // A chain from sample 1000 to 8000 is tested as 1000-4000, 4000-7000 and
                // 7000-8000.
                const int b = std::min(a + kPieceSamples, front);
                const PathSample& pa = samples[static_cast<size_t>(a)];
                const PathSample& pb = samples[static_cast<size_t>(b)];
                const engine::Vector3 hit = WMaths::GetLineIntersection(from, to, {pa[0], pa[1]}, {pb[0], pb[1]});
                // An all-zero result is read as no crossing.
                if (hit.x != 0.0f || hit.y != 0.0f || hit.z != 0.0f) return true;
            }
        }
    }
    return false;
}

void WFlowers::FlowerDestroyed(int slot) {
    if (slot >= 0 && slot < static_cast<int>(occupiedSlots.size())) occupiedSlots[static_cast<size_t>(slot)] = false;
    flowersShown -= 1;
}

}  // namespace tamrik
