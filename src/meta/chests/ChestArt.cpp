/*
 * Paints the reward chest's pictures in code, defines the skeleton that moves them, and assembles
 * both into a chest under a given parent. Register must have run before a picture name or the
 * skeleton is used, so Build calls it first. The bones carry the names and rest positions of the
 * image objects Build creates, and the key poses are offsets from that rest, so bones and images
 * have to be changed together.
 */
#include "meta/chests/ChestArt.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/anim/SkeletonPoser.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace tamrik {

using namespace engine;
namespace paint = engine::paint;

namespace {

struct Palette {
    uint32_t wood, woodDark, band, bandDark, gem;
};

Palette PaletteOf(ChestArt::Style style) {
    if (style == ChestArt::Style::Star) return {0x8E3FCF, 0x5A1F8E, 0xFFD23F, 0xC98A12, 0x7FE3FF};
    return {0x9A5B24, 0x5E3312, 0xC9CED8, 0x7D838F, 0xFF5A4A};
}

void RegisterStyle(ChestArt::Style style) {
    // The painters below copy the palette instead of referring to it, since they are handed to
    // Sprites and must not depend on this local. Within a picture later fills cover earlier ones:
    // the dark box goes first and the lighter, smaller one over it leaves a dark rim.
    const Palette c = PaletteOf(style);
    // The base: a box with a metal band and rivets; the lid's hinge line at its top.
    Sprites::RegisterSprite(ChestArt::SpriteName(style, "Base"), 256, 160, [c](Bitmap& img) {
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {128, 84}, {118, 72}, 18); }, paint::Hex(c.woodDark));
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {128, 80}, {108, 62}, 14); }, paint::Hex(c.wood));
        for (float x : {70.0f, 186.0f})
            paint::Fill(img, [x](Vector2 p) { return paint::RoundedBox(p, {x, 84}, {12, 72}, 4); }, paint::Hex(c.band));
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {128, 40}, {24, 28}, 8); }, paint::Hex(c.bandDark));
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {128, 42}, {16, 20}, 6); }, paint::Hex(c.band));
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {128, 42}, 6); }, paint::Hex(c.gem));
        for (float x : {70.0f, 186.0f})
            for (float y : {30.0f, 84.0f, 138.0f})
                paint::Fill(img, [x, y](Vector2 p) { return paint::Circle(p, {x, y}, 4); }, paint::Hex(c.bandDark));
    });
    // The lid: a rounded top with the same bands.
    Sprites::RegisterSprite(ChestArt::SpriteName(style, "Lid"), 256, 120, [c](Bitmap& img) {
        // The outline is kept as a function because it is used twice: to fill the lid and to clip
        // the straps, which would otherwise stick out past the rounded top.
        auto dome = [](Vector2 p) {
            return paint::Union(paint::Ellipse(p, {128, 72}, {122, 62}), paint::RoundedBox(p, {128, 96}, {122, 22}, 8));
        };
        paint::Fill(img, dome, paint::Hex(c.woodDark));
        paint::Fill(img, [](Vector2 p) {
            // The wood lightens towards the top, where y is 0: the mix is 1 at y = 0, 0.5 at y =
            // 60 and 0 at y = 120, which is plain wood.
            return paint::Union(paint::Ellipse(p, {128, 74}, {112, 52}), paint::RoundedBox(p, {128, 94}, {112, 16}, 6));
        }, [c](Vector2 p, float) { return paint::Mix(paint::Hex(c.wood), paint::Lighten(paint::Hex(c.wood), 0.3f), 1.0f - p.y / 120.0f); });
        for (float x : {70.0f, 186.0f})
            paint::Fill(img, [x, dome](Vector2 p) { return paint::Intersect(dome(p), paint::RoundedBox(p, {x, 64}, {12, 60}, 4)); },
                        paint::Hex(c.band));
        paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {128, 110}, {120, 8}, 4); }, paint::Hex(c.bandDark));
    });
    // Light pouring out of the open chest.
    Sprites::RegisterSprite(ChestArt::SpriteName(style, "Glow"), 256, 256, [c](Bitmap& img) {
        const Color tone = paint::Lighten(paint::Hex(c.gem), 0.5f);
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {128, 128}, 126); }, [tone](Vector2 p, float) {
            const Vector2 d = p - Vector2{128, 128};
            const float r = d.magnitude() / 126.0f;
            // The cosine of eight times the angle gives eight rays, swinging between 0.1 and 1.
            // Alpha also falls with the square of the distance from the centre: halfway out it is
            // 0.25 on a ray and 0.25 * 0.55 = 0.1375 between two rays.
            const float rays = 0.55f + 0.45f * std::cos(std::atan2(d.y, d.x) * 8.0f);
            return Color(tone.r, tone.g, tone.b, (1.0f - r) * (1.0f - r) * (0.5f + 0.5f * rays));
        });
    });
}

// Key poses, in page units and degrees.
BonePose At(float x, float y, float rot = 0, float sx = 1, float sy = 1, float alpha = 1) { return {x, y, rot, sx, sy, alpha}; }

void DefineSkeleton() {
    // Defined once; a second call finds the skeleton by name and leaves it as it is.
    if (SkeletonData::Find(ChestArt::kSkeleton)) return;
    auto s = SkeletonData::Define(ChestArt::kSkeleton);
    // These rest positions equal the places of the images of the same names in Build. The "burst"
    // bone on the next line has no image; the claim page reads its position to place its sparks.
    s->AddBone("Rig", 0, 0).AddBone("Lid", 0, 78).AddBone("Glow", 0, 60).AddBone("Shadow", 0, -86);
    s->AddBone("burst", 0, ChestArt::kMouthY);
    const BonePose closedGlow = At(0, 0, 0, 0.2f, 0.2f, 0);
    // Drop: falls from above the screen, squashes on landing, settles.
    SkeletonAnimation& xl = s->AddAnimation("xl", 0.8f);
    // The rig starts 1100 units up, lands at 0.42 s, is squashed widest at 0.52 s, rebounds by 14
    // units and rests at 0.8 s. The shadow grows and darkens in step with the fall, and the
    // "ChestFall" event comes at 0.45 s, just after the landing.
    xl.Key("Rig", 0, At(0, 1100)).Key("Rig", 0.42f, At(0, 0, 0, 0.94f, 1.08f)).Key("Rig", 0.52f, At(0, -6, 0, 1.16f, 0.82f))
        .Key("Rig", 0.66f, At(0, 14, 0, 0.96f, 1.05f)).Key("Rig", 0.8f, At(0, 0));
    xl.Key("Shadow", 0, At(0, 0, 0, 0.2f, 0.2f, 0)).Key("Shadow", 0.42f, At(0, 0, 0, 1, 1, 1));
    xl.Key("Glow", 0, closedGlow);
    xl.Event(0.45f, "ShowParticle", "ChestFall");
    // Idles: a hop, a wobble, a peek under the lid, a breath, a shake of the lock.
    SkeletonAnimation& dj1 = s->AddAnimation("dj1", 0.7f);
    dj1.Key("Rig", 0, At(0, 0)).Key("Rig", 0.12f, At(0, -4, 0, 1.08f, 0.9f)).Key("Rig", 0.35f, At(0, 40, 0, 0.95f, 1.06f))
        .Key("Rig", 0.55f, At(0, -3, 0, 1.06f, 0.93f)).Key("Rig", 0.7f, At(0, 0));
    SkeletonAnimation& dj2 = s->AddAnimation("dj2", 0.9f);
    dj2.Key("Rig", 0, At(0, 0)).Key("Rig", 0.2f, At(0, 0, 6)).Key("Rig", 0.45f, At(0, 0, -6)).Key("Rig", 0.7f, At(0, 0, 3))
        .Key("Rig", 0.9f, At(0, 0));
    SkeletonAnimation& dj3 = s->AddAnimation("dj3", 1.0f);
    dj3.Key("Lid", 0, At(0, 0)).Key("Lid", 0.25f, At(0, 18, 6)).Key("Lid", 0.5f, At(0, 22, -4)).Key("Lid", 0.75f, At(0, 0))
        .Key("Glow", 0, closedGlow).Key("Glow", 0.3f, At(0, 10, 0, 0.6f, 0.35f, 0.8f)).Key("Glow", 0.75f, closedGlow);
    SkeletonAnimation& dj4 = s->AddAnimation("dj4", 1.2f);
    dj4.Key("Rig", 0, At(0, 0)).Key("Rig", 0.6f, At(0, 0, 0, 1.05f, 1.05f)).Key("Rig", 1.2f, At(0, 0));
    SkeletonAnimation& dj5 = s->AddAnimation("dj5", 0.6f);
    dj5.Key("Rig", 0, At(0, 0));
    // Six keys 0.08 s apart, from 0.08 to 0.48 s, swing between +5 and -5 units with a turn of 2
    // degrees each way; the key at 0.6 s brings the chest back to rest.
    for (int i = 1; i <= 6; ++i) dj5.Key("Rig", 0.08f * float(i), At(i % 2 ? 5.0f : -5.0f, 0, i % 2 ? 2.0f : -2.0f));
    dj5.Key("Rig", 0.6f, At(0, 0));
    // Card ejections: the lid bursts open, light pours out, the chest kicks on each card.
    const BonePose open = At(0, 70, -18, 1.0f, 0.9f);
    const BonePose glowOpen = At(0, 20, 0, 1.1f, 1.1f, 1);
    SkeletonAnimation& kx1 = s->AddAnimation("kx1", 0.6f);
    // The lid overshoots to 95 units and -28 degrees at 0.3 s before it settles into the open
    // pose. Both events fire around that moment, and the page starts its sparks on each.
    kx1.Key("Rig", 0, At(0, 0)).Key("Rig", 0.12f, At(0, -10, 0, 1.18f, 0.8f)).Key("Rig", 0.3f, At(0, 10, 0, 0.94f, 1.08f))
        .Key("Rig", 0.6f, At(0, 0));
    kx1.Key("Lid", 0, At(0, 0)).Key("Lid", 0.14f, At(0, -4)).Key("Lid", 0.3f, At(0, 95, -28, 1.0f, 0.85f)).Key("Lid", 0.6f, open);
    kx1.Key("Glow", 0, closedGlow).Key("Glow", 0.28f, At(0, 30, 0, 1.5f, 1.5f, 1)).Key("Glow", 0.6f, glowOpen);
    kx1.Event(0.26f, "ShowParticle", "ChestBurst").Event(0.3f, "ShowParticle", "ChestOpen2");
    // Middle and last card share one motion; the last runs 0.7 s instead of 0.5 s, with a larger
    // flash (1.8 against 1.4) and its own event name. Making a std::string compares the text, not
    // the pointers.
    for (const char* name : {"kx2", "kx3"}) {
        const bool last = std::string(name) == "kx3";
        SkeletonAnimation& k = s->AddAnimation(name, last ? 0.7f : 0.5f);
        k.Key("Rig", 0, At(0, 0)).Key("Rig", 0.1f, At(0, -8, 0, 1.12f, 0.86f)).Key("Rig", 0.28f, At(0, 6, 0, 0.96f, 1.05f))
            .Key("Rig", last ? 0.7f : 0.5f, At(0, 0));
        k.Key("Lid", 0, open).Key("Lid", 0.2f, At(0, 84, -24, 1.0f, 0.88f)).Key("Lid", last ? 0.7f : 0.5f, open);
        k.Key("Glow", 0, glowOpen).Key("Glow", 0.2f, At(0, 30, 0, last ? 1.8f : 1.4f, last ? 1.8f : 1.4f, 1))
            .Key("Glow", last ? 0.7f : 0.5f, glowOpen);
        k.Event(0.15f, "ShowParticle", last ? "ChestBurst3" : "ChestBurst2");
    }
    // Starts and ends in the same poses, so it can loop for as long as a card is in the air.
    SkeletonAnimation& kx4 = s->AddAnimation("kx4", 0.8f);
    kx4.Key("Lid", 0, open).Key("Lid", 0.4f, At(0, 76, -20, 1.0f, 0.9f)).Key("Lid", 0.8f, open);
    kx4.Key("Glow", 0, glowOpen).Key("Glow", 0.4f, At(0, 24, 0, 1.2f, 1.2f, 0.85f)).Key("Glow", 0.8f, glowOpen);
}

}  // namespace

// The style prefix and the part are joined directly: Star with "Lid" gives "Chest/StarLid".
// RegisterStyle and Build both go through here, so their names agree.
std::string ChestArt::SpriteName(Style style, const std::string& part) {
    return std::string(style == Style::Star ? "Chest/Star" : "Chest/Treasure") + part;
}

void ChestArt::Register() {
    // One name stands for the whole set of pictures. DefineSkeleton has its own test, so whichever
    // of the two is missing is made alone.
    if (!Sprites::IsRegistered(SpriteName(Style::Star, "Base"))) {
        RegisterStyle(Style::Star);
        RegisterStyle(Style::Treasure);
        Sprites::RegisterSprite("Chest/Shadow", 256, 64, [](Bitmap& img) {
            paint::Fill(img, [](Vector2 p) { return paint::Ellipse(p, {128, 32}, {124, 28}); },
                        [](Vector2 p, float) {
                            // Distance is measured in fractions of the ellipse's radii, so alpha
                            // falls evenly from 0.45 in the middle to 0 on the whole rim.
                            const Vector2 d{(p.x - 128.0f) / 124.0f, (p.y - 32.0f) / 28.0f};
                            const float r = d.magnitude();
                            return Color(0, 0, 0, 0.45f * (1.0f - r));
                        });
        });
        Sprites::RegisterSprite(kDisc, 128, 128, [](Bitmap& img) {
            paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {64, 64}, 63); }, Color::white());
        });
        Sprites::RegisterSprite(kSpark, 64, 64, [](Bitmap& img) {
            paint::Fill(img, [](Vector2 p) { return paint::Polygon(p, paint::StarPoints({32, 32}, 30, 9, 4)); },
                        paint::Hex(0xFFF3B0));
            paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {32, 32}, 8); }, paint::Hex(0xFFFFFF));
        });
    }
    DefineSkeleton();
}

ui::RectTransform* ChestArt::Build(Transform* parent, Style style, float y) {
    Register();
    ui::RectTransform* root = ui::UiFactory::CreateRect("ChestAnimation", parent, {0, y}, {300, 300});
    // The shadow hangs on the root and not on the rig, so it stays on the ground while the chest
    // hops or falls. Inside the rig the order of creation is the draw order: glow behind, then
    // base, then lid.
    ui::UiFactory::CreateImage("Shadow", root->transform(), "Chest/Shadow", {0, -86}, {300, 70});
    ui::RectTransform* rig = ui::UiFactory::CreateRect("Rig", root->transform(), {0, 0}, {300, 300});
    ui::UiFactory::CreateImage("Glow", rig->transform(), SpriteName(style, "Glow"), {0, 60}, {420, 420});
    // Base and lid are enlarged by the same factor: 256 x 160 times 1.094 gives 280 x 175, and 256
    // x 120 gives 280 x 131, so the straps of both line up.
    ui::UiFactory::CreateImage("Base", rig->transform(), SpriteName(style, "Base"), {0, -10}, {280, 175});
    ui::UiFactory::CreateImage("Lid", rig->transform(), SpriteName(style, "Lid"), {0, 78}, {280, 131});
    auto* player = root->gameObject()->AddComponent<SkeletonPlayer>();
    player->setSkeletonData(kSkeleton);
    auto* poser = root->gameObject()->AddComponent<SkeletonPoser>();
    poser->player = player;
    // The poser gets the alpha setter from here, which lets the bones' alpha fade the images, as
    // with the glow of the closed chest.
    poser->applyAlpha = ui::SetImageAlpha;
    return root;
}

}  // namespace tamrik
