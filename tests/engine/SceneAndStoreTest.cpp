// Scene loads, objects kept across them, focus and quit callbacks, the settings store and
// the application's folders and identity.
#include <chrono>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <filesystem>
#include <thread>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/MainThread.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/StaticState.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::SettingsStore;
using testing_support::EngineTest;

namespace {

// Callback log shared by every Marker, in call order. Being global it outlives a test, so the
// fixture clears it in SetUp, and tests clear it again after building their scene where they
// compare the whole list.
std::vector<std::string> g_events;

// Appends "name.event" to g_events for its callbacks, such as "One.Awake". Update only counts,
// because an entry per frame would break the exact list comparisons.
class Marker : public engine::Component {
public:
    explicit Marker(std::string n) : m_n(std::move(n)) {}
    void Awake() override { g_events.push_back(m_n + ".Awake"); }
    void Start() override { g_events.push_back(m_n + ".Start"); }
    void OnDestroy() override { g_events.push_back(m_n + ".OnDestroy"); }
    // True means focus gained and is logged as Focus; the pause flag below reads the other way
    // round, true being the start of the pause.
    void OnApplicationFocus(bool f) override { g_events.push_back(m_n + (f ? ".Focus" : ".Blur")); }
    void OnApplicationPause(bool p) override { g_events.push_back(m_n + (p ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { g_events.push_back(m_n + ".Quit"); }
    void Update() override { ++updates; }
    int updates = 0;

private:
    std::string m_n;
};

class Scenes : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_events.clear();
        // Only the builder is registered here; it runs when the scene is loaded, and AddComponent
        // hands "One" on to the Marker constructor.
        engine::SceneManager::RegisterScene("One", [] { GameObject::Create("one")->AddComponent<Marker>("One"); });
        engine::SceneManager::RegisterScene("Two", [] {
            GameObject* root = GameObject::Create("two");
            root->AddComponent<Marker>("Two");
            GameObject::Create("child", root->transform())->AddComponent<Marker>("TwoChild");
        });
    }
};

TEST_F(Scenes, LoadRequestTakesEffectAtFrameEndAndKeepsSurvivors) {
    host().LoadScene("One");
    GameObject* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Marker>("Keep");
    // The child, not the root, is marked below, which shows that the mark reaches upward to keeper
    // as well.
    GameObject* nested = GameObject::Create("nested", keeper->transform());
    engine::Object::DontDestroyOnLoad(nested);  // keeps its whole tree
    host().RunFrame();
    // Drops what building One and keeper logged, so that the list checked below holds only what
    // the scene change causes.
    g_events.clear();

    engine::SceneManager::LoadScene("Two");
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "One") << "only recorded until the frame end";
    EXPECT_NE(GameObject::Find("one"), nullptr);
    host().RunFrame();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Two");
    EXPECT_EQ(GameObject::Find("one"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::Find("keeper/nested"), nullptr);
    // The old scene goes before the new one is built. No Keep.OnDestroy means the survivor was
    // left alone, and no Start yet means the new scene was built after that frame's Start calls.
    EXPECT_EQ(g_events, (std::vector<std::string>{"One.OnDestroy", "Two.Awake", "TwoChild.Awake"}));
    // The scene came in at the end of the previous frame, so its Start calls fall in this one.
    host().RunFrame();
    EXPECT_EQ(g_events.back(), "TwoChild.Start");
}

TEST_F(Scenes, LastRequestInAFrameWinsAndUnknownScenesAreRefused) {
    host().LoadScene("One");
    engine::SceneManager::LoadScene("Two");
    engine::SceneManager::LoadScene("One");
    host().RunFrame();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "One");
    engine::SceneManager::LoadScene("Missing");
    host().RunFrame();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "One");
    EXPECT_NE(GameObject::Find("one"), nullptr);
    EXPECT_TRUE(m_log->Contains("Missing"));
}

TEST_F(Scenes, AResetOfTheGameStateForgetsTheScenesRegisteredBeforeIt) {
    // A scene one test or level run registered must not build in the next one.
    ASSERT_TRUE(engine::SceneManager::HasScene("One"));
    // Empties the registry that SetUp filled, so "One" is unknown for the rest of this test; the
    // next test registers both scenes again in its own SetUp.
    engine::StaticState::ResetAll();
    EXPECT_FALSE(engine::SceneManager::HasScene("One"));
    EXPECT_FALSE(engine::SceneManager::HasScene("Two"));
    host().LoadScene("One");
    EXPECT_EQ(GameObject::Find("one"), nullptr);
}

TEST_F(Scenes, FocusLossPausesAndNoFramesRunWhilePaused) {
    host().LoadScene("One");
    host().RunFrame();
    auto* m = GameObject::Find("one")->GetComponent<Marker>();
    g_events.clear();
    std::vector<std::string> service;
    // Both handlers capture the local vector by reference, so they must be removed before the test
    // returns, or the events would keep a reference to a dead object.
    auto f = engine::Application::focusChanged.Add([&](bool v) { service.push_back(v ? "focus" : "blur"); });
    auto p = engine::Application::pauseChanged.Add([&](bool v) { service.push_back(v ? "pause" : "resume"); });
    engine::Application::SimulateFocus(false);
    host().RunFrame();
    // Losing focus reports the blur first and the pause second; coming back runs the mirror order,
    // resume before focus, for components and for the application's events alike.
    EXPECT_EQ(g_events, (std::vector<std::string>{"One.Blur", "One.Pause"}));
    EXPECT_EQ(service, (std::vector<std::string>{"blur", "pause"}));
    int updates = m->updates;
    int frame = engine::Time::frameCount();
    host().RunFrames(10);
    EXPECT_EQ(m->updates, updates);
    EXPECT_EQ(engine::Time::frameCount(), frame);
    engine::Application::SimulateFocus(true);
    host().RunFrame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"One.Blur", "One.Pause", "One.Resume", "One.Focus"}));
    EXPECT_EQ(service, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_EQ(m->updates, updates + 1);
    engine::Application::focusChanged.Remove(f);
    engine::Application::pauseChanged.Remove(p);
}

TEST_F(Scenes, QuitCallsEveryComponentThenDestroysThem) {
    host().LoadScene("Two");
    host().RunFrame();
    g_events.clear();
    engine::Application::Quit();
    host().RunFrame();
    EXPECT_TRUE(host().quitRequested());
    EXPECT_EQ(g_events, (std::vector<std::string>{"Two.Quit", "TwoChild.Quit"}));
    m_host.reset();  // shutdown: final destroys, children first
    EXPECT_EQ(g_events, (std::vector<std::string>{"Two.Quit", "TwoChild.Quit", "TwoChild.OnDestroy", "Two.OnDestroy"}));
}

TEST_F(EngineTest, WorkerHandBacksRunOnTheMainThreadInOrder) {
    std::vector<int> seen;
    std::thread t([&] {
        // The index is captured by value because the task runs after the loop has moved on; seen
        // is captured by reference and outlives the frame that runs the tasks.
        for (int i = 0; i < 5; ++i) engine::MainThread::post([&seen, i] {
            EXPECT_TRUE(engine::MainThread::IsMainThread());
            seen.push_back(i);
        });
    });
    t.join();
    EXPECT_TRUE(seen.empty());
    host().RunFrame();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
}

// ---------------------------------------------------------------------------------------

TEST_F(EngineTest, TheSettingsFileIsItsOwnersOnlyWhateverTheUmask) {
    // The store holds the player's account details.
    const mode_t old = ::umask(0);
    // With a umask of 0 the system strips no permission bits, so the mode read back is the one the
    // store itself asked for.
    SettingsStore::SetString("UserToken", "secret");
    const bool saved = SettingsStore::Save();
    // The second save replaces an existing file, a different case from creating the first one.
    SettingsStore::SetString("UserToken", "secret2");
    const bool savedAgain = SettingsStore::Save();
    ::umask(old);
    // Checked only after the umask is restored, since a failed ASSERT returns at once and would
    // leave the whole process with a umask of 0.
    ASSERT_TRUE(saved && savedAgain);
    struct stat st {};
    ASSERT_EQ(::stat(SettingsStore::FilePath().c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions; 0600 is read and write for the
    // owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(SettingsStore::FilePath()).parent_path()))
        if (e.path().filename().string().find(".tmp-") != std::string::npos) left.insert(e.path().filename().string());
    EXPECT_TRUE(left.empty()) << "no temporary is left behind";
}

TEST_F(EngineTest, SettingsStoreKeepsTypesAndSurvivesARestart) {
    SettingsStore::SetInt("lives", 5);
    SettingsStore::SetFloat("volume", 0.75f);
    // Quotes and a backslash need escaping in the file, and the other letters take several bytes
    // in UTF-8; the text must come back unchanged.
    SettingsStore::SetString("name", "Zoë \"quoted\" \\ 玩家");
    SettingsStore::SetString("gone", "x");
    SettingsStore::DeleteKey("gone");
    // A default of -1 rather than 0 tells a refused read from a value converted to int, as 0.75
    // would become 0.
    EXPECT_EQ(SettingsStore::GetInt("volume", -1), -1) << "a key stored with another type reads as the default";
    EXPECT_EQ(SettingsStore::GetString("lives", "d"), "d");
    ASSERT_TRUE(SettingsStore::Save());
    SettingsStore::SetInt("unsaved", 1);  // memory only
    Restart();
    EXPECT_EQ(SettingsStore::GetInt("lives"), 5);
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat("volume"), 0.75f);
    EXPECT_EQ(SettingsStore::GetString("name"), "Zoë \"quoted\" \\ 玩家");
    EXPECT_FALSE(SettingsStore::HasKey("gone"));
    // Quitting saves; so the unsaved key was kept by the shutdown of the first run.
    EXPECT_EQ(SettingsStore::GetInt("unsaved"), 1);
    SettingsStore::DeleteAll();
    EXPECT_TRUE(SettingsStore::Keys().empty());
}

TEST_F(EngineTest, SettingsStoreSurvivesACrashDuringSave) {
    SettingsStore::SetInt("coins", 100);
    ASSERT_TRUE(SettingsStore::Save());
    std::string file = SettingsStore::FilePath();
    // A child process changes the value and dies in the middle of writing the temporary file.
    pid_t pid = fork();
    // The child must not return into the test runner, so this branch ends in _exit, which also
    // skips the exit handlers and destructors it inherited.
    if (pid == 0) {
        std::ofstream tmp(file + ".tmp", std::ios::trunc);
        tmp << "{\"coins\": {\"i\": 9";  // cut short
        // _exit does not flush C++ streams, so without this the cut-off text might never reach the
        // file.
        tmp.flush();
        _exit(0);
    }
    int status = 0;
    // Waits until the child is gone, so the broken temporary is on disk before the restart.
    waitpid(pid, &status, 0);
    Restart();
    // The value comes from the finished file. The half-written neighbour changes nothing and
    // causes no error in the log.
    EXPECT_EQ(SettingsStore::GetInt("coins"), 100);
    EXPECT_EQ(m_log->Count(engine::LogType::Error), 0);
}

TEST_F(EngineTest, StoredValuesTheirTypeCannotHoldReadAsMissing) {
    // The host goes first, because quitting saves and would otherwise write over the file made by
    // hand.
    m_host.reset();
    // The unnamed stream is destroyed at the end of the statement, so the file is complete before
    // the host boots and reads it.
    std::ofstream(dataDir() + "/settings-store.json", std::ios::trunc)
        << R"({"big": {"i": 3000000000}, "low": {"i": -3000000000}, "huge": {"f": 1e300},
               "ok": {"i": -5}, "half": {"f": 0.5}})";
    m_host = std::make_unique<engine::HeadlessHost>(Config());
    // An int ends at 2147483647 and -2147483648, so 3000000000 and -3000000000 both fall outside
    // and the default 7 comes back instead of a wrapped number.
    EXPECT_EQ(SettingsStore::GetInt("big", 7), 7);
    EXPECT_EQ(SettingsStore::GetInt("low", 7), 7);
    // 1e300 is finite as a double but far beyond the largest float, about 3.4e38, so the default
    // is returned rather than infinity.
    EXPECT_EQ(SettingsStore::GetFloat("huge", 1.0f), 1.0f);
    EXPECT_EQ(SettingsStore::GetInt("ok", 7), -5);
    EXPECT_EQ(SettingsStore::GetFloat("half", 1.0f), 0.5f);
}

TEST_F(EngineTest, CorruptSettingsFileIsReportedReadAsEmptyAndKeptAside) {
    std::string file = dataDir() + "/settings-store.json";
    m_host.reset();
    {
        std::ofstream out(file, std::ios::trunc);
        out << "{ not json";
    }
    m_host = std::make_unique<engine::HeadlessHost>(Config());
    EXPECT_EQ(SettingsStore::GetInt("anything", 7), 7);
    EXPECT_TRUE(m_log->Contains("corrupt"));
    bool keptAside = false;
    for (auto& e : std::filesystem::directory_iterator(dataDir()))
        if (e.path().filename().string().find("settings-store.json.corrupt") == 0) keptAside = true;
    EXPECT_TRUE(keptAside);
    SettingsStore::SetInt("fresh", 1);
    EXPECT_TRUE(SettingsStore::Save());
}

TEST_F(EngineTest, EachDamagedSettingsFileIsKeptEvenWithinOneSecond) {
    const std::string file = dataDir() + "/settings-store.json";
    const char* damaged[] = {"{ first", "{ second", "{ third"};
    for (const char* text : damaged) {
        m_host.reset();
        {
            std::ofstream out(file, std::ios::trunc);
            out << text;
        }
        // The headless clock starts at the same instant each boot: all three in one second.
        m_host = std::make_unique<engine::HeadlessHost>(Config());
        EXPECT_EQ(SettingsStore::GetInt("anything", 7), 7);
    }
    std::set<std::string> kept;
    for (auto& e : std::filesystem::directory_iterator(dataDir())) {
        if (e.path().filename().string().find("settings-store.json.corrupt") != 0) continue;
        std::ifstream in(e.path());
        std::string text;
        std::getline(in, text);
        kept.insert(text);
    }
    // Compares contents, not names: had a later copy taken an earlier one's name, one of the three
    // texts would be missing.
    EXPECT_EQ(kept, (std::set<std::string>{"{ first", "{ second", "{ third"}));
}

TEST_F(EngineTest, ADataFolderHeldByAnotherProcessIsNeitherReadNorWritten) {
    EXPECT_FALSE(engine::Application::dataFolderInUse());
    EXPECT_TRUE(engine::Application::dataFolderWritable());
    SettingsStore::SetInt("mine", 1);
    ASSERT_TRUE(SettingsStore::Save());
    m_host.reset();
    // Another game holds the folder's lock (a lock of its own, as another process has).
    const int other = ::open((dataDir() + "/tamrik.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    // A flock belongs to one opening of the file, so a second open conflicts even within the same
    // process. LOCK_NB makes a held lock fail at once instead of hanging the test.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0) << "the engine let go of it at shutdown";
    m_host = std::make_unique<engine::HeadlessHost>(Config());
    EXPECT_TRUE(engine::Application::dataFolderInUse());
    EXPECT_TRUE(m_log->Contains("Another instance of the game is using the data folder"));
    SettingsStore::SetInt("mine", 2);
    EXPECT_FALSE(SettingsStore::Save());
    // Quitting normally saves, so this shutdown is a second chance for the 2 to reach the disk;
    // the final read shows that it did not.
    m_host.reset();
    ::close(other);
    m_host = std::make_unique<engine::HeadlessHost>(Config());
    EXPECT_FALSE(engine::Application::dataFolderInUse());
    EXPECT_EQ(SettingsStore::GetInt("mine", 0), 1) << "the refused run changed nothing";
}

// A run killed while it saved leaves its temporary copies; the next start, holding the folder's
// lock, removes them and nothing else.
TEST_F(EngineTest, TemporariesAKilledRunLeftAreRemovedAtStart) {
    m_host.reset();
    // A name that carries this process's own id is no leftover, so the real id is needed to build
    // one.
    const std::string self = std::to_string(::getpid());
    // Names of the form base, ".tmp-", a number, "-", a number, where the first number is not this
    // process's id.
    const std::vector<std::string> leftovers = {"settings-store.json.tmp-4000001-3", "notifications.json.tmp-17-1",
                                                "device-id.tmp-4000002-12"};
    // Each name misses the pattern in one place: this process's id, letters for the first number,
    // an empty second number, no second number, nothing before ".tmp-", and no ".tmp-" at all.
    const std::vector<std::string> kept = {"settings-store.json.tmp-" + self + "-1", "notes.tmp-abc-1",
                                           "notes.tmp-17-", "notes.tmp-17", ".tmp-17-1", "notes.txt"};
    std::filesystem::create_directories(dataDir() + "/sub");
    for (const auto& name : leftovers) std::ofstream(dataDir() + "/" + name) << "half";
    for (const auto& name : kept) std::ofstream(dataDir() + "/" + name) << "mine";
    // Fits the pattern, but lies a level down: only the data folder itself is swept.
    std::ofstream(dataDir() + "/sub/x.tmp-17-1") << "not ours";
    m_host = std::make_unique<engine::HeadlessHost>(Config());
    for (const auto& name : leftovers) EXPECT_FALSE(std::filesystem::exists(dataDir() + "/" + name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(dataDir() + "/" + name)) << name;
    EXPECT_TRUE(std::filesystem::exists(dataDir() + "/sub/x.tmp-17-1"));
    EXPECT_TRUE(m_log->Contains("Removed 3 temporary files an earlier run left in"));
    // While another game holds the folder nothing of it is touched.
    m_host.reset();
    std::ofstream(dataDir() + "/" + leftovers[0]) << "half";
    const int other = ::open((dataDir() + "/tamrik.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    m_host = std::make_unique<engine::HeadlessHost>(Config());
    EXPECT_TRUE(std::filesystem::exists(dataDir() + "/" + leftovers[0]));
    m_host.reset();
    ::close(other);
    m_host = std::make_unique<engine::HeadlessHost>(Config());
}

// Only a folder the engine made for this run alone, and removed when the run ends, counts as
// throwaway: nothing written there needs syncing. A folder given to the run is the player's.
TEST_F(EngineTest, OnlyPathsInsideAFolderMadeForTheRunAreThrowaway) {
    using engine::Application;
    EXPECT_FALSE(Application::isInThrowawayDataFolder(dataDir() + "/settings-store.json")) << "a folder given to the run";
    m_host.reset();
    engine::EngineConfig own = Config();
    // An empty dataDir makes the engine create a folder of its own for the run.
    own.dataDir.clear();
    m_host = std::make_unique<engine::HeadlessHost>(own);
    const std::string dir = Application::persistentDataPath();
    ASSERT_NE(dir, dataDir());
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_TRUE(Application::isInThrowawayDataFolder(dir + "/settings-store.json"));
    EXPECT_TRUE(Application::isInThrowawayDataFolder(dir + "/cache/part"));
    // Near misses. Were the folder /tmp/run1, the first three would be /tmp/run1 itself,
    // /tmp/run1x/settings-store.json and /tmp/run/a; two unrelated paths follow. The second shares
    // all the folder's characters, so a bare prefix comparison would accept it.
    for (const std::string& outside : {dir, dir + "x/settings-store.json", dir.substr(0, dir.size() - 1) + "/a",
                                       std::string("/tmp/a"), dataDir() + "/a"})
        EXPECT_FALSE(Application::isInThrowawayDataFolder(outside)) << outside;
    m_host.reset();
    EXPECT_FALSE(std::filesystem::exists(dir)) << "removed when the run ended";
    EXPECT_FALSE(Application::isInThrowawayDataFolder(dir + "/settings-store.json"));
    m_host = std::make_unique<engine::HeadlessHost>(Config());
    EXPECT_FALSE(Application::isInThrowawayDataFolder(dataDir() + "/settings-store.json"));
}

TEST_F(EngineTest, DeviceIdIsMadeOnceAndKept) {
    std::string id = engine::Application::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(engine::Application::persistentDataPath(), dataDir());
    Restart();
    EXPECT_EQ(engine::Application::deviceUniqueIdentifier(), id);
}

// A folder made for the run alone is gone before anything could read an id stored there: the
// id holds for the whole run from memory, and no file is written for it. Nor does the folder
// get a lock: no other game can be using it.
TEST_F(EngineTest, AFolderMadeForTheRunAloneHoldsNeitherTheDeviceIdNorALock) {
    m_host.reset();
    engine::EngineConfig own = Config();
    own.dataDir.clear();
    m_host = std::make_unique<engine::HeadlessHost>(own);
    const std::string id = engine::Application::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    host().RunFrame();
    EXPECT_EQ(engine::Application::deviceUniqueIdentifier(), id);
    const std::string dir = engine::Application::persistentDataPath();
    EXPECT_FALSE(engine::Application::dataFolderInUse());
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find("device-id"), std::string::npos) << entry.path();
        EXPECT_NE(entry.path().filename().string(), "tamrik.lock");
    }
    EXPECT_TRUE(SettingsStore::Save()) << "its files are written as in any folder";
    m_host.reset();
    EXPECT_FALSE(std::filesystem::exists(dir)) << "removed when the run ended";
    m_host = std::make_unique<engine::HeadlessHost>(Config());
    EXPECT_FALSE(engine::Application::dataFolderInUse()) << "a given folder is locked again";
    // Read-only access is enough for flock. There is no O_CREAT here, so a successful open also
    // shows that the lock file already exists.
    const int other = ::open((dataDir() + "/tamrik.lock").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "held by this run";
    ::close(other);
}

// The scratch folder is made when first asked for, inside the data folder, and only once the
// folder is this run's: a run refused the folder makes nothing there.
TEST_F(EngineTest, TheScratchFolderIsMadeWhenFirstAskedFor) {
    const std::string cache = dataDir() + "/cache";
    std::filesystem::remove_all(cache);
    // The restart comes after the removal, so a folder found next would have been made by the
    // boot.
    Restart();
    EXPECT_FALSE(std::filesystem::exists(cache)) << "not made at start";
    EXPECT_EQ(engine::Application::temporaryCachePath(), cache);
    EXPECT_TRUE(std::filesystem::is_directory(cache));
    std::filesystem::remove_all(cache);
    m_host.reset();
    const int other = ::open((dataDir() + "/tamrik.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    m_host = std::make_unique<engine::HeadlessHost>(Config());
    ASSERT_TRUE(engine::Application::dataFolderInUse());
    // The path is still returned, though nothing stands there; getting a path is no proof that the
    // folder exists.
    EXPECT_EQ(engine::Application::temporaryCachePath(), cache);
    EXPECT_FALSE(std::filesystem::exists(cache)) << "the folder is another game's";
    m_host.reset();
    ::close(other);
    m_host = std::make_unique<engine::HeadlessHost>(Config());
}

TEST_F(EngineTest, ResourcesByPathWithoutExtension) {
    engine::Resources::SetOverride("Test/hello", std::string("hi"));
    EXPECT_EQ(engine::Resources::LoadText("Test/hello").value_or(""), "hi");
    EXPECT_FALSE(engine::Resources::LoadText("Test/nothing").has_value());
    EXPECT_TRUE(m_log->Contains("Test/nothing"));
    EXPECT_FALSE(engine::Resources::LoadText("../etc/passwd").has_value()) << "paths stay inside the resources";
}

// A resource's stamp stays while its file is left alone and moves when the file is rewritten
// or replaced (even by one of the same size and time); there is none for a text put in place
// of the file, a missing file, or a file changed a moment ago.
TEST_F(EngineTest, AResourceStampMovesWithItsFile) {
    namespace fs = std::filesystem;
    using engine::Resources;
    testing_support::TempDir dir;
    Resources::SetRoot(dir.path());
    const std::string file = dir.file("note.json");
    // Backdates the file after writing it, because a file changed a moment ago gets no stamp; 60
    // seconds is old enough here, 0 is not.
    auto write = [](const std::string& to, const std::string& text, int secondsAgo) {
        std::ofstream(to, std::ios::binary | std::ios::trunc) << text;
        fs::last_write_time(to, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
    };
    write(file, "one", 60);
    const auto first = Resources::StampOf("note");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->file, file);
    EXPECT_EQ(first->size, 3u);
    EXPECT_EQ(Resources::StampOf("note"), first);

    write(file, "three", 60);
    const auto rewritten = Resources::StampOf("note");
    ASSERT_TRUE(rewritten.has_value());
    EXPECT_NE(rewritten, first);

    const std::string beside = dir.file("beside.tmp");
    write(beside, "fives", 60);
    // The new file has the old one's length, five bytes, and now its time too, so a stamp made of
    // size and time alone would miss the swap. Renaming keeps the time.
    fs::last_write_time(beside, fs::last_write_time(file));
    fs::rename(beside, file);
    const auto replaced = Resources::StampOf("note");
    ASSERT_TRUE(replaced.has_value());
    EXPECT_EQ(replaced->size, rewritten->size);
    EXPECT_NE(replaced, rewritten);

    write(file, "fresh", 0);
    EXPECT_FALSE(Resources::StampOf("note").has_value());
    // Old again, so that the missing stamp that follows can only be due to the override.
    write(file, "one", 60);
    Resources::SetOverride("note", std::string("set in place"));
    EXPECT_FALSE(Resources::StampOf("note").has_value());
    Resources::SetOverride("note", std::nullopt);
    EXPECT_TRUE(Resources::StampOf("note").has_value());
    EXPECT_FALSE(Resources::StampOf("missing").has_value());
}

}  // namespace

namespace {
TEST_F(Scenes, AsyncLoadAndResourceReleaseReportDoneNextFrame) {
    host().LoadScene("One");
    host().RunFrame();
    engine::AsyncOperation op = engine::SceneManager::LoadSceneAsync("Two");
    // The load is only pending; the done flag and the scene change both arrive with the next
    // frame.
    EXPECT_FALSE(op.isDone());
    host().RunFrame();
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Two");
    int released = 0;
    int hook = engine::Resources::AddUnloadHook([&] { ++released; });
    // The hook runs inside this call, as released is 1 before any frame; only the operation's done
    // flag waits for the next frame. That is why the hook can be removed straight away.
    engine::AsyncOperation un = engine::Resources::UnloadUnusedAssets();
    engine::Resources::RemoveUnloadHook(hook);
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(un.isDone());
    host().RunFrame();
    EXPECT_TRUE(un.isDone());
}
}  // namespace
