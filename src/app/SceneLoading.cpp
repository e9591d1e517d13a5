#include "app/SceneLoading.h"

#include "app/SceneManager.h"

namespace tamrik {

void SceneLoading::SceneLoaded(bool value) {
    s_sceneLoaded = value;
    if (value) SceneManager::FinishLoading();
}

}  // namespace tamrik
