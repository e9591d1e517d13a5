/*
 * Boots the engine and checks that an object outlives three frames.
 */
#include "engine/GameObject.h"
#include "support/EngineTest.h"

using testing_support::EngineTest;

TEST_F(EngineTest, Boots) {
    engine::GameObject* go = engine::GameObject::Create("a");
    host().RunFrames(3);
    EXPECT_TRUE(go->alive());
}
