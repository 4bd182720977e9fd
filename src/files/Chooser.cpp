// SPDX-License-Identifier: MIT
#include "files/Chooser.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/Text.h"
#include "files/FileCommands.h"
#include "files/PuzzleRecord.h"

namespace tessaron {

namespace fs = std::filesystem;

namespace {

char32_t fold(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }

// "*" any run, "?" one character; letter case ignored (puzzles come from a system that ignores it).
bool wildcard(std::u32string_view pat, std::u32string_view name) {
    size_t p = 0, n = 0, star = std::u32string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pat.size() && pat[p] == U'*') {
            star = p++;
            mark = n;
        } else if (p < pat.size() && (pat[p] == U'?' || fold(pat[p]) == fold(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::u32string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p] == U'*') ++p;
    return p == pat.size();
}

std::string trimSpaces(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string normalFolder(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) p = path;
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return fold(static_cast<unsigned char>(x)) < fold(static_cast<unsigned char>(y));
    });
}

std::string joinPath(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

enum class Entries { Folders, Files };

// The names in `dir` a player is shown, sorted without regard to case: no dot-files, folders or
// files only, files matching `patterns`. An unreadable folder lists nothing.
std::vector<std::string> visibleEntries(const fs::path& dir, Entries kind, const std::string& patterns) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code tec;
        const bool wanted = kind == Entries::Folders ? it->is_directory(tec) : it->is_regular_file(tec);
        if (name.empty() || name[0] == '.' || !wanted) continue;
        if (kind == Entries::Files && !MatchesPatterns(name, patterns)) continue;
        out.push_back(name);
    }
    std::sort(out.begin(), out.end(), lessIgnoringCase);
    return out;
}

}  // namespace

bool MatchesPatterns(const std::string& name, const std::string& patterns) {
    const std::u32string n = toUtf32(name);
    bool any = false;
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string::npos) end = patterns.size();
        const std::string one = trimSpaces(patterns.substr(start, end - start));
        start = end + 1;
        if (one.empty()) continue;
        any = true;
        if (one == "*.*" || wildcard(toUtf32(one), n)) return true;
    }
    return !any;  // an empty box lists everything rather than nothing
}

Chooser::Chooser(Game& g) : g_(g) {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    if (!ec) {
        folder_ = normalFolder(cwd.string());
        return;
    }
    const char* home = std::getenv("HOME");
    if (!(home && listFolder(home))) {
        folder_ = "/";
        fs::current_path(folder_, ec);
    }
}

void Chooser::load() {
    const auto& req = g_.FileRequest;
    const std::string text = req.path.empty() ? req.patterns[0] : req.path;
    if (text != name_) nameChanged(text);
    pattern_ = req.patterns[0];
    if (req.mode == DialogKind::Save) {
        windowCaption_ = translatable("FrmFile", "ゲームの保存");
        execCaption_ = translatable("FrmFile", "保存");
    } else if (req.mode == DialogKind::Open) {
        windowCaption_ = translatable("FrmFile", "ゲームを開く");
        execCaption_ = translatable("FrmFile", "開く");
    }
    preview_ = PreviewState();
}

void Chooser::nameChanged(const std::string& text) {
    name_ = text;
    execEnabled_ = true;
}

bool Chooser::enterFolder(const std::string& path) { return listFolder(path); }

bool Chooser::listFolder(const std::string& path) {
    const std::string target = normalFolder(path);
    std::error_code ec;
    if (!fs::is_directory(target, ec)) return false;
    fs::current_path(target, ec);
    if (ec) return false;
    folder_ = target;
    return true;
}

std::vector<FolderEntry> Chooser::folderEntries() const {
    std::vector<FolderEntry> out;
    const fs::path here(folder_);
    fs::path walk;
    for (const auto& part : here) {
        walk /= part;
        const std::string s = walk.string();
        out.push_back({s, s == "/" ? "/" : part.string(), static_cast<int>(out.size()), false});
    }
    if (out.empty()) return out;
    out.back().current = true;
    const int depth = static_cast<int>(out.size());

    for (const auto& name : visibleEntries(here, Entries::Folders, {}))
        out.push_back({joinPath(folder_, name), name, depth, false});
    return out;
}

std::vector<std::string> Chooser::fileEntries() const {
    return visibleEntries(folder_, Entries::Files, pattern_);
}

void Chooser::fileClicked(const std::string& entry) {
    nameChanged(entry);
    FilePreview(joinPath(folder_, entry));
}

void Chooser::FilePreview(const std::string& path) {
    if (!readRecord(path, previewRecord_).empty()) {
        preview_ = PreviewState();
        return;
    }
    preview_.codes = previewRecord_.cells;
    preview_.score = screenScore(previewRecord_.best);
    preview_.name = previewRecord_.holderName();
}

void Chooser::FileExec() {
    std::string text = trimSpaces(name_);
    if (text.find('.') == std::string::npos) text += ".tsm";
    name_ = text;
    g_.FileRequest.path = text;
    // The bare name is found through the current folder: make it the listed one.
    std::error_code ec;
    fs::current_path(folder_, ec);
    outcome_ = Outcome::Accepted;
}

void Chooser::FileCancel() {
    g_.FileRequest.path.clear();
    outcome_ = Outcome::Cancelled;
}

bool IsDriveVolume(const std::string& root, const std::string& fsType, const std::string& device) {
    if (root == "/") return true;
    const auto under = [&root](std::string_view top) {
        return root.size() >= top.size() && root.compare(0, top.size(), top) == 0 &&
               (root.size() == top.size() || root[top.size()] == '/');
    };
    // Removable media are mounted below /run/media; everything else there is the system's.
    if (under("/run/media") || under("/media")) return fsType != "tmpfs";
    for (std::string_view system : {"/proc", "/sys", "/dev", "/run", "/var/run", "/var/lock", "/snap"})
        if (under(system)) return false;
    static const std::array<std::string_view, 8> kNetwork{"nfs",   "nfs4",  "cifs", "smb3",
                                                          "smbfs", "sshfs", "9p",   "davfs"};
    if (fsType == "squashfs" || fsType == "overlay" || fsType == "tmpfs" || fsType == "ramfs") return false;
    for (std::string_view n : kNetwork)
        if (fsType == n) return true;
    if (fsType.rfind("fuse.", 0) == 0) return fsType != "fuse.portal" && fsType != "fuse.gvfsd-fuse";
    return device.rfind("/dev/", 0) == 0;
}

}  // namespace tessaron
