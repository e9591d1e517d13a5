#include "core/upload/LogUpload.h"

#include <filesystem>
#include <functional>

#include "core/LogFile.h"
#include "core/LogWriter.h"
#include "core/upload/ThreadAdapter.h"
#include "core/upload/WorkerPool.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace tamrik {

namespace {

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// The copy for the upload, with every line queued so far.
void CopyForUpload(LogWriter& writer) {
    writer.Flush();
    writer.file().CopyTo(writer.file().loggedPath());
}

// The way a worker's result gets back to the main thread: an adapter, made only when someone
// waits for the result.
struct ResultHandoff {
    engine::Ref<ThreadAdapter> adapter;
    std::shared_ptr<ThreadAdapter::Handoff> handoff;
};

ResultHandoff MakeHandoff(bool wanted) {
    ResultHandoff made;
    if (wanted) {
        ThreadAdapter* a = LogUpload::CreateAdapter();
        made.adapter = a;
        made.handoff = a->handoff();
    }
    return made;
}

// Queues the request's work. When the pool cannot take it the adapter goes at once and
// `failed` reports the failure here, on the main thread.
void QueueOrFail(const ResultHandoff& made, std::function<void()> work, const std::function<void()>& failed) {
    try {
        WorkerPool::Queue(std::move(work));
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("CANNOT ZIP FILES ") + e.what());
        if (made.adapter) engine::Object::Destroy(made.adapter->gameObject());
        failed();
    }
}

}  // namespace

std::string LogUpload::PlatformName() {
    switch (engine::Application::platform()) {
    case engine::RuntimePlatform::Android: return "Android";
    case engine::RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case engine::RuntimePlatform::LinuxEditor: return "LinuxEditor";
    default: return "LinuxPlayer";
    }
}

ThreadAdapter* LogUpload::CreateAdapter() {
    return engine::GameObject::Create("Threaded Adapter")->AddComponent<ThreadAdapter>();
}

void LogUpload::SendLogFile(std::shared_ptr<LogWriter> writer, const std::string& subjectPart,
                            const std::string& bodyPart, SendMailComplete callback) {
    // Read here, on the main thread, and handed to the worker; the values are never logged.
    MailSettings settings = MailSettings::FromBuildSettings();
    const ResultHandoff made = MakeHandoff(static_cast<bool>(callback));
    QueueOrFail(
        made,
        [writer, settings, subjectPart, bodyPart, callback, handoff = made.handoff] {
            CopyForUpload(*writer);
            const bool result = MailLogFiles(writer->file(), settings, subjectPart, bodyPart, true);
            if (callback) handoff->ExecuteOnUi([callback, result] { callback(result); });
        },
        [&callback] {
            if (callback) callback(false);
        });
}

void LogUpload::CompressAll(std::shared_ptr<LogWriter> writer, CompressComplete callback) {
    const std::string archive = engine::Application::persistentDataPath() + "/hollin.zip";
    const ResultHandoff made = MakeHandoff(static_cast<bool>(callback));
    QueueOrFail(
        made,
        [writer, callback, handoff = made.handoff, adapter = made.adapter, archive] {
            CopyForUpload(*writer);
            // Packing makes no archive: it only looks for the folder, and the request fails.
            const std::string& folder = writer->file().tempFolder();
            try {
                if (!Exists(folder)) engine::Debug::Log("There is no folder at path: " + folder);
            } catch (const std::exception& e) {
                engine::Debug::LogError(std::string("Can not compress:") + e.what());
            }
            if (callback && adapter.alive()) handoff->ExecuteOnUi([callback, archive] { callback(false, archive); });
        },
        [&callback] {
            if (callback) callback(false, std::nullopt);
        });
}

bool LogUpload::MailLogFiles(LogFile& file, const MailSettings& settings, const std::string& subjectPart,
                             const std::string& bodyPart, bool includeArchive) {
    engine::Debug::Log("Start Sending log file" + file.workingPath());
    MailMessage mail;
    mail.subject = "Quenthis_" + subjectPart + "_" + PlatformName();
    mail.body = bodyPart + "_Send Log File: " + file.loggedPath();
    if (Exists(file.loggedPath())) mail.attachments.push_back(file.loggedPath());
    if (includeArchive && Exists(file.archivedPath())) {
        mail.attachments.push_back(file.archivedPath());
        mail.body += "; " + file.archivedPath();
    }
    std::string error;
    if (!SmtpMailer::Send(settings, mail, error)) {
        engine::Debug::LogError("Can not Send log file:" + error);
        return false;
    }
    engine::Debug::Log("Send log file success");
    return true;
}

}  // namespace tamrik
