/*
 * Loads the scene in sceneName, which must be set before OnStart.
 */
#include "scenes/SceneLoaderStub.h"

#include "engine/core/World.h"

namespace scenes {

void SceneLoaderStub::OnStart() { Owner().GetWorld().LoadScene(sceneName); }

} // namespace scenes
