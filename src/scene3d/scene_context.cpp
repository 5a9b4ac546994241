/*
 * Hands out one process-wide SceneContext. It is created with every member null on the first call
 * and shared by every caller.
 */
#include "scene3d/scene_context.h"

SceneContext& GetSceneContext() {
    static SceneContext context;
    return context;
}
