// This suite tests the dialog layer on its own: the popups and pages of the layers above it stay
// placeholders, as they are until the start-up installs its links. Without this the suite would
// test whatever the program happens to hold: a build of shared libraries brings the start-up's
// whole library and with it the wiring that a static link leaves out.
#include "engine/StaticState.h"

namespace dialogs_test {
namespace {

[[maybe_unused]] const bool kHigherLayersLeftOut = [] {
    engine::StaticState::SkipWiring(
        {"GameLinks::Install", "MetaDialogOpeners::Install"});
    return true;
}();

}  // namespace
}  // namespace dialogs_test
