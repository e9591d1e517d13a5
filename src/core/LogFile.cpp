#include "core/LogFile.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/Debug.h"

namespace tamrik {

namespace fs = std::filesystem;

LogFile::LogFile(std::string dataFolder) : m_dataFolder(std::move(dataFolder)) {
    m_archivedPath = m_dataFolder + "/" + "temp/" + "tamrik-archived.log";
    m_compressedPath = m_dataFolder + "/" + "tamrik.zip";
    m_tempFolder = m_dataFolder + "/" + "temp/";
    m_workingPath = m_dataFolder + "/" + "tamrik.log";
    m_loggedPath = m_dataFolder + "/" + "temp/" + "tamrik-logged.log";
}

LogFile::~LogFile() { Dispose(); }

void LogFile::Open() {
    std::lock_guard<std::recursive_mutex> lock(m_syncRoot);
    if (m_stream) return;
    try {
        // The data folder itself is the engine's; a missing one is not made again here
        // (it may have been removed on purpose at exit).
        if (!fs::is_directory(m_dataFolder)) throw std::runtime_error("the data folder " + m_dataFolder + " does not exist");
        fs::create_directories(m_tempFolder);
        OpenLocked();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Cannot create streamWriter : ") + e.what());
    }
}

bool LogFile::isOpen() const {
    std::lock_guard<std::recursive_mutex> lock(m_syncRoot);
    return m_stream != nullptr;
}

int64_t LogFile::length() const {
    std::lock_guard<std::recursive_mutex> lock(m_syncRoot);
    return m_length;
}

void LogFile::OpenLocked() {
    m_stream = std::fopen(m_workingPath.c_str(), "ab");
    if (!m_stream) throw std::system_error(errno, std::generic_category(), "cannot open " + m_workingPath);
    std::error_code ec;
    auto size = fs::file_size(m_workingPath, ec);
    m_length = ec ? 0 : int64_t(size);
}

void LogFile::CloseLocked() {
    if (m_stream) {
        std::fclose(m_stream);
        m_stream = nullptr;
    }
}

void LogFile::RollOverIfFullLocked() {
    if (m_length >= MaxFileSize && !m_busy.load()) MoveTo(m_archivedPath);
    // A failed roll-over leaves the stream closed: go on in the working file.
    if (!m_stream) {
        try {
            OpenLocked();
        } catch (const std::exception&) {
        }
    }
}

void LogFile::WriteLineLocked(std::string_view line) {
    if (!m_stream) throw std::runtime_error("the log file is not open");
    if (std::fwrite(line.data(), 1, line.size(), m_stream) != line.size() || std::fputc('\n', m_stream) == EOF)
        throw std::runtime_error("cannot write to " + m_workingPath);
    m_length += int64_t(line.size()) + 1;
}

void LogFile::Write(std::string_view line) {
    std::lock_guard<std::recursive_mutex> lock(m_syncRoot);
    RollOverIfFullLocked();
    WriteLineLocked(line);  // throws when the file is not open
    if (std::fflush(m_stream) != 0) throw std::runtime_error("cannot flush " + m_workingPath);
}

void LogFile::WriteLines(const std::vector<std::string>& lines) {
    std::lock_guard<std::recursive_mutex> lock(m_syncRoot);
    for (const std::string& line : lines) {
        RollOverIfFullLocked();
        WriteLineLocked(line);
    }
    if (m_stream && std::fflush(m_stream) != 0) throw std::runtime_error("cannot flush " + m_workingPath);
}

void LogFile::MoveTo(const std::string& destination) {
    bool expected = false;
    if (!m_busy.compare_exchange_strong(expected, true)) return;
    try {
        std::error_code ec;
        if (fs::exists(destination, ec)) fs::remove(destination);
        std::lock_guard<std::recursive_mutex> lock(m_syncRoot);
        CloseLocked();
        fs::rename(m_workingPath, destination);
        OpenLocked();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Copy Working File Exception : ") + e.what());
    }
    m_busy.store(false);
}

void LogFile::CopyTo(const std::string& destination) {
    bool expected = false;
    if (!m_busy.compare_exchange_strong(expected, true)) return;
    try {
        std::lock_guard<std::recursive_mutex> lock(m_syncRoot);
        if (m_stream) std::fflush(m_stream);
        fs::copy_file(m_workingPath, destination, fs::copy_options::overwrite_existing);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Copy Working File Exception : ") + e.what());
    }
    m_busy.store(false);
}

void LogFile::Delete() {
    std::lock_guard<std::recursive_mutex> lock(m_syncRoot);
    CloseLocked();
    m_length = 0;
    std::error_code ec;
    fs::remove(m_workingPath, ec);
    fs::remove(m_archivedPath, ec);
}

void LogFile::Dispose() {
    std::lock_guard<std::recursive_mutex> lock(m_syncRoot);
    if (m_stream) std::fflush(m_stream);
    CloseLocked();
}

}  // namespace tamrik
