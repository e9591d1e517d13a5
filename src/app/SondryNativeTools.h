// Holds the native tools for the run: made on first use (the implementation of this game on
// every platform) and kept until the engine starts again (a new run has a new data folder and
// new scene objects).
#pragma once

#include "app/ISondryNativeTools.h"
#include "engine/StaticState.h"

namespace tamrik {

class SondryNativeTools {
public:
    static ISondryNativeTools& Instance();
    // The next Instance makes a new implementation.
    static void ResetStatics();

private:
    static ISondryNativeTools* CreateImplementation();
};

TAMRIK_RESET_RUN(SondryNativeTools, SondryNativeTools::ResetStatics);

}  // namespace tamrik
