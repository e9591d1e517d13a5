/*
 * Fills the visible parts of a league reward row and runs a small button that hides when the
 * player touches elsewhere. A row receives its entry through SetContent and passes it to
 * ShowEntry, which chooses between the own and other look and between a medal with coins and a
 * plain rank with an item. The same row can be filled again with another entry, so each choice
 * also switches off what the opposite one may have left on. RewardText writes one amount into all
 * its text fields.
 */
#include "meta/league/LeagueRewardParts.h"

#include <algorithm>

#include "core/IntExtensions.h"
#include "data/InventoryItemType.h"
#include "data/UserIdHelper.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace tamrik {

using namespace engine;

namespace {
// Objects and renderers are switched only when their state changes.
void Switch(GameObject* go, bool active) {
    // Tests the object's own flag, not whether its parents are active; null is accepted, so
    // callers can pass unset fields.
    if (go && go->activeSelf() != active) go->SetActive(active);
}
void Switch(Component* c, bool enabled) {
    if (c && c->enabled() != enabled) c->setEnabled(enabled);
}

// The item pictures' own factors on their placed scale.
float ItemFactor(InventoryItemType type) {
    switch (type) {
        case InventoryItemType::ZorbelTwister: return 1.26f;
        case InventoryItemType::StartBomb: return 0.9f;
        case InventoryItemType::StartRocket: return 0.96f;
        default: return 1.0f;
    }
}

// The scale found on the first call is kept in placed and multiplied afresh each time. Working
// from the current scale would compound the factor when a row is refilled: 0.5 at 1.26 gives 0.63,
// and a second pass would give about 0.79.
void ShowItem(SpriteRenderer* renderer, std::optional<Vector3>& placed, InventoryItemType type) {
    if (!renderer) return;
    if (!placed) placed = renderer->transform()->localScale();
    renderer->setSprite(SharedImageLibrary::ItemPicture(type));
    renderer->transform()->setLocalScale(*placed * ItemFactor(type));
}
}  // namespace

// ---- RewardText ----------------------------------------------------------------------------

void RewardText::Activate(bool active) { gameObject()->SetActive(active); }

void RewardText::SetRewardAmount(int amount, bool grouped) {
    // Setting an amount also shows the object, so a row that was switched to an item needs no
    // separate activation.
    Activate(true);
    std::string text = std::to_string(amount);
    if (grouped) {
        text = IntExtensions::FormatInt(amount);
        // Grouping commas become spaces, so 12,500 reads 12 500.
        std::replace(text.begin(), text.end(), ',', ' ');
    }
    for (const auto& field : TextFields)
        if (field) field->setText(text);
}

// ---- CLRewardsEntry ------------------------------------------------------------------------

void CLRewardsEntry::SetContent(const std::any& data) {
    // The pointer form of any_cast gives null for another type instead of throwing, so foreign
    // data leaves the row as it was.
    if (const auto* entry = std::any_cast<ListingEntry>(&data)) ShowEntry(*entry);
}

void CLRewardsEntry::ShowEntry(const ListingEntry& entry) {
    // The own id is fetched once per row and kept, as rows may be filled many times.
    if (!m_ownId) m_ownId = UserIdHelper::Instance().UserId();
    const bool isMe = entry.MemberId == *m_ownId;
    Switch(BackgroundSelf.get(), isMe);
    Switch(NicknameSelfText ? NicknameSelfText->gameObject() : nullptr, isMe);
    Switch(BackgroundOther.get(), !isMe);
    Switch(NicknameOtherText ? NicknameOtherText->gameObject() : nullptr, !isMe);
    for (TextRenderer* name : {NicknameSelfText.get(), NicknameOtherText.get()})
        if (name) name->setText(entry.NickName);
    if (ScoreText) ScoreText->setText(std::to_string(entry.Score));
    if (RankText) RankText->setText(std::to_string(entry.Rank));

    // Ranks count from 1 and the lists from 0: rank 2 turns on CoinsRewards[1] and takes medal
    // sprite 1. A rank of 0 or less gets the plain layout.
    const bool medal = entry.Rank >= 1 && entry.Rank <= kCoinRanks;
    const auto item = static_cast<InventoryItemType>(entry.RewardItemId);
    // Runs for both layouts, so a row refilled with a lower-placed player loses its earlier coin
    // picture.
    for (size_t i = 0; i < CoinsRewards.size(); ++i) Switch(CoinsRewards[i].get(), medal && int(i) == entry.Rank - 1);
    if (medal) {
        Switch(InventoryItemContainer.get(), false);
        if (CoinRewardText) CoinRewardText->SetRewardAmount(entry.RewardAmount, false);
        Switch(RankText.get(), false);
        if (MedalSpriteRenderer) {
            Switch(MedalSpriteRenderer.get(), true);
            SharedImageLibrary* library = SharedImageLibrary::Instance();
            MedalSpriteRenderer->setSprite(library ? library->GetMedalSprite(entry.Rank - 1) : nullptr);
        }
        return;
    }
    if (CoinRewardText) Switch(CoinRewardText->gameObject(), false);
    // An item id of 0 means there is no item to show, and the container is hidden.
    Switch(InventoryItemContainer.get(), entry.RewardItemId != 0);
    if (entry.RewardItemId != 0) {
        ShowItem(InventoryItem.get(), m_itemScale, item);
        ShowItem(InventoryItemShadow.get(), m_shadowScale, item);
    }
    // Coins show their picture without a count here; other items get one such as x3, but only for
    // an amount above zero.
    const bool amount = entry.RewardItemId != 0 && item != InventoryItemType::Coins && entry.RewardAmount > 0;
    Switch(ItemAmount.get(), amount);
    if (amount && ItemAmount) ItemAmount->setText("x" + std::to_string(entry.RewardAmount));
    Switch(RankText.get(), true);
    if (MedalSpriteRenderer) {
        Switch(MedalSpriteRenderer.get(), false);
        MedalSpriteRenderer->setSprite(nullptr);
    }
}

// ---- KickButton ----------------------------------------------------------------------------

void KickButton::Awake() {
    m_camera = Camera::main();
    // Starts hidden and waits for Show.
    gameObject()->SetActive(false);
}

void KickButton::Show(bool up) {
    gameObject()->SetActive(true);
    if (Transform* t = transform()->Find("Up")) t->gameObject()->SetActive(up);
    if (Transform* t = transform()->Find("Down")) t->gameObject()->SetActive(!up);
}

bool KickButton::IsActive() const { return gameObject()->activeSelf(); }

void KickButton::Hide() { gameObject()->SetActive(false); }

void KickButton::Update() {
    // Reacts only in the frame where the first touch begins, so dragging or lifting a finger does
    // not hide the button.
    if (Input::touchCount() == 0 || Input::GetTouch(0).phase != TouchPhase::Began) return;
    // Falls back to the current main camera when the one found in Awake is unset.
    Camera* camera = m_camera ? m_camera.get() : Camera::main();
    if (!camera) return;
    const Vector2 screen = Input::GetTouch(0).position;
    const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    const Collider2D* hit = Physics2D::OverlapPoint({world.x, world.y});
    // The button is recognised by object name, so the object with its collider must keep the name
    // kName or a touch on the button itself would hide it.
    if (!hit || hit->gameObject()->name() != kName) Hide();
}

}  // namespace tamrik
