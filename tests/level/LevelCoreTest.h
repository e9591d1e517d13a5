// Fixture: a fresh headless engine and a small level scene per test.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "TestLevel.h"
#include "support/EngineTest.h"

namespace level_test {

class LevelCoreTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        level = std::make_unique<TestLevel>(&host(), Type());
        main = level->main;
    }
    void TearDown() override {
        level.reset();
        EngineTest::TearDown();
    }
    virtual LevelType Type() const { return LevelType::DESTROY_ALL; }

    std::unique_ptr<TestLevel> level;
    WMain* main = nullptr;
    static constexpr int kBall = 640;
};

}  // namespace level_test
