// Widgets the player presses: interactable or not (canvas groups above can turn it off too),
// and five looks (normal, highlighted, pressed, selected, disabled) shown by tinting the
// target graphic or swapping its sprite. DoStateTransition is the hook for widgets with
// looks of their own.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Graphic;
class Image;

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

struct SpriteState {
    SpritePtr highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool interactable() const { return m_interactable; }
    void setInteractable(bool v) { m_interactable = v; }
    // Interactable itself and in every canvas group above it.
    bool IsInteractable() const;
    Transition transition() const { return m_transition; }
    void setTransition(Transition t) { m_transition = t; }
    const ColorBlock& colors() const { return m_colors; }
    void setColors(const ColorBlock& c) { m_colors = c; }
    const SpriteState& spriteState() const { return m_sprites; }
    void setSpriteState(const SpriteState& s) { m_sprites = s; }
    Graphic* targetGraphic() const { return m_target.get(); }
    void setTargetGraphic(Graphic* g) { m_target = g; }
    Image* image() const;

    SelectionState currentSelectionState() const;
    bool isPointerDown() const { return m_pointerDown; }
    bool isPointerInside() const { return m_pointerInside; }
    void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    // Shows a look; `instant` skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void RefreshState(bool instant);

private:
    bool m_interactable = true;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    SpriteState m_sprites;
    Ref<Graphic> m_target;
    bool m_pointerDown = false;
    bool m_pointerInside = false;
    bool m_selected = false;
    SelectionState m_shown = SelectionState::Normal;
    bool m_hasShown = false;
};

}  // namespace engine::ui
