// Geometry of a text drawn character by character, and the effects that change it: bending
// along a curve, popping the characters in one after another, a four-way outline with drop
// copies, and a vertical two-colour gradient with a thick outline. The effects work on a
// vertex stream (four vertices a character: one quad) and reuse pooled vertex lists, so
// a rebuild allocates nothing once the pool is warm.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Math.h"
#include "engine/render/Mesh.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {

struct UIVertex {
    Vector3 position{0, 0, 0};
    Color32 color;
    Vector2 uv{0, 0};
};

// One character of a laid-out text: its four corners (bottom-left, top-left, top-right,
// bottom-right) and its baseline; invisible characters (spaces) have no quad.
struct TextCharacter {
    bool visible = true;
    int firstVertex = 0;  // into the quad list, four a character
    float baseline = 0;
};

struct TextGeometry {
    std::vector<Vector3> quads;  // four corners per visible character
    std::vector<TextCharacter> characters;
    float minX = 0, maxX = 0;
    bool empty() const { return quads.empty(); }
};

// Bends every visible character along `curve` over the text's width, scaled by `scale`: each
// character is lifted to the curve's height at its middle and turned to its slope.
void BendAlongCurve(TextGeometry& text, const AnimationCurve& curve, float scale);

// A list pool: lists come back empty.
template <typename T>
class ObjectPool {
public:
    using Hook = std::function<void(T&)>;
    ObjectPool(Hook onGet = nullptr, Hook onRelease = nullptr) : m_onGet(std::move(onGet)), m_onRelease(std::move(onRelease)) {}
    std::shared_ptr<T> Get() {
        std::shared_ptr<T> element;
        if (m_free.empty()) {
            element = std::make_shared<T>();
            ++m_countAll;
        } else {
            element = m_free.top();
            m_free.pop();
        }
        if (m_onGet) m_onGet(*element);
        return element;
    }
    void Release(const std::shared_ptr<T>& element) {
        if (!m_free.empty() && m_free.top() == element)
            Debug::LogError("Internal error. Trying to destroy object that is already released to pool.");
        if (m_onRelease) m_onRelease(*element);
        m_free.push(element);
    }
    int countAll() const { return m_countAll; }
    int countInactive() const { return int(m_free.size()); }
    int countActive() const { return m_countAll - countInactive(); }

private:
    std::stack<std::shared_ptr<T>> m_free;
    int m_countAll = 0;
    Hook m_onGet, m_onRelease;
};

template <typename T>
class ListPool {
public:
    static std::shared_ptr<std::vector<T>> Get() { return Pool().Get(); }
    static void Release(const std::shared_ptr<std::vector<T>>& list) { Pool().Release(list); }
    static ObjectPool<std::vector<T>>& Pool() {
        static ObjectPool<std::vector<T>> pool(nullptr, [](std::vector<T>& l) { l.clear(); });
        return pool;
    }
};

// The toolkit's shadow step: each vertex in [start, end) is copied unchanged to the end, then
// moved by (dx, dy) and given `color` (its alpha times the vertex's own when `useGraphicAlpha`).
void ApplyShadow(std::vector<UIVertex>& verts, Color32 color, size_t start, size_t end, float dx, float dy,
                 bool useGraphicAlpha);

struct OutlineSettings {
    Color32 effectColor{0, 0, 0, 128};
    Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;
    std::vector<Vector2> offsets{{0, 0}, {0, -6}};
};
// A four-way outline around the text and, for each offset other than (0, 0), a copy shifted by
// offset x font size x 0.02 with its own outline; the text itself stays on top.
void ApplyOutline(std::vector<UIVertex>& stream, const OutlineSettings& settings, float fontSize);

struct GradientOutlineSettings {
    Color topColor{0.9490196f, 0.9882353f, 0.8901961f, 1};
    Color bottomColor{0.6392157f, 0.88235295f, 0.40392157f, 1};
    std::vector<Vector2> shadowPosList{{0, 0}, {0, -6}, {0, -6}};
    std::vector<Color32> colorList{{255, 255, 255, 255}, {86, 115, 59, 255}, {111, 111, 111, 255}};
    Color32 middleoutline{0, 0, 0, 255};
    Vector2 middleoutlineoffset{0.5f, -0.5f};
    Color32 effectColor{0, 0, 0, 128};
    Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;
};
// A vertical gradient over the whole text (top vertex topColor, lowest bottomColor), then a
// thick outline and two coloured drop copies.
void ApplyGradientOutline(std::vector<UIVertex>& stream, const GradientOutlineSettings& settings, float fontSize);

}  // namespace engine
