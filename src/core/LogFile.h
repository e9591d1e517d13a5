// The rolling log file: "tamrik.log" in the data folder, rolled over into
// "temp/tamrik-archived.log" once it reaches 2 MiB, and copied to "temp/tamrik-logged.log"
// for uploads. Written by the log writer thread; copies come from upload workers.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tamrik {

class LogFile {
public:
    static constexpr int64_t MaxFileSize = 2097152;

    // Builds the paths only; the file is opened by Open (on the writer thread, so that no
    // caller of the logger touches the disk).
    explicit LogFile(std::string dataFolder);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Creates the temp folder and opens the working file for appending (created when
    // missing). A failure goes to the engine console and leaves the file closed.
    void Open();
    bool isOpen() const;

    // Appends one line and flushes it; rolls the file over first when it has reached
    // MaxFileSize. Throws std::runtime_error when the line cannot be written.
    void Write(std::string_view line);
    // Appends the lines in order, each rolling the file over as Write does, and flushes once
    // after the last (a batch goes out in a few large writes, not one per line).
    void WriteLines(const std::vector<std::string>& lines);

    // The roll-over: the working file becomes `destination` (replacing it) and a new, empty
    // working file is opened. Skipped while a copy or a move is under way.
    void MoveTo(const std::string& destination);
    // Copies the working file over `destination`. Skipped while busy.
    void CopyTo(const std::string& destination);
    // Deletes the working and the archived file (the stream is closed first).
    void Delete();
    // Flushes and closes.
    void Dispose();

    const std::string& dataFolder() const { return m_dataFolder; }
    const std::string& workingPath() const { return m_workingPath; }
    const std::string& archivedPath() const { return m_archivedPath; }
    const std::string& loggedPath() const { return m_loggedPath; }
    const std::string& CompressedFile() const { return m_compressedPath; }
    const std::string& tempFolder() const { return m_tempFolder; }
    bool busy() const { return m_busy.load(); }
    // Bytes in the working file as this writer knows them.
    int64_t length() const;

private:
    void OpenLocked();
    void CloseLocked();
    void WriteLineLocked(std::string_view line);
    void RollOverIfFullLocked();

    std::string m_dataFolder;
    std::string m_archivedPath;
    std::string m_compressedPath;
    std::string m_tempFolder;
    std::string m_workingPath;
    std::string m_loggedPath;
    mutable std::recursive_mutex m_syncRoot;
    std::atomic<bool> m_busy{false};
    std::FILE* m_stream = nullptr;
    int64_t m_length = 0;
};

}  // namespace tamrik
