#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#ifdef VTL_WITH_UI
#include <QApplication>
#include <QStyleFactory>
#endif

namespace {

namespace fs = std::filesystem;

constexpr struct {
  const char* variable;
  const char* folder;
} kFolders[] = {{"HOME", "home"},
                {"XDG_CONFIG_HOME", "config"},
                {"XDG_DATA_HOME", "data"},
                {"XDG_CACHE_HOME", "cache"},
                {"XDG_STATE_HOME", "state"},
                {"XDG_RUNTIME_DIR", "runtime"}};

// HOME and the XDG base folders in a fresh temporary folder, set before anything reads them, so
// that no test, run by CTest or by hand, reads or writes the files of the person who runs it
// (their options, their kept game, their caches). Removed when the runner ends.
class ScratchEnvironment {
 public:
  ScratchEnvironment() {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "vtl-tests-XXXXXX").string();
    if (error || !mkdtemp(pattern.data())) {
      std::perror("vtl_tests: no temporary folder for HOME and XDG");
      std::exit(1);
    }
    root_ = pattern;
    for (const auto& [variable, folder] : kFolders) {
      const fs::path path = root_ / folder;
      fs::create_directory(path, error);
      setenv(variable, path.c_str(), 1);
    }
    // Qt refuses a runtime folder that others may enter.
    fs::permissions(root_ / "runtime", fs::perms::owner_all, error);
    // The person's session bus leads to services that act on their own files.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  ~ScratchEnvironment() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  ScratchEnvironment(const ScratchEnvironment&) = delete;
  ScratchEnvironment& operator=(const ScratchEnvironment&) = delete;

 private:
  fs::path root_;
};

}  // namespace

int main(int argc, char** argv) {
  const ScratchEnvironment scratch;
  ::testing::InitGoogleTest(&argc, argv);
#ifdef VTL_WITH_UI
  // Widget tests never need a screen.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  // The program's own style, so that frames and marks measure as in the program.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
#endif
  return RUN_ALL_TESTS();
}
