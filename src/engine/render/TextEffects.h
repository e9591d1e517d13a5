// Components that change how a text's characters are drawn (interface text and text in the
// world alike). A text with one of them enabled is drawn glyph by glyph: its characters are
// laid out as quads, the benders move them, the mesh modifiers add coloured copies, and the
// result is drawn. While nothing moves (nor the text's size on screen) the result is kept as
// one picture, so a still title costs a frame one copy, as a plain label does.
//   TextCurver     bends the text along a curve.
//   TM_WaveScale   bends it once and pops the characters in one after another.
//   OutLineQoh     a four-way outline plus drop copies below the text.
//   TextColor3Qoh  a vertical two-colour gradient, a thick outline and two coloured drop copies.
#pragma once

#include <cstdint>
#include <vector>

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/render/DrawContext.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextMeshEffects.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {

class GameObject;

// What the text gives its effects: the characters' quads (benders) and then the vertex
// stream, four vertices a quad (mesh modifiers). Units are the canvas's, y up.
struct TextMeshContext {
    float fontSize = 0;
    float now = 0;  // unscaled seconds
};

class TextMeshModifier : public Component {
public:
    // Moves the characters' corners.
    virtual void ModifyGeometry(TextGeometry& /*geometry*/, const TextMeshContext& /*ctx*/) {}
    // Adds to or recolours the vertex stream.
    virtual void ModifyMesh(std::vector<UIVertex>& /*stream*/, const TextMeshContext& /*ctx*/) {}
    // Whether the result changes from frame to frame now (it is then drawn afresh each frame).
    virtual bool animating(float /*now*/) const { return false; }
    // Changes whenever a setting that changes the result changes.
    virtual uint64_t stateHash() const = 0;

protected:
    static uint64_t Mix(uint64_t h, float v);
    static uint64_t Mix(uint64_t h, const AnimationCurve& c);
};

// The curve both benders start with.
AnimationCurve DefaultBendCurve();

class TextCurver : public TextMeshModifier {
public:
    AnimationCurve VertexCurve = DefaultBendCurve();
    float CurveScale = 1.0f;

    // Bends now (the text bends on every draw; this is for callers that changed the curve).
    void UpdateView() {}
    void ModifyGeometry(TextGeometry& geometry, const TextMeshContext& ctx) override;
    uint64_t stateHash() const override;
};

class TM_WaveScale : public TextMeshModifier {
public:
    AnimationCurve VertexCurve2 = DefaultBendCurve();
    float CurveScale = 1.0f;
    float delayPerCharacter = 0.03f;
    float duration = 0.3f;
    float overshoot = 6.21f;

    void SetParameters(float newDuration, float newDelayPerCharacter, float newOvershoot);
    // Bends the text and pops its characters in from their centres, left to right. Called
    // again while they still grow, the pop-in starts over from the first character.
    void Animate();
    bool started() const { return m_started; }

    void ModifyGeometry(TextGeometry& geometry, const TextMeshContext& ctx) override;
    bool animating(float now) const override;
    uint64_t stateHash() const override;

private:
    bool m_started = false;
    float m_start = 0;
    mutable int m_characters = 0;
};

class OutLineQoh : public TextMeshModifier {
public:
    OutlineSettings settings;

    void ModifyMesh(std::vector<UIVertex>& stream, const TextMeshContext& ctx) override;
    uint64_t stateHash() const override;
};

class TextColor3Qoh : public TextMeshModifier {
public:
    GradientOutlineSettings settings;

    void ModifyMesh(std::vector<UIVertex>& stream, const TextMeshContext& ctx) override;
    uint64_t stateHash() const override;
};

// Where a laid-out block goes, in the text's local units: its bottom-left corner, its size,
// and how many of its pixel rows show (the rest is cut off).
struct GlyphBlock {
    float x = 0, y = 0, w = 0, h = 0;
    float shownPixels = 0;
    bool visible = true;
};

// Draws a text through the effects on its object, keeping the still result as one picture.
class EffectTextDrawer {
public:
    using Place = std::function<GlyphBlock(const GlyphRun& run)>;
    // False (nothing drawn) when no effect is enabled on `object`; the caller then draws the
    // plain label. `scale` is target pixels a local unit; `fontSize` is in local units.
    bool Draw(GameObject* object, DrawContext& ctx, const Matrix4x4& mvp, Color32 color, float scale, float fontSize,
              const std::string& text, const TextSettings& settings, const Place& place);
    // Times the still result was drawn into a picture (tests, benchmarks).
    int bakes() const { return m_bakes; }

private:
    TexturePtr m_baked;
    uint64_t m_bakedKey = 0;
    Rect m_bakedRect;
    int m_bakes = 0;
    float m_lastScale = 0;
};

}  // namespace engine
