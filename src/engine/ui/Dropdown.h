// Dropdowns: a caption showing the chosen option; a click opens a list of the options over
// everything else (a transparent blocker behind it closes it), and choosing one sets the
// value and closes the list. The list's items are named "Item <i>: <text>" under
// "<dropdown>/Dropdown List/Viewport/Content".
#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

struct OptionData {
    std::string text;
    SpritePtr image;
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    const std::vector<OptionData>& options() const { return m_options; }
    void setOptions(std::vector<OptionData> o);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    int value() const { return m_value; }
    void setValue(int v);
    void SetValueWithoutNotify(int v);
    Text* captionText() const { return m_caption.get(); }
    void setCaptionText(Text* t) { m_caption = t; }
    Image* captionImage() const { return m_captionImage.get(); }
    void setCaptionImage(Image* i) { m_captionImage = i; }
    // Height of one item of the list and how many show before it scrolls.
    float itemHeight() const { return m_itemHeight; }
    void setItemHeight(float h) { m_itemHeight = h; }
    int visibleItems() const { return m_visible; }
    void setVisibleItems(int n) { m_visible = n < 1 ? 1 : n; }

    Event<int> onValueChanged;

    bool expanded() const { return bool(m_list); }
    void Show();
    void Hide();
    void RefreshShownValue();

    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;

private:
    std::vector<OptionData> m_options;
    int m_value = 0;
    Ref<Text> m_caption;
    Ref<Image> m_captionImage;
    Ref<GameObject> m_list;
    Ref<GameObject> m_blocker;
    float m_itemHeight = 60.0f;
    int m_visible = 5;
};

}  // namespace engine::ui
