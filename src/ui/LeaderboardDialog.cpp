/*
 * Shows the leaderboard popup with its tabs, and lists that keep live rows just around the visible
 * part. The dialog first shows the entries stored on the device, then asks the back end and reads
 * the store again when the answer comes. Entries reach a panel through PopulateRowData, which
 * holds them back until InitPanel has run. From then on the panel's Update moves a window of
 * pooled rows along with the scroll position, and m_rowViews holds that window in row order. Tabs
 * are chosen by index, so the tab marks and the panels must be listed in the same order.
 */
#include "ui/LeaderboardDialog.h"

#include <algorithm>
#include <cmath>

#include "app/OrientationManager.h"
#include "backend/BackendCaller.h"
#include "backend/FeatureCommands.h"
#include "backend/NetworkHelper.h"
#include "core/PlayerNameText.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "core/pool/ObjectPool.h"
#include "data/DataGuard.h"
#include "data/PlayersLeaderboardDAO.h"
#include "data/UserIdHelper.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"
#include "ui/RankInfoPage.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {
constexpr float kListWidth = 540;
// Sets the size a row is built with. The spacing in the list comes from the panel's own rowSize,
// so changing one without the other makes rows overlap or drift apart.
constexpr float kRowHeight = 100;

GameObject* BuildRow() {
    RectTransform* rect = UiFactory::CreateRect("LeaderboardRowView", nullptr);
    rect->Set({0.5f, 1}, {0.5f, 1}, {0, 0}, {kListWidth - 16, kRowHeight});
    rect->setPivot({0.5f, 1});
    GameObject* root = rect->gameObject();
    auto* row = root->AddComponent<LeaderboardRowView>();
    row->MyRectTransform = rect;
    Transform* t = root->transform();
    UiFactory::CreateImage("Background", t, "UI/PanelInset", {0, -kRowHeight / 2}, {kListWidth - 16, kRowHeight - 6})
        ->setRaycastTarget(false);
    Image* green = UiFactory::CreateImage("GreenFilter", t, "UI/Button", {0, -kRowHeight / 2}, {kListWidth - 16, kRowHeight},
                                          Color{0.55f, 0.95f, 0.55f, 0.55f});
    green->setRaycastTarget(false);
    // Kept as an object of its own so that InitRow can switch the green tint on for the player's
    // own row.
    row->GreenFilter = green->gameObject();
    const Color dark = UiFactory::DarkText();
    row->SpecialOrder = UiFactory::CreateText("SpecialOrder", t, "", 44, {-220, -kRowHeight / 2}, {70, 80},
                                              TextAnchor::MiddleCenter, Color{0.85f, 0.55f, 0.05f, 1});
    row->SpecialOrder->setFontStyle(FontStyle::Bold);
    row->Order = UiFactory::CreateText("Order", t, "", 34, {-220, -kRowHeight / 2}, {70, 80}, TextAnchor::MiddleCenter, dark);
    row->NameText = UiFactory::CreateText("NameText", t, "", 32, {-30, -kRowHeight / 2}, {290, 80},
                                          TextAnchor::MiddleLeft, dark);
    // Player names are shown letter by letter; with rich text on, a name containing tags would
    // change how the row looks.
    row->NameText->setSupportRichText(false);
    row->LevelText = UiFactory::CreateText("LevelText", t, "", 32, {150, -kRowHeight / 2}, {90, 80},
                                           TextAnchor::MiddleCenter, dark);
    RectTransform* league = UiFactory::CreateRect("LeagueLevelGo", t, {220, -kRowHeight / 2}, {70, 70});
    row->LeagueLevelGo = league->gameObject();
    UiFactory::CreateImage("Badge", league->transform(), "UI/ButtonOrange", {0, 0}, {64, 64});
    row->LeagueLevelText = UiFactory::CreateText("LeagueLevelText", league->transform(), "", 28, {0, 0}, {64, 64});
    return root;
}

// Goes through the whole subtree, because setting the layer of an object does not change its
// children.
void SetLayer(Transform* t, int layer) {
    t->gameObject()->setLayer(layer);
    for (int i = 0; i < t->childCount(); ++i) SetLayer(t->GetChild(i), layer);
}

}  // namespace

Template& LeaderboardPanel::RowTemplate() {
    // Built on first use and shared by the panels. Its address identifies the pool in CreatePool
    // and Spawn, so it has to stay one lasting object.
    static Template row("LeaderboardRowView", &BuildRow);
    return row;
}

// ---- Rows ----

void LeaderboardRowView::InitRow(int rowNumber, const PlayersLeaderboardScrollItemData& data) {
    // Rows come from a pool and may still show another player, so both the shown and the hidden
    // state of every part is set again here.
    item = data;
    RowNumber = rowNumber;
    const PlayersLeaderboardEntity& e = data.Entity;
    if (LevelText) LevelText->setText(std::to_string(e.Score));
    // A score of zero or less hides the badge; the text under it is still updated.
    if (LeagueLevelGo) LeagueLevelGo->SetActive(e.CLScore > 0);
    if (LeagueLevelText) LeagueLevelText->setText(std::to_string(e.CLScore));
    // Names come from other players: shown as typed, never read as markup.
    PlayerNameText::Show(NameText.get(), e.NickName, PlayerNameText::kDefaultMaxChars, kNoName);
    if (GreenFilter) GreenFilter->SetActive(e.UserId == UserIdHelper::Instance().UserId());
    // OrderNo counts from 0 and the shown place from 1. Numbers 0 to 2 use the larger gold label
    // for places 1 to 3, and number 3 is the first in the ordinary label, as "4". One of the two
    // labels is hidden in each case.
    const int n = data.OrderNo;
    const bool special = n < 3;
    if (SpecialOrder) {
        SpecialOrder->gameObject()->SetActive(special);
        if (special) SpecialOrder->setText(std::to_string(n + 1));
    }
    if (Order) {
        Order->gameObject()->SetActive(!special);
        if (!special) Order->setText(std::to_string(n + 1));
    }
    MyRectTransform = gameObject()->GetComponent<RectTransform>();
}

// ---- Panels ----

void LeaderboardPanel::InitPanel() {
    // Runs on every choice of the tab, but the setup inside happens once. Without ScrollContent
    // the panel stays uninitialized and a later call tries again.
    if (!m_initialized && ScrollContent) {
        m_content = ScrollContent.get();
        // Climbs from the content to the viewport and on to the object that holds the ScrollRect;
        // if that one has none, the content's direct parent is tried.
        Transform* parent = ScrollContent->transform()->parent();
        m_viewport = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
        Transform* holder = parent ? parent->parent() : nullptr;
        m_scrollRect = holder ? holder->gameObject()->GetComponent<ScrollRect>() : nullptr;
        if (!m_scrollRect && parent) m_scrollRect = parent->gameObject()->GetComponent<ScrollRect>();
        m_items.clear();
        focusIndex = 0;
        // Rows are dropped at two row heights outside the view but added within one. A newly added
        // row thus lies less than two heights out and is not dropped by the next step, which would
        // otherwise go on for ever.
        recycleDistance = 2 * rowSize.y;
        spawnDistance = rowSize.y;
        // Rows are made as they are first needed and reused after that.
        ObjectPool::CreatePool(&RowTemplate(), 0);
        m_initialized = true;
    }
    if (m_scrollRect) m_scrollRect->StopMovement();
    RefreshStatus();
    // Entries that came before the panel was ready are filled in now. They are moved out and the
    // holder is cleared first, so they are not filled in twice.
    if (m_pendingItems) {
        auto pending = std::move(*m_pendingItems);
        m_pendingItems.reset();
        PopulateRowData(std::move(pending), m_pendingFocus);
    }
}

void LeaderboardPanel::SetActive(bool active) {
    m_isActive = active;
    gameObject()->SetActive(active);
    // The connection may have changed while the panel was hidden, so the loading and warning signs
    // are worked out again when it is shown.
    if (active) RefreshStatus();
}

void LeaderboardPanel::RefreshStatus() {
    const bool empty = m_items.empty();
    // Loading is shown just while the panel is empty, online and has not been given a list. Once
    // it has been given one, even an empty one, the sign gives way to the warning text.
    const bool loading = empty && NetworkHelper::IsThereConnection() && !m_hasData;
    if (LoadingAnimation) LoadingAnimation->SetActive(loading);
    if (NoConnectionWarningGo) NoConnectionWarningGo->SetActive(empty && !loading);
}

// Hands the row back to the pool but does not take it out of m_rowViews; the callers do that
// themselves.
void LeaderboardPanel::Recycle(LeaderboardRowView* row) {
    if (row) ObjectPool::Recycle(row->gameObject());
}

// Takes a row from the pool, places it by its index and adds it at one end of the window. The
// index must be the direct neighbour of that end, as WindowStep relies on the live rows being
// consecutive. An index outside the list is ignored.
void LeaderboardPanel::Spawn(int index, bool append) {
    if (!m_content || index < 0 || index >= int(m_items.size())) return;
    GameObject* go = ObjectPool::Spawn(&RowTemplate(), Vector3::zero(), Quaternion::identity());
    if (!go) return;
    go->transform()->SetParent(m_content->transform(), false);
    // The template is built without a parent, so the row and its children are given the list's
    // layer here.
    SetLayer(go->transform(), m_content->gameObject()->layer());
    auto* rect = go->GetComponent<RectTransform>();
    // The place follows from the index alone, not from the neighbouring rows. With no margin and
    // rows 100 high, index 3 stands at -300.
    if (rect) rect->setAnchoredPosition({0, -topMargin.y - rowSize.y * float(index)});
    auto* row = go->GetComponent<LeaderboardRowView>();
    if (!row) return;
    row->InitRow(index, m_items[size_t(index)]);
    if (append) {
        m_rowViews.push_back(row);
        go->transform()->SetAsLastSibling();
    } else {
        m_rowViews.push_front(row);
        go->transform()->SetAsFirstSibling();
    }
}

void LeaderboardPanel::PopulateRowData(std::vector<PlayersLeaderboardScrollItemData> items, int focus) {
    // Before InitPanel there is no content to put rows in, so the list is kept for it. A second
    // call before then replaces the first list.
    if (!m_initialized) {
        m_pendingItems = std::move(items);
        m_pendingFocus = focus;
        return;
    }
    // Remembered before the flag is set, because the first fill scrolls to the focus while later
    // ones leave the scroll position alone.
    const bool hadData = m_hasData;
    m_hasData = true;
    m_items = std::move(items);
    focusIndex = focus;
    // The old rows show entries of the previous list, so they go back to the pool before the
    // window is built again.
    for (auto& row : m_rowViews) Recycle(row.get());
    m_rowViews.clear();
    const int count = int(m_items.size());
    // The first fill is built around the focus, where the list is then scrolled to; a refresh
    // keeps the rows where the player is looking.
    const int centre = hadData ? FirstVisibleRow() : focus;
    for (int i = std::max(0, centre - rowsAroundFocus); i <= std::min(centre + rowsAroundFocus, count - 1); ++i)
        Spawn(i, true);
    // The height covers the whole list and not just the live rows, so the scroll range is right
    // although most rows may not exist.
    if (m_content) m_content->setSizeDelta({0, topMargin.y + rowSize.y * float(count)});
    if (!hadData && m_content) {
        const float h = m_viewport ? m_viewport->rect().height : 0.0f;
        const float contentHeight = topMargin.y + rowSize.y * float(count);
        // Centres the focused row, counting the focus from 1. With no margin, rows of 100, a view
        // of 700, 50 entries and focus 11, the middle of the row lies at 1050 and y becomes 700.
        // The upper limit stops at the end of the list, and the 0 covers short lists and a focus
        // of -1.
        const float y = std::max(0.0f, std::min(topMargin.y + rowSize.y * (float(focus) - 0.5f) - h / 2, contentHeight - h));
        m_content->setAnchoredPosition({0, y});
    }
    if (m_isActive) RefreshStatus();
}

int LeaderboardPanel::FirstVisibleRow() const {
    if (!m_content || m_items.empty()) return 0;
    // The scroll position grows as the list moves up: at 250, with no margin and rows of 100, the
    // first visible row is 2. The clamp covers positions above the first row and past the last.
    const int row = int(std::floor((m_content->anchoredPosition().y - topMargin.y) / rowSize.y));
    return std::clamp(row, 0, int(m_items.size()) - 1);
}

// Moves the window towards the scroll position by at most one row at each end and says whether
// something changed, so that Update can repeat it until nothing does. With no live rows it does
// nothing; PopulateRowData starts the window.
bool LeaderboardPanel::WindowStep() {
    if (m_items.empty() || m_rowViews.empty() || !m_content) return false;
    // Rows destroyed from outside are forgotten.
    m_rowViews.remove_if([](const Ref<LeaderboardRowView>& r) { return !r; });
    if (m_rowViews.empty()) return false;
    const float contentY = m_content->anchoredPosition().y;
    const float viewportHeight = m_viewport ? m_viewport->rect().height : 0.0f;
    // A jump (a fling, a scroll set from code) that leaves no live row in view starts the window
    // again where the view is, rather than walking row by row through everything in between.
    const int firstVisible = FirstVisibleRow();
    // The added one allows for a row that is partly in view at the lower edge.
    const int lastVisible = firstVisible + int(viewportHeight / rowSize.y) + 1;
    // The live rows are consecutive and in order, so comparing the two ends is enough to see that
    // none of them is in view.
    if (m_rowViews.back()->RowNumber < firstVisible || m_rowViews.front()->RowNumber > lastVisible) {
        for (auto& row : m_rowViews) Recycle(row.get());
        m_rowViews.clear();
        // One row is enough for a new start; the following steps add its neighbours on both sides.
        Spawn(firstVisible, true);
        return true;
    }
    auto rowY = [](const Ref<LeaderboardRowView>& r) {
        auto* rect = r->gameObject()->GetComponent<RectTransform>();
        return rect ? rect->anchoredPosition().y : 0.0f;
    };
    bool changed = false;
    // How far the first live row's top lies above the top of the view. Scrolled to 350 with rows
    // of 100, row 1 at -100 gives 250, which is beyond 200, and is recycled; row 2 gives 150 and
    // stays.
    const float top = contentY + rowY(m_rowViews.front());
    if (top > recycleDistance) {
        Recycle(m_rowViews.front().get());
        m_rowViews.pop_front();
        changed = true;
    } else if (top < spawnDistance && m_rowViews.front()->RowNumber > 0) {
        Spawn(m_rowViews.front()->RowNumber - 1, false);
        changed = true;
    }
    // The front row may have been the last one left, and back() must not be called on an empty
    // list.
    if (m_rowViews.empty()) return changed;
    // Measures the last live row's top from the lower edge of the view, negative when it is below.
    // With a view of 700 at the top of the list, row 7 gives 0 and row 8 is added; row 8 gives
    // -100, which is not above the limit, so adding stops there.
    const float bottom = contentY + rowY(m_rowViews.back()) + viewportHeight;
    if (bottom < -recycleDistance) {
        Recycle(m_rowViews.back().get());
        m_rowViews.pop_back();
        return true;
    }
    if (bottom > -spawnDistance && m_rowViews.back()->RowNumber + 1 < int(m_items.size())) {
        Spawn(m_rowViews.back()->RowNumber + 1, true);
        return true;
    }
    return changed;
}

void LeaderboardPanel::Update() {
    // Each step moves one edge of the window by a row; after a jump a step restarts the window
    // in view, so a few more steps than the view holds rows always settle it within the frame.
    const float viewportHeight = m_viewport ? m_viewport->rect().height : 0.0f;
    // An upper limit on the work of one frame: a view of 700 with rows of 100 allows 30 steps. The
    // loop stops at the first step that changes nothing, so a list at rest costs a single step.
    const int steps = 2 * (int(viewportHeight / rowSize.y) + 4) + 8;
    for (int i = 0; i < steps && WindowStep(); ++i) {
    }
}

std::vector<int> LeaderboardPanel::LiveRowNumbers() const {
    std::vector<int> out;
    for (const auto& r : m_rowViews)
        if (r) out.push_back(r->RowNumber);
    return out;
}

// Returns null for a row outside the window, even if the list has an entry for it.
LeaderboardRowView* LeaderboardPanel::LiveRow(int rowNumber) const {
    for (const auto& r : m_rowViews)
        if (r && r->RowNumber == rowNumber) return r.get();
    return nullptr;
}

// ---- The dialog ----

namespace {
LeaderboardPanel* MakePanel(Transform* parent, const std::string& name, LeaderboardPanelType type, Vector2 position,
                            Vector2 size) {
    RectTransform* holder = UiFactory::CreateRect(name, parent, position, size);
    auto* panel = holder->gameObject()->AddComponent<LeaderboardPanel>();
    panel->PanelType = type;
    ScrollRect* scroll = UiFactory::CreateScrollView("ScrollView", holder->transform(), {0, 0}, size);
    // The list stops at its ends instead of being pulled past them.
    scroll->setMovementType(MovementType::Clamped);
    panel->ScrollContent = scroll->content();
    // The two signs are children of the holder and not of the scrolled content, so they stay in
    // place and are not mixed with the pooled rows.
    panel->LoadingAnimation =
        UiFactory::CreateText("LoadingAnimation", holder->transform(), WLocalization::Get("Loading"), 32, {0, 0},
                              {400, 60}, TextAnchor::MiddleCenter, UiFactory::DarkText())
            ->gameObject();
    panel->NoConnectionWarningGo =
        UiFactory::CreateText("NoConnectionWarning", holder->transform(), WLocalization::Get("LeaderboardNoConnection"), 30,
                              {0, 0}, {460, 120}, TextAnchor::MiddleCenter, UiFactory::DarkText())
            ->gameObject();
    // Both start hidden; RefreshStatus decides which one to show once the panel is prepared or
    // activated.
    panel->LoadingAnimation->SetActive(false);
    panel->NoConnectionWarningGo->SetActive(false);
    return panel;
}
}  // namespace

LeaderboardDialog* LeaderboardDialog::Create() {
    GameObject* dialog = DialogPanel::Create("LeaderboardDialog", {620, 1000});
    auto* d = dialog->AddComponent<LeaderboardDialog>();
    Transform* top = DialogPanel::TopSection(dialog);
    d->DialogCanvasRect = top->gameObject()->GetComponent<RectTransform>();
    DialogPanel::AddText(dialog, "TitleText", WLocalization::Get("Leaderboard"), 48, {0, 440}, {500, 80}, true);
    Button* close = DialogPanel::AddButton(dialog, "CloseButton", "X", {265, 445}, {70, 70}, "UI/ButtonRed");
    Wire(close, [d] { d->CancelClicked(); });
    // The ranks explained, on a page of their own above the popup.
    Button* ranks = DialogPanel::AddButton(dialog, "RankInfoButton", "i", {-265, 445}, {70, 70}, "UI/ButtonOrange");
    Wire(ranks, [d] { RankInfoPage::Show(d->m_manager, 0); });

    RectTransform* holder = UiFactory::CreateRect("InnerPanelHolder", top, {0, 0}, {620, 1000});
    d->InnerPanelHolder = holder->gameObject();
    const char* tabKeys[] = {"LeaderboardGlobal", "LeaderboardLocal", "LeaderboardFriends"};
    for (int i = 0; i < 3; ++i) {
        const float x = -190.0f + 190.0f * float(i);
        Button* tab = UiFactory::CreateButton(std::string("Tab") + std::to_string(i), holder->transform(),
                                              WLocalization::Get(tabKeys[i]), {x, 350}, {180, 70}, "UI/ButtonOrange");
        Image* selected =
            UiFactory::CreateImage("Selected", tab->transform(), "UI/Button", {0, -40}, {170, 8}, Color::white());
        selected->setRaycastTarget(false);
        // Pushed in tab order, because OnTabSelected finds the mark by the same index as the
        // panel.
        d->SelectedTabs.push_back(selected->gameObject());
        Wire(tab, [d, i] { d->OnTabSelected(i); });
    }
    Button* lastSeason = UiFactory::CreateButton("LastSeasonButton", holder->transform(),
                                                 WLocalization::Get("LastSeason"), {-150, -425}, {260, 70},
                                                 "UI/ButtonOrange");
    Wire(lastSeason, [d] { d->OpenLastSeason(); });
    // The last-season list lies outside the tab holder, with its own way back.
    d->SelectedTabs.push_back(nullptr);

    const Vector2 listSize{kListWidth, 700};
    d->GlobalPanel = MakePanel(holder->transform(), "GlobalPanel", LeaderboardPanelType::Global, {0, -40}, listSize);
    d->LocalPanel = MakePanel(holder->transform(), "LocalPanel", LeaderboardPanelType::Local, {0, -40}, listSize);
    LeaderboardPanel* friends =
        MakePanel(holder->transform(), "FriendsPanel", LeaderboardPanelType::Friends, {0, -40}, listSize);
    // Placed beside the tab holder and not inside it, so it can still be seen when OpenLastSeason
    // hides the holder with the tabs and the other lists.
    d->LastSeasonGlobalPanel =
        MakePanel(top, "LastSeasonGlobalPanel", LeaderboardPanelType::GlobalLastSeason, {0, -40}, listSize);
    Button* back = UiFactory::CreateButton("CloseLastSeasonButton", d->LastSeasonGlobalPanel->transform(),
                                           WLocalization::Get("LeaderboardGlobal"), {0, 390}, {260, 70},
                                           "UI/ButtonOrange");
    Wire(back, [d] { d->CloseLastSeason(); });
    // The order matters: indexes 0 to 2 are the three tabs as created above, and 3 is the last
    // season, which OpenLastSeason selects by that number.
    d->InnerPanels = {d->GlobalPanel.get(), d->LocalPanel.get(), friends, d->LastSeasonGlobalPanel.get()};
    d->YourRankText = DialogPanel::AddText(dialog, "YourRankText", "", 34, {120, -425}, {300, 60}, true);
    return d;
}

Vector2 LeaderboardDialog::SizeFor(Vector2 arranged, bool portrait, float ratio) {
    if (!portrait) return arranged;
    // Squarer screens in portrait get a popup that is 80 shorter. At 4:3, a ratio of 1.33, a size
    // of 620 by 1000 becomes 620 by 920; at 16:9, 1.78, it stays as it is.
    if (ratio <= 1.5f) return {arranged.x, arranged.y - 80};
    return arranged;
}

void LeaderboardDialog::ResizeForOrientation() {
    if (!DialogCanvasRect) return;
    float ratio = m_camera ? m_camera->aspect() : 0.5625f;
    // Turns the ratio into long side over short side, so 0.5625 becomes about 1.78. The check for
    // more than 0 avoids dividing by zero.
    if (ratio > 0 && ratio < 1) ratio = 1 / ratio;
    // Starts from the size stored when the dialog was arranged, not from the current one;
    // otherwise each turn of the screen could take off another 80.
    DialogCanvasRect->setSizeDelta(SizeFor(m_arrangedCanvasSize, m_isPortrait, ratio));
}

void LeaderboardDialog::ArrangeDialog(DialogManager* manager, Camera* camera) {
    m_camera = camera;
    m_manager = manager;
    m_isPortrait = OrientationManager::IsPortrait(camera);
    // Must be read before ResizeForOrientation changes it, since later resizes start from this
    // value.
    if (DialogCanvasRect) m_arrangedCanvasSize = DialogCanvasRect->sizeDelta();
    if (InnerPanelHolder) InnerPanelHolder->SetActive(true);
    // Prepares and shows the global panel first, so the stored entries read by the next call can
    // go straight into it while the request to the back end is still to come.
    OnTabSelected(0);
    UpdateLeaderboardScroll(false);
    StartRoutine(GetListFromServer());
    ResizeForOrientation();
    m_arranged = true;
}

void LeaderboardDialog::Update() {
    if (!m_arranged) return;
    // Counts real time, so a changed or stopped time scale does not affect it. The orientation is
    // looked at about ten times a second rather than each frame.
    m_watch += Time::unscaledDeltaTime();
    if (m_watch < 0.1f) return;
    m_watch = 0;
    const bool portrait = OrientationManager::IsPortrait(m_camera);
    if (portrait == m_isPortrait) return;
    m_isPortrait = portrait;
    ResizeForOrientation();
}

void LeaderboardDialog::OnTabSelected(int tab) {
    if (tab < 0 || tab >= int(InnerPanels.size())) return;
    // The panel is prepared before it is made active, so entries waiting for it are already in
    // place when it appears.
    if (InnerPanels[size_t(tab)]) InnerPanels[size_t(tab)]->InitPanel();
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    for (size_t i = 0; i < SelectedTabs.size(); ++i)
        if (SelectedTabs[i]) SelectedTabs[i]->SetActive(int(i) == tab);
    for (size_t i = 0; i < InnerPanels.size(); ++i)
        if (InnerPanels[i]) InnerPanels[i]->SetActive(int(i) == tab);
}

void LeaderboardDialog::OpenLastSeason() {
    if (LastSeasonGlobalPanel) LastSeasonGlobalPanel->InitPanel();
    // Hides the tabs and their lists together; the panel for the last season has its own button
    // that leads back through CloseLastSeason.
    if (InnerPanelHolder) InnerPanelHolder->SetActive(false);
    OnTabSelected(3);
}

void LeaderboardDialog::CloseLastSeason() {
    if (InnerPanelHolder) InnerPanelHolder->SetActive(true);
    OnTabSelected(0);
}

Routine LeaderboardDialog::GetListFromServer() {
    if (NetworkHelper::IsThereConnection()) co_yield WaitRealSeconds(0.2);
    // The answer may come after the dialog has been closed, so the callback checks this reference
    // before it touches anything.
    Ref<LeaderboardDialog> self = this;
    BackendCaller::Instance().Send(CommandList{std::make_shared<GetAllLeaderboardsCommand>([self](bool success) {
        if (!self) return;
        // Called for a failure as well, so entries stored earlier are still shown. A panel already
        // filled is refreshed where the player is looking.
        self->UpdateLeaderboardScroll(success);
        // The back end could not be reached and nothing is stored from an earlier visit: the
        // list says it needs a connection instead of loading for ever.
        if (LeaderboardPanel* global = self->GlobalPanel.get(); !success && global && !global->hasData() && !global->hasPending())
            global->PopulateRowData({}, -1);
        // Only the global list comes from the back end: tabs that nothing has fed are told
        // there is nothing, so that they stop showing the loading sign.
        for (auto& inner : self->InnerPanels)
            if (auto* panel = dynamic_cast<LeaderboardPanel*>(inner.get()))
                if (panel != self->GlobalPanel.get() && !panel->hasData() && !panel->hasPending())
                    panel->PopulateRowData({}, -1);
    })});
}

void LeaderboardDialog::UpdateLeaderboardScroll(bool) {
    // A list that cannot be read (the database refuses) shows as none.
    auto entries = GuardDb(LogTags::DIALOG, "Reading the players' leaderboard", std::optional<std::vector<PlayersLeaderboardEntity>>(),
                           [] { return PlayersLeaderboardDAO::Instance().GetLeaderBoardEntries(GetAllLeaderboardsCommand::GlobalPlayersLeaderboard); });
    // With nothing stored the panel is left untouched, so it can go on showing the loading sign
    // until the request ends.
    if (!entries || entries->empty()) return;
    const int64_t me = UserIdHelper::Instance().UserId();
    std::vector<PlayersLeaderboardScrollItemData> items;
    items.reserve(entries->size());
    int own = -1;
    for (size_t i = 0; i < entries->size(); ++i) {
        // The player's own place, counted from 1, and -1 if they are not in the list; the first
        // match wins. The same number serves as the focus for scrolling.
        if ((*entries)[i].UserId == me && own < 0) own = int(i) + 1;
        items.emplace_back((*entries)[i], int32_t(i));
    }
    // Read before the next line moves the list away, after which its size could not be relied on.
    const size_t count = items.size();
    if (GlobalPanel) GlobalPanel->PopulateRowData(std::move(items), own);
    if (YourRankText) {
        YourRankText->gameObject()->SetActive(true);
        // A player in third place sees "3" after the label. One who is missing from a list of 50
        // sees "< 50", meaning a place below those listed.
        YourRankText->setText(WLocalization::Get("YourRank") +
                              (own > 0 ? std::to_string(own) : "< " + std::to_string(count)));
    }
}

// Fills three lists in one call, each with its own focus counted from 1. Without the global and
// local panels nothing is filled, not even the last season.
void LeaderboardDialog::LeaderboardUpdater(std::vector<PlayersLeaderboardScrollItemData> global, int globalFocus,
                                           std::vector<PlayersLeaderboardScrollItemData> lastSeason,
                                           int lastSeasonFocus, std::vector<PlayersLeaderboardScrollItemData> local,
                                           int localFocus) {
    if (!GlobalPanel || !LocalPanel) return;
    GlobalPanel->PopulateRowData(std::move(global), globalFocus);
    if (LastSeasonGlobalPanel) LastSeasonGlobalPanel->PopulateRowData(std::move(lastSeason), lastSeasonFocus);
    LocalPanel->PopulateRowData(std::move(local), localFocus);
}

void LeaderboardDialog::OnDestroy() {
    // Cleared so that a late call to LeaderboardUpdater or UpdateLeaderboardScroll finds no panel
    // to fill.
    GlobalPanel = nullptr;
    LocalPanel = nullptr;
    DialogScript::OnDestroy();
}

}  // namespace tamrik
