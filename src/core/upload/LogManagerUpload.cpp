// The log upload entry points of LogManager.
#include "core/DateTime.h"
#include "core/LogManager.h"
#include "core/upload/LogUpload.h"
#include "engine/Debug.h"

namespace tamrik {

void LogManager::SendMailAsync(const std::string& subjectPart, const std::string& bodyPart, SendMailComplete callback,
                               bool force) {
    // With logging off or no writer, the callback gets false before this call returns.
    std::shared_ptr<LogWriter> writer = Enabled.load() ? Writer() : nullptr;
    if (!writer) {
        if (callback) callback(false);
        return;
    }
    // The text changes with the clock hour, which limits unforced sends to one per hour: 14:01 and
    // 14:59 share a key, while 14:59 and 15:01 do not. A failed send uses up its hour too, so a
    // retry within it needs `force`.
    const std::string hour = DateTime::Now().ToString("yyyy-MM-dd-HH");
    if (force || LastSendLogFileTime() != hour) {
        // Stored before anything is sent, whatever the outcome.
        SetLastSendLogFileTime(hour);
        engine::Debug::Log("Send Log By Email Time: " + LastSendLogFileTime());
        LogUpload::SendLogFile(std::move(writer), subjectPart, bodyPart, std::move(callback));
        return;
    }
    engine::Debug::Log("Send Log By Email Frequently: " + LastSendLogFileTime());
    if (callback) callback(false);
}

void LogManager::CompressAsync(CompressComplete callback) {
    std::shared_ptr<LogWriter> writer = Enabled.load() ? Writer() : nullptr;
    if (writer) {
        try {
            // The callback is passed as a copy, not moved, so it is still here to report the
            // failure if this throws.
            LogUpload::CompressAll(std::move(writer), callback);
            return;
        } catch (const std::exception&) {
            // Reported as a failure below.
        }
    }
    if (callback) callback(false, std::nullopt);
}

}  // namespace tamrik
