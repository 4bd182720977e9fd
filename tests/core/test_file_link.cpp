// SPDX-License-Identifier: MIT
// The per-user association of puzzle files with the program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "shell/FileLink.h"
#include "support/PipeUnblocker.h"

using namespace tessaron;
namespace fs = std::filesystem;

namespace {

class RecordingTools final : public ToolRunner {
public:
    std::vector<std::string> calls;
    void run(const std::string& program, const std::vector<std::string>& args) override {
        std::string c = program;
        for (const auto& a : args) c += " " + a;
        calls.push_back(c);
    }
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void spit(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

class FileLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("tessaron-link-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        places = {(root / "data").string(), (root / "config").string()};
        icon = root / "icon.svg";
        spit(icon, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
        mimeIcon = root / "mime.svg";
        spit(mimeIcon, "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>");
        icons = {icon.string(), mimeIcon.string()};
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root, icon, mimeIcon;
    LinkIcons icons;
    DesktopPlaces places;
    RecordingTools tools;
};

}  // namespace

TEST(DesktopExec, QuotesEveryArgumentSoTheDesktopHandsItBackUnchanged) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"/usr/games/tessaron", R"("/usr/games/tessaron")"},
        {"/home/a b/tessaron", R"("/home/a b/tessaron")"},
        {R"(/x"y/$HOME/`z`)", R"("/x\\"y/\\$HOME/\\`z\\`")"},
        {R"(/back\slash)", R"("/back\\\\slash")"},
        {"/100%/t", R"("/100%%/t")"},
        {"/new\nline", R"("/new\nline")"},
        {"/日本語/テ", R"("/日本語/テ")"},
    };
    for (const Case& c : cases) EXPECT_EQ(desktopExecArgument(c.in), c.out) << c.in;
}

TEST(MimeApps, OurEntryGoesFirstAndEveryOtherLineStays) {
    const std::string type = kMissionMimeType, id = kMissionDesktopId;
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"", "[Default Applications]\n" + type + "=" + id + ";\n"},
        {"[Added Associations]\ntext/plain=gedit.desktop;\n",
         "[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\n" + type + "=" + id +
             ";\n"},
        {"# mine\n[Default Applications]\ntext/html=firefox.desktop;\n\n[Removed "
         "Associations]\nx/y=z.desktop\n",
         "# mine\n[Default Applications]\n" + type + "=" + id +
             ";\ntext/html=firefox.desktop;\n\n"
             "[Removed Associations]\nx/y=z.desktop\n"},
        {"[Default Applications]\r\n" + type + " = other.desktop;" + id + ";more.desktop\r\nz=1\r\n",
         "[Default Applications]\r\n" + type + "=" + id + ";other.desktop;more.desktop;\r\nz=1\r\n"},
        {"[Removed Associations]\n" + type + "=old.desktop;\n[Default Applications]\n",
         "[Removed Associations]\n" + type + "=old.desktop;\n[Default Applications]\n" + type + "=" + id +
             ";\n"},
        {"no newline at end", "no newline at end\n\n[Default Applications]\n" + type + "=" + id + ";\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(withDefaultApplication(c.in, type, id), c.out) << c.in;
}

TEST_F(FileLinkTest, WritesThePackageTheEntryTheIconsAndTheDefaultThenUpdatesTheCaches) {
    spit(fs::path(places.configHome) / "mimeapps.list",
         "[Default Applications]\ntext/html=firefox.desktop;\n");
    FileLink("/games/my tessaron", icons, places, tools);

    const fs::path data = places.dataHome;
    const std::string pkg = slurp(data / "mime/packages/tessaron-mission.xml");
    EXPECT_NE(pkg.find("type=\"application/x-tessaron-mission\""), std::string::npos);
    EXPECT_NE(pkg.find("<comment>TESSARON 問題</comment>"), std::string::npos);
    EXPECT_NE(pkg.find("<glob pattern=\"*.tsm\"/>"), std::string::npos);

    const std::string entry = slurp(data / "applications/tessaron-mission.desktop");
    EXPECT_NE(entry.find("\nExec=\"/games/my tessaron/tessaron\" %u\n"), std::string::npos);
    EXPECT_NE(entry.find("\nMimeType=application/x-tessaron-mission;x-scheme-handler/tessaron;\n"),
              std::string::npos);
    EXPECT_NE(entry.find("\nIcon=tessaron-mission\n"), std::string::npos);

    EXPECT_EQ(slurp(data / "icons/hicolor/scalable/apps/tessaron-mission.svg"), slurp(icon));
    EXPECT_EQ(slurp(data / "icons/hicolor/scalable/mimetypes/application-x-tessaron-mission.svg"),
              slurp(mimeIcon));

    EXPECT_EQ(slurp(fs::path(places.configHome) / "mimeapps.list"),
              "[Default Applications]\nx-scheme-handler/tessaron=tessaron-mission.desktop;\n"
              "application/x-tessaron-mission=tessaron-mission.desktop;\ntext/html=firefox.desktop;\n");
    EXPECT_EQ(tools.calls,
              (std::vector<std::string>{"update-mime-database " + (data / "mime").string(),
                                        "update-desktop-database " + (data / "applications").string()}));

    // Written again from elsewhere: the entry follows, nothing piles up.
    FileLink("/moved", icons, places, tools);
    EXPECT_NE(slurp(data / "applications/tessaron-mission.desktop").find("Exec=\"/moved/tessaron\" %u"),
              std::string::npos);
    const std::string list = slurp(fs::path(places.configHome) / "mimeapps.list");
    EXPECT_EQ(list.find("application/x-tessaron-mission=tessaron-mission.desktop;\n"),
              list.rfind("application/x-tessaron-mission=tessaron-mission.desktop;\n"));
    EXPECT_EQ(list.find("x-scheme-handler/tessaron=tessaron-mission.desktop;\n"),
              list.rfind("x-scheme-handler/tessaron=tessaron-mission.desktop;\n"));
    size_t files = 0;
    for (auto& e : fs::recursive_directory_iterator(root)) files += e.is_regular_file();
    EXPECT_EQ(files, 7u);  // the two icon sources and five written files; no leftovers
}

TEST_F(FileLinkTest, TheEntryPassesTheDesktopValidatorForAnAwkwardFolder) {
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0) GTEST_SKIP();
    FileLink(R"(/games/my "odd" $dir\x 100%)", icons, places, tools);
    const fs::path entry = fs::path(places.dataHome) / "applications/tessaron-mission.desktop";
    EXPECT_EQ(std::system(("desktop-file-validate '" + entry.string() + "'").c_str()), 0) << slurp(entry);
}

TEST_F(FileLinkTest, AListKeptBehindALinkIsEditedWhereItLives) {
    const fs::path real = root / "dotfiles/mimeapps.list";
    spit(real, "[Default Applications]\n");
    fs::create_directories(places.configHome);
    fs::create_symlink(real, fs::path(places.configHome) / "mimeapps.list");
    FileLink("/g", icons, places, tools);
    EXPECT_TRUE(fs::is_symlink(fs::path(places.configHome) / "mimeapps.list"));
    EXPECT_NE(slurp(real).find("tessaron-mission.desktop"), std::string::npos);
}

TEST_F(FileLinkTest, FailuresAreSilentAndTouchNothingElse) {
    // The data folder cannot be made (a file stands in its way), the icon is missing and the
    // list is a folder: nothing throws, the tools still run, the list folder survives.
    spit(places.dataHome, "in the way");
    fs::create_directories(fs::path(places.configHome) / "mimeapps.list");
    EXPECT_NO_THROW(FileLink("/g", {(root / "missing.svg").string(), root.string()}, places, tools));
    EXPECT_EQ(slurp(places.dataHome), "in the way");
    EXPECT_TRUE(fs::is_directory(fs::path(places.configHome) / "mimeapps.list"));
    EXPECT_EQ(tools.calls.size(), 2u);
    EXPECT_NO_THROW(FileLink("/g", {}, DesktopPlaces{}, tools));
}

TEST_F(FileLinkTest, APipeOrALinkToOneInTheListsPlaceIsNeitherWaitedOnNorReplaced) {
    // The list is read at every start: a reader that waits on a pipe would hold the window for good.
    fs::create_directories(places.configHome);
    const fs::path pipe = root / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path list = fs::path(places.configHome) / "mimeapps.list";
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "a link to a pipe" : "a pipe");
        fs::remove(list);
        if (linked)
            fs::create_symlink(pipe, list);
        else
            ASSERT_EQ(::mkfifo(list.c_str(), 0600), 0);
        {
            tessaron::testing::PipeUnblocker unblock({pipe, list});
            FileLink("/g", icons, places, tools);
        }
        EXPECT_EQ(fs::is_symlink(fs::symlink_status(list)), linked);
        EXPECT_TRUE(fs::is_fifo(fs::status(list)));
    }
}

TEST_F(FileLinkTest, AnInstalledProgramOnlyBecomesTheDefaultForItsInstalledEntry) {
    // PREFIX/bin/tessaron with PREFIX/share/applications holding the game's entry.
    const fs::path prefix = root / "usr";
    spit(prefix / "share/applications/io.github.tessaron.Tessaron.desktop", "[Desktop Entry]\n");
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "games");
    const fs::path bare = root / "bare";  // a bin folder without the entry beside it
    fs::create_directories(bare / "bin");
    const std::string share = (prefix / "share").string();

    struct Case {
        const char* what;
        std::string appPath;
        std::vector<std::string> dataDirs;
        bool installed;
    };
    const Case cases[] = {
        {"installed, its share searched", (prefix / "bin").string(), {"/nowhere", share}, true},
        {"a trailing slash on either side", (prefix / "bin").string() + "/", {share + "/"}, true},
        {"installed as a Debian game", (prefix / "games").string(), {share}, true},
        {"its share not searched", (prefix / "bin").string(), {"/usr/share"}, false},
        {"no entry beside the bin folder", (bare / "bin").string(), {(bare / "share").string()}, false},
        {"a build tree", (prefix / "build/src/app").string(), {share}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(places.dataHome);
        fs::remove_all(places.configHome);
        tools.calls.clear();
        places.dataDirs = c.dataDirs;
        spit(fs::path(places.configHome) / "mimeapps.list",
             "[Default Applications]\napplication/x-tessaron-mission=tessaron-mission.desktop;\n");

        EXPECT_EQ(!installedDesktopEntry(c.appPath, places).empty(), c.installed);
        FileLink(c.appPath, icons, places, tools);

        const std::string list = slurp(fs::path(places.configHome) / "mimeapps.list");
        const bool perUserCopy =
            fs::exists(fs::path(places.dataHome) / "applications/tessaron-mission.desktop");
        if (c.installed) {
            EXPECT_EQ(list,
                      "[Default Applications]\n"
                      "x-scheme-handler/tessaron=io.github.tessaron.Tessaron.desktop;\n"
                      "application/x-tessaron-mission=io.github.tessaron.Tessaron.desktop;"
                      "tessaron-mission.desktop;\n");
            EXPECT_FALSE(perUserCopy);
            EXPECT_FALSE(fs::exists(places.dataHome));  // no MIME package, no icons either
            EXPECT_TRUE(tools.calls.empty());
        } else {
            EXPECT_EQ(list,
                      "[Default Applications]\nx-scheme-handler/tessaron=tessaron-mission.desktop;\n"
                      "application/x-tessaron-mission=tessaron-mission.desktop;\n");
            EXPECT_TRUE(perUserCopy);
        }
    }
}

TEST(DesktopPlaces, FollowTheEnvironmentAndIgnoreRelativePaths) {
    struct Saved {
        std::vector<std::pair<const char*, std::optional<std::string>>> vars;
        Saved() {
            for (const char* n : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS"}) {
                const char* v = std::getenv(n);
                vars.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
            }
        }
        ~Saved() {
            for (auto& [n, v] : vars) v ? ::setenv(n, v->c_str(), 1) : ::unsetenv(n);
        }
    } saved;
    ::setenv("HOME", "/home/p", 1);
    ::setenv("XDG_DATA_HOME", "/xd", 1);
    ::setenv("XDG_CONFIG_HOME", "relative/cfg", 1);
    ::setenv("XDG_DATA_DIRS", "/opt/share:rel/share::/usr/share", 1);
    DesktopPlaces p = desktopPlacesFromEnvironment();
    EXPECT_EQ(p.dataHome, "/xd");
    EXPECT_EQ(p.configHome, "/home/p/.config");
    EXPECT_EQ(p.dataDirs, (std::vector<std::string>{"/opt/share", "/usr/share"}));
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_DIRS");
    p = desktopPlacesFromEnvironment();
    EXPECT_EQ(p.dataHome, "");
    EXPECT_EQ(p.configHome, "");
    EXPECT_EQ(p.dataDirs, (std::vector<std::string>{"/usr/local/share", "/usr/share"}));
}
