#include "base/directories.h"

#include <filesystem>
#include <map>

#include "test_support.h"

namespace {

struct Env {
  std::map<std::string, std::string> vars;
  EnvLookup lookup() const {
    return [this](const char* name) {
      auto it = vars.find(name);
      return it == vars.end() ? nullptr : it->second.c_str();
    };
  }
};

// root/bin holds the program; root/share/kavlin/ is the installed data directory.
struct DirectorySetUp : testing::Test {
  TempDir root;
  std::string bin = root.file("bin");
  std::string share = root.file("share/kavlin/");
  Env env{{{"HOME", "/home/ann"}}};

  DirectorySetUp() {
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(share);
  }
  Directories set_up(const std::string& exe_dir) {
    Directories d;
    EXPECT_EQ(message_of(set_up_directories(exe_dir, env.lookup(), d)), "");
    return d;
  }
  Directories set_up() { return set_up(bin); }
};

TEST_F(DirectorySetUp, SingleUserKeepsEverythingInTheProgramDirectory) {
  write_file(bin + "/kavlin.cfg", "");
  Directories d = set_up();
  EXPECT_EQ(d.program_dir, bin + "/");
  EXPECT_EQ(d.home_dir, bin + "/");
  EXPECT_FALSE(d.network_mode);
  EXPECT_EQ(set_up(bin + "/").program_dir, bin + "/");
}

TEST_F(DirectorySetUp, InstalledLayoutUsesTheShareDirectory) {
  write_file(share + "kavlin.cfg", "");
  write_file(share + "NETWORK", "");
  Directories d = set_up();
  EXPECT_EQ(d.program_dir, share);  // no "bin/.." in it
  EXPECT_TRUE(d.network_mode);
  EXPECT_EQ(d.home_dir, "/home/ann/");

  write_file(bin + "/kavlin.cfg", "");  // a configuration beside the program wins
  EXPECT_EQ(set_up().program_dir, bin + "/");
}

TEST_F(DirectorySetUp, WithoutAnyConfigurationTheProgramDirectoryStays) {
  write_file(bin + "/NETWORK", "");
  Directories d = set_up();
  EXPECT_EQ(d.program_dir, bin + "/");
  EXPECT_TRUE(d.network_mode);
}

struct HomeCase {
  std::map<std::string, std::string> vars;
  std::string home_dir;  // or "!" and the fault's message
};

TEST_F(DirectorySetUp, NetworkModeHomeDirectory) {
  const std::string dir79(79, 'd');
  const std::string dir81 = "/" + std::string(80, 'd');
  const std::vector<HomeCase> cases = {
      {{{"KAVLIN_DIR", "/srv/ann"}, {"HOME", "/home/ann"}}, "/srv/ann/"},
      {{{"KAVLIN_DIR", "/srv/ann/"}}, "/srv/ann/"},
      {{{"KAVLIN_DIR", "rel"}}, "rel/"},
      {{{"HOME", "/home/ann"}}, "/home/ann/"},
      {{{"HOME", "/home/ann/"}}, "/home/ann/"},
      {{{"KAVLIN_DIR", ""}, {"HOME", "/home/ann"}}, "/home/ann/"},  // empty is unset
      {{{"KAVLIN_DIR", dir79}}, dir79 + "/"},                        // 80 with the '/'
      {{{"KAVLIN_DIR", dir81}},
       "!KAVLIN_DIR \"" + dir81 + "\" is too long (at most 80 characters with the final '/')."},
      {{}, "!No home directory for the user's files: set KAVLIN_DIR or HOME."},
  };
  write_file(bin + "/NETWORK", "");
  for (const auto& c : cases) {
    env.vars = c.vars;
    Directories d;
    std::string message = message_of(set_up_directories(bin, env.lookup(), d));
    EXPECT_EQ(message.empty() ? d.home_dir : "!" + message, c.home_dir);
  }
}

TEST(DirectorySetUpOfThisProcess, ProgramDirectoryIsTheExecutablesDirectory) {
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  Directories d;
  ASSERT_EQ(message_of(set_up_directories(d)), "");
  std::string dir = exe.parent_path().string() + "/";
  if (!std::filesystem::exists(dir + "kavlin.cfg") && std::filesystem::exists(dir + "../share/kavlin/kavlin.cfg"))
    GTEST_SKIP() << "an installed layout around the test program";
  EXPECT_EQ(d.program_dir, dir);
}

}  // namespace
