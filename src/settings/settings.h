// "Vtl.ini" in the current directory: read at start-up, written at shutdown in two stages.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "game/message.h"

namespace vtl {

inline constexpr const char* kSettingsFileName = "Vtl.ini";
inline constexpr std::string_view kCannotWriteMessage = "ファイル %s に書き込めません";

struct MainFormSettings {
  std::int32_t black = 0;
  std::int32_t white = 1;
  std::int32_t left = 50;
  std::int32_t top = 50;
  std::int32_t show = 0;
  // Not empty when the file exists but could not be read; the values are the defaults.
  Message error;
};

struct FormRecordSettings {
  std::int32_t left = 500;
  std::int32_t top = 50;
  // Same as MainFormSettings::error. The main window, created first, reports the failure;
  // the record window need not report it again.
  Message error;
};

using MessageFn = std::function<void(const std::string&)>;

// The writers' line-by-line access to the settings file. The real one works on "Vtl.ini"
// in the current directory; tests put a failing one in front of it.
class SettingsFile {
 public:
  enum class Status { Ok, CannotOpen, CannotRead, CannotCreate, CannotWrite };

  virtual ~SettingsFile() = default;
  // Hands the lines to take in order and stops after the first line take answers false to.
  // A line ends at CR LF or LF; any other CR is dropped. A missing file cannot be opened.
  virtual Status ReadLines(const std::function<bool(const std::string&)>& take) = 0;
  // Replaces the file with the lines, each ended by CR LF. An existing file that cannot be
  // written is left as it was.
  virtual Status WriteLines(const std::vector<std::string>& lines) = 0;
};

SettingsFile& DiskSettingsFile();

MainFormSettings LoadMainFormSettings();
FormRecordSettings LoadFormRecordSettings();

// Stage 1, at the record window's destruction.
// SaveRecordSection throws Error when the file cannot be created or written. After it,
// failures show "Error02" (reading back) or "Error01" (writing) through showMessage; when
// the file could not even be opened or created, an Error follows the message.
void SaveRecordSection(std::int32_t left, std::int32_t top,
                       SettingsFile& file = DiskSettingsFile());
void SaveFormRecordSettings(std::int32_t left, std::int32_t top, const MessageFn& showMessage,
                            SettingsFile& file = DiskSettingsFile());

// Stage 2, at the main window's destruction: its sections in front, the record window's
// lines left by stage 1 behind. Throws Error when the file cannot be read (and then leaves
// it alone) or written.
void SaveMainFormSettings(std::int32_t left, std::int32_t top, bool mark, const Game& game,
                          SettingsFile& file = DiskSettingsFile());

}  // namespace vtl
