/*
 * Holds the two installed links as plain pointers that own nothing, so whoever installs one must
 * take it away before destroying it.
 */
#include "ui/DialogLinks.h"

namespace tamrik {

namespace {
IDialogMap* g_map = nullptr;
IDialogMeta* g_meta = nullptr;
}  // namespace

IDialogMap* DialogLinks::Map() { return g_map; }
IDialogMeta* DialogLinks::Meta() { return g_meta; }
void DialogLinks::SetMap(IDialogMap* link) { g_map = link; }
void DialogLinks::SetMeta(IDialogMeta* link) { g_meta = link; }
void DialogLinks::ResetStatics() {
    g_map = nullptr;
    g_meta = nullptr;
}

}  // namespace tamrik
