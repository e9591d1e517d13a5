#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "TestSmtpServer.h"
#include "core/BuildSettings.h"
#include "core/Constants.h"
#include "core/LogFile.h"
#include "core/LogManager.h"
#include "core/LogWriter.h"
#include "core/upload/LogUpload.h"
#include "core/upload/SmtpMailer.h"
#include "core/upload/ThreadAdapter.h"
#include "core/upload/WorkerPool.h"
#include "engine/GameObject.h"
#include "engine/MainThread.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "support/EngineTest.h"

namespace {

using tamrik::LogManager;
using tamrik::MailSettings;
using tamrik::ThreadAdapter;
using upload_test::ReceivedMail;
using upload_test::TestSmtpServer;

// One part of a received mail, its transfer encoding undone.
struct MailPart {
    std::string headers;
    std::string content;
};

std::string HeaderValue(const std::string& headers, const std::string& name) {
    std::istringstream in(headers);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(name + ":", 0) == 0) return line.substr(name.size() + 2);
    }
    return "";
}

std::vector<MailPart> PartsOf(const ReceivedMail& mail) {
    const size_t split = mail.data.find("\r\n\r\n");
    const std::string headers = mail.data.substr(0, split);
    const std::string type = HeaderValue(headers, "Content-Type");
    const size_t b = type.find("boundary=");
    std::string boundary = type.substr(b + 9);
    if (!boundary.empty() && boundary.front() == '"') boundary = boundary.substr(1, boundary.find('"', 1) - 1);
    std::vector<MailPart> parts;
    const std::string body = mail.data.substr(split + 4);
    const std::string marker = "--" + boundary;
    size_t pos = body.find(marker);
    while (pos != std::string::npos) {
        const size_t start = body.find("\r\n", pos) + 2;
        const size_t next = body.find(marker, start);
        if (next == std::string::npos) break;
        std::string part = body.substr(start, next - start - 2);
        const size_t end = part.find("\r\n\r\n");
        MailPart p{part.substr(0, end), part.substr(end + 4)};
        const std::string encoding = HeaderValue(p.headers, "Content-Transfer-Encoding");
        if (encoding == "base64") p.content = upload_test::DecodeBase64(p.content);
        else if (encoding == "quoted-printable") p.content = upload_test::DecodeQuotedPrintable(p.content);
        parts.push_back(p);
        pos = next;
        if (body.compare(next, marker.size() + 2, marker + "--") == 0) break;
    }
    return parts;
}

class UploadTest : public testing_support::EngineTest {
protected:
    static constexpr const char* kPassword = "s3cret-pass-word";

    void SetUp() override {
        EngineTest::SetUp();
        LogManager::Quit();  // the next line opens the log file of this test's data folder
        LogManager::SetLogToConsole(false);
        engine::WallClock::SetManual(1767607200LL * 1000000);  // 2026-01-05T10:00:00Z
        engine::WallClock::SetManualLocalOffset(0);
        m_mainThread = std::this_thread::get_id();
    }
    void TearDown() override {
        tamrik::WorkerPool::WaitIdle();
        LogManager::Quit();
        EngineTest::TearDown();
    }

    void WriteSettings(const std::string& json) {
        std::filesystem::create_directories(dataDir() + "/config");
        std::ofstream(dataDir() + "/config/settings.json") << json;
    }
    // The test server, with plain text allowed for it.
    void UseServer(const TestSmtpServer& server, bool allowPlain = true) {
        WriteSettings(std::string("{\"mail_server\": \"127.0.0.1:") + std::to_string(server.port()) +
                      "\", \"mail_sender\": \"game@studio.test\", \"mail_recipient\": \"support@studio.test\", "
                      "\"mail_user\": \"uploader\", \"mail_password\": \"" + kPassword + "\"" +
                      (allowPlain ? ", \"mail_allow_plain_loopback\": true" : "") + "}");
    }
    // Runs frames (with a little real time between them for the workers) until `pred` holds.
    template <typename Pred>
    bool RunUntil(Pred pred, double realSeconds = 15.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (std::chrono::steady_clock::now() < end) {
            if (pred()) return true;
            host().RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return pred();
    }
    std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    tamrik::SendMailComplete Recorder() {
        return [this](bool ok) {
            results.push_back(ok);
            onMainThread = onMainThread && std::this_thread::get_id() == m_mainThread && engine::MainThread::IsMainThread();
        };
    }

    std::vector<bool> results;
    bool onMainThread = true;
    std::thread::id m_mainThread;
};

TEST_F(UploadTest, TheLogsGoByMailAndTheResultComesBackOnTheMainThread) {
    TestSmtpServer server;
    UseServer(server);
    LogManager::Debug(tamrik::LogTags::Common, "a line to be found in the upload");
    std::shared_ptr<tamrik::LogWriter> writer = LogManager::Writer();
    ASSERT_NE(writer, nullptr);
    std::filesystem::create_directories(writer->file().tempFolder());
    std::ofstream(writer->file().archivedPath()) << "older lines\n";

    const std::string adapterName = "ThreadAdapter-" + std::to_string(ThreadAdapter::x());
    LogManager::SendMailAsync("Model_12_1.0.0", "me@mail.test_user42_it crashed", Recorder(), true);
    EXPECT_TRUE(results.empty()) << "never within the request";
    engine::Ref<engine::GameObject> adapter(engine::GameObject::Find(adapterName));
    ASSERT_TRUE(adapter.alive());

    tamrik::WorkerPool::WaitIdle();
    ASSERT_TRUE(server.WaitForMails(1));
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] { return !results.empty() || ++frames > 4; }));
    ASSERT_EQ(results.size(), 1u) << "at the first look of the adapter after the worker";
    EXPECT_TRUE(results[0]);
    EXPECT_TRUE(onMainThread);
    host().RunFrames(1);
    EXPECT_FALSE(adapter.alive());

    const ReceivedMail mail = server.mails()[0];
    EXPECT_EQ(mail.from, "<game@studio.test>");
    ASSERT_EQ(mail.to.size(), 1u);
    EXPECT_EQ(mail.to[0], "<support@studio.test>");
    EXPECT_EQ(mail.user, "uploader");
    EXPECT_EQ(mail.password, kPassword);
    EXPECT_EQ(HeaderValue(mail.data, "Subject"), "Quenthis_Model_12_1.0.0_Android");
    const std::vector<MailPart> parts = PartsOf(mail);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].content, "me@mail.test_user42_it crashed_Send Log File: " + writer->file().loggedPath() + "; " +
                                    writer->file().archivedPath());
    EXPECT_NE(parts[1].content.find("a line to be found in the upload"), std::string::npos);
    EXPECT_EQ(parts[2].content, "older lines\n");

    // The password is never written anywhere.
    for (const std::string& m : m_log->messages()) EXPECT_EQ(m.find(kPassword), std::string::npos) << m;
    LogManager::Flush();
    EXPECT_EQ(ReadFile(writer->file().workingPath()).find(kPassword), std::string::npos);
}

TEST_F(UploadTest, WithoutAnArchiveOnlyTheUploadCopyIsAttached) {
    TestSmtpServer server;
    UseServer(server);
    LogManager::Debug(tamrik::LogTags::Common, "only line");
    const size_t adapters = size_t(ThreadAdapter::x());
    LogManager::SendMailAsync("s", "b", nullptr, true);
    EXPECT_EQ(size_t(ThreadAdapter::x()), adapters) << "no adapter without a callback";
    EXPECT_EQ(engine::GameObject::Find("Threaded Adapter"), nullptr);
    ASSERT_TRUE(server.WaitForMails(1));
    const std::vector<MailPart> parts = PartsOf(server.mails()[0]);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].content.find("; "), std::string::npos);
    EXPECT_NE(parts[1].content.find("only line"), std::string::npos);
}

TEST_F(UploadTest, AtMostOneUnforcedMailPerClockHour) {
    TestSmtpServer server;
    UseServer(server);
    LogManager::SendMailAsync("s", "first", Recorder(), false);
    EXPECT_EQ(engine::SettingsStore::GetString("last_send_log_file_time"), "2026-01-05-10");
    ASSERT_TRUE(RunUntil([&] { return results.size() == 1; }));

    engine::WallClock::Advance(int64_t(50) * 60 * 1000000);  // 10:50, the same hour
    LogManager::SendMailAsync("s", "second", Recorder(), false);
    ASSERT_EQ(results.size(), 2u) << "refused at once";
    EXPECT_FALSE(results[1]);
    EXPECT_TRUE(m_log->Contains("Send Log By Email Frequently: 2026-01-05-10"));

    LogManager::SendMailAsync("s", "forced", Recorder(), true);
    ASSERT_TRUE(RunUntil([&] { return results.size() == 3; }));
    EXPECT_TRUE(results[2]);

    engine::WallClock::Advance(int64_t(10) * 60 * 1000000);  // 11:00
    LogManager::SendMailAsync("s", "next hour", Recorder(), false);
    ASSERT_TRUE(RunUntil([&] { return results.size() == 4; }));
    EXPECT_TRUE(results[3]);
    EXPECT_TRUE(m_log->Contains("Send Log By Email Time: 2026-01-05-11"));
    ASSERT_TRUE(server.WaitForMails(3));
    EXPECT_EQ(server.mails().size(), 3u);
}

TEST_F(UploadTest, APlainTextServerIsRefusedUnlessTheTestSettingAllowsIt) {
    TestSmtpServer server;
    UseServer(server, /*allowPlain=*/false);
    LogManager::SendMailAsync("s", "b", Recorder(), true);
    ASSERT_TRUE(RunUntil([&] { return results.size() == 1; }));
    EXPECT_FALSE(results[0]);
    EXPECT_TRUE(m_log->Contains("Can not Send log file:"));
    EXPECT_TRUE(server.mails().empty());
    for (const std::string& c : server.commands()) EXPECT_NE(c.rfind("AUTH", 0), 0u) << "the login never goes in clear";

    struct Row {
        const char* server;
        bool allow;
        bool tls;
    };
    for (const Row& r : {Row{"127.0.0.1:2525", true, false}, Row{"localhost", true, false},
                         Row{"mail.studio.test:25", true, true}, Row{"127.0.0.1:2525", false, true}}) {
        MailSettings s;
        s.server = r.server;
        s.allowPlainLoopback = r.allow;
        EXPECT_EQ(s.RequiresTls(), r.tls) << r.server;
    }
    MailSettings s;
    s.server = "mail.studio.test";
    EXPECT_EQ(s.Port(), 25);
    s.server = "mail.studio.test:587";
    EXPECT_EQ(s.Host(), "mail.studio.test");
    EXPECT_EQ(s.Port(), 587);
}

TEST_F(UploadTest, WithoutMailSettingsTheUploadFailsAndSaysWhy) {
    LogManager::SendMailAsync("s", "b", Recorder(), false);
    ASSERT_TRUE(RunUntil([&] { return results.size() == 1; }));
    EXPECT_FALSE(results[0]);
    EXPECT_TRUE(m_log->Contains(
        "Can not Send log file:the mail settings are not set: mail_server, mail_sender, mail_recipient, mail_user, "
        "mail_password"));
    EXPECT_EQ(LogManager::LastSendLogFileTime(), "2026-01-05-10") << "the hour is kept, whatever the outcome";
}

TEST_F(UploadTest, LoggingOffFailsAtOnce) {
    LogManager::Quit();
    LogManager::Enabled = false;
    LogManager::SendMailAsync("s", "b", Recorder(), true);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0]);
    std::vector<std::optional<std::string>> packed;
    LogManager::CompressAsync([&](bool ok, const std::optional<std::string>& path) {
        EXPECT_FALSE(ok);
        packed.push_back(path);
    });
    ASSERT_EQ(packed.size(), 1u);
    EXPECT_FALSE(packed[0].has_value());
    EXPECT_TRUE(engine::SettingsStore::GetString("last_send_log_file_time").empty());
}

TEST_F(UploadTest, PackingPacksNothingAndReportsFailureLater) {
    std::vector<std::pair<bool, std::optional<std::string>>> packed;
    LogManager::CompressAsync([&](bool ok, const std::optional<std::string>& path) { packed.emplace_back(ok, path); });
    EXPECT_TRUE(packed.empty());
    ASSERT_TRUE(RunUntil([&] { return !packed.empty(); }));
    EXPECT_FALSE(packed[0].first);
    EXPECT_EQ(packed[0].second, dataDir() + "/hollin.zip");
    EXPECT_FALSE(std::filesystem::exists(dataDir() + "/hollin.zip"));
    EXPECT_TRUE(std::filesystem::exists(LogManager::Writer()->file().loggedPath())) << "the upload copy is made";
}

TEST_F(UploadTest, AdaptersAreNumberedAndRunTheirActionOnTheMainThreadAtAPoll) {
    ThreadAdapter* first = tamrik::LogUpload::CreateAdapter();
    ThreadAdapter* second = tamrik::LogUpload::CreateAdapter();
    const int n = ThreadAdapter::x();
    EXPECT_EQ(first->gameObject()->name(), "ThreadAdapter-" + std::to_string(n - 2));
    EXPECT_EQ(second->gameObject()->name(), "ThreadAdapter-" + std::to_string(n - 1));

    engine::SceneManager::RegisterScene("UploadNext", [] {});
    engine::SceneManager::LoadScene("UploadNext");
    host().RunFrames(30);
    engine::Ref<ThreadAdapter> a(first);
    ASSERT_TRUE(a.alive()) << "it waits across scene loads";
    EXPECT_TRUE(first->waiting());

    bool ranOnMain = false;
    int ranAtFrame = -1;
    std::thread worker([&, handoff = first->handoff()] {
        handoff->ExecuteOnUi([&] {
            ranOnMain = engine::MainThread::IsMainThread();
            ranAtFrame = engine::Time::frameCount();
        });
    });
    worker.join();
    const int posted = engine::Time::frameCount();
    host().RunFrames(4);
    EXPECT_TRUE(ranOnMain);
    EXPECT_GT(ranAtFrame, posted);
    EXPECT_LE(ranAtFrame, posted + 3) << "polled every 0.05 s";
    EXPECT_FALSE(a.alive());
    EXPECT_TRUE(second->waiting());
}

TEST_F(UploadTest, BuildSettingsComeFromTheEnvironmentOrTheFile) {
    WriteSettings(R"({"mail_sender": "file@studio.test", "mail_allow_plain_loopback": true, "port": 2525})");
    EXPECT_EQ(tamrik::BuildSettings::GetString("mail_sender"), "file@studio.test");
    EXPECT_TRUE(tamrik::BuildSettings::GetBool("mail_allow_plain_loopback"));
    EXPECT_EQ(tamrik::BuildSettings::GetString("port"), "2525");
    EXPECT_EQ(tamrik::BuildSettings::GetString("missing", "dflt"), "dflt");
    EXPECT_EQ(tamrik::BuildSettings::EnvironmentName("mail.sender"), "TAMRIK_MAIL_SENDER");

    ::setenv("TAMRIK_MAIL_SENDER", "env@studio.test", 1);
    EXPECT_EQ(tamrik::BuildSettings::GetString("mail_sender"), "env@studio.test");
    ::unsetenv("TAMRIK_MAIL_SENDER");

    LogManager::SetLogToConsole(true);
    WriteSettings("{ not json");
    EXPECT_EQ(tamrik::BuildSettings::GetString("mail_sender"), "");
    EXPECT_TRUE(m_log->Contains("is not a JSON object"));
}

}  // namespace

// The shared constants' per-build values come from the settings, empty when unset.
TEST_F(UploadTest, TheStorePageAndSocketAddressesAreSettings) {
    EXPECT_EQ(tamrik::Constants::StoreUrlString(), "");
    EXPECT_TRUE(tamrik::Constants::SocketAdresses().empty());
    WriteSettings(R"({"store_url": "https://store.test/app",
                      "socket_addresses": "https://a.test/socket.io/, https://b.test/, ,https://c.test"})");
    EXPECT_EQ(tamrik::Constants::StoreUrlString(), "https://store.test/app");
    EXPECT_EQ(tamrik::Constants::SocketAdresses(),
              (std::vector<std::string>{"https://a.test/socket.io/", "https://b.test/socket.io/", "https://c.test/socket.io/"}));
    EXPECT_EQ(tamrik::Constants::MaximumLives, 5);
    EXPECT_TRUE(tamrik::Constants::IsAndroid);
    EXPECT_FALSE(tamrik::Constants::IsIOS || tamrik::Constants::IsEditor || tamrik::Constants::IsVyxDev);
}
