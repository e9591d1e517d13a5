// Every dialog and page of the map and of a level, opened as the game opens it, in English and
// Chinese, upright and in landscape: each text on show fits its rectangle and the plate or
// panel it stands on, stays on the screen and lies under no picture or other text; and the
// back key (Escape) closes each dialog, or does nothing where the dialog keeps the key.
// Set TAMRIK_DIALOG_SHOTS to a folder to keep a picture of each dialog as the test saw it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "DialogCatalogue.h"
#include "UiFlowTest.h"
#include "content/DailyChallengeMapButton.h"
#include "core/WLocalization.h"
#include "data/LevelHelper.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "meta/chests/ChestClaimPage.h"
#include "meta/store/StorePageScript.h"
#include "meta/store/StoreRows.h"
#include "support/TextFit.h"

namespace ui_flow_test {

namespace {

struct Look {
    const char* language;  // "EN" or "CH"
    int width, height;
};

std::string LookName(const testing::TestParamInfo<Look>& info) {
    return std::string(info.param.language) + "_" + std::to_string(info.param.width) + "x" +
           std::to_string(info.param.height);
}

engine::GameObject* Root(const CatalogueEntry& e) { return engine::GameObject::Find(e.root); }

// The dialog or page shows and takes presses.
bool Up(const CatalogueEntry& e) {
    engine::GameObject* root = Root(e);
    if (!root || !root->activeInHierarchy()) return false;
    auto* dialog = root->GetComponent<DialogScript>();
    if (!dialog) return true;  // a page
    return dialog->isOpen() && dialog->revealed() && !DialogManager::BackButtonDisabled;
}

bool Gone(const CatalogueEntry& e) {
    engine::GameObject* root = Root(e);
    if (!root || !root->activeInHierarchy()) return true;
    auto* dialog = root->GetComponent<DialogScript>();
    return dialog && !dialog->isOpen();
}

}  // namespace

class DialogCatalogueTest : public UiFlowTest, public testing::WithParamInterface<Look> {
protected:
    engine::EngineConfig Config() override {
        engine::EngineConfig c = UiFlowTest::Config();
        c.width = GetParam().width;
        c.height = GetParam().height;
        return c;
    }
    void SetUp() override {
        UiFlowTest::SetUp();
        engine::Application::setSystemLanguage(std::string(GetParam().language) == "CH" ? engine::SystemLanguage::Chinese
                                                                                       : engine::SystemLanguage::English);
        WLocalization::InitLanguage();
        ASSERT_EQ(WLocalization::activeLanguage(), GetParam().language);
    }

    // The map of a player 40 levels in, with nothing over it.
    void OpenRichMap() {
        PrepareRichPlayer();
        OpenMap();
        ASSERT_TRUE(host().RunUntil([] { return OnMap(); }, 600));
        ASSERT_TRUE(SettleMap()) << "the map's start-up popups did not go";
    }
    // Closes what the map's start-up opens, until nothing has shown for two seconds.
    bool SettleMap() {
        int quiet = 0;
        for (int frame = 0; frame < 3000 && quiet < 100; ++frame) {
            DialogManager* dialogs = Dialogs();
            DailyChallengeMapButton* challenge = DailyChallengeMapButton::Instance();
            if (challenge && challenge->TutorialObject && challenge->TutorialObject->activeInHierarchy()) {
                challenge->OnMapButtonClick();
                quiet = 0;
            } else if (DialogScript* top = dialogs ? dialogs->ActiveDialog() : nullptr) {
                if (top->revealed() && !DialogManager::BackButtonDisabled) top->CancelClicked();
                quiet = 0;
            } else if (PressIfThere("StorePage/TopArea/CloseButton") || PressIfThere("DailyBonusPage/CloseButton")) {
                quiet = 0;
            } else if (!dialogs || dialogs->ActiveDialogCounter > 0 || Busy()) {
                quiet = 0;
            } else {
                ++quiet;
            }
            host().RunFrame();
        }
        return quiet >= 100;
    }
    static bool PressIfThere(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        auto* button = go && go->activeInHierarchy() ? go->GetComponent<engine::ui::Button>() : nullptr;
        if (!button || !button->interactable()) return false;
        button->Press();
        return true;
    }
    // Opens the entry and lets its pop and its rows' slides end.
    bool Show(const CatalogueEntry& e) {
        e.open();
        if (!host().RunUntil([&e] { return Up(e); }, 600)) return false;
        host().AdvanceSeconds(1.5);
        return Up(e);
    }
    // Closes it with its cancel (or its close button) and waits until it has gone.
    bool Close(const CatalogueEntry& e) {
        engine::GameObject* root = Root(e);
        if (!root) return true;
        if (!e.closeButton.empty()) {
            if (!PressIfThere(e.root + "/" + e.closeButton)) return false;
        } else if (auto* dialog = root->GetComponent<DialogScript>()) {
            dialog->CancelClicked();
        }
        return host().RunUntil([&e] { return Gone(e); }, 600);
    }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("TAMRIK_DIALOG_SHOTS");
        if (!dir) return;
        std::string file = std::string(dir) + "/" + LookName({GetParam(), 0}) + "_" + name + ".png";
        for (char& c : file)
            if (c == ' ') c = '_';
        engine::Graphics::SaveScreenshot(file);
    }
    void CheckLayout(const CatalogueEntry& e) {
        testing_support::TextFitOptions options;
        options.coverAllowed = e.coverAllowed;
        for (std::string& path : options.coverAllowed) path = e.root + "/" + path;
        const auto misfits = testing_support::CheckTexts(Root(e), options);
        EXPECT_TRUE(misfits.empty()) << e.name << ":\n" << testing_support::Describe(misfits);
        Shot(e.name);
    }
    void PressBack() { ui().Key(engine::KeyCode::Escape); }
    static bool Upright() { return GetParam().width < GetParam().height; }
    static bool English() { return std::string(GetParam().language) == "EN"; }
    // Level 4 (no tutorial) in play, reached from the map.
    void OpenLevel() {
        for (int level = 1; level <= 3; ++level) ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(level, 2000, 1));
        ASSERT_NO_FATAL_FAILURE(OpenMap());
        ASSERT_NO_FATAL_FAILURE(PlayFromMap(4));
        host().AdvanceSeconds(4);  // the goal banner goes
    }
};

TEST_P(DialogCatalogueTest, EveryTextOfEveryMapDialogFitsItsBox) {
    ASSERT_NO_FATAL_FAILURE(OpenRichMap());
    for (const CatalogueEntry& e : MapCatalogue()) {
        SCOPED_TRACE(e.name);
        if (!Show(e)) {
            if (e.whileOffered) std::printf("(%s did not open: no offer runs)\n", e.name.c_str());
            else ADD_FAILURE() << e.name << " did not show";
            SettleMap();
            continue;
        }
        CheckLayout(e);
        EXPECT_TRUE(Close(e)) << e.name << " did not close";
        EXPECT_TRUE(SettleMap());
    }
}

TEST_P(DialogCatalogueTest, EveryTextOfEveryLevelDialogFitsItsBox) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    for (const CatalogueEntry& e : LevelCatalogue()) {
        SCOPED_TRACE(e.name);
        if (!Show(e)) {
            ADD_FAILURE() << e.name << " did not show";
            continue;
        }
        CheckLayout(e);
        EXPECT_TRUE(Close(e)) << e.name << " did not close";
        host().AdvanceSeconds(0.5);
    }
}

// The coin store's short view shows its show-more bar whole on an upright screen, and a
// bundle's badge holds its longest word ("Most popular") on one line on its ribbon.
TEST_P(DialogCatalogueTest, TheStoresShortViewShowsItsShowMoreBarAndItsBadgeWordsWhole) {
    ASSERT_NO_FATAL_FAILURE(OpenRichMap());
    const CatalogueEntry store{"coin store", "StorePage", BackKey::Disabled,
                               [] { Dialogs()->ShowBuyCoinsDialog(nullptr, nullptr, "test", 0); }, "TopArea/CloseButton", {}};
    ASSERT_TRUE(Show(store));
    if (Upright()) {
        engine::GameObject* more = nullptr;
        for (auto* b : engine::FindObjectsOfType<engine::ui::Button>())
            if (b->gameObject()->name() == "ShowMore" && b->gameObject()->activeInHierarchy()) more = b->gameObject();
        ASSERT_NE(more, nullptr) << "no show-more bar";
        const auto bar = testing_support::RectOnScreen(more);
        const auto view = testing_support::RectOnScreen(engine::GameObject::Find("StorePage/ScrollRect"));
        EXPECT_GE(bar.y, view.y) << "the show-more bar is cut off at the view's foot";
        EXPECT_LE(bar.top(), view.top());
    }
    for (const char* key : {"Badge_Sale", "Badge_MostPopular", "Badge_Best"}) {
        SCOPED_TRACE(key);
        for (auto* t : engine::FindObjectsOfType<engine::ui::Text>()) {
            if (t->gameObject()->name() != "SaleBadgeText") continue;
            t->gameObject()->transform()->parent()->gameObject()->SetActive(true);
            t->setText(WLocalization::Get(key));
            const auto misfits = testing_support::CheckTexts(t->gameObject());
            EXPECT_TRUE(misfits.empty()) << testing_support::Describe(misfits);
            EXPECT_GE(t->effectiveFontSize(), 20) << "the badge's word is set too small to read";
        }
    }
    Shot("coin store badges");
    // Each row's plate, once slid in, stands inside its row, so the first one is not cut by
    // the view's top edge and none runs under its neighbour; in the short view and after
    // "Show more" (which adds the small rows).
    auto* page = engine::FindObjectOfType<StorePageScript>();
    ASSERT_NE(page, nullptr);
    const auto view = testing_support::RectOnScreen(engine::GameObject::Find("StorePage/ScrollRect"));
    for (const char* when : {"the short view", "all rows"}) {
        SCOPED_TRACE(when);
        bool first = true;
        for (IStoreItem* item : page->rows()) {
            auto* row = dynamic_cast<StoreRowBase*>(item);
            if (!row || !row->gameObject()->activeInHierarchy()) continue;
            const auto box = testing_support::RectOnScreen(row->gameObject());
            const auto plate = testing_support::RectOnScreen(row->ImageRectTransform->gameObject());
            EXPECT_LE(plate.top(), box.top() + 0.5f) << row->gameObject()->name() << " pokes above its row";
            EXPECT_GE(plate.y, box.y - 0.5f) << row->gameObject()->name() << " hangs below its row";
            if (first) {
                EXPECT_LE(plate.top(), view.top() + 0.5f) << "the first row is cut by the view's top edge";
            }
            first = false;
        }
        page->OnShowMoreButtonClicked();
        host().AdvanceSeconds(1.5);
    }
    EXPECT_TRUE(Close(store));
}

// Each reward card the star chest can turn over, face up on the chest's page: its item's name
// and its count fit the card (the longest names, "Thunder Ball" and its Chinese, included).
TEST_P(DialogCatalogueTest, EveryRewardCardOfTheStarChestFitsItsNameAndCount) {
    ASSERT_NO_FATAL_FAILURE(OpenRichMap());
    StarChestClaimPageScript* page = StarChestClaimPageScript::Create();
    ASSERT_TRUE(page && page->ItemsContainer);
    struct Card {
        InventoryItemType type;
        int amount;
    };
    for (const Card& c : {Card{InventoryItemType::ZorbelBall, 3}, Card{InventoryItemType::ZorbelFire, 3},
                          Card{InventoryItemType::ZorbelTwister, 3}, Card{InventoryItemType::StartBomb, 3},
                          Card{InventoryItemType::StartRocket, 3}, Card{InventoryItemType::Coins, 500},
                          Card{InventoryItemType::GiftedLife, 5}, Card{InventoryItemType::Life, 5}}) {
        MirlChestItem* card = MirlChestItem::Create(page->ItemsContainer->transform());
        card->SetContent(c.type, c.amount);
        card->BackFace->SetActive(false);
        card->FrontFace->SetActive(true);
        SCOPED_TRACE(card->TitleText->text());
        const auto misfits = testing_support::CheckTexts(card->gameObject());
        EXPECT_TRUE(misfits.empty()) << testing_support::Describe(misfits);
        // Both texts keep clear of the frame drawn round the card's face: a twelfth of the
        // card's width at each side.
        const auto face = testing_support::RectOnScreen(card->FrontFace.get());
        for (engine::ui::Text* t : {card->TitleText.get(), card->CountText.get()}) {
            const auto block = testing_support::TextBlockOnScreen(t->gameObject());
            EXPECT_GE(block.x, face.x + face.w / 12) << t->text() << " touches the card's left edge";
            EXPECT_LE(block.right(), face.right() - face.w / 12) << t->text() << " touches the card's right edge";
        }
        if (c.type == InventoryItemType::ZorbelBall) Shot("star chest card");
        engine::Object::Destroy(card->gameObject());
    }
    engine::Object::Destroy(page->gameObject());
    host().RunFrames(2);
}

// The end panels (with the connect row on them) and the goal banner of a dragonfly level,
// which says what to do besides the count beside the picture.
TEST_P(DialogCatalogueTest, EveryTextOfTheEndPanelsAndTheGoalBannerFits) {
    const CatalogueEntry lost{"level lost", "LevelFailedDialog", BackKey::Untested, nullptr, {}, {}};
    const CatalogueEntry won{"level won", "LevelCompletedDialog", BackKey::Untested, nullptr, {}, {}};
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ASSERT_NO_FATAL_FAILURE(LoseLevel());
    host().AdvanceSeconds(1.0);
    CheckLayout(lost);
    // The connect row stands on the panel, not under it.
    const auto panel = testing_support::RectOnScreen(engine::GameObject::Find("LevelFailedDialog/TopSection"));
    const auto connect = testing_support::RectOnScreen(engine::GameObject::Find("LevelFailedDialog/TopSection/SocialConnect"));
    EXPECT_GE(connect.y, panel.y);
    EXPECT_LE(connect.top(), panel.top());

    ResetStatics();
    StartUp::InitServices();
    MapScene::Register();
    LevelScene::Register();
    engine::Application::setSystemLanguage(English() ? engine::SystemLanguage::English : engine::SystemLanguage::Chinese);
    WLocalization::InitLanguage();
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ASSERT_NO_FATAL_FAILURE(WinLevel());
    host().AdvanceSeconds(2.0);
    CheckLayout(won);

    ResetStatics();
    StartUp::InitServices();
    MapScene::Register();
    LevelScene::Register();
    engine::Application::setSystemLanguage(English() ? engine::SystemLanguage::English : engine::SystemLanguage::Chinese);
    WLocalization::InitLanguage();
    for (int level = 1; level <= 2; ++level) ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(level, 2000, 1));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NO_FATAL_FAILURE(PlayFromMap(3));
    const CatalogueEntry banner{"goal banner", "SimpleBanner", BackKey::Untested, nullptr, {}, {}};
    ASSERT_TRUE(host().RunUntil([] { return engine::GameObject::Find("SimpleBanner/TopSection/GoalDescription"); }, 600));
    host().AdvanceSeconds(0.6);
    EXPECT_EQ(TextOf("SimpleBanner/TopSection/GoalDescription"), WLocalization::Get("goal_dragonfly"));
    EXPECT_EQ(TextOf("SimpleBanner/TopSection/GoalText").rfind("x", 0), 0u);
    CheckLayout(banner);
}

// Escape on each dialog: the dialog goes (as with its cancel or close button), or, where the
// dialog keeps the back key, it stays and nothing else happens (no quit question opens).
TEST_P(DialogCatalogueTest, EscapeClosesEveryMapDialogThatDoesNotKeepTheBackKey) {
    if (!Upright() || !English()) return;  // the answer does not depend on the look
    ASSERT_NO_FATAL_FAILURE(OpenRichMap());
    for (const CatalogueEntry& e : MapCatalogue()) {
        SCOPED_TRACE(e.name);
        if (e.back == BackKey::Untested) continue;
        if (!Show(e)) {
            ASSERT_TRUE(e.whileOffered) << e.name << " did not show";
            ASSERT_TRUE(SettleMap());
            continue;
        }
        const int quits = Dialogs()->CountOf("QuitLevel");
        PressBack();
        host().AdvanceSeconds(1.0);
        if (e.back == BackKey::Closes) {
            EXPECT_TRUE(Gone(e)) << "Escape left " << e.name << " open";
        } else {
            EXPECT_TRUE(Up(e)) << "Escape closed " << e.name << ", which keeps the back key";
            EXPECT_EQ(Dialogs()->CountOf("QuitLevel"), quits) << "Escape on " << e.name << " asked to quit";
            EXPECT_TRUE(Close(e)) << e.name << " did not close on its button";
        }
        ASSERT_TRUE(SettleMap());
    }
    // With nothing open, Escape on the map asks whether to quit the game.
    const int quits = Dialogs()->CountOf("QuitLevel");
    PressBack();
    EXPECT_TRUE(host().RunUntil([quits] { return Dialogs()->CountOf("QuitLevel") == quits + 1; }, 120));
}

// The daily challenge's first lesson dims the map and lifts its button: the back key is held
// while it shows (only the button's tap ends it), and Escape opens nothing under it.
TEST_P(DialogCatalogueTest, EscapeLeavesTheDailyChallengeLessonUpAndOpensNothing) {
    if (!Upright() || !English()) return;
    ASSERT_NO_FATAL_FAILURE(OpenRichMap());
    DailyChallengeMapButton* challenge = DailyChallengeMapButton::Instance();
    ASSERT_NE(challenge, nullptr);
    challenge->ShowTutorial(Dialogs()->UiCamera.get(), nullptr);
    host().AdvanceSeconds(0.5);
    ASSERT_TRUE(challenge->TutorialObject && challenge->TutorialObject->activeInHierarchy());
    PressBack();
    host().AdvanceSeconds(1.0);
    EXPECT_TRUE(challenge->TutorialObject && challenge->TutorialObject->activeInHierarchy());
    EXPECT_EQ(Dialogs()->ActiveDialog(), nullptr) << "Escape opened a dialog under the lesson";
    EXPECT_EQ(Dialogs()->CountOf("QuitLevel"), 0);
    challenge->HideTutorial();
    PressBack();
    EXPECT_TRUE(host().RunUntil([] { return Dialogs()->CountOf("QuitLevel") == 1; }, 120)) << "the back key stayed held";
}

TEST_P(DialogCatalogueTest, EscapeClosesEveryLevelDialog) {
    if (!Upright() || !English()) return;
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    for (const CatalogueEntry& e : LevelCatalogue()) {
        SCOPED_TRACE(e.name);
        if (e.back == BackKey::Untested) continue;
        ASSERT_TRUE(Show(e)) << e.name << " did not show";
        PressBack();
        host().AdvanceSeconds(1.0);
        EXPECT_TRUE(Gone(e)) << "Escape left " << e.name << " open";
        host().AdvanceSeconds(0.5);
    }
}

// Escape on the rewind offer that a ball at the hole opened gives up, as its give-up button
// does: the balls run in and the lost panel follows (a bare close would leave the level paused).
TEST_P(DialogCatalogueTest, EscapeOnTheRewindOfferGivesUpAndTheLostPanelFollows) {
    if (!Upright() || !English()) return;
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ASSERT_TRUE(RunUntilPastTutorials([] { return Revealed("OutOfMovesDialog/TopSection/GiveUpButton"); }, kFrames))
        << "no ball reached the hole";
    PressBack();
    EXPECT_TRUE(host().RunUntil([] { return FailedPanelShown(); }, kFrames)) << "Escape on the rewind offer did not end in the lost panel";
}

// The level's end panels answer Escape like their close: back to the map.
TEST_P(DialogCatalogueTest, EscapeOnTheLevelsEndPanelsGoesBackToTheMap) {
    if (!Upright() || !English()) return;
    for (bool won : {false, true}) {
        SCOPED_TRACE(won ? "won" : "lost");
        if (won) {
            ResetStatics();
            StartUp::InitServices();
            MapScene::Register();
            LevelScene::Register();
        }
        ASSERT_NO_FATAL_FAILURE(OpenLevel());
        if (won) ASSERT_NO_FATAL_FAILURE(WinLevel());
        else ASSERT_NO_FATAL_FAILURE(LoseLevel());
        PressBack();
        EXPECT_TRUE(host().RunUntil([] { return OnMap(); }, 1200)) << "Escape on the end panel stayed in the level";
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, DialogCatalogueTest,
                         testing::Values(Look{"EN", 720, 1280}, Look{"CH", 720, 1280}, Look{"EN", 1280, 720},
                                         Look{"CH", 1280, 720}),
                         LookName);

}  // namespace ui_flow_test
