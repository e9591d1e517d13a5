#include "data/DataLinks.h"

#include <memory>

#include "engine/Application.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"

namespace tamrik {

namespace {
struct Slots {
    std::unique_ptr<IDataBackend> plainBackend = std::make_unique<IDataBackend>();
    std::unique_ptr<IDataMeta> plainMeta = std::make_unique<IDataMeta>();
    std::unique_ptr<IDataShell> plainShell = std::make_unique<IDataShell>();
    IDataBackend* backend = nullptr;
    IDataMeta* meta = nullptr;
    IDataShell* shell = nullptr;
};
Slots& slots() {
    static Slots s;
    return s;
}
}  // namespace

bool IDataBackend::IsThereConnection() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void IDataBackend::SendSyncInventory(std::function<void()> onComplete) {
    if (onComplete) onComplete();
}

std::string IDataShell::PrivateFolder() { return engine::Application::persistentDataPath(); }

void IDataShell::MarkTime() {
    m_markLoaded = true;
    m_markOffset = -engine::Time::realtimeSinceStartupAsDouble();
}

float IDataShell::RealtimeSinceMark() {
    if (!m_markLoaded) {
        m_markLoaded = true;
        m_markOffset = engine::SettingsStore::GetFloat("RTSM", 0.0f);
    }
    return float(m_markOffset + engine::Time::realtimeSinceStartupAsDouble());
}

IDataBackend& DataLinks::Backend() { return slots().backend ? *slots().backend : *slots().plainBackend; }
IDataMeta& DataLinks::Meta() { return slots().meta ? *slots().meta : *slots().plainMeta; }
IDataShell& DataLinks::Shell() { return slots().shell ? *slots().shell : *slots().plainShell; }
void DataLinks::SetBackend(IDataBackend* link) { slots().backend = link; }
void DataLinks::SetMeta(IDataMeta* link) { slots().meta = link; }
void DataLinks::SetShell(IDataShell* link) { slots().shell = link; }

void DataLinks::ResetStatics() {
    slots() = Slots{};
}

}  // namespace tamrik
