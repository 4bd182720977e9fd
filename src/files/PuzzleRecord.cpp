#include "files/PuzzleRecord.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "files/Cp932.h"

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
    rec.setHolderName(decodeHolderField(std::string_view(reinterpret_cast<const char*>(b.data() + 132), kHolderLength)));
    out = rec;
    return {};
}

std::string readRecord(const std::string& path, MissionRecord& out) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return path + ": is a folder, not a puzzle file";
    // A pipe or a device would wait for a writer or never end; neither is a puzzle file.
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec))
        return path + ": not a puzzle file: not a regular file";
    std::ifstream in(path, std::ios::binary);
    if (!in) return systemError(path, "cannot open");
    RecordBytes bytes{};
    in.read(reinterpret_cast<char*>(bytes.data()), kRecordSize);
    const auto got = in.gcount();
    if (got < kRecordSize)
        return path + ": not a puzzle file: a puzzle has " + std::to_string(kRecordSize) + " bytes, this file has " +
               std::to_string(got);
    const std::string err = decodeRecord(bytes, out);
    return err.empty() ? err : path + ": " + err;
}

std::string writeRecord(const std::string& path, MissionRecord& rec) {
    namespace fs = std::filesystem;
    if (rec.holderBlank()) rec.setHolderName(std::string_view("無し"));
    const RecordBytes bytes = encodeRecord(rec);

    std::error_code ec;
    fs::path target = path;
    // Through a link the record goes to the file it names, and the link stays a link.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        target = fs::weakly_canonical(target, ec);
        if (ec) return path + ": cannot follow the link";
    }
    if (fs::is_directory(target, ec)) return path + ": is a folder";
    // Reading a pipe or a device for what follows the record would wait or never end, and the
    // move into place would replace it with a plain file.
    if (fs::exists(target, ec) && !fs::is_regular_file(target, ec)) return path + ": is not a regular file";

    // Keep whatever the file holds after the record.
    std::vector<unsigned char> content(bytes.begin(), bytes.end());
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode_t mode = 0666 & ~mask;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        // The move into place would get past a file made read-only; opening it for writing would not.
        if (::access(target.c_str(), W_OK) != 0) return systemError(path, "cannot write");
        mode = st.st_mode & 07777;
        std::ifstream in(target, std::ios::binary);
        if (!in) return systemError(path, "cannot open");
        std::vector<char> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (old.size() > static_cast<size_t>(kRecordSize)) content.insert(content.end(), old.begin() + kRecordSize, old.end());
    } else if (errno != ENOENT) {
        return systemError(path, "cannot open");
    }

    // Write beside the file and move it into place, so a failure never leaves half a record.
    std::string tmp = target.string() + ".XXXXXX";
    std::vector<char> tmpl(tmp.begin(), tmp.end());
    tmpl.push_back('\0');
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return systemError(path, "cannot write");
    const std::string tmpPath(tmpl.data());
    const bool ok = writeAll(fd, content.data(), content.size()) && ::fsync(fd) == 0;
    const int saved = errno;
    ::fchmod(fd, mode);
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
    return {};
}

}  // namespace tessaron
