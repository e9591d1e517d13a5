// On/off switches: a click flips isOn (while interactable), the check graphic shows when on,
// and onValueChanged reports each change.
#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return m_on; }
    void setIsOn(bool v);
    void SetIsOnWithoutNotify(bool v);
    Graphic* graphic() const { return m_graphic.get(); }
    void setGraphic(Graphic* g);

    Event<bool> onValueChanged;

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;

private:
    void ShowCheck(bool instant);
    bool m_on = true;
    Ref<Graphic> m_graphic;
};

}  // namespace engine::ui
