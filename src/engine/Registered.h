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
    static const std::vector<T*>& Registry() { return list(); }

protected:
    Registered() { list().push_back(static_cast<T*>(this)); }
    ~Registered() {
        auto& l = list();
        l.erase(std::remove(l.begin(), l.end(), static_cast<T*>(this)), l.end());
    }
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;

private:
    static std::vector<T*>& list() {
        static std::vector<T*> l;
        return l;
    }
};

}  // namespace engine
