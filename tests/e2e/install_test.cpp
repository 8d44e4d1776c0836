// The installed game: `cmake --install` to a folder, the tree moved elsewhere and run from another
// folder finds its own pictures; the package computes what it needs and holds the game where Debian
// puts games; --help lists the keys and pads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../game_fixture.h"
#include "platform/assets.h"
#include "run_binary.h"

namespace vk {
namespace {

namespace fs = std::filesystem;

// Returns the raw status of std::system, which is not the plain exit code on POSIX systems, so
// callers compare it with 0 only. All output is dropped.
int sh(const std::string& cmd) { return std::system((cmd + " >/dev/null 2>&1").c_str()); }

// The steps build on one folder and their order matters: the checkout is expected while there is
// nothing under share, and the same call gives another answer once that folder exists.
TEST(Install, AssetFolderIsTheEnvironmentsThenTheInstalledOneThenTheCheckouts) {
  const std::string dir = testing::fresh_dir("assets_choice");
  fs::create_directories(dir + "/bin");
  // The environment's folder is taken as it stands, although /x need not exist.
  EXPECT_EQ(AssetRegistry::choose_asset_dir("/x", dir + "/bin", "/src/assets"), "/x");
  EXPECT_EQ(AssetRegistry::choose_asset_dir("", dir + "/bin", "/src/assets"), "/src/assets");
  EXPECT_EQ(AssetRegistry::choose_asset_dir("", "", "/src/assets"), "/src/assets");
  fs::create_directories(dir + "/share/vulknogg/sprites");
  EXPECT_EQ(AssetRegistry::choose_asset_dir("", dir + "/bin", "/src/assets"), dir + "/bin/../share/vulknogg")
      << "an older install beside bin/";
  fs::create_directories(dir + "/games");
  fs::create_directories(dir + "/share/games/vulknogg/sprites");
  // By now share/vulknogg exists as well, yet a program in games/ must pick share/games/vulknogg.
  // The result keeps its "..", so these are comparisons of text and not of resolved paths.
  EXPECT_EQ(AssetRegistry::choose_asset_dir("", dir + "/games", "/src/assets"), dir + "/games/../share/games/vulknogg");
}

TEST(Install, AMovedInstalledTreeRunsFromAnotherFolderOnItsOwnPictures) {
  const std::string dir = testing::fresh_dir("install");
  ASSERT_EQ(sh("cmake --install " + std::string(VULKNOGG_BUILD_DIR) + " --prefix " + dir + "/first"), 0);
  for (const char* f :
       {"/games/vulknogg", "/share/games/vulknogg/sprites/artwork.svg", "/share/games/vulknogg/vulknogg.svg",
        "/share/applications/vulknogg.desktop", "/share/icons/hicolor/scalable/apps/vulknogg.svg",
        "/share/metainfo/com.vulknogg.game.metainfo.xml", "/share/man/man6/vulknogg.6.gz",
        "/share/doc/vulknogg/copyright", "/share/doc/vulknogg/changelog.gz"})
    EXPECT_TRUE(fs::exists(dir + "/first" + f)) << f;
  // Moved after the install, so a path fixed at install time would now lead nowhere.
  fs::rename(dir + "/first", dir + "/moved");
  fs::create_directories(dir + "/save");
  // The command ends in the middle of the screenshot's path; each use below adds its own file
  // name. VULKNOGG_ASSETS is unset because it would win over the installed folder.
  const std::string run = "cd /tmp && env -u VULKNOGG_ASSETS SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + dir +
                          "/moved/games/vulknogg --headless --frames 5 --seed 1 --save-dir " + dir +
                          "/save --screenshot 4:" + dir;
  // The source's pictures out of reach: a private mount hides them where the system allows it.
  const bool can_hide = sh("unshare -m --propagation private true") == 0;
  // The whole run stands inside single quotes, so it must not contain one itself. The mount ends
  // with its namespace, so the checkout's own run below sees its pictures again.
  const std::string hide = can_hide ? "unshare -m --propagation private sh -c 'mount -t tmpfs none " +
                                          std::string(VULKNOGG_SOURCE_DIR) + "/assets && " + run + "/installed.png'"
                                    : run + "/installed.png";
  ASSERT_EQ(std::system((hide + " 2>" + dir + "/err.txt").c_str()), 0) << testing::read_file(dir + "/err.txt");
  // A picture that cannot be found is reported on stderr, so an empty file means that all those
  // needed were there.
  EXPECT_EQ(testing::read_file(dir + "/err.txt"), "");
  // The same seed and the same frame as the installed run, so the two PNG files can be compared
  // byte for byte.
  ASSERT_EQ(std::system(("cd /tmp && " + std::string(VULKNOGG_BINARY) + " --headless --frames 5 --seed 1 --save-dir " +
                         dir + "/save --screenshot 4:" + dir + "/checkout.png >/dev/null 2>&1")
                            .c_str()),
            0);
  EXPECT_EQ(testing::read_file(dir + "/installed.png"), testing::read_file(dir + "/checkout.png"))
      << "the same menu, pixel for pixel";
  // Its pictures are its own: one taken away from the installed tree is missed.
  fs::remove(dir + "/moved/share/games/vulknogg/sprites/artwork.svg");
  // Nothing hides the source's pictures in this run, so the complaint also shows that the
  // installed game does not fall back on them. The exit code is left out; only the message counts.
  std::system((run + "/gone.png 2>" + dir + "/err2.txt").c_str());
  EXPECT_NE(testing::read_file(dir + "/err2.txt").find("menu_artwork"), std::string::npos)
      << testing::read_file(dir + "/err2.txt");
}

TEST(Install, ThePackageComputesItsDependenciesAndPutsTheGameWhereDebianPutsGames) {
  if (sh("command -v dpkg-deb") != 0) GTEST_SKIP() << "no dpkg-deb here";
  const std::string dir = testing::fresh_dir("package");
  // cpack builds in the test's own folder, so the search below finds this package and not an
  // earlier one.
  ASSERT_EQ(sh("cd " + dir + " && cpack --config " + std::string(VULKNOGG_BUILD_DIR) + "/CPackConfig.cmake -B " + dir),
            0);
  std::string deb;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".deb") deb = e.path();
  ASSERT_FALSE(deb.empty());
  ASSERT_EQ(std::system(("dpkg-deb -f " + deb + " Depends > " + dir + "/depends.txt").c_str()), 0);
  const std::string depends = testing::read_file(dir + "/depends.txt");
  // Computed from the program's libraries, each with the least version it needs.
  for (const char* p : {"libc6 (>= ", "libsdl2-2.0-0 (>= ", "libsdl2-image-2.0-0 (>= ", "libsdl2-ttf-2.0-0 (>= ",
                        "libsdl2-mixer-2.0-0 (>= ", "libfontconfig1 (>= ", "fonts-dejavu-core"})
    EXPECT_NE(depends.find(p), std::string::npos) << p << " in " << depends;
  std::system(("dpkg-deb -c " + deb + " > " + dir + "/contents.txt").c_str());
  const std::string contents = testing::read_file(dir + "/contents.txt");
  for (const char* f : {"./usr/games/vulknogg", "./usr/share/games/vulknogg/sprites/artwork.svg",
                        "./usr/share/applications/vulknogg.desktop", "./usr/share/man/man6/vulknogg.6.gz",
                        "./usr/share/doc/vulknogg/copyright", "./usr/share/doc/vulknogg/changelog.gz",
                        "./usr/share/metainfo/com.vulknogg.game.metainfo.xml"})
    EXPECT_NE(contents.find(f), std::string::npos) << f;
  EXPECT_EQ(contents.find("./usr/bin/"), std::string::npos) << "a game goes to /usr/games";
}

TEST(Install, HelpListsTheKeysAndThePadButtons) {
  const std::string dir = testing::fresh_dir("help");
  ASSERT_EQ(testing::run_vulknogg("--help", dir).exit_code, 0);
  const std::string help = testing::read_file(dir + "/stdout.txt");
  // The space after P, A, B and Y makes the search look for the key's own entry and not for the
  // letter inside a longer word.
  for (const char* k : {"--fullscreen", "--reduce-motion", "Enter, Space", "Backspace", "Escape", "P ", "F11",
                        "Alt+Enter", "d-pad", "left stick", "A ", "B ", "Start", "Y ", "controls card", "settings.ini",
                        "swapped, never lost", "DEFAULTS"})
    EXPECT_NE(help.find(k), std::string::npos) << k;
  const std::string man = testing::read_file(std::string(VULKNOGG_SOURCE_DIR) + "/docs/vulknogg.6");
  // The manual is read as roff source, where a hyphen is written with a backslash before it; C++
  // needs that backslash doubled.
  for (const char* k : {"Backspace", "Escape", "F11", "Start", "D\\-pad", "window.ini", "\\-\\-reduce\\-motion",
                        "settings.ini", "CONTROLS CARD", "DEFAULTS"})
    EXPECT_NE(man.find(k), std::string::npos) << k;
}

}  // namespace
}  // namespace vk
