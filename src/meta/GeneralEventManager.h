// The timed events' managers. Until the events run in this build none is active, so every
// manager reads as absent.
#pragma once

#include <memory>

#include "meta/CrownRushEventManager.h"
#include "engine/StaticState.h"

namespace tamrik {

class GeneralEventManager {
public:
    static GeneralEventManager& Instance();
    // The crown rush manager while the event runs, else none.
    CrownRushEventManager* CrownRush() { return m_crownRush.get(); }
    void SetCrownRush(std::unique_ptr<CrownRushEventManager> manager) { m_crownRush = std::move(manager); }
    static void ResetStatics();

private:
    std::unique_ptr<CrownRushEventManager> m_crownRush;
};

TAMRIK_RESET_STATICS(GeneralEventManager);

}  // namespace tamrik
