// The meta popups through the dialog manager: the inbox's claim within the free life slots
// and the support form's address check and single ticket.
#include "DialogTest.h"
#include "core/WLocalization.h"
#include "data/DatabaseManager.h"
#include "engine/ui/Button.h"
#include "data/InboxDAO.h"
#include "data/InventoryHelper.h"
#include "data/LifeStatusHelper.h"
#include "engine/WallClock.h"
#include "engine/ui/InputField.h"
#include "content/art/GameArt.h"
#include "ui/InboxDialog.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "ui/SharedImageLibrary.h"
#include <set>
#include "ui/SupportDialogScript.h"

namespace dialogs_test {

namespace {
class MetaPopupsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Called for its effect alone, before a test writes lives or inbox entries.
        DatabaseManager::Instance();
    }
    // The amount is written straight to the inventory, so the life helper is re-initialised to
    // take it up. Call this before opening the inbox, whose free slots depend on it.
    static void SetLives(int n) {
        InventoryHelper::Instance().SetItemAmount(InventoryItemType::Life, n, true, false);
        LifeStatusHelper::Instance().ReInit();
    }
    // Free-life messages "m0" (oldest) .. "m<n-1>" (newest).
    static void AddFreeLives(int n) {
        // The order of insertion sets the age: with n = 4, "m0" goes in first and "m3" last, and
        // the inbox lists "m3" on top.
        for (int i = 0; i < n; ++i) InboxDAO::Instance().AddEntry("Daily Bonus", "m" + std::to_string(i), 1, 1);
    }
    // Reads the stored entries, not the rows on screen. A query without a result gives an empty
    // list, and an entry without an id gives an empty text.
    static std::vector<std::string> InboxIds() {
        std::vector<std::string> ids;
        if (auto all = InboxDAO::Instance().GetAllEntries())
            for (auto& e : *all) ids.push_back(e.MessageId.value_or(""));
        return ids;
    }
    // The callback keeps the pointer, so the vector must outlive the open dialog. It gets one
    // number per closing, 1 when lives were taken and 0 when not, so a test can check both the
    // count and the answer.
    InboxDialog* OpenInbox(std::vector<int>* closedWith) {
        Dialogs()->ShowInboxDialog("test", [closedWith](bool lives) { closedWith->push_back(lives ? 1 : 0); });
        // An EXPECT, because the ASSERT macros return without a value and can't be used in a
        // function that returns a pointer. Callers assert the result against null instead.
        EXPECT_TRUE(host().RunUntil([] { return Revealed("InboxDialog"); }, 120));
        auto* go = engine::GameObject::Find("InboxDialog");
        return go ? go->GetComponent<InboxDialog>() : nullptr;
    }
};
}  // namespace

TEST_F(MetaPopupsTest, InboxWithThreeLivesAcceptsTheTwoNewestOfFourSelected) {
    // With a limit of 5 lives, 3 leave two free slots for four messages: "m3" and "m2" are taken,
    // "m1" and "m0" stay.
    SetLives(3);
    AddFreeLives(4);
    std::vector<int> closed;
    InboxDialog* inbox = OpenInbox(&closed);
    ASSERT_NE(inbox, nullptr);
    ASSERT_EQ(inbox->Rows().size(), 4u);
    EXPECT_EQ(inbox->Rows().front()->MessageId(), "m3") << "newest first";
    // No row is clicked first, as the rows come up selected.
    ASSERT_TRUE(ui().Click("InboxDialog/TopSection/AcceptButton"));
    ASSERT_TRUE(host().RunUntil([&] { return !closed.empty(); }, 300));
    EXPECT_EQ(closed, std::vector<int>{1}) << "the caller learns lives were taken";
    EXPECT_EQ(LifeStatusHelper::Instance().CurrentLifeData().LivesCount, 5);
    EXPECT_EQ(InboxIds(), (std::vector<std::string>{"m0", "m1"})) << "the two oldest stay";
}

// Each row shows where its life came from: the feature's picture for a free life, the sender's
// for a social message, the envelope for a request; its background follows its selection.
TEST_F(MetaPopupsTest, InboxRowsShowThePictureOfTheirOriginAndTheirSelection) {
    GameArt::Register();  // the shared pictures, the life among them
    using O = MessageOriginType;
    const std::pair<O, const char*> origins[] = {{O::FromUser, InboxDialog::kSenderPicture},
                                                 {O::FromDailyBonus, InboxDialog::kDailyBonusPicture},
                                                 {O::FromFortuneWheel, InboxDialog::kFortuneWheelPicture},
                                                 {O::FromTreasureHunt, InboxDialog::kTreasureChestPicture},
                                                 {O::FromStarChest, InboxDialog::kStarChestPicture}};
    // The origin's number is part of the message id, so the five entries have different ids.
    for (const auto& [origin, picture] : origins)
        InboxDAO::Instance().AddEntry(origin == O::FromUser ? "Alice" : "Gift", "m" + std::to_string(int(origin)), int(origin), 1);
    std::vector<int> closed;
    InboxDialog* inbox = OpenInbox(&closed);
    ASSERT_NE(inbox, nullptr);
    ASSERT_EQ(inbox->Rows().size(), 5u);
    const engine::SpritePtr life = SharedImageLibrary::ItemPicture(InventoryItemType::Life);
    // Without this, a missing life picture would equal an equally empty row picture and the check
    // below would pass.
    ASSERT_NE(life, nullptr);
    std::set<engine::Sprite*> pictures;
    for (const auto& row : inbox->Rows()) {
        // The origin is read from the row itself, so the loop doesn't depend on the order in which
        // the inbox lists the entries.
        const O origin = row->Entity().MessageOriginType;
        const char* expected = nullptr;
        for (const auto& [o, name] : origins)
            if (o == origin) expected = name;
        // Names the expected picture in the message of any check that fails in this pass.
        SCOPED_TRACE(expected);
        const bool social = origin == O::FromUser;
        // A row has two picture slots, one for a sender and one for a feature. Exactly one may be
        // active, so both are checked.
        engine::ui::Image* shown = social ? row->UserImage.get() : row->ChestImage.get();
        EXPECT_TRUE(shown->gameObject()->activeSelf());
        EXPECT_FALSE((social ? row->ChestImage : row->UserImage)->gameObject()->activeSelf());
        EXPECT_EQ(shown->sprite(), engine::Sprites::TryLoad(expected));
        pictures.insert(shown->sprite().get());
        EXPECT_EQ(row->MessageTypeImage->sprite(), life) << "a received life shows the life";
        // Rows start selected, so the selected background comes first; the click below then
        // deselects the row. Social and free-life rows have a pair of backgrounds each.
        EXPECT_EQ(row->FrameBg->sprite(), engine::Sprites::TryLoad(social ? InboxDialog::kSelectedBg : InboxDialog::kFreeLifeSelectedBg));
        row->ButtonClicked();
        EXPECT_EQ(row->FrameBg->sprite(),
                  engine::Sprites::TryLoad(social ? InboxDialog::kNotSelectedBg : InboxDialog::kFreeLifeNotSelectedBg));
    }
    // Guards the comparisons in the loop: if pictures failed to load, null would equal null there.
    // Five different entries with no null among them prove that they were all found.
    EXPECT_EQ(pictures.size(), 5u) << "five origins, five pictures";
    EXPECT_EQ(pictures.count(nullptr), 0u);
    // A friend's request for a life shows the envelope.
    InboxEntity request(1, "Bob", std::string("r1"), 0, 0);
    request.MessageType = MessageType::AskForLife;
    // A plain pointer to a row that the inbox owns, valid while the inbox keeps its rows. The row
    // is arranged again with the request, which needs no new dialog.
    MessageRowScript* row = inbox->Rows().front().get();
    row->ArrangeRow(request, false, nullptr);
    EXPECT_EQ(row->MessageTypeImage->sprite(), engine::Sprites::TryLoad(InboxDialog::kMailPicture));
}

TEST_F(MetaPopupsTest, InboxWithFullLivesAlertsAndKeepsEverything) {
    // 5 lives leave no free slot, so accepting has nothing to fill.
    SetLives(5);
    AddFreeLives(2);
    std::vector<int> closed;
    ASSERT_NE(OpenInbox(&closed), nullptr);
    // One row unselected hides the select-all mark; selecting it again shows it.
    ASSERT_TRUE(ui().Click("InboxDialog/TopSection/ScrollRect/Viewport/Content/0_messageRow"));
    // Find gives null for the hidden mark, so its result serves as the visibility check.
    EXPECT_FALSE(engine::GameObject::Find("InboxDialog/TopSection/SelectAllToggle/CheckMark"));
    ASSERT_TRUE(ui().Click("InboxDialog/TopSection/ScrollRect/Viewport/Content/0_messageRow"));
    EXPECT_TRUE(engine::GameObject::Find("InboxDialog/TopSection/SelectAllToggle/CheckMark"));

    ASSERT_TRUE(ui().Click("InboxDialog/TopSection/AcceptButton"));
    // A fixed number of frames, since the point is that nothing closes; there is no event to wait
    // for.
    host().RunFrames(10);
    EXPECT_EQ(Dialogs()->lastAlert, WLocalization::Get("LifesFull"));
    EXPECT_EQ(InboxIds().size(), 2u);
    EXPECT_TRUE(closed.empty()) << "the inbox stays open";
    ASSERT_TRUE(ui().Click("InboxDialog/TopSection/CloseButton"));
    ASSERT_TRUE(host().RunUntil([&] { return !closed.empty(); }, 120));
    // One closing, reported as no lives taken, although Accept was pressed before.
    EXPECT_EQ(closed, std::vector<int>{0});
}

TEST_F(MetaPopupsTest, EmptyInboxOffersCloseWithoutToggle) {
    std::vector<int> closed;
    InboxDialog* inbox = OpenInbox(&closed);
    ASSERT_NE(inbox, nullptr);
    // With no rows there is nothing to select or accept: the notice shows, the select-all toggle
    // goes, and the main button reads Close.
    EXPECT_TRUE(inbox->NoMessage->activeSelf());
    EXPECT_FALSE(inbox->ToggleGo->activeSelf());
    EXPECT_EQ(inbox->ButtonText->text(), WLocalization::Get("Close"));
    EXPECT_FALSE(inbox->FacebookConnectRect->activeSelf());
}

// The check is a static function, so this needs neither the fixture nor a dialog.
TEST(SupportEmailTest, OnlyAWholeAddressPasses) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The whole text has to match. A good address inside a sentence fails, and so does one
    // followed by a line break and more text, so matching a part or the first line would not do. A
    // hyphen may not start or end a domain label, and the first part may not begin with a dot.
    for (const Case c : {Case{"player@example.com", true}, Case{"a@b.c", true}, Case{"first.last+tag@mail.example.org", true},
                         Case{"player@example", false} /* no dot after the at sign */, Case{"", false},
                         Case{"Player@Example.com", false} /* the form lower-cases before checking */,
                         Case{"write to player@example.com please", false}, Case{"player@example.com\nBcc: x@y.z", false},
                         Case{"player@-example.com", false}, Case{"player@example-.com", false},
                         Case{".player@example.com", false}, Case{"player@@example.com", false}}) {
        EXPECT_EQ(SupportDialogScript::IsValidEmailAddress(c.text), c.valid) << c.text;
    }
}

TEST_F(MetaPopupsTest, SupportFormLowerCasesTheAddressAndKeepsSendOffForABlankMessage) {
    Dialogs()->ShowSupportDialog("", "");
    ASSERT_TRUE(host().RunUntil([] { return Revealed("SupportDialog"); }, 120));
    auto* form = engine::GameObject::Find("SupportDialog")->GetComponent<SupportDialogScript>();
    // Opened with two empty texts, the form is invalid before anything is typed.
    EXPECT_TRUE(form->invalid());
    // Setting the text runs the field's change handling, which lower-cases it. That has to come
    // before the check, since the check refuses capitals.
    form->EmailField->setText("Player@Example.COM");
    EXPECT_EQ(form->EmailField->text(), "player@example.com");
    form->BodyField->setText("   ");
    EXPECT_TRUE(form->invalid()) << "a message of blanks";
    // The button follows the form's state, here and again once the message has real text.
    EXPECT_FALSE(form->SendButton->interactable());
    form->BodyField->setText("The wheel did not spin");
    EXPECT_FALSE(form->invalid());
    EXPECT_TRUE(form->SendButton->interactable());
    // A field emptied within 0.3 s gets its text back when editing ends; later it stays empty.
    form->BodyField->setText("");
    // No time has run since the field was emptied, so this is within the 0.3 s and the text
    // returns.
    form->OnBodyFieldEndEdit();
    EXPECT_EQ(form->BodyField->text(), "The wheel did not spin");
    // Keeps the second emptying well apart from the first.
    host().AdvanceSeconds(0.5);
    form->BodyField->setText("");
    // 0.5 s is past the 0.3 s, so ending the edit now leaves the field empty.
    host().AdvanceSeconds(0.5);
    form->OnBodyFieldEndEdit();
    EXPECT_EQ(form->BodyField->text(), "");
}

TEST_F(MetaPopupsTest, SupportSendTwiceHandsOverOneTicketAndAFailureIsNotCalledNoConnection) {
    Dialogs()->ShowSupportDialog("player@example.com", "Help");
    ASSERT_TRUE(host().RunUntil([] { return Revealed("SupportDialog"); }, 120));
    auto* form = engine::GameObject::Find("SupportDialog")->GetComponent<SupportDialogScript>();
    EXPECT_FALSE(form->invalid()) << "a refilled form is checked at once";
    // The second call comes before any answer to the first, while the form is still sending.
    form->SendSupportTicket();
    form->SendSupportTicket();
    EXPECT_TRUE(form->sending());
    // The mail service reports a failure: the popup says the ticket could not be sent (not
    // that there is no connection), and its closing brings the form back with the same texts.
    form->OnTicketSent(false);
    ASSERT_TRUE(host().RunUntil([] { return Revealed("NoConnectionDialog"); }, 120));
    // The popup is the one used for a lost connection, so its name proves nothing; the message
    // text tells the two cases apart.
    EXPECT_EQ(TextOf("NoConnectionDialog/TopSection/Message"), WLocalization::Get("SupportSendFailed"));
    // The form must not return while the popup is still open; the count changes after OK.
    EXPECT_EQ(Dialogs()->CountOf("Support"), 1);
    ASSERT_TRUE(ui().Click("NoConnectionDialog/TopSection/OkButton"));
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->CountOf("Support") == 2; }, 120));
    // The count rises when the form is asked for, so its reveal is awaited separately before the
    // fields are read.
    ASSERT_TRUE(host().RunUntil([] { return Revealed("SupportDialog"); }, 120));
    // Looked up anew, because the second showing is a form of its own and the earlier pointer
    // belongs to the first.
    auto* again = engine::GameObject::Find("SupportDialog")->GetComponent<SupportDialogScript>();
    EXPECT_EQ(again->EmailField->text(), "player@example.com");
    EXPECT_EQ(again->BodyField->text(), "Help");
}

TEST_F(MetaPopupsTest, ASecondTicketWithinAMinuteWaits) {
    Dialogs()->ShowSupportDialog("player@example.com", "Help");
    ASSERT_TRUE(host().RunUntil([] { return Revealed("SupportDialog"); }, 120));
    auto* form = engine::GameObject::Find("SupportDialog")->GetComponent<SupportDialogScript>();
    form->SendSupportTicket();
    ASSERT_TRUE(form->sending());
    // Stands in for the mail service's answer, which the test gives itself.
    form->OnTicketSent(true);
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->CountOf("SupportSent") == 1; }, 120));
    // The first form must be gone before the next is shown, or the lookup by name could return it.
    ASSERT_TRUE(host().RunUntil([] { return !Exists("SupportDialog"); }, 120));

    Dialogs()->ShowSupportDialog("player@example.com", "More help");
    ASSERT_TRUE(host().RunUntil([] { return Revealed("SupportDialog"); }, 120));
    // The old pointer refers to a form that no longer exists, so it is replaced before use.
    form = engine::GameObject::Find("SupportDialog")->GetComponent<SupportDialogScript>();
    // The wait is measured from the ticket sent by the earlier form, so closing and reopening the
    // form does not restart it. 50 s is still short of the minute.
    engine::WallClock::Advance(50LL * 1000000);
    form->SendSupportTicket();
    EXPECT_FALSE(form->sending()) << "50 s after the last ticket";
    EXPECT_EQ(Dialogs()->lastAlert, WLocalization::Get("SupportWait"));
    // 50 s and 15 s make 65 s, past the minute. The refusal left the form open with its texts, so
    // the same form can send now.
    engine::WallClock::Advance(15LL * 1000000);
    form->SendSupportTicket();
    EXPECT_TRUE(form->sending()) << "a minute later";
}

}  // namespace dialogs_test
