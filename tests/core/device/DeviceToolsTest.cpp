/*
 * Checks the device helpers: performance class, frame-rate statistics, toasts, platform and screen
 * answers, and the start-up reports. Machine-dependent results are made repeatable by overriding
 * SystemInfo or setting the engine's screen and network state first. The meter is tested both by
 * feeding Sample a frame time and a time scale by hand and as a component that samples on host
 * frames. Tests that need time to pass run frames at 60 a second, so their counts convert directly
 * to seconds.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/WUtil.h"
#include "core/device/DevicePerformance.h"
#include "core/device/FPSMeter.h"
#include "core/device/FPSOnGUIText.h"
#include "core/device/SystemInfo.h"
#include "core/device/ToastMessageUtils.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/CoreShellFake.h"
#include "support/EngineTest.h"

namespace {

using tamrik::DevicePerformance;
using tamrik::DevicePerformanceLevel;
using tamrik::DeviceSpecs;
using tamrik::FPSMeter;
using tamrik::SystemInfo;
using tamrik::WUtil;

class DeviceTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        // The override is static and would otherwise carry over into the next test, including the
        // one that reads the real machine.
        SystemInfo::Override(std::nullopt);
        EngineTest::TearDown();
    }
    static DeviceSpecs Specs(int vendor, int cpus, int gpuMb, int systemMb, std::string model = "Model X") {
        DeviceSpecs s;
        s.graphicsDeviceVendorID = vendor;
        s.processorCount = cpus;
        s.graphicsMemorySize = gpuMb;
        s.systemMemorySize = systemMb;
        s.deviceModel = std::move(model);
        s.is64BitProcess = true;
        return s;
    }
};

// ---- device class ----

TEST_F(DeviceTest, PerformanceLevelFromVendorProcessorsAndMemory) {
    struct Row {
        int vendor, cpus, gpu, system;
        DevicePerformanceLevel expected;
    };
    // Graphics and system memory are added: 6000 MB in total is the first Mid value and 8000 the
    // first High one, with rows one below each limit. Vendor 0x8086 or four processors give Low
    // whatever the memory, as the rows with 20096 MB show.
    const Row rows[] = {
        {0, 8, 2048, 6000, DevicePerformanceLevel::High},  // 8048 MB
        {0, 8, 2048, 4000, DevicePerformanceLevel::Mid},   // 6048 MB
        {0, 8, 2048, 3000, DevicePerformanceLevel::Low},   // 5048 MB
        {0, 8, 0, 7999, DevicePerformanceLevel::Mid},
        {0, 8, 0, 8000, DevicePerformanceLevel::High},
        {0, 8, 0, 5999, DevicePerformanceLevel::Low},
        {0, 8, 0, 6000, DevicePerformanceLevel::Mid},
        {0x8086, 8, 4096, 16000, DevicePerformanceLevel::Low},
        {0, 4, 4096, 16000, DevicePerformanceLevel::Low},
        {0, 5, 4096, 16000, DevicePerformanceLevel::High},
    };
    for (const Row& r : rows) {
        SystemInfo::Override(Specs(r.vendor, r.cpus, r.gpu, r.system));
        EXPECT_EQ(DevicePerformance::GetDevicePerformanceLevel(), r.expected)
            << r.vendor << " " << r.cpus << " " << r.gpu << " " << r.system;
    }
}

TEST_F(DeviceTest, ThisMachineIsDescribedWithoutAHardwareId) {
    const DeviceSpecs& s = SystemInfo::Current();
    EXPECT_GE(s.processorCount, 1);
    EXPECT_GT(s.systemMemorySize, 0);
    EXPECT_FALSE(s.deviceModel.empty());
}

// ---- frame-rate statistics ----

TEST_F(DeviceTest, TheMeterClosesItsFirstIntervalAtOnceAndCountsSpikesBelow50) {
    // Rates of powers of two keep the float sums exact.
    FPSMeter meter;
    // The first sample closes an interval without waiting for a second of game time. Later tests
    // count on this extra interval.
    meter.Sample(1.0f / 64.0f, 1.0f);
    EXPECT_EQ(meter.intervalCount(), 1);
    EXPECT_FLOAT_EQ(meter.currentFps(), 64.0f);
    EXPECT_EQ(meter.MinimumFps(), 60) << "the minimum starts at 60";

    auto interval = [&](float rate) {
        // Feeds one steady rate until the running interval closes, so the closed interval's rate
        // is the one passed in.
        const int before = meter.intervalCount();
        while (meter.intervalCount() == before) meter.Sample(1.0f / rate, 1.0f);
    };
    interval(49.9f);
    // 49.9 counts as a spike and exactly 50 does not, so the limit itself is outside.
    EXPECT_EQ(meter.SpikeCount(), 1);
    interval(50.0f);
    EXPECT_EQ(meter.SpikeCount(), 1);
    interval(128.0f);
    EXPECT_EQ(meter.MaximumFps(), 128);
    EXPECT_EQ(meter.MinimumFps(), 49);
    // The sum is 291.9 and the mean 72.975; the fraction is cut off, not rounded, just as 49.9
    // gives a minimum of 49.
    EXPECT_EQ(meter.AverageFps(), 72);  // (64 + 49.9 + 50 + 128) / 4
    // A scaled delta still gives the real-time rate (64 here); the interval is game time.
    for (int i = 0; i < 128; ++i) meter.Sample(0.5f / 64.0f, 0.5f);
    EXPECT_EQ(meter.intervalCount(), 5);
    EXPECT_FLOAT_EQ(meter.currentFps(), 64.0f);
}

TEST_F(DeviceTest, ATimeScaleOfZeroKeepsTheMeterReset) {
    FPSMeter meter;
    // One sample closes the first interval, and the next 64 make exactly 1 s and close the second.
    for (int i = 0; i < 65; ++i) meter.Sample(1.0f / 64.0f, 1.0f);
    ASSERT_EQ(meter.intervalCount(), 2);
    for (int i = 0; i < 20; ++i) meter.Sample(1.0f / 64.0f, 1.0f);  // part of an interval
    meter.Sample(0.0f, 0.0f);
    EXPECT_EQ(meter.intervalCount(), 0);
    EXPECT_EQ(meter.MinimumFps(), 0) << "99999 right after a reset is not plausible";
    EXPECT_EQ(meter.AverageFps(), 0);
    EXPECT_FLOAT_EQ(meter.currentFps(), 60.0f);
    EXPECT_EQ(meter.MaximumFps(), 64) << "the maximum stays";
    // The part of the interval before the pause still counts when it closes.
    int frames = 0;
    while (meter.intervalCount() == 0) {
        meter.Sample(1.0f / 32.0f, 1.0f);
        ++frames;
    }
    // 20 frames at 1/64 s make 0.3125 s and 22 at 1/32 s make 0.6875 s, together the full 1 s. The
    // rate is averaged over frames, not time: (1280 + 704) / 42, about 47.24.
    EXPECT_EQ(frames, 22);  // 0.3125 s were left after the 20 frames at 64
    EXPECT_FLOAT_EQ(meter.currentFps(), (20 * 64.0f + 22 * 32.0f) / 42.0f);
}

TEST_F(DeviceTest, After3600IntervalsTheStatisticsStartOver) {
    FPSMeter meter;
    meter.Sample(1.0f / 128.0f, 1.0f);  // the maximum, 128
    // Each 1 s sample closes an interval of its own, so these 3599 and the first make 3600. The
    // statistics are still readable at that count; the next sample clears them and leaves only the
    // maximum.
    for (int i = 1; i < 3600; ++i) meter.Sample(1.0f, 1.0f);
    EXPECT_EQ(meter.intervalCount(), 3600);
    EXPECT_EQ(meter.MinimumFps(), 1);
    meter.Sample(1.0f, 1.0f);
    EXPECT_EQ(meter.intervalCount(), 0);
    EXPECT_FLOAT_EQ(meter.currentFps(), 60.0f);
    EXPECT_EQ(meter.MinimumFps(), 0);
    EXPECT_EQ(meter.MaximumFps(), 128);
}

TEST_F(DeviceTest, TheMeterHidesItsLabelAndSamplesEveryFrame) {
    engine::GameObject* go = engine::GameObject::Create("Meter");
    auto* label = engine::GameObject::Create("Label", go->transform())->AddComponent<engine::ui::Text>();
    label->setText("FPS");
    auto* button = go->AddComponent<engine::ui::Button>();
    FPSMeter* meter = nullptr;
    {
        // The hold keeps the new component from starting until its label and button are assigned.
        // It ends with this block, and the checks right after it run without a frame in between.
        engine::World::Hold hold;
        meter = go->AddComponent<FPSMeter>();
        meter->FPSText = label;
        meter->Button = button;
    }
    EXPECT_EQ(label->text(), "");
    EXPECT_FALSE(label->enabled());
    EXPECT_FALSE(button->interactable());
    host().RunFrames(121);
    // The first frame closes one interval and the other 120 close two more of 60 frames each.
    EXPECT_EQ(meter->intervalCount(), 3);
    EXPECT_NEAR(meter->currentFps(), 60.0f, 0.1f);
}

TEST_F(DeviceTest, TheOverlayShowsTheRateOfEachSecondAndOutlivesScenes) {
    auto* overlay = engine::GameObject::Create("FPS")->AddComponent<tamrik::FPSOnGUIText>();
    host().RunFrames(30);
    // Half a second in, no full second has been measured yet, so this is an early value and not
    // the host's rate.
    EXPECT_FLOAT_EQ(overlay->shownFps(), 15.0f);
    host().RunFrames(40);
    // The first frame's rate is not counted: it came with the start, no time after it.
    EXPECT_NEAR(overlay->shownFps(), 60.0f * 60.0f / 61.0f, 0.01f);
    host().RunFrames(60);
    EXPECT_NEAR(overlay->shownFps(), 60.0f, 0.01f);
    ASSERT_NE(overlay->label(), nullptr);
    EXPECT_EQ(overlay->label()->text(), "<color=#00ff00><size=20>FPS:60.00</size></color>");
    // The Ref can be asked whether the overlay still exists after the scene change, which a raw
    // pointer cannot answer.
    engine::Ref<tamrik::FPSOnGUIText> ref(overlay);
    engine::SceneManager::RegisterScene("FpsNext", [] {});
    engine::SceneManager::LoadScene("FpsNext");
    host().RunFrames(2);
    EXPECT_TRUE(ref.alive());
}

// ---- toasts ----

TEST_F(DeviceTest, AToastIsPlacedAtItsEdgeAndGoesAfterItsDuration) {
    using tamrik::ToastMessageUtils;
    engine::GameObject* bottom = ToastMessageUtils::ShowMessage("Saved", ToastMessageUtils::Position::bottom, 2.0f);
    engine::GameObject* top = ToastMessageUtils::ShowMessage("Hello", ToastMessageUtils::Position::top, 1.0f);
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(top, nullptr);
    auto panelOf = [](engine::GameObject* toast) { return engine::ui::RectOf(toast->transform()->GetChild(0)->gameObject()); };
    auto textOf = [](engine::GameObject* toast) {
        // The text sits three levels below the toast, through the panel's first child. A change to
        // the toast's hierarchy must be matched here and in panelOf.
        return toast->transform()->GetChild(0)->GetChild(0)->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>();
    };
    EXPECT_EQ(textOf(bottom)->text(), "Saved");
    EXPECT_EQ(textOf(top)->text(), "Hello");
    EXPECT_EQ(panelOf(bottom)->anchorMin(), (engine::Vector2{0.5f, 0.0f}));
    EXPECT_EQ(panelOf(bottom)->anchorMax(), (engine::Vector2{0.5f, 0.0f}));
    // Equal anchors pin the panel to a point on the edge, and the offset moves it 100 units
    // inwards: up from the bottom, down from the top.
    EXPECT_EQ(panelOf(bottom)->anchoredPosition(), (engine::Vector2{0.5f, 100.0f}));
    EXPECT_EQ(panelOf(top)->anchorMin(), (engine::Vector2{0.5f, 1.0f}));
    EXPECT_EQ(panelOf(top)->anchoredPosition(), (engine::Vector2{0.5f, -100.0f}));

    engine::Ref<engine::GameObject> b(bottom), t(top);
    // 61 frames are just over 1 s and end only the top toast; 60 more pass the 2 s of the bottom
    // one. Both are followed through Refs because the raw pointers are no longer valid once a
    // toast is destroyed.
    host().RunFrames(61);
    EXPECT_FALSE(t.alive());
    EXPECT_TRUE(b.alive());
    host().RunFrames(60);
    EXPECT_FALSE(b.alive());
}

// ---- platform and screen ----

TEST_F(DeviceTest, PlatformAnswersAreThoseOfThePhoneBuild) {
    EXPECT_TRUE(WUtil::IsAndroid());
    EXPECT_FALSE(WUtil::IsIOS());
    EXPECT_FALSE(WUtil::IsAmazonStore());
    EXPECT_EQ(WUtil::GetPlayingPlatform(), "Android");
    EXPECT_FALSE(WUtil::IsEditor());
    EXPECT_FALSE(WUtil::IsFBPlatform());
    EXPECT_FALSE(WUtil::IsWebGLPlatform());
    EXPECT_FALSE(WUtil::IsWebGLplatform());

    engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(WUtil::CheckInternetConnectivity());
    engine::Application::setInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(WUtil::CheckInternetConnectivity());
}

TEST_F(DeviceTest, ScreenShapeTests) {
    struct Row {
        int w, h;
        float aspect;
        bool wide, tablet;
    };
    // The ratio is the longer side over the shorter, so both orientations of 1080 by 1920 give the
    // same value. The 1.34 row lies just above the tablet range, which takes in 1.3333, and 1.7889
    // is not yet wide.
    const Row rows[] = {
        {1080, 1920, 1.7777778f, false, false}, {1920, 1080, 1.7777778f, false, false},
        {1080, 2340, 2.1666667f, true, false},  {1536, 2048, 1.3333334f, false, true},
        {1000, 1340, 1.34f, false, false},      {900, 1610, 1.7888889f, false, false},
        {800, 800, 1.0f, false, true},
    };
    for (const Row& r : rows) {
        engine::Screen::SetSize(r.w, r.h);
        EXPECT_FLOAT_EQ(WUtil::GetAspectRatio(), r.aspect) << r.w << "x" << r.h;
        EXPECT_EQ(WUtil::IsWideScreen(), r.wide) << r.w << "x" << r.h;
        EXPECT_EQ(WUtil::IsTablet(), r.tablet) << r.w << "x" << r.h;
    }
    engine::Screen::SetSize(1080, 1920);
    // On this portrait screen the reported width is 1920 and the height 1080, the reverse of the
    // values given to SetSize.
    EXPECT_FLOAT_EQ(WUtil::GetActualWidth(), 1920.0f);
    EXPECT_FLOAT_EQ(WUtil::GetActualHeight(), 1080.0f);
}

TEST_F(DeviceTest, TheDeviceIdIsTheStoredRandomIdAndStaysTheSame) {
    const std::string id = WUtil::GetDeviceID();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(id, engine::Application::deviceUniqueIdentifier());
    // The id is compared across a restart to show that it is read back from storage and not drawn
    // again.
    Restart();
    EXPECT_EQ(WUtil::GetDeviceID(), id);
}

TEST_F(DeviceTest, FrameRateSetUpReportsTheDeviceClass) {
    // 2048 + 5724 = 7772 MB, between the two limits, which gives the Mid in the report below.
    SystemInfo::Override(Specs(0, 8, 2048, 5724, "Model X"));
    // The reports go out through the core link (the game's passes them to the plugin bridge).
    std::vector<std::pair<std::string, std::string>> records;
    testing_support::CoreShellFake shell;
    shell.event = [&records](const std::string& name, const std::string& value) { records.emplace_back(name, value); };
    shell.Install();
    // Starts from a different sleep setting, so that the 90 checked at the end must come from
    // SetFramRate.
    engine::Screen::setSleepTimeout(engine::Screen::NeverSleep);
    WUtil::SetFramRate();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].first, "Is64BitProcess");
    EXPECT_EQ(records[0].second, "True");
    EXPECT_EQ(records[1].first, "DevicePerformanceLevel");
    // The value joins the level, processor count, graphics memory, system memory and model with
    // underscores; the model comes last and may contain spaces.
    EXPECT_EQ(records[1].second, "Mid_8_2048_5724_Model X");
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::Screen::sleepTimeout(), 90);
}

}  // namespace
