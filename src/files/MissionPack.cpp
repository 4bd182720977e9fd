// SPDX-License-Identifier: MIT
#include "files/MissionPack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "files/PuzzleRecord.h"
#include "game/Commands.h"

namespace tessaron {

namespace fs = std::filesystem;

namespace {

bool isPuzzleName(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".tsm";
}

// The own chooser's order: byte by byte with ASCII letters folded, so "1-..." comes before
// "2-..." whatever follows; equal names under folding fall back to their bytes.
bool chooserNameLess(const std::string& a, const std::string& b) {
    const auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : int(c); };
    const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                   [&](char x, char y) { return fold(x) < fold(y); });
    const bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                      [&](char x, char y) { return fold(x) < fold(y); });
    return less || (!greater && a < b);
}

bool changeFolder(const std::string& folder) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return false;
    fs::current_path(folder, ec);
    return !ec;
}

// Whether `to` is a place for the shipped puzzle: nothing there, or a regular file that holds
// no puzzle record. A link (even one that leads nowhere), a folder or a file this user cannot
// read is the player's business and stays.
bool isGap(const fs::path& to) {
    struct stat st {};
    if (::lstat(to.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISREG(st.st_mode)) return false;
    const int fd = ::open(to.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    RecordBytes bytes{};
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    MissionRecord ignored;
    return got < bytes.size() || !decodeRecord(bytes, ignored).empty();
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The shipped file's bytes into a new file beside `to`, then moved over it: a disk that fills
// up halfway leaves no empty or cut-short puzzle under the shipped name.
bool copyInPlace(const fs::path& from, const fs::path& to) {
    struct stat shippedStat {};
    if (::stat(from.c_str(), &shippedStat) != 0) return false;
    std::ifstream in(from, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) return false;
    std::string tmpl = to.string() + ".XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return false;
    // The shipped file's mode, and the owner may write: the copy takes records.
    const mode_t mode = (shippedStat.st_mode & 0777) | S_IRUSR | S_IWUSR;
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(tmpl.c_str(), to.c_str()) == 0;
    if (!ok) ::unlink(tmpl.c_str());
    return ok;
}

}  // namespace

MissionCopy CopyMissingMissions(const std::string& shipped, const std::string& player) {
    MissionCopy out;
    std::error_code ec;
    fs::create_directories(player, ec);
    out.folderReady = fs::is_directory(player, ec);
    if (!out.folderReady) return out;
    for (fs::directory_iterator it(shipped, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path from = it->path();
        std::error_code fe;
        if (!isPuzzleName(from) || !it->is_regular_file(fe)) continue;
        const fs::path to = fs::path(player) / from.filename();
        removeStaleTemporaries(to.string());
        if (!isGap(to)) continue;
        if (!copyInPlace(from, to)) ++out.failed;
    }
    return out;
}

std::optional<std::string> NextPuzzleFile(const std::string& current) {
    if (current.empty() || UnusableName(current)) return std::nullopt;
    std::error_code ec;
    const fs::path abs = fs::absolute(current, ec);
    if (ec) return std::nullopt;
    const fs::path folder = abs.parent_path();
    const std::string name = abs.filename().string();
    std::optional<std::string> next;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fe;
        const std::string n = it->path().filename().string();
        if (!isPuzzleName(it->path()) || !it->is_regular_file(fe)) continue;
        if (!chooserNameLess(name, n)) continue;
        if (!next || chooserNameLess(n, *next)) next = n;
    }
    if (!next) return std::nullopt;
    return (folder / *next).string();
}

bool OpenNextPuzzle(Game& g, FileUi& ui) {
    const auto next = NextPuzzleFile(g.FileRequest.path);
    if (!next) return false;
    if (g.closeEditor) g.closeEditor();
    if (!readRecord(*next, g.ReadBuffer).empty()) {
        ui.message(kCannotReadMessage, MessageButtons::Ok);
        return false;
    }
    g.FileRequest.path = *next;
    g.MissionBoard = g.ReadBuffer;
    g.setCaption(FileCaption(*next));
    MissionMake(g);
    g.menus.OverSave = false;
    g.textsChanged();
    return true;
}

bool OpenFromFolder(Game& g, FileUi& ui, const std::string& folder) {
    std::string before = g.FileRequest.path;
    if (!UnusableName(before)) {
        std::error_code ec;
        const fs::path abs = fs::absolute(before, ec);
        if (!ec) before = abs.string();
    }
    changeFolder(folder);
    // With no current file the chooser presets the pattern and lists the folder it starts in.
    g.FileRequest.path.clear();
    if (FileOpen(g, ui)) return true;
    g.FileRequest.path = before;
    return false;
}

}  // namespace tessaron
