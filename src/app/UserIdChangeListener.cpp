#include "app/UserIdChangeListener.h"

#include "app/ShellLinks.h"
#include "data/UserIdHelper.h"
#include "engine/SettingsStore.h"

namespace tamrik {

void UserIdChangeListener::UserIdChanged() {
    // Reading the id loads the identity when it is not loaded yet.
    (void)UserIdHelper::Instance().UserId();
    ShellLinks::Backend().UpdateCloudData();
    engine::SettingsStore::DeleteKey(LastDeviceIdKey);
}

}  // namespace tamrik
