// "Vtl.ini" in the current directory: read at start-up, written at shutdown in two stages.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/game.h"

namespace vtl {

inline constexpr const char* kSettingsFileName = "Vtl.ini";

struct MainFormSettings {
  std::int32_t black = 0;
  std::int32_t white = 1;
  std::int32_t left = 50;
  std::int32_t top = 50;
  std::int32_t show = 0;
  // Not empty when the file exists but could not be read; the values are the defaults.
  std::string error;
};

struct FormRecordSettings {
  std::int32_t left = 500;
  std::int32_t top = 50;
  std::string error;
};

using MessageFn = std::function<void(const std::string&)>;

MainFormSettings LoadMainFormSettings();
FormRecordSettings LoadFormRecordSettings();

// Stage 1, at the record window's destruction. Throws Error when the file cannot be
// created at all; shows "Error02" / "Error01" through showMessage for later failures.
void SaveRecordSection(std::int32_t left, std::int32_t top);
void SaveFormRecordSettings(std::int32_t left, std::int32_t top, const MessageFn& showMessage);

// Stage 2, at the main window's destruction: its sections in front, the record window's
// lines left by stage 1 behind. Throws Error when the file cannot be read or written.
void SaveMainFormSettings(std::int32_t left, std::int32_t top, bool mark, const Game& game);

}  // namespace vtl
