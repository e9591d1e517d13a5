// Holds the native tools for the run: made on first use (the implementation of this game on
// every platform) and kept until the engine starts again.
#pragma once

#include "app/ISondryNativeTools.h"
#include "engine/StaticState.h"

namespace tamrik {

class SondryNativeTools {
public:
    static ISondryNativeTools& Instance();
    // Tests: the next Instance makes a new implementation.
    static void ResetStatics();

private:
    static ISondryNativeTools* CreateImplementation();
};

TAMRIK_RESET_STATICS(SondryNativeTools);

}  // namespace tamrik
