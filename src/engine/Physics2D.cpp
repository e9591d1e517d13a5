/*
 * Finds which 2D colliders lie under a point, along a ray or against each other, and turns that
 * into trigger and mouse callbacks. Colliders enter a shared registry when constructed and leave
 * it when destroyed, and the queries scan that list. Shapes are compared in world space, as a
 * convex polygon or a circle. StepContacts compares the touching pairs with those of the previous
 * call, while DispatchPointer remembers the pressed collider from button down to button up; both
 * keep this in one shared ContactState, which Reset empties.
 */
#include "engine/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/World.h"

namespace engine {

namespace {
// Raw pointers, not owned. A function's static exists from its first use, so colliders made during
// static initialisation find it ready.
std::vector<Collider2D*>& registry() {
    static std::vector<Collider2D*> r;
    return r;
}

// A touching pair, by the colliders' instance ids: an address can be reused by a collider made
// after another was freed, an id never is, so a new pair is never taken for an old one.
using ContactKey = std::pair<int, int>;
// The key is stored beside the references so that the pair can still be looked up once one side is
// dead.
struct HeldContact {
    Ref<Collider2D> a, b;
    ContactKey key;
};
struct ContactState {
    // Must stay sorted, as StepContacts looks keys up by binary search.
    std::vector<ContactKey> pairs;  // sorted
    std::vector<HeldContact> refs;
    // The collider hit at the last button down; drag and release go to it wherever the pointer is
    // by then.
    Ref<Collider2D> pressed;
};
ContactState& contacts() {
    static ContactState s;
    return s;
}

// Sort key: smaller is more in front.
struct FrontKey {
    float z;
    int sortValue;
    int order;
    uint64_t creation;
};

// A collider without a Renderer gets sorting value 0, the rearmost layer, and order 0, so at equal
// z it tends to lose to drawn objects.
FrontKey KeyOf(const Collider2D* c, uint64_t creation) {
    FrontKey k{c->transform()->position().z, 0, 0, creation};
    if (auto* r = c->gameObject()->GetComponent<Renderer>()) {
        k.sortValue = SortingLayer::GetLayerValueFromID(r->sortingLayerID());
        k.order = r->sortingOrder();
    }
    return k;
}

// Depth decides first, and only equal z looks at the sorting layer, then the order: z = -1 with
// order 0 beats z = 0 with order 5. The later created collider wins what is left, so two different
// colliders never tie.
bool MoreInFront(const FrontKey& a, const FrontKey& b) {
    if (a.z != b.z) return a.z < b.z;
    if (a.sortValue != b.sortValue) return a.sortValue > b.sortValue;
    if (a.order != b.order) return a.order > b.order;
    return a.creation > b.creation;
}

Collider2D* FrontMost(const std::vector<std::pair<Collider2D*, uint64_t>>& hits) {
    Collider2D* best = nullptr;
    FrontKey bestKey{};
    for (auto& [c, seq] : hits) {
        FrontKey k = KeyOf(c, seq);
        if (!best || MoreInFront(k, bestKey)) {
            best = c;
            bestKey = k;
        }
    }
    return best;
}

// Index in the registry stands for creation order (colliders register when constructed).
std::vector<std::pair<Collider2D*, uint64_t>> Candidates(Vector2 p, int mask) {
    std::vector<std::pair<Collider2D*, uint64_t>> out;
    auto& all = registry();
    for (size_t i = 0; i < all.size(); ++i) {
        Collider2D* c = all[i];
        if (!c->usable()) continue;
        // Bit n of the mask stands for layer n: a collider on layer 8 needs the bit with value
        // 256.
        if ((mask & (1 << c->gameObject()->layer())) == 0) continue;
        if (c->OverlapPoint(p)) out.emplace_back(c, uint64_t(i));
    }
    return out;
}

void SendToObject(GameObject* go, const char* what, void (Component::*fn)()) {
    if (!go || !go->alive()) return;
    auto& comps = go->components();
    // Walks by index and reads the size each time, because a callback may add components to this
    // object while the loop runs.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        // Checked anew for each component, since an earlier callback may have destroyed a later
        // one. Components that have not been woken yet get no callbacks.
        if (!c->alive() || !c->awakeCalled()) continue;
        World::Get().Guard(c, what, [c, fn] { (c->*fn)(); });
    }
}

void SendContact(Collider2D* self, Collider2D* other, bool enter) {
    GameObject* go = self->gameObject();
    // Asked before each send: a callback earlier in the same step may have destroyed the object.
    if (!go->alive()) return;
    auto& comps = go->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->alive() || !c->awakeCalled()) continue;
        World::Get().Guard(c, enter ? "OnTriggerEnter2D" : "OnTriggerExit2D",
                           [c, other, enter] { enter ? c->OnTriggerEnter2D(other) : c->OnTriggerExit2D(other); });
    }
}

// Positive when b lies counter-clockwise from a, negative when clockwise, 0 when they are
// parallel.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

bool PolyContains(const std::vector<Vector2>& poly, Vector2 p) {
    // Convex polygon in either winding.
    int sign = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        // Tells on which side of the edge p lies; an inside point is on the same side of all
        // edges. In the square (0,0), (2,0), (2,2), (0,2), the point (3,1) gives 2 for the first
        // edge and -2 for the second, so it is outside.
        float cr = Cross(b - a, p - a);
        int s = cr > 1e-7f ? 1 : (cr < -1e-7f ? -1 : 0);
        // A point on the line of an edge takes no side, so points on the border count as inside.
        if (s == 0) continue;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return true;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // The nearest place on the segment, as a share of its length. The clamp keeps it between the
    // ends: for p = (5,3) and a segment from (0,0) to (4,0), 20/16 becomes 1 and the distance is
    // taken to (4,0). A segment of no length is treated as the point a.
    float t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2) : 0;
    return Vector2::Distance(p, a + ab * t);
}

// Separating axis test: two convex polygons are apart exactly when the normal of some edge shows a
// gap between their projections. Edges of both must be tried, hence the two calls below.
bool PolyPoly(const std::vector<Vector2>& A, const std::vector<Vector2>& B) {
    auto separated = [](const std::vector<Vector2>& P, const std::vector<Vector2>& Q) {
        for (size_t i = 0; i < P.size(); ++i) {
            Vector2 e = P[(i + 1) % P.size()] - P[i];
            // Not normalised, as both projections are stretched by the same factor.
            Vector2 n{-e.y, e.x};
            float pmin = 1e30f, pmax = -1e30f, qmin = 1e30f, qmax = -1e30f;
            for (auto v : P) { float d = Vector2::Dot(v, n); pmin = std::min(pmin, d); pmax = std::max(pmax, d); }
            for (auto v : Q) { float d = Vector2::Dot(v, n); qmin = std::min(qmin, d); qmax = std::max(qmax, d); }
            // Strict comparison, so polygons that just touch count as overlapping.
            if (pmax < qmin || qmax < pmin) return true;
        }
        return false;
    };
    return !separated(A, B) && !separated(B, A);
}
}  // namespace

// ---------------------------------------------------------------------------------------

Collider2D::Collider2D() { registry().push_back(this); }
Collider2D::~Collider2D() {
    auto& r = registry();
    // Removal keeps the order of the rest, so registry positions still rank colliders by age.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}
const std::vector<Collider2D*>& Collider2D::All() { return registry(); }
bool Collider2D::usable() const { return alive() && enabled() && gameObject() && gameObject()->activeInHierarchy(); }

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    // Testing in local space handles rotation and scale at once. The collider's own z is used so
    // that the point lies in its plane.
    Vector3 local = transform()->InverseTransformPoint({world.x, world.y, transform()->position().z});
    Vector2 l{local.x - offset().x, local.y - offset().y};
    return std::fabs(l.x) <= m_size.x * 0.5f && std::fabs(l.y) <= m_size.y * 0.5f;
}

// Sets the convention that callers rely on: a filled poly means a polygon, an empty one a circle
// given by center and radius.
void BoxCollider2D::WorldShape(std::vector<Vector2>& poly, Vector2& center, float& radius) const {
    poly.clear();
    float hx = m_size.x * 0.5f, hy = m_size.y * 0.5f;
    Vector2 o = offset();
    // The corners go round in order, as the edge tests need. A mirroring scale reverses the
    // direction, which PolyContains accepts.
    for (Vector2 c : {Vector2{-hx, -hy}, Vector2{hx, -hy}, Vector2{hx, hy}, Vector2{-hx, hy}}) {
        Vector3 w = transform()->TransformPoint({c.x + o.x, c.y + o.y, 0});
        poly.push_back({w.x, w.y});
    }
    Vector3 cw = transform()->TransformPoint({o.x, o.y, 0});
    center = {cw.x, cw.y};
    radius = 0;
}

Rect BoxCollider2D::WorldBounds() const {
    // The corners of WorldShape, in its order, without a list: this runs for every collider
    // every fixed tick.
    const float hx = m_size.x * 0.5f, hy = m_size.y * 0.5f;
    const Vector2 o = offset();
    // Starts inside out so that the first corner replaces all four values. A 2 by 2 box turned by
    // 45 degrees gives bounds about 2.83 wide.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector2 c : {Vector2{-hx, -hy}, Vector2{hx, -hy}, Vector2{hx, hy}, Vector2{-hx, hy}}) {
        const Vector3 w = transform()->TransformPoint({c.x + o.x, c.y + o.y, 0});
        x0 = std::min(x0, w.x);
        y0 = std::min(y0, w.y);
        x1 = std::max(x1, w.x);
        y1 = std::max(y1, w.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Vector2 CircleCollider2D::worldCenter() const {
    Vector3 w = transform()->TransformPoint({offset().x, offset().y, 0});
    return {w.x, w.y};
}

float CircleCollider2D::worldRadius() const {
    Vector3 s = transform()->lossyScale();
    // An uneven scale does not make an ellipse: the larger axis decides. Radius 0.5 under scale
    // (2, -3) becomes 1.5.
    return m_radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vector2 world) const {
    float r = worldRadius();
    return (world - worldCenter()).sqrMagnitude() <= r * r;
}

void CircleCollider2D::WorldShape(std::vector<Vector2>& poly, Vector2& center, float& radius) const {
    poly.clear();
    center = worldCenter();
    radius = worldRadius();
}

Rect CircleCollider2D::WorldBounds() const {
    Vector2 c = worldCenter();
    float r = worldRadius();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

GameObject* RaycastHit2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }

// ---------------------------------------------------------------------------------------

Collider2D* Physics2D::OverlapPoint(Vector2 p, int mask) { return FrontMost(Candidates(p, mask)); }

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 p, int mask) {
    auto hits = Candidates(p, mask);
    // Front-most first. The registry index breaks the last ties, so the order is the same on each
    // call.
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return MoreInFront(KeyOf(a.first, a.second), KeyOf(b.first, b.second)); });
    std::vector<Collider2D*> out;
    for (auto& h : hits) out.push_back(h.first);
    return out;
}

// Returns the nearest collider along the ray. The direction is normalised, so distances are in
// world units; without a usable direction it becomes a test of the origin alone.
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 dir, float distance, int mask) {
    RaycastHit2D hit;
    if (dir.sqrMagnitude() < 1e-12f) {
        hit.collider = OverlapPoint(origin, mask);
        hit.point = origin;
        return hit;
    }
    Vector2 d = dir.normalized();
    float best = Mathf::Infinity;
    std::vector<std::pair<Collider2D*, uint64_t>> ties;
    auto& all = registry();
    std::vector<Vector2> poly;
    for (size_t i = 0; i < all.size(); ++i) {
        Collider2D* c = all[i];
        if (!c->usable() || (mask & (1 << c->gameObject()->layer())) == 0) continue;
        Vector2 center;
        float radius = 0;
        c->WorldShape(poly, center, radius);
        float tHit = Mathf::Infinity;
        // A ray that starts inside a collider hits it at distance 0.
        if (c->OverlapPoint(origin)) {
            tHit = 0;
        } else if (poly.empty()) {
            Vector2 m = origin - center;
            // Solves |m + t*d| = radius for t, with d of length 1. From (0,0) along (1,0) to a
            // circle at (5,0) of radius 1, b is -5, cc is 24 and disc is 1, so t = 5 - 1 = 4, the
            // near side. A negative disc means the ray's line misses.
            float b = Vector2::Dot(m, d), cc = m.sqrMagnitude() - radius * radius;
            float disc = b * b - cc;
            if (disc >= 0) {
                float t = -b - std::sqrt(disc);
                // A negative t lies behind the origin.
                if (t >= 0) tHit = t;
            }
        } else {
            for (size_t k = 0; k < poly.size(); ++k) {
                Vector2 a = poly[k], b = poly[(k + 1) % poly.size()];
                Vector2 e = b - a;
                float den = Cross(d, e);
                // The ray runs parallel to this edge; a hit is then found through the neighbouring
                // edges.
                if (std::fabs(den) < 1e-9f) continue;
                // Here t is the distance along the ray and u the position along the edge, which
                // must be within 0..1 for the crossing to be on it.
                float t = Cross(a - origin, e) / den;
                float u = Cross(a - origin, d) / den;
                if (t >= 0 && u >= 0 && u <= 1) tHit = std::min(tHit, t);
            }
        }
        // The second test is needed when distance itself is infinite, since a miss would then pass
        // the first.
        if (tHit > distance || tHit == Mathf::Infinity) continue;
        // Hits within a millionth of the nearest count as equally near and are collected, so that
        // draw order picks among them. A clearly nearer hit starts the list again.
        if (tHit < best - 1e-6f) {
            best = tHit;
            ties.clear();
        }
        if (std::fabs(tHit - best) <= 1e-6f) ties.emplace_back(c, uint64_t(i));
    }
    if (ties.empty()) return hit;
    hit.collider = FrontMost(ties);
    hit.distance = best;
    hit.point = origin + d * best;
    return hit;
}

Collider2D* Physics2D::PickScreenPoint(Vector2 screen) {
    std::vector<Camera*> cams = Camera::allCameras();
    // Goes through the cameras from last to first, each with its own culling mask. The first
    // camera to find a collider decides, even if an earlier one in the list would show something
    // with a smaller z.
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        Camera* cam = *it;
        Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        if (Collider2D* c = OverlapPoint({w.x, w.y}, cam->cullingMask())) return c;
    }
    return nullptr;
}

bool Physics2D::Overlap(const Collider2D& a, const Collider2D& b) {
    // Kept between calls: contacts test many pairs every fixed tick.
    thread_local std::vector<Vector2> pa, pb;
    Vector2 ca, cb;
    float ra = 0, rb = 0;
    a.WorldShape(pa, ca, ra);
    b.WorldShape(pb, cb, rb);
    if (pa.empty() && pb.empty()) return (ca - cb).sqrMagnitude() <= (ra + rb) * (ra + rb);
    if (!pa.empty() && !pb.empty()) return PolyPoly(pa, pb);
    const std::vector<Vector2>& poly = pa.empty() ? pb : pa;
    Vector2 c = pa.empty() ? ca : cb;
    float r = pa.empty() ? ra : rb;
    // Needed besides the edge test: a small circle well inside a large polygon is farther than its
    // radius from every edge.
    if (PolyContains(poly, c)) return true;
    for (size_t i = 0; i < poly.size(); ++i)
        if (SegmentDistance(c, poly[i], poly[(i + 1) % poly.size()]) <= r) return true;
    return false;
}

// Finds the pairs touching now, compares them with the remembered ones, stores the new state and
// only then sends callbacks, exits before enters.
void Physics2D::StepContacts() {
    ContactState& s = contacts();
    auto& all = registry();
    // One collider can't touch anything, but remembered contacts must still be ended, so their
    // presence keeps the step going.
    if (all.size() < 2 && s.refs.empty()) return;
    // Lists kept between ticks: a tick allocates nothing while the contacts stay the same.
    static std::vector<Collider2D*> live;
    static std::vector<Rect> bounds;
    static std::vector<ContactKey> now;
    static std::vector<HeldContact> keep;
    live.clear();
    bounds.clear();
    now.clear();
    keep.clear();
    for (Collider2D* c : all)
        if (c->usable()) live.push_back(c);
    // Index i in bounds belongs to index i in live; both lists must stay in step.
    for (Collider2D* c : live) bounds.push_back(c->WorldBounds());
    auto held = [](const std::vector<ContactKey>& keys, const ContactKey& key) {
        return std::binary_search(keys.begin(), keys.end(), key);
    };
    std::vector<std::pair<Collider2D*, Collider2D*>> began;
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) {
            const Rect& a = bounds[i];
            const Rect& b = bounds[j];
            // A cheap test on bounds first. Touching bounds go on to the exact test, which also
            // counts touching as overlap.
            if (a.xMax() < b.xMin() || b.xMax() < a.xMin() || a.yMax() < b.yMin() || b.yMax() < a.yMin()) continue;
            if (live[i]->gameObject() == live[j]->gameObject()) continue;
            if (!Overlap(*live[i], *live[j])) continue;
            // The ids stand in registry order, which stays the same while both colliders exist, so
            // a lasting pair gives the same key on each tick.
            const ContactKey key{live[i]->GetInstanceID(), live[j]->GetInstanceID()};
            now.push_back(key);
            if (!held(s.pairs, key)) began.emplace_back(live[i], live[j]);
        }
    // Sorted before the lookup of ended contacts below, and because this list becomes the sorted
    // one of the next tick.
    std::sort(now.begin(), now.end());
    // Ended contacts (a side switched off counts; a destroyed side gets nothing).
    std::vector<std::pair<Collider2D*, Collider2D*>> ended;
    for (HeldContact& contact : s.refs) {
        if (held(now, contact.key)) {
            keep.push_back(std::move(contact));
            continue;
        }
        if (contact.a && contact.b) ended.emplace_back(contact.a.get(), contact.b.get());
    }
    for (auto& [a, b] : began) keep.push_back({Ref<Collider2D>(a), Ref<Collider2D>(b), {a->GetInstanceID(), b->GetInstanceID()}});
    // The state is complete before callbacks run, and the callback loops use local lists, so a
    // handler that creates or removes colliders does not disturb them. Swapping also keeps the old
    // buffers for reuse.
    s.refs.swap(keep);
    s.pairs.swap(now);
    for (auto& [a, b] : ended) {
        SendContact(a, b, false);
        SendContact(b, a, false);
    }
    // Each side is told about the other, the longer registered one first.
    for (auto& [a, b] : began) {
        SendContact(a, b, true);
        SendContact(b, a, true);
    }
}

void Physics2D::DispatchPointer() {
    ContactState& s = contacts();
    Vector2 p{Input::mousePosition().x, Input::mousePosition().y};
    if (Input::GetMouseButtonDown(0)) {
        Collider2D* hit = PickScreenPoint(p);
        // Stored even when nothing was hit, which clears a collider left from an earlier press.
        s.pressed = hit;
        if (hit) SendToObject(hit->gameObject(), "OnMouseDown", &Component::OnMouseDown);
    } else if (Input::GetMouseButton(0)) {
        if (Collider2D* c = s.pressed.get()) SendToObject(c->gameObject(), "OnMouseDrag", &Component::OnMouseDrag);
    }
    // Not an else branch: a press and release within one frame then still sends both down and up.
    if (Input::GetMouseButtonUp(0)) {
        Collider2D* c = s.pressed.get();
        // Cleared before the callbacks, so the press is already over when they run.
        s.pressed = nullptr;
        if (c) {
            // Picked before OnMouseUp is sent, because that handler may move or destroy what lies
            // under the pointer.
            bool over = PickScreenPoint(p) == c;
            SendToObject(c->gameObject(), "OnMouseUp", &Component::OnMouseUp);
            if (over) SendToObject(c->gameObject(), "OnMouseUpAsButton", &Component::OnMouseUpAsButton);
        }
    }
}

// Forgets contacts and the press without sending exit or up callbacks. The registry stays, so
// pairs still touching are reported as entered again at the next step.
void Physics2D::Reset() { contacts() = ContactState{}; }

}  // namespace engine
