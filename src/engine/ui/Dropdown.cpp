/*
 * Shows the chosen option in a caption and, on a click, builds a list of toggles to choose from.
 * Show creates two objects: a blocker over the whole root canvas and a scrolling list under the
 * dropdown. A press on either the blocker or a row ends in Hide, which destroys both, so the list
 * is built anew from m_options at each opening. Every change of value is kept within the options
 * and followed by RefreshShownValue.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"

namespace engine::ui {

void Dropdown::setOptions(std::vector<OptionData> o) {
    m_options = std::move(o);
    // A shorter list pulls the value back without raising onValueChanged: value 5 with 3 new
    // options becomes 2. The inner max keeps the upper bound at 0 for an empty list.
    m_value = std::clamp(m_value, 0, std::max(0, int(m_options.size()) - 1));
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) m_options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    m_options.clear();
    m_value = 0;
    RefreshShownValue();
}

void Dropdown::SetValueWithoutNotify(int v) {
    // Empty is handled apart because std::clamp requires its upper bound not to be below the lower
    // one, and it would be -1 here.
    m_value = m_options.empty() ? 0 : std::clamp(v, 0, int(m_options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::setValue(int v) {
    int before = m_value;
    SetValueWithoutNotify(v);
    // Compares after clamping, so asking for 9 while on the last of 3 options raises nothing.
    if (m_value != before) onValueChanged.Invoke(m_value);
}

void Dropdown::RefreshShownValue() {
    // With no options the pointer stays null, which clears the caption text and switches the
    // caption image off.
    const OptionData* o = m_value >= 0 && m_value < int(m_options.size()) ? &m_options[size_t(m_value)] : nullptr;
    if (Text* t = m_caption.get()) t->setText(o ? o->text : std::string());
    if (Image* i = m_captionImage.get()) {
        i->setSprite(o ? o->image : nullptr);
        i->setEnabled(o && o->image);
    }
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    if (expanded()) Hide();
    else Show();
}

void Dropdown::OnDisable() {
    // The blocker lives under the root canvas, not under the dropdown, so it would stay behind and
    // go on covering the canvas if it were not removed here.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Show() {
    if (expanded() || !isActiveAndEnabled() || !IsInteractable() || m_options.empty()) return;
    Canvas* root = gameObject()->GetComponentInParent<Canvas>();
    if (!root) return;
    root = root->rootCanvas();
    const int listOrder = 30000;

    // The blocker: covers the whole canvas behind the list; pressing it closes the list.
    RectTransform* blocker = UiFactory::CreateRect("Blocker", root->transform());
    blocker->Stretch();
    auto* bc = blocker->gameObject()->AddComponent<Canvas>();
    bc->setOverrideSorting(true);
    bc->setSortingLayerID(root->sortingLayerID());
    // One below the list, so the list's rows lie above the blocker while everything sorted lower
    // is covered by it.
    bc->setSortingOrder(listOrder - 1);
    auto* bimg = blocker->gameObject()->AddComponent<Image>();
    bimg->setColor(Color::clear());
    auto* bbtn = blocker->gameObject()->AddComponent<Button>();
    bbtn->setTransition(Transition::None);
    bbtn->onClick.Add([this] { Hide(); });
    m_blocker = blocker->gameObject();

    // The list, under the dropdown so that its items are found by path from it.
    RectTransform* self = RectOf(gameObject());
    float width = self->rect().width;
    // At most m_visible rows show and the rest scroll: 10 options, 4 visible and rows of 30 give a
    // list 4 * 30 + 16 = 136 high over content of 300.
    int shown = std::min(int(m_options.size()), m_visible);
    float height = float(shown) * m_itemHeight + 16.0f;
    ScrollRect* scroll = UiFactory::CreateScrollView("Dropdown List", transform(), {0, 0}, {width, height}, true);
    RectTransform* list = RectOf(scroll->gameObject());
    list->Set({0, 0}, {1, 0}, {0, 2}, {0, height});
    list->setPivot({0.5f, 1.0f});
    auto* lc = list->gameObject()->AddComponent<Canvas>();
    lc->setOverrideSorting(true);
    lc->setSortingLayerID(root->sortingLayerID());
    lc->setSortingOrder(listOrder);
    scroll->setMovementType(MovementType::Clamped);
    m_list = list->gameObject();

    RectTransform* content = scroll->content();
    content->setSizeDelta({0, float(m_options.size()) * m_itemHeight});
    auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->setChildForceExpandHeight(false);
    for (size_t i = 0; i < m_options.size(); ++i) {
        const OptionData& o = m_options[i];
        std::string itemName = "Item " + std::to_string(i) + ": " + o.text;
        Toggle* item = UiFactory::CreateToggle(itemName, content->transform(), o.text, {0, 0}, {width - 16.0f, m_itemHeight},
                                               int(i) == m_value);
        auto* le = item->gameObject()->AddComponent<LayoutElement>();
        le->setPreferredHeight(m_itemHeight);
        // A highlight behind the item so the whole row takes the press.
        auto* bg = item->gameObject()->AddComponent<Image>();
        bg->setColor(int(i) == m_value ? Color(1, 0.93f, 0.75f, 1) : Color(1, 1, 1, 0.01f));
        item->setTargetGraphic(bg);
        int index = int(i);
        // The toggle's new state is ignored: pressing the row already chosen flips its toggle off,
        // yet still picks that row and closes the list, with no event since the value is the same.
        item->onValueChanged.Add([this, index](bool) {
            setValue(index);
            Hide();
        });
    }
}

// Harmless when nothing is open, as OnDisable needs. The references are cleared at once, so a
// second call does not destroy the same objects again.
void Dropdown::Hide() {
    if (GameObject* l = m_list.get()) Object::Destroy(l);
    if (GameObject* b = m_blocker.get()) Object::Destroy(b);
    m_list = nullptr;
    m_blocker = nullptr;
}

}  // namespace engine::ui
