// libcurl's process-wide state, its TLS library's included: started once, before the first
// transfer is made, and cleaned up at exit.
//
// Start it before making the static object that owns a thread which sends (and joins that
// thread when it ends at exit). Static objects end in the reverse order of their making, and the
// TLS library started here registers a cleanup of its own at exit: a thread that sent over TLS
// must have ended by then, or what the TLS library keeps for that thread (its error queue, its
// random generators) is never freed.
#pragma once

namespace engine {

// False when libcurl could not be started (it could not be opened); every transfer then fails
// as it would without it.
bool StartCurl();

}  // namespace engine
