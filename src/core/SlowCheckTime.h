// Spreads cheap per-frame work: on every twentieth frame callers skip theirs. The checker
// survives scene loads; Init replaces it.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace tamrik {

class SlowCheckTime : public engine::Component {
public:
    // Destroys the current checker's object and makes a new one, "SlowTimeChecker".
    static void Init();
    // True in frames whose number is a multiple of 20; false while there is no checker.
    static bool ShouldPass();

    void Update() override;

private:
    bool m_shouldPass = false;
    static inline engine::Ref<SlowCheckTime> s_instance;
};

}  // namespace tamrik
