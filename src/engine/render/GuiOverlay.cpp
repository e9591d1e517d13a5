/*
 * Labels are queued as they are requested and turned into textured quads when the frame is drawn.
 * Draw only reads the queue, so drawing twice in one frame shows the same labels twice. The queue
 * is emptied by the world's input and scene unload steps, which the first Label call installs.
 */
#include "engine/render/GuiOverlay.h"

#include <cmath>
#include <vector>

#include "engine/World.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"

namespace engine {

namespace {
struct Pending {
    Rect rect;
    std::string text;
    GuiStyle style;
};
std::vector<Pending>& Queue() {
    static std::vector<Pending> q;
    return q;
}
// Runs its body once per process, so Label can call it every time without adding the clearing
// steps again.
void Install() {
    static bool done = false;
    if (done) return;
    done = true;
    World::Get().AddSystem(World::Phase::Input, [] { Queue().clear(); });
    World::Get().AddSystem(World::Phase::SceneUnload, [] { Queue().clear(); });
    Graphics::EnsureInstalled();
}
}  // namespace

void GuiOverlay::Label(Rect rect, const std::string& text, const GuiStyle& style) {
    Install();
    Queue().push_back({rect, text, style});
}

int GuiOverlay::pendingCount() { return int(Queue().size()); }

void GuiOverlay::Draw(DrawContext& ctx, float scale) {
    if (Queue().empty() || scale <= 0) return;
    for (const Pending& p : Queue()) {
        if (p.text.empty() || p.style.fontSize <= 0) continue;
        const GuiStyle& st = p.style;
        // Points become target pixels here, padding included: x 10 with left padding 4 at scale 2
        // starts at pixel 28.
        Rect inner{(p.rect.x + st.paddingLeft) * scale, (p.rect.y + st.paddingTop) * scale,
                   (p.rect.width - st.paddingLeft - st.paddingRight) * scale,
                   (p.rect.height - st.paddingTop - st.paddingBottom) * scale};
        TextSettings s;
        s.font = st.font;
        s.pixelSize = std::max(1, int(std::lround(float(st.fontSize) * scale)));
        s.style = st.fontStyle;
        s.color = st.textColor;
        s.horizontal = HorizontalOf(st.alignment);
        // Zero means no wrapping, so a rectangle narrower than one pixel after padding is raised
        // to 1 to keep wrapping on.
        s.wrapWidth = st.wordWrap ? std::max(1, int(inner.width)) : 0;
        s.richText = st.richText;
        auto r = TextCache::Render(p.text, s);
        if (!r->texture) continue;
        float w = float(r->width), h = float(r->height);
        int hx = HorizontalOf(st.alignment), vy = VerticalOf(st.alignment);
        // Target pixels, y down.
        float x = hx == 0 ? inner.x : hx == 1 ? inner.x + (inner.width - w) * 0.5f : inner.x + inner.width - w;
        float y = vy == 0 ? inner.y : vy == 1 ? inner.y + (inner.height - h) * 0.5f : inner.y + inner.height - h;
        // The quad has the texture's size, so a whole-pixel corner lines its texels up with target
        // pixels; centring can give halves.
        x = std::round(x);
        y = std::round(y);
        ctx.Use(r->texture, BlendMode::Alpha);
        Color32 k = Color32::From(Color(1, 1, 1, st.textColor.a));
        int a = ctx.AddVertex({x, y}, k, {0, 0}), b = ctx.AddVertex({x + w, y}, k, {1, 0});
        int c = ctx.AddVertex({x, y + h}, k, {0, 1}), d = ctx.AddVertex({x + w, y + h}, k, {1, 1});
        ctx.AddTriangle(a, b, c);
        ctx.AddTriangle(b, d, c);
    }
}

}  // namespace engine
