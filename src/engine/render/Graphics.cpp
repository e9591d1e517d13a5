#include "engine/render/Graphics.h"
#include "engine/render/SpriteMask.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/World.h"
#include "engine/render/ArtCache.h"
#include "engine/render/DrawContext.h"
#include "engine/render/GuiOverlay.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/sdl/SdlDevice.h"

namespace engine {

namespace {
// What a camera drew on one device: each renderer's drawing (as a hash) in the last frame,
// and the renderers in the kept picture of its still part.
struct CacheKey {
    const RenderDevice* device;
    int camera;
    bool operator<(const CacheKey& o) const { return device != o.device ? device < o.device : camera < o.camera; }
};
struct CameraCache {
    std::vector<std::pair<const Renderer*, uint64_t>> lastFrame;
    std::vector<int> stillFrames;
    std::vector<std::pair<const Renderer*, uint64_t>> layer;
    bool layerValid = false;
    IntRect area;
    Color clear;
    int width = 0, height = 0;
    uint64_t seenFrame = 0;
};

// One camera's drawing, renderer by renderer: renderer i's commands in the recording end at
// ends[i] and hash to signatures[i].
struct CameraRecording {
    std::vector<std::pair<const Renderer*, uint64_t>> signatures;
    std::vector<size_t> ends;
    size_t From(size_t i) const { return i == 0 ? 0 : ends[i - 1]; }
};

struct GraphicsState {
    std::unique_ptr<RenderDevice> device;
    std::vector<Ref<Renderer>> drawn;
    int frames = 0;
    bool installed = false;
    // A frame end on a device that does not rasterise skips the walk; what it would have
    // drawn is worked out when somebody asks.
    bool drawnStale = false;
    bool layersEnabled = true;
    uint64_t renderSerial = 0;
    // Each camera's recording and the overlays', kept across frames so that their room is reused.
    std::vector<DrawRecording> recordings;
    std::vector<CameraRecording> cameraRecordings;
    DrawRecording overlayRecording;
    DrawRecording keptRecording;
    std::vector<Texture*> pendingTextures;
    // Textures whose pictures were found kept in the art cache: left to be read when drawn,
    // and not looked up again each frame they stay pending.
    std::unordered_set<uint64_t> keptTextures;
    std::vector<Rect> movingBoxes;
    std::map<CacheKey, CameraCache> cameras;
};
GraphicsState& G() {
    static GraphicsState g;
    return g;
}

struct Key {
    int layerValue;
    int order;
    float depth;
    int tree;
    uint64_t seq;
};

bool Before(const Key& a, const Key& b) {
    if (a.layerValue != b.layerValue) return a.layerValue < b.layerValue;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.tree != b.tree) return a.tree < b.tree;
    return a.seq < b.seq;
}

struct Item {
    Renderer* renderer;
    int order;
    int tree;
    // Keys from the outermost sorting group down to the renderer's own.
    std::vector<Key> chain;
};

// Pre-order index of every live, active object.
void Walk(GameObject* go, int& counter, std::unordered_map<const GameObject*, int>& out) {
    out[go] = counter++;
    for (Transform* child : go->transform()->children()) {
        GameObject* c = child->gameObject();
        if (c->alive() && c->activeSelf()) Walk(c, counter, out);
    }
}

std::vector<Item> Gather() {
    std::unordered_map<const GameObject*, int> tree;
    int counter = 0;
    for (GameObject* go : World::Get().ObjectsInOrder())
        if (go->alive() && !go->transform()->parent() && go->activeSelf()) Walk(go, counter, tree);
    std::vector<Item> items;
    uint64_t seq = 0;
    for (Renderer* r : Renderer::All()) {
        ++seq;
        if (!r->alive() || !r->enabled() || !r->drawsItself()) continue;
        auto it = tree.find(r->gameObject());
        if (it == tree.end()) continue;
        Item item{r, r->sortingOrder(), it->second, {}};
        item.chain.push_back({SortingLayer::GetLayerValueFromID(r->sortingLayerID()), r->sortingOrder(), r->sortingDepth(),
                              it->second, seq});
        for (Transform* t = r->transform(); t; t = t->parent()) {
            auto* g = t->gameObject()->GetComponent<SortingGroup>();
            if (!g || !g->enabled()) continue;
            auto gt = tree.find(t->gameObject());
            item.chain.insert(item.chain.begin(), Key{SortingLayer::GetLayerValueFromID(g->sortingLayerID()), g->sortingOrder(),
                                                      t->position().z, gt == tree.end() ? 0 : gt->second, 0});
        }
        items.push_back(std::move(item));
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        size_t n = std::min(a.chain.size(), b.chain.size());
        for (size_t i = 0; i < n; ++i) {
            if (Before(a.chain[i], b.chain[i])) return true;
            if (Before(b.chain[i], a.chain[i])) return false;
        }
        return a.chain.size() < b.chain.size();
    });
    return items;
}

// Renderers drawn each frame that the kept picture's renderers are tested against one by one.
constexpr size_t kMovingBoxes = 24;

bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMax() >= b.xMin() && a.xMin() <= b.xMax() && a.yMax() >= b.yMin() && a.yMin() <= b.yMax();
}

void DrawItem(Renderer* r, DrawContext& ctx) {
    // A renderer under a mask draws cut to the mask's shape.
    const SpriteMask::MaskDraw masked = SpriteMask::BeginMasked(*r, ctx);
    if (masked == SpriteMask::kSkip) return;
    World::Get().Guard(r, "Draw", [&] { r->Draw(ctx); });
    SpriteMask::EndMasked(ctx, masked);
}

// Drops what was kept for cameras `device` did not draw in this frame.
void ForgetUnseenCameras(RenderDevice& device) {
    GraphicsState& g = G();
    for (auto it = g.cameras.begin(); it != g.cameras.end();) {
        if (it->first.device == &device && it->second.seenFrame != g.renderSerial) {
            if (it->second.layerValid) device.DropLayer(uint64_t(it->first.camera));
            it = g.cameras.erase(it);
        } else {
            ++it;
        }
    }
}

void ForgetDevice(const RenderDevice* device) {
    GraphicsState& g = G();
    for (auto it = g.cameras.begin(); it != g.cameras.end();) it = it->first.device == device ? g.cameras.erase(it) : std::next(it);
}

struct Pass {
    Camera* cam;
    IntRect area;
};

// The active cameras, in their order, each with the part of the W x H target it draws.
std::vector<Pass> CameraPasses(int W, int H) {
    const float sx = float(W) / float(std::max(1, Screen::width())), sy = float(H) / float(std::max(1, Screen::height()));
    std::vector<Pass> passes;
    for (Camera* cam : Camera::allCameras()) {
        if (!cam->alive() || !cam->gameObject()->activeInHierarchy()) continue;
        Rect pr = cam->pixelRect();
        IntRect area{int(std::lround(pr.x * sx)), int(std::lround(float(H) - (pr.y + pr.height) * sy)),
                     int(std::lround(pr.width * sx)), int(std::lround(pr.height * sy))};
        area = area.Intersect({0, 0, W, H});
        if (!area.empty()) passes.push_back({cam, area});
    }
    return passes;
}

// Whether `cam` draws `r`: a world renderer of the camera's that reaches into its view.
bool SeenBy(Renderer* r, const Camera& cam, const Rect& viewRect) {
    return !r->isScreenOverlay() && r->alive() && r->DrawnBy(cam) && Overlaps(r->WorldBounds(), viewRect);
}

// On a device that does not rasterise: the renderers the camera would draw, for lastDrawn().
void ListSeen(const std::vector<Item>& items, const Camera& cam) {
    GraphicsState& g = G();
    const Rect viewRect = cam.WorldViewRect();
    for (const Item& it : items)
        if (SeenBy(it.renderer, cam, viewRect)) g.drawn.emplace_back(it.renderer);
}

// Records the camera's renderers one by one into `rec`.
void RecordCamera(const std::vector<Item>& items, const Pass& pass, int W, int H, DrawRecording& rec,
                  CameraRecording& out) {
    GraphicsState& g = G();
    Camera* cam = pass.cam;
    const bool clip = !(pass.area == IntRect{0, 0, W, H});
    const Rect viewRect = cam->WorldViewRect();
    rec.Reset();
    out.signatures.clear();
    out.ends.clear();
    CommandRecorder recorder(rec);
    DrawContext rctx(recorder, W, H);
    if (clip) rctx.PushClip(pass.area);
    rctx.SetView(Graphics::CameraView(*cam, W, H), cam);
    for (const Item& it : items) {
        Renderer* r = it.renderer;
        if (!SeenBy(r, *cam, viewRect)) continue;
        g.drawn.emplace_back(r);
        const size_t from = rec.size();
        DrawItem(r, rctx);
        rctx.Flush();
        out.signatures.emplace_back(r, rec.Hash(from, rec.size()));
        out.ends.push_back(rec.size());
    }
    if (clip) rctx.PopClip();
}

// Frames each renderer has drawn the same (a renderer that stands still only between two game
// ticks has not settled).
std::vector<int> CountStillFrames(const CameraRecording& recorded, const CameraCache& cache) {
    const auto& signatures = recorded.signatures;
    std::vector<int> stillFrames(signatures.size(), 0);
    for (size_t i = 0; i < signatures.size(); ++i)
        if (i < cache.lastFrame.size() && signatures[i] == cache.lastFrame[i])
            stillFrames[i] = (i < cache.stillFrames.size() ? cache.stillFrames[i] : 0) + 1;
    return stillFrames;
}

// The renderers that go into the kept picture, by their place in the recording, and their
// signatures.
struct KeptPart {
    std::vector<size_t> at;
    std::vector<std::pair<const Renderer*, uint64_t>> signatures;
};

// The kept picture holds the settled renderers that nothing drawn again comes under: the
// settled run from the first, and after it every settled renderer that touches no pixel of the
// ones before it that are drawn each frame (a turning shooter in the middle does not keep the
// track around it out). Drawing those first gives the same picture, since what they cover is
// drawn by none of the renderers they pass.
KeptPart ChooseKept(const DrawRecording& rec, const CameraRecording& recorded, const std::vector<int>& stillFrames) {
    KeptPart kept;
    std::vector<Rect>& moving = G().movingBoxes;
    moving.clear();
    for (size_t i = 0; i < recorded.signatures.size(); ++i) {
        const size_t from = recorded.From(i), to = recorded.ends[i];
        if (stillFrames[i] >= Graphics::kStillFramesBeforeKept && !rec.Touches(from, to, moving)) {
            kept.at.push_back(i);
            kept.signatures.push_back(recorded.signatures[i]);
            continue;
        }
        const Rect b = rec.Bounds(from, to);
        if (b.width <= 0 || b.height <= 0) continue;
        // Many small movers are tested as one box (it can only keep more out).
        if (moving.size() < kMovingBoxes) {
            moving.push_back(b);
        } else {
            Rect& u = moving.back();
            const float x0 = std::min(u.xMin(), b.xMin()), y0 = std::min(u.yMin(), b.yMin());
            u = {x0, y0, std::max(u.xMax(), b.xMax()) - x0, std::max(u.yMax(), b.yMax()) - y0};
        }
    }
    return kept;
}

// Draws the kept picture (again when `redraw`), then the other renderers in order, a run of
// them at a time.
void DrawKeptAndRest(RenderDevice& dev, uint64_t layer, const Pass& pass, const DrawRecording& rec,
                     const CameraRecording& recorded, const std::vector<size_t>& layeredAt, bool redraw) {
    const Color clear = pass.cam->backgroundColor();
    const auto& ends = recorded.ends;
    // The kept renderers' commands in a row (the run from the first needs no copy).
    size_t prefix = 0;
    while (prefix < layeredAt.size() && layeredAt[prefix] == prefix) ++prefix;
    if (prefix == layeredAt.size()) {
        dev.DrawLayer(layer, pass.area, clear, rec, 0, ends[prefix - 1], redraw);
    } else {
        DrawRecording& kept = G().keptRecording;
        kept.Reset();
        for (size_t i : layeredAt) kept.Append(rec, recorded.From(i), ends[i]);
        dev.DrawLayer(layer, pass.area, clear, kept, 0, kept.size(), redraw);
    }
    constexpr size_t kNone = ~size_t(0);
    size_t next = 0, runFrom = kNone;
    for (size_t i = 0; i < recorded.signatures.size(); ++i) {
        const size_t from = recorded.From(i);
        if (next < layeredAt.size() && layeredAt[next] == i) {
            ++next;
            if (runFrom != kNone) rec.Replay(dev, runFrom, from);
            runFrom = kNone;
        } else if (runFrom == kNone) {
            runFrom = from;
        }
    }
    if (runFrom != kNone) rec.Replay(dev, runFrom, rec.size());
}

// Adds the textures the commands use whose pixels are still to be made and that are not kept in
// the art cache. Pictures kept there are left to be read when (and if) they are drawn: a
// picture drawn from a kept resampled copy is never read.
void ListPending(const DrawRecording& rec, std::vector<Texture*>& out) {
    GraphicsState& g = G();
    const size_t from = out.size();
    rec.PendingTextures(0, rec.size(), out);
    const auto kept = [&g](const Texture* t) {
        if (t->artKey().empty()) return false;
        if (g.keptTextures.count(t->id())) return true;
        if (!ArtCache::Has(t->artKey(), t->width(), t->height())) return false;
        g.keptTextures.insert(t->id());
        return true;
    };
    out.erase(std::remove_if(out.begin() + std::ptrdiff_t(from), out.end(), kept), out.end());
}

// One camera on a rasterising device, from its recording (renderer by renderer, as RecordCamera
// made it): the longest run from the first that drew exactly the same as in the last frame is
// kept as a picture of its own (with the camera's clear under it) and copied while it stays the
// same; the rest is drawn.
void DrawCamera(RenderDevice& dev, const Pass& pass, int W, int H, const DrawRecording& rec,
                const CameraRecording& recorded) {
    GraphicsState& g = G();
    Camera* cam = pass.cam;
    const bool solid = cam->clearFlags() == CameraClearFlags::SolidColor;
    const CacheKey key{&dev, cam->GetInstanceID()};
    CameraCache& cache = g.cameras[key];
    cache.seenFrame = g.renderSerial;
    std::vector<int> stillFrames = CountStillFrames(recorded, cache);
    KeptPart kept;
    if (g.layersEnabled && solid) kept = ChooseKept(rec, recorded, stillFrames);
    // The kept picture is copied while it holds the same renderers drawing the same; it is
    // drawn again when one of them changed or left, or when more have settled.
    const bool keptFits = cache.layerValid && cache.area == pass.area && cache.clear == cam->backgroundColor() &&
                          cache.width == W && cache.height == H;
    const bool redraw = !(keptFits && cache.layer == kept.signatures);
    cache.lastFrame = recorded.signatures;
    cache.stillFrames = std::move(stillFrames);
    if (kept.at.empty()) {
        if (cache.layerValid) dev.DropLayer(uint64_t(key.camera));
        cache.layerValid = false;
        cache.layer.clear();
        if (solid) dev.Clear(pass.area, cam->backgroundColor());
        rec.Replay(dev, 0, rec.size());
        return;
    }
    if (redraw) {
        cache.layer = std::move(kept.signatures);
        cache.layerValid = true;
        cache.area = pass.area;
        cache.clear = cam->backgroundColor();
        cache.width = W;
        cache.height = H;
    }
    DrawKeptAndRest(dev, uint64_t(key.camera), pass, rec, recorded, kept.at, redraw);
}

// Overlays: by sorting order, then tree order (the item list is already in that order within a
// layer; overlays sort by order alone), then the immediate-mode GUI over them.
void DrawOverlays(const std::vector<Item>& items, DrawContext& ctx, bool draws, int W, int H) {
    GraphicsState& g = G();
    std::vector<const Item*> overlays;
    for (const Item& it : items)
        if (it.renderer->isScreenOverlay()) overlays.push_back(&it);
    std::stable_sort(overlays.begin(), overlays.end(), [](const Item* a, const Item* b) {
        if (a->order != b->order) return a->order < b->order;
        return a->tree < b->tree;
    });
    ctx.SetView(Graphics::OverlayView(W, H), nullptr);
    for (const Item* it : overlays) {
        if (!it->renderer->alive()) continue;
        g.drawn.emplace_back(it->renderer);
        if (draws) DrawItem(it->renderer, ctx);
    }
    if (draws) GuiOverlay::Draw(ctx, float(H) / float(std::max(1, Screen::height())));
}
}  // namespace

void Graphics::SetDevice(std::unique_ptr<RenderDevice> device) {
    ForgetDevice(G().device.get());
    G().device = std::move(device);
    EnsureInstalled();
}

RenderDevice& Graphics::device() {
    GraphicsState& g = G();
    if (!g.device) g.device = std::make_unique<NullDevice>();
    return *g.device;
}

Matrix4x4 Graphics::CameraView(const Camera& cam, int W, int H) {
    const Transform* t = cam.transform();
    Matrix4x4 inv = Matrix4x4::TRS(t->position(), t->rotation(), {1, 1, 1}).inverse();
    // The camera's viewport in target pixels (its rect is in screen points, y up).
    float sx = float(W) / float(std::max(1, Screen::width())), sy = float(H) / float(std::max(1, Screen::height()));
    Rect pr = cam.pixelRect();
    pr = {pr.x * sx, pr.y * sy, pr.width * sx, pr.height * sy};
    float size = cam.orthographicSize(), aspect = cam.aspect();
    Matrix4x4 s;
    s.m[0][0] = size * aspect != 0 ? pr.width / (2.0f * size * aspect) : 0.0f;
    s.m[1][1] = size != 0 ? -pr.height / (2.0f * size) : 0.0f;
    s.m[2][2] = 1.0f;
    s.m[3][0] = pr.x + pr.width * 0.5f;
    s.m[3][1] = float(H) - (pr.y + pr.height * 0.5f);
    return s * inv;
}

Matrix4x4 Graphics::OverlayView(int W, int H) {
    Matrix4x4 s;
    s.m[0][0] = float(W) / float(std::max(1, Screen::width()));
    s.m[1][1] = -float(H) / float(std::max(1, Screen::height()));
    s.m[3][1] = float(H);
    return s;
}

void Graphics::Render(RenderDevice& dev, int W, int H) {
    GraphicsState& g = G();
    g.drawn.clear();
    g.drawnStale = false;
    ++g.renderSerial;
    std::vector<Item> items = Gather();
    dev.BeginFrame(W, H);
    const bool draws = dev.rasterises();
    const std::vector<Pass> passes = CameraPasses(W, H);
    // The screen is cleared once: by the first camera when it fills the screen with its colour.
    const IntRect screen{0, 0, W, H};
    const bool firstFills = !passes.empty() && passes.front().area == screen &&
                            passes.front().cam->clearFlags() == CameraClearFlags::SolidColor;
    if (!firstFills) dev.Clear(screen, Color::black());
    if (!draws) {
        for (const Pass& pass : passes) {
            if (pass.cam->clearFlags() == CameraClearFlags::SolidColor) dev.Clear(pass.area, pass.cam->backgroundColor());
            ListSeen(items, *pass.cam);
        }
        ForgetUnseenCameras(dev);
        DrawContext ctx(dev, W, H);
        DrawOverlays(items, ctx, false, W, H);
        dev.EndFrame();
        return;
    }
    // Every camera and the overlays are recorded first, so that the art the whole frame
    // draws and that is still to be painted (a scene's first frame) is painted at once, side
    // by side, not a camera's at a time or an overlay's picture as it is met.
    if (g.recordings.size() < passes.size()) g.recordings.resize(passes.size());
    g.cameraRecordings.resize(passes.size());
    for (size_t i = 0; i < passes.size(); ++i)
        RecordCamera(items, passes[i], W, H, g.recordings[i], g.cameraRecordings[i]);
    DrawRecording& overlays = g.overlayRecording;
    overlays.Reset();
    {
        CommandRecorder recorder(overlays);
        DrawContext octx(recorder, W, H);
        DrawOverlays(items, octx, true, W, H);
        octx.Flush();
    }
    g.pendingTextures.clear();
    for (size_t i = 0; i < passes.size(); ++i) ListPending(g.recordings[i], g.pendingTextures);
    ListPending(overlays, g.pendingTextures);
    if (!g.pendingTextures.empty()) Texture::MakeAll(g.pendingTextures);
    {
        std::vector<const DrawRecording*> toDraw;
        for (size_t i = 0; i < passes.size(); ++i) toDraw.push_back(&g.recordings[i]);
        toDraw.push_back(&overlays);
        dev.PrepareToDraw(toDraw);
    }
    for (size_t i = 0; i < passes.size(); ++i) DrawCamera(dev, passes[i], W, H, g.recordings[i], g.cameraRecordings[i]);
    ForgetUnseenCameras(dev);
    overlays.Replay(dev, 0, overlays.size());
    // Emptied (their room kept), so that no texture is held past the frame that drew it.
    for (DrawRecording& rec : g.recordings) rec.Reset();
    overlays.Reset();
    dev.EndFrame();
}

void Graphics::RenderFrame() {
    GraphicsState& g = G();
    ++g.frames;
    RenderDevice& dev = device();
    if (!dev.rasterises()) {
        g.drawnStale = true;
        return;
    }
    Render(dev, Screen::width(), Screen::height());
}

const std::vector<Ref<Renderer>>& Graphics::lastDrawn() {
    GraphicsState& g = G();
    if (g.drawnStale) Render(device(), Screen::width(), Screen::height());
    return g.drawn;
}

int Graphics::framesRendered() { return G().frames; }

void Graphics::SetStillLayers(bool on) { G().layersEnabled = on; }

bool Graphics::Capture(Bitmap& out) {
    int w = Screen::width(), h = Screen::height();
    // Drawn straight into `out`, so that the picture is held once, not read back into a copy.
    out = Bitmap(std::max(1, w), std::max(1, h));
    auto dev = SdlDevice::CreateSoftware(out);
    if (!dev) {
        out = Bitmap();
        return false;
    }
    Render(*dev, w, h);
    ForgetDevice(dev.get());
    dev->FinishPicture();
    dev.reset();
    // A lowered drawing resolution still fills the picture shown.
    const int dw = Screen::displayWidth(), dh = Screen::displayHeight();
    if (dw > 0 && dh > 0 && (dw != out.width() || dh != out.height())) out = out.Resized(dw, dh);
    return true;
}

bool Graphics::SaveScreenshot(const std::string& file) {
    Bitmap img;
    if (!Capture(img)) {
        Debug::LogError("Could not draw the screenshot " + file);
        return false;
    }
    return img.SavePNG(file);
}

void Graphics::EnsureInstalled() {
    GraphicsState& g = G();
    if (g.installed) return;
    g.installed = true;
    World::Get().AddSystem(World::Phase::Render, [] { Graphics::RenderFrame(); });
}

}  // namespace engine
