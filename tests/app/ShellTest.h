// A fresh engine per test with the shell's process-wide state dropped before and after, and
// the log lines routed to the engine console that the test records.
#pragma once

#include <string>

#include "app/AutoRotateManager.h"
#include "app/HelperLocator.h"
#include "app/OrientationManager.h"
#include "app/SceneLoading.h"
#include "app/SceneManager.h"
#include "app/VersionHelper.h"
#include "app/VersionUpgrade.h"
#include "app/WSingletoneFocusChange.h"
#include "core/LogManager.h"
#include "data/DataLinks.h"
#include "data/PlayerData.h"
#include "support/EngineTest.h"
#include "engine/StaticState.h"

namespace app_shell_test {

class ShellTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetShell();
        host().SetFrameSeconds(0.02);
    }
    void TearDown() override {
        ResetShell();
        EngineTest::TearDown();
    }
    // A fresh start of the game; its log goes to the engine console, which the test records.
    static void ResetShell() {
        engine::StaticState::ResetAll();
        tamrik::LogManager::SetLogToConsole(true);
    }
    bool Logged(const std::string& text) const { return m_log->Contains(text); }
};

}  // namespace app_shell_test
