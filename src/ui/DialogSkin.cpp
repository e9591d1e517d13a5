/*
 * Creates dialog looks on demand and paints them onto a dialog's images and texts. ChangeSkin asks
 * the loader it is given for a skin; the loader instantiates the template when its cached
 * reference is empty and otherwise hands back the kept component. Sprites and materials then go
 * slot by slot to the setter's references, and unassigned slots are skipped. Independently of
 * skins, ArrangeBrizo switches a character between a hat and one of several crown pictures.
 */
#include "ui/DialogSkin.h"

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tamrik {

// `cache` is the loader's own member for this skin type, so filling it here makes the next call
// return at once. A missing template leaves it empty, and the next request searches and logs
// again.
DialogSkin* DialogSkinLoader::Load(const char* path, engine::Ref<DialogSkin>& cache) {
    if (cache) return cache.get();
    const engine::Template* tmpl = engine::Templates::TryFind(path);
    if (!tmpl) {
        LogManager::Error(LogTags::DIALOG, "DialogSkinLoader > No skin {0}", path);
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(*tmpl);
    // Counted before the component is looked up, so m_loads counts instantiations, not skins
    // found.
    ++m_loads;
    cache = go ? go->GetComponent<DialogSkin>() : nullptr;
    return cache.get();
}

// An unlisted type gives null, which ChangeSkin takes as "leave the dialog as it is".
DialogSkin* DialogSkinLoader::GetDialogSkin(SkinType type) {
    switch (type) {
    case SkinType::League: return Load(kLeagueSkin, m_league);
    case SkinType::Default: return Load(kDefaultSkin, m_default);
    default: return nullptr;
    }
}

namespace {
// Slots are optional because dialogs differ in the panels they have. Only the image is tested; an
// unset sprite in the skin is passed on.
void Set(const engine::Ref<engine::ui::Image>& image, const engine::SpritePtr& sprite) {
    if (image) image->setSprite(sprite);
}
void SetAll(const std::vector<engine::Ref<engine::ui::Image>>& images, const engine::SpritePtr& sprite) {
    for (const auto& i : images) Set(i, sprite);
}
void SetFont(const std::vector<engine::Ref<engine::ui::Text>>& texts, const engine::MaterialPtr& material) {
    for (const auto& t : texts)
        if (t) t->setMaterial(material);
}
}  // namespace

void DialogSkinSetter::ChangeSkin(DialogSkinLoader& loader, SkinType type) {
    DialogSkin* skin = loader.GetDialogSkin(type);
    if (!skin) return;
    Set(InnerPanelSmallYellow, skin->InnerPanelSmallYellow);
    // Both small yellow panels share one skin sprite.
    Set(InnerPanelSmallYellow2, skin->InnerPanelSmallYellow);
    Set(InnerPanelYellowSlice, skin->InnerPanelYellowSlice);
    Set(InnerPanelFlatSlice, skin->InnerPanelFlatSlice);
    Set(PanelSlice, skin->PanelSlice);
    Set(PanelFlatSlice, skin->PanelFlatSlice);
    Set(PanelButtonBack, skin->PanelButtonBack);
    Set(TimePanelLong, skin->TimePanelLong);
    Set(Clock, skin->Clock);
    Set(EgoPanel, skin->EgoPanel);
    Set(NumberFilled, skin->NumberFilled);
    SetAll(PrelevelOptionBackImages, skin->PrelevelOptionBack);
    SetAll(StarImages, skin->Star);
    SetAll(TitleMidImages, skin->TitleMid);
    SetAll(HighScoreBgs, skin->HighScoreBg);
    SetAll(HighScoreSeperators, skin->HighScoreSeperator);
    SetAll(PrelevelTitles, skin->PrelevelTitle);
    SetAll(FbButtonBg, skin->FbButtonBg);
    SetFont(TitleFontTexts, skin->TitleFont);
    SetFont(SmallTitleFontTexts, skin->SmallTitleFont);
    SetFont(DescriptionFontTexts, skin->DescriptionFont);
    if (GlowImage) {
        // The whole glow object is switched, so a skin without glow hides it and leaves its old
        // colour and sprite in place.
        GlowImage->gameObject()->SetActive(skin->GlowEnabled);
        if (skin->GlowEnabled) {
            GlowImage->setColor(skin->GlowColor);
            GlowImage->setSprite(skin->Glow);
        }
    }
}

void GoalBannerBrizoScript::ArrangeBrizo(int crownStage) {
    const bool crowned = crownStage >= 1;
    if (BrizoDefaultHatGo) BrizoDefaultHatGo->SetActive(!crowned);
    if (BrizoCrownGo) BrizoCrownGo->SetActive(crowned);
    // Pictures count from 0 and stages from 1. With three pictures, stage 2 shows only index 1.
    // Stage 4 shows the crown object with no picture, and stage 0 or below turns them all off.
    for (size_t i = 0; i < BrizoCrowns.size(); ++i)
        if (BrizoCrowns[i]) BrizoCrowns[i]->gameObject()->SetActive(crowned && static_cast<int>(i) + 1 == crownStage);
}

}  // namespace tamrik
