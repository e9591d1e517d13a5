// The log file's two ways off the device, run on a worker so the game never waits: mailing the
// working log (and the archived one) over SMTP, and the packing request, which packs nothing
// and reports failure. Results come back on the main thread through a ThreadAdapter made for
// the request, at its first look after the worker is done. LogManager::SendMailAsync and
// CompressAsync are the entry points.
#pragma once

#include <memory>
#include <string>

#include "core/upload/SmtpMailer.h"
#include "core/upload/UploadCallbacks.h"

namespace tamrik {

class LogFile;
class LogWriter;
class ThreadAdapter;

class LogUpload {
public:
    // Main thread. Without a callback no adapter is made and the work is still done.
    static void SendLogFile(std::shared_ptr<LogWriter> writer, const std::string& subjectPart,
                            const std::string& bodyPart, SendMailComplete callback);
    static void CompressAll(std::shared_ptr<LogWriter> writer, CompressComplete callback);
    // A new object "Threaded Adapter" with a ThreadAdapter, which renames it at once.
    static ThreadAdapter* CreateAdapter();

    // Worker thread: mails the upload copy (and the archived log when `includeArchive` and it
    // exists). True when the server took the mail.
    static bool MailLogFiles(LogFile& file, const MailSettings& settings, const std::string& subjectPart,
                             const std::string& bodyPart, bool includeArchive);

    // The platform's name in the subject, as the engine reports it.
    static std::string PlatformName();
};

}  // namespace tamrik
