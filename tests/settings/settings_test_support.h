// Shared by the settings tests: example files, the expected messages and a shutdown that
// logs what it shows.
#pragma once

#include "settings/settings.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "record/convert.h"
#include "support/test_support.h"

namespace vtl::test {

// The file after a run with a person as black, a level 2 computer as white and the record shown.
// It also serves as input, so loader and writer are held to the same bytes.
inline const std::string kExample =
    "[Players]\r\nBlackPlayer=0\r\nWhitePlayer=2\r\n[MainForm]\r\nXPos=120\r\nYPos=80\r\n"
    "RecordShow=1\r\n[FormRecord]\r\nXPos=530\r\nYPos=60\r\n";
inline const std::string kDefaultsFile =
    "[Players]\r\nBlackPlayer=0\r\nWhitePlayer=1\r\n[MainForm]\r\nXPos=50\r\nYPos=50\r\n"
    "RecordShow=0\r\n[FormRecord]\r\nXPos=500\r\nYPos=50\r\n";
// Built with the program's own message function, so these texts follow any change of its wording.
inline const std::string kCannotCreate = Message(kCannotCreateMessage, {"Vtl.ini"}).Text();
inline const std::string kCannotOpen = Message(kCannotOpenMessage, {"Vtl.ini"}).Text();
inline const std::string kCannotWrite = Message(kCannotWriteMessage, {"Vtl.ini"}).Text();

struct Loaded {
  MainFormSettings main;
  FormRecordSettings record;
};

// Braces evaluate from left to right, so the main window's settings are loaded first.
inline Loaded LoadBoth() {
  return {LoadMainFormSettings(), LoadFormRecordSettings()};
}

// What a shutdown shows, in order: the two destroy handlers with their error boxes, and the
// messages in between.
struct Shutdown {
  // These start values equal the loader's defaults, so an untouched Shutdown writes kDefaultsFile.
  std::int32_t recordLeft = 500, recordTop = 50;
  std::int32_t mainLeft = 50, mainTop = 50;
  bool mark = false;
  GameFixture f;

  // Messages are logged in brackets as they appear, before the outcome. An Error is logged and not
  // passed on, so stage 2 can still run after a failure. The whole log so far is returned.
  std::string Stage1(SettingsFile& file = DiskSettingsFile()) {
    try {
      SaveFormRecordSettings(
          recordLeft, recordTop, [this](const std::string& m) { log += "[" + m + "]"; }, file);
      log += "stage1 ok;";
    } catch (const Error& e) {
      log += std::string("stage1 box: ") + e.what() + ";";
    }
    return log;
  }
  std::string Stage2(SettingsFile& file = DiskSettingsFile()) {
    try {
      SaveMainFormSettings(mainLeft, mainTop, mark, f.game, file);
      log += "stage2 ok;";
    } catch (const Error& e) {
      log += std::string("stage2 box: ") + e.what() + ";";
    }
    return log;
  }
  // The proper order. The result covers both stages because the log is never cleared.
  std::string Both() {
    Stage1();
    return Stage2();
  }
  std::string log;
};

class SettingsTest : public ::testing::Test {
 protected:
  // Makes a fresh folder current before the test body runs, so the relative name Vtl.ini cannot
  // touch a real file.
  TempDir dir;
};

}  // namespace vtl::test
