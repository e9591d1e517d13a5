// Masks clip their object's children to the object's rectangle (the screen-aligned box
// around it). A Mask whose image shows a sprite with a shape of its own (a round frame)
// clips to that shape instead: the sprite's ink outline (convex) stretched over the
// rectangle, turned with it. Mask can hide its own graphic; RectMask2D has none to hide.
#pragma once

#include "engine/Component.h"

namespace engine::ui {

class Mask : public Component {
public:
    Mask() { addKind(KindMask); }
    bool showMaskGraphic() const { return m_show; }
    void setShowMaskGraphic(bool v) { m_show = v; }

private:
    bool m_show = true;
};

class RectMask2D : public Component {
public:
    RectMask2D() { addKind(KindRectMask); }
};

}  // namespace engine::ui
