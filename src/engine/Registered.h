// A list of every live object of one component type, kept by the type itself, for the finds
// the engine makes every frame (cameras, canvases) without walking all components.
#pragma once

#include <algorithm>
#include <vector>

namespace engine {

template <typename T>
class Registered {
public:
    // Every constructed, not yet freed object of the type, in creation order (dead ones
    // included until they are freed: callers test alive()).
    static std::vector<T*> Registry() {
        std::vector<T*> out;
        out.reserve(list().size());
        for (Registered* r : list()) out.push_back(static_cast<T*>(r));
        return out;
    }
    // The same objects in the same order, handed to `f` without a copy of the list: for a
    // caller that neither makes nor frees an object of the type while it looks.
    template <typename F>
    static void ForEach(F&& f) {
        for (Registered* r : list()) f(static_cast<T*>(r));
    }
    // The first object, in creation order, that `pick` accepts, or null; under the same terms as
    // ForEach (the list is read in place).
    template <typename F>
    static T* FindFirst(F&& pick) {
        for (Registered* r : list())
            if (T* t = static_cast<T*>(r); pick(t)) return t;
        return nullptr;
    }

protected:
    // The list keeps the base: while this constructor (or the destructor) runs, the object is
    // not yet (or no longer) a T, so it is cast to one only when the registry is read.
    Registered() { list().push_back(this); }
    ~Registered() {
        auto& l = list();
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
    }
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;

private:
    static std::vector<Registered*>& list() {
        static std::vector<Registered*> l;
        return l;
    }
};

}  // namespace engine
