/*
 * Hands out the installed property table, or a process-wide one in memory while none is installed;
 * the installed pointer is never deleted here.
 */
#include "core/PropertyTable.h"

namespace tamrik {

namespace {
MemoryPropertyTable& memoryTable() {
    static MemoryPropertyTable t;
    return t;
}
IPropertyTable* g_installed = nullptr;
}  // namespace

IPropertyTable& PropertyTable::Instance() { return g_installed ? *g_installed : memoryTable(); }
void PropertyTable::Install(IPropertyTable* table) { g_installed = table; }

void PropertyTable::ResetStatics() {
    g_installed = nullptr;
    memoryTable() = MemoryPropertyTable();
}

}  // namespace tamrik
