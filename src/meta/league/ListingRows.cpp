/*
 * Draws the standings rows, fits their popup to tall screens and lets a long list run on a few
 * reused row objects. ListingRows::Setup stores the scroll area, row size and fill callback, Build
 * then places the first rows, and UpdateVisible moves rows between the live list and the pool as
 * the content scrolls. Each spawned row is filled through the callback, which has to lead to
 * InitRow, because the scrolling code finds the next row from RowNumber. ListingPanelFit works
 * apart from the list: its Setup records the arranged layout, and later fits are computed from
 * that record.
 */
#include "meta/league/ListingRows.h"

#include <algorithm>

#include "app/OrientationManager.h"
#include "data/InventoryItemType.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "core/PlayerNameText.h"
#include "ui/SharedImageLibrary.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {
constexpr float kIconScale = 0.45f;
// The fourth byte is alpha: at 200 of 255 the row's background shows through the highlight.
const Color kOwnRow = Color::FromBytes(150, 220, 120, 200);
const Color kRowBack = Color::FromBytes(255, 246, 224);

// Coins in ranks 1 to 3 show as a trophy; any other reward, coins from rank 4 on included, uses
// the item's own picture. RewardLabel and ShowReward test the same condition, so the three have to
// change together, or picture, text and scale would disagree. Null when there is no library.
SpritePtr RewardSprite(int rank, int itemId) {
    SharedImageLibrary* library = SharedImageLibrary::Instance();
    if (!library) return nullptr;
    if (itemId == static_cast<int>(InventoryItemType::Coins) && rank >= 1 && rank <= 3)
        return rank == 1 ? library->GoldTrophy : rank == 2 ? library->SilverTrophy : library->BronzeTrophy;
    return library->GetSpriteByInventoryType(static_cast<InventoryItemType>(itemId));
}
}  // namespace

// 500 coins at rank 2 give "500"; the same coins at rank 4 give "x500".
std::string RewardLabel(int rank, int itemId, int amount) {
    if (itemId == static_cast<int>(InventoryItemType::Coins) && rank >= 1 && rank <= 3) return std::to_string(amount);
    return "x" + std::to_string(amount);
}

ListingRowScript* ListingRowScript::Create(Transform* parent, Vector2 size) {
    RectTransform* rect = UiFactory::CreateRect("row", parent, {0, 0}, size);
    // Anchors and pivot sit at the top centre, so a row's y is minus its distance from the
    // content's top. Spawn places rows by this and UpdateVisible reads it back.
    rect->setAnchorMin({0.5f, 1});
    rect->setAnchorMax({0.5f, 1});
    rect->setPivot({0.5f, 1});
    auto* row = rect->gameObject()->AddComponent<ListingRowScript>();
    row->MyRect = rect;
    Transform* t = rect->transform();
    // Created before the highlight and the texts, so that it is drawn behind them.
    UiFactory::CreateImage("Background", t, "UI/Panel", {0, -size.y / 2}, {size.x, size.y - 6}, kRowBack);
    row->GreenFilter = UiFactory::CreateImage("GreenFilter", t, "UI/Panel", {0, -size.y / 2}, {size.x, size.y - 6}, kOwnRow)
                           ->gameObject();
    const Color dark = UiFactory::DarkText();
    row->OrderText = UiFactory::CreateText("OrderText", t, "", 36, {-size.x / 2 + 40, -size.y / 2}, {70, size.y},
                                           TextAnchor::MiddleCenter, Color::FromBytes(196, 120, 20));
    row->RegularOrderText = UiFactory::CreateText("RegularOrderText", t, "", 28, {-size.x / 2 + 40, -size.y / 2},
                                                  {70, size.y}, TextAnchor::MiddleCenter, dark);
    row->NameText = UiFactory::CreateText("NameText", t, "", 28, {-40, -size.y / 2}, {250, size.y},
                                          TextAnchor::MiddleLeft, dark);
    row->NameText->setSupportRichText(false);
    row->StarCountText = UiFactory::CreateText("StarCountText", t, "", 28, {120, -size.y / 2}, {90, size.y},
                                               TextAnchor::MiddleCenter, dark);
    RectTransform* reward = UiFactory::CreateRect("RewardItemContainer", t, {size.x / 2 - 60, -size.y / 2}, {110, size.y});
    row->RewardItemContainer = reward->gameObject();
    row->TrophyImage = UiFactory::CreateImage("TrophyImage", reward->transform(), "UI/Coin", {-20, 0}, {48, 48});
    row->RewardText = UiFactory::CreateText("RewardText", reward->transform(), "", 24, {29.7f, -21.7f}, {90, 40},
                                            TextAnchor::MiddleCenter, dark);
    return row;
}

// The row number is the zero-based place in the list, while the shown rank comes from the entry,
// so the two are independent. The row may come from the pool with another member's data, which is
// why visibility is set both on and off here.
void ListingRowScript::InitRow(int rowNumber, const ListingEntry& entry, bool isMe, const std::string& shownName) {
    Entry = entry;
    RowNumber = rowNumber;
    if (GreenFilter) {
        GreenFilter->SetActive(isMe);
        // The first row's highlight reaches a little higher.
        if (auto* rect = GreenFilter->GetComponent<RectTransform>()) {
            const Vector2 size = rect->sizeDelta();
            // The base comes from the row, not from the highlight's present height; otherwise a
            // pooled row would grow by 5 each time it served as row 0. At a row height of 80 the
            // base is 74, and row 0 gets 79 with its y raised from -40 to -37.5, which with a
            // centred pivot moves only the upper edge.
            const float base = MyRect ? MyRect->sizeDelta().y - 6 : size.y;
            rect->setSizeDelta({size.x, rowNumber == 0 ? base + 5 : base});
            const float y = MyRect ? -MyRect->sizeDelta().y / 2 : 0;
            rect->setAnchoredPosition({0, rowNumber == 0 ? y + 2.5f : y});
        }
    }
    if (StarCountText) StarCountText->setText(std::to_string(entry.Score));
    PlayerNameText::Show(NameText.get(), shownName, kMaxNameChars);
    // Reads Entry, so it has to come after the assignment at the top.
    ShowReward();
    // One of the two labels shows: rank 3 uses OrderText, rank 4 RegularOrderText. The lower bound
    // sends a rank of 0 to the regular label too.
    const bool top3 = entry.Rank >= 1 && entry.Rank < 4;
    if (OrderText) {
        OrderText->gameObject()->SetActive(top3);
        OrderText->setText(std::to_string(entry.Rank));
    }
    if (RegularOrderText) {
        RegularOrderText->gameObject()->SetActive(!top3);
        RegularOrderText->setText(std::to_string(entry.Rank));
    }
}

void ListingRowScript::ShowReward() {
    if (!RewardItemContainer) return;
    if (Entry.RewardItemId == 0) {
        RewardItemContainer->SetActive(false);
        return;
    }
    // Needed for reused rows: an earlier entry without a reward may have switched the container
    // off.
    RewardItemContainer->SetActive(true);
    const bool trophy = Entry.RewardItemId == static_cast<int>(InventoryItemType::Coins) && Entry.Rank >= 1 && Entry.Rank <= 3;
    if (RewardText) {
        RewardText->gameObject()->SetActive(true);
        RewardText->setText(RewardLabel(Entry.Rank, Entry.RewardItemId, Entry.RewardAmount));
        // A trophy's amount sits at offset zero, other rewards use the offset from Create. Setting
        // both cases undoes what an earlier entry left.
        RewardText->rectTransform()->setAnchoredPosition(trophy ? Vector2{0, 0} : Vector2{29.7f, -21.7f});
    }
    if (TrophyImage) {
        if (SpritePtr sprite = RewardSprite(Entry.Rank, Entry.RewardItemId)) {
            TrophyImage->setSprite(sprite);
            // The native size follows the sprite, so this comes after setSprite; the scale below
            // then brings item icons to 45 percent and leaves trophies whole.
            TrophyImage->SetNativeSize();
        }
        const float s = trophy ? 1.0f : kIconScale;
        TrophyImage->transform()->setLocalScale({s, s, 1});
    }
}

// ---- The panel's fit to the screen -------------------------------------------------------

ListingPanelFit::Part ListingPanelFit::Keep(RectTransform* rect) {
    // A null rect gives an empty part, which Apply skips.
    Part p;
    p.rect = rect;
    if (rect) {
        p.position = rect->anchoredPosition();
        p.size = rect->sizeDelta();
    }
    return p;
}

void ListingPanelFit::Setup(RectTransform* panel, RectTransform* list, std::vector<RectTransform*> above,
                            std::vector<RectTransform*> below, float rowHeight) {
    // Has to run while the parts stand as arranged, since their present sizes and positions become
    // the base of later fits; a call on a grown panel would take the grown size as that base. The
    // last orientation is kept, so after a second Setup only a forced FitTo is sure to act.
    m_panel = Keep(panel);
    m_list = Keep(list);
    m_above.clear();
    m_below.clear();
    for (RectTransform* r : above) m_above.push_back(Keep(r));
    for (RectTransform* r : below) m_below.push_back(Keep(r));
    m_row = rowHeight;
    m_grown = false;
}

void ListingPanelFit::Fit(bool portrait, float heightOverWidth) {
    // Portrait below the tall ratio leaves the flag alone: a ratio of 1.6 following 2.0 keeps the
    // extra row until landscape clears it.
    if (!portrait) m_grown = false;
    else if (heightOverWidth >= kTallRatio) m_grown = true;
    Apply();
}

void ListingPanelFit::FitTo(const Camera* camera, bool force) {
    const bool portrait = OrientationManager::IsPortrait(camera);
    // The stored value starts at -1, which equals neither 0 nor 1, so the first call goes through
    // even without force.
    if (!force && int(portrait) == m_lastPortrait) return;
    m_lastPortrait = int(portrait);
    // The aspect is turned over into height over width: 0.5 gives 2.0, which grows the panel. The
    // lower limit of 0.01 prevents a division by zero.
    Fit(portrait, 1.0f / std::max(0.01f, OrientationManager::GetPortraitAspect(camera)));
}

void ListingPanelFit::Apply() {
    // Everything is computed from the kept values, so repeated calls do not add up. With a row of
    // 80, a panel 800 high becomes 880, the parts above rise by 40 and those below sink by 40; an
    // extra of 0 restores the arrangement.
    const float extra = m_grown ? m_row : 0;
    for (Part* p : {&m_panel, &m_list})
        if (p->rect) p->rect->setSizeDelta({p->size.x, p->size.y + extra});
    for (const Part& p : m_above)
        if (p.rect) p.rect->setAnchoredPosition({p.position.x, p.position.y + extra / 2});
    for (const Part& p : m_below)
        if (p.rect) p.rect->setAnchoredPosition({p.position.x, p.position.y - extra / 2});
}

// ---- The list ---------------------------------------------------------------------------

void ListingRows::Setup(ScrollRect* scroll, Vector2 rowSize, float topMargin, Fill fill) {
    // Only stores the settings; rows appear with Build. Rows already pooled keep the parent and
    // size they were created with.
    m_scroll = scroll;
    m_rowSize = rowSize;
    m_top = topMargin;
    m_fill = std::move(fill);
}

RectTransform* ListingRows::Content() const { return m_scroll ? m_scroll->content() : nullptr; }

float ListingRows::ViewportHeight() const {
    if (!m_scroll) return 0;
    RectTransform* v = m_scroll->viewport();
    return v ? v->rect().height : 0;
}

// The caller picks the end that fits the index, as m_rows and the sibling order both have to run
// from the lowest row to the highest. Null without a scroll content.
ListingRowScript* ListingRows::Spawn(int index, bool atEnd) {
    RectTransform* content = Content();
    if (!content) return nullptr;
    ListingRowScript* row = nullptr;
    // Pooled references may have become null; they are dropped until a live row turns up.
    while (!m_pool.empty() && !row) {
        row = m_pool.back().get();
        m_pool.pop_back();
    }
    if (!row) row = ListingRowScript::Create(content->transform(), m_rowSize);
    row->gameObject()->SetActive(true);
    row->MyRect->setAnchoredPosition({0, -m_top - m_rowSize.y * float(index)});
    row->gameObject()->setName("row_" + std::to_string(index));
    // The callback also has to renew RowNumber, since a reused row still holds its old one.
    if (m_fill) m_fill(*row, index);
    if (atEnd) {
        m_rows.push_back(row);
        row->transform()->SetAsLastSibling();
    } else {
        m_rows.insert(m_rows.begin(), row);
        row->transform()->SetAsFirstSibling();
    }
    return row;
}

// The row stays a child of the content, only inactive; taking it out of m_rows is left to the
// caller.
void ListingRows::Recycle(ListingRowScript* row) {
    if (!row) return;
    row->gameObject()->SetActive(false);
    m_pool.push_back(row);
}

void ListingRows::Clear() {
    for (auto& row : m_rows)
        if (row) Recycle(row.get());
    m_rows.clear();
}

void ListingRows::Build(int count) {
    Clear();
    m_count = std::max(0, count);
    for (int i = 0; i < std::min(m_count, kFirstRows); ++i) Spawn(i, true);
    if (RectTransform* content = Content()) {
        // The content gets its full height though only a few rows exist, so the scroll range is
        // right: 50 rows of 80 without a margin give 4000.
        content->setSizeDelta({content->sizeDelta().x, m_top + m_rowSize.y * float(m_count)});
        content->setAnchoredPosition({0, 0});
    }
}

// With rows of 80, no margin, a window of 600 and 50 entries, a fresh Build holds rows 0 to 6.
// Five passes then add rows 7 to 11, the last starting 280 below the window, and the call returns
// 5.
int ListingRows::UpdateVisible() {
    RectTransform* content = Content();
    if (!content || m_count == 0) return 0;
    int changed = 0;
    for (int pass = 0; pass < kMaxPassesPerFrame; ++pass) {
        m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [](const auto& r) { return !r; }), m_rows.end());
        if (m_rows.empty()) break;
        bool any = false;
        const float y = content->anchoredPosition().y;
        ListingRowScript* first = m_rows.front().get();
        // How far the row's upper edge lies above the window's top; negative when it is below.
        const float top = y + first->MyRect->anchoredPosition().y;
        // The gap between 240 and 400 keeps a row from being spawned and recycled in turn: with
        // rows of 80, one added in front of a row under 240 lies under 320. The size test leaves
        // at least six rows, so there is still one whose number leads to the next.
        if (top > kRecycleBeyond && int(m_rows.size()) >= kFirstRows) {
            m_rows.erase(m_rows.begin());
            Recycle(first);
            any = true;
        } else if (top < kSpawnWithin && first->RowNumber > 0) {
            Spawn(first->RowNumber - 1, false);
            any = true;
        }
        ListingRowScript* last = m_rows.back().get();
        // The same edge measured from the window's lower end, so a row starting 280 below it gives
        // -280.
        const float bottom = y + last->MyRect->anchoredPosition().y + ViewportHeight();
        if (bottom < -kRecycleBeyond && int(m_rows.size()) >= kFirstRows) {
            m_rows.pop_back();
            Recycle(last);
            any = true;
        } else if (bottom > -kSpawnWithin && last->RowNumber + 1 < m_count) {
            Spawn(last->RowNumber + 1, true);
            any = true;
        }
        if (!any) break;
        ++changed;
    }
    return changed;
}

}  // namespace tamrik
