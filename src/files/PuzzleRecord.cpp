// SPDX-License-Identifier: MIT
#include "files/PuzzleRecord.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "files/Cp932.h"
#include "files/WholeFile.h"

namespace tessaron {

namespace {

std::string systemError(const std::string& path, const char* what) {
    return path + ": " + what + ": " + std::strerror(errno);
}

bool writeAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

RecordBytes encodeRecord(const MissionRecord& rec) {
    RecordBytes b{};
    for (int i = 0; i < kCellCount; ++i) {
        const auto v = static_cast<uint16_t>(rec.cells[i]);
        b[2 * i] = static_cast<unsigned char>(v & 0xFF);
        b[2 * i + 1] = static_cast<unsigned char>(v >> 8);
    }
    const auto best = static_cast<uint32_t>(rec.best);
    for (int k = 0; k < 4; ++k) b[128 + k] = static_cast<unsigned char>((best >> (8 * k)) & 0xFF);
    const std::string name = encodeHolderField(rec.holder);
    std::memcpy(b.data() + 132, name.data(), kHolderLength);
    return b;
}

std::string decodeRecord(const RecordBytes& b, MissionRecord& out) {
    MissionRecord rec;
    for (int i = 0; i < kCellCount; ++i) {
        const auto v = static_cast<int16_t>(static_cast<uint16_t>(b[2 * i] | (b[2 * i + 1] << 8)));
        if (!isPictureCode(v))
            return "cell " + std::to_string(i) + " holds code " + std::to_string(v) +
                   ", outside 0 to 24: it is not a puzzle file";
        rec.cells[i] = v;
    }
    uint32_t best = 0;
    for (int k = 0; k < 4; ++k) best |= static_cast<uint32_t>(b[128 + k]) << (8 * k);
    rec.best = static_cast<int32_t>(best);
    rec.setHolderName(
        decodeHolderField(std::string_view(reinterpret_cast<const char*>(b.data() + 132), kHolderLength)));
    out = rec;
    return {};
}

std::string readRecord(const std::string& path, MissionRecord& out) {
    // A pipe or a device would wait for a writer or never end; neither is a puzzle file.
    const int fd = openRegularFile(path);
    if (fd < 0) {
        if (errno == EISDIR) return path + ": is a folder, not a puzzle file";
        if (errno == ENODEV) return path + ": not a puzzle file: not a regular file";
        return systemError(path, "cannot open");
    }
    RecordBytes bytes{};
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string err = systemError(path, "cannot read");
            ::close(fd);
            return err;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got < bytes.size())
        return path + ": not a puzzle file: a puzzle has " + std::to_string(kRecordSize) +
               " bytes, this file has " + std::to_string(got);
    const std::string err = decodeRecord(bytes, out);
    return err.empty() ? err : path + ": " + err;
}

namespace {

// Where a write to `path` lands: the path itself, or, through links, the name they end at.
// A link that leads nowhere stays a link; the record becomes the file it names.
bool linkTarget(const std::string& path, std::string& out) {
    namespace fs = std::filesystem;
    fs::path at = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(at, ec);
        if (!fs::is_symlink(st)) {
            out = at.string();
            return true;
        }
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) return false;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    errno = ELOOP;
    return false;
}

std::string writeNew(const std::string& path, const std::string& target, const RecordBytes& bytes) {
    // Written beside and moved into place, so a failure never leaves half a record.
    std::string tmp = target + ".XXXXXX";
    std::vector<char> tmpl(tmp.begin(), tmp.end());
    tmpl.push_back('\0');
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return systemError(path, "cannot write");
    const std::string tmpPath(tmpl.data());
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const bool ok =
        writeAll(fd, bytes.data(), bytes.size()) && ::fchmod(fd, 0666 & ~mask) == 0 && ::fsync(fd) == 0;
    const int saved = errno;
    if (::close(fd) != 0 || !ok) {
        errno = ok ? errno : saved;
        const std::string err = systemError(path, "cannot write");
        ::unlink(tmpPath.c_str());
        return err;
    }
    if (::rename(tmpPath.c_str(), target.c_str()) != 0) {
        const std::string err = systemError(path, "cannot write");
        ::unlink(tmpPath.c_str());
        return err;
    }
    // The new name lasts only once its folder is on disk too.
    const std::string folder = std::filesystem::path(target).parent_path().string();
    const int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {};
}

}  // namespace

void removeStaleTemporaries(const std::string& target) {
    namespace fs = std::filesystem;
    const fs::path t(target);
    const std::string base = t.filename().string() + ".";
    if (base.size() == 1) return;
    const fs::path folder = t.has_parent_path() ? t.parent_path() : fs::path(".");
    const auto now = std::chrono::system_clock::now();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != base.size() + 6 || name.compare(0, base.size(), base) != 0) continue;
        int upper = 0, lower = 0, digit = 0;
        bool random = true;
        for (size_t i = base.size(); i < name.size(); ++i) {
            const auto c = static_cast<unsigned char>(name[i]);
            upper += c >= 'A' && c <= 'Z';
            lower += c >= 'a' && c <= 'z';
            digit += c >= '0' && c <= '9';
            random = random && std::isalnum(c);
        }
        if (!random || (upper > 0) + (lower > 0) + (digit > 0) < 2) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
            st.st_size > kRecordSize)
            continue;
        const auto modified = std::chrono::system_clock::from_time_t(st.st_mtime);
        if (now - modified < std::chrono::minutes(1)) continue;
        ::unlink(it->path().c_str());
    }
}

std::string writeRecord(const std::string& path, MissionRecord& rec) {
    if (rec.holderBlank()) rec.setHolderName(std::string_view("無し"));
    const RecordBytes bytes = encodeRecord(rec);
    removeStaleTemporaries(path);

    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return path + ": is a folder";
        // A pipe would wait for a reader and a device is no puzzle; either must stay what it is.
        if (!S_ISREG(st.st_mode)) return path + ": is not a regular file";
        // An existing file keeps what makes it that file (owner, mode, other names, whatever
        // follows the record, holes included): only the record's bytes are written, in place.
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return systemError(path, "cannot write");
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return path + ": is not a regular file";
        }
        bool ok = true;
        for (size_t done = 0; ok && done < bytes.size();) {
            const ssize_t n =
                ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (ok) done += static_cast<size_t>(n);
        }
        ok = ok && ::fsync(fd) == 0;
        const int saved = errno;
        if (::close(fd) != 0 || !ok) {
            errno = ok ? errno : saved;
            return systemError(path, "cannot write");
        }
        return {};
    }
    if (errno != ENOENT) return systemError(path, "cannot open");
    std::string target;
    if (!linkTarget(path, target)) return systemError(path, "cannot follow the link");
    if (target != path) removeStaleTemporaries(target);
    return writeNew(path, target, bytes);
}

}  // namespace tessaron
