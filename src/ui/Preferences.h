// The comfort options. They live apart from "Vtl.ini", whose ten lines stay as they are, in the
// desktop's configuration folder (~/.config/vantoli/vantoli.conf). Every option is off until the
// user turns it on, and nothing is written until then. The options themselves are the rows of
// OptionTable.h.
#pragma once

#include <QPoint>
#include <QSize>

#include <optional>
#include <span>

#include "ui/OptionTable.h"

namespace vtl {

struct Preferences {
#define VTL_OPTION_FIELD(field, key, byDefault, ...) bool field = byDefault;
  VTL_OPTIONS(VTL_OPTION_FIELD)
#undef VTL_OPTION_FIELD
};

// One row of the table, without the window's parts.
struct OptionRow {
  bool Preferences::*field;
  const char* key;
  bool byDefault;
  const char* caption;
  const char* item;  // the menu item's object name
};

// Every option, in the menu's order.
std::span<const OptionRow> OptionTable();

Preferences LoadPreferences();
void SavePreferences(const Preferences& preferences);

// Where the review window was left: its frame's corner and its client size. Kept with the
// options, written only once the window has been shown and put away.
struct WindowPlace {
  QPoint corner;
  QSize size;
  bool operator==(const WindowPlace&) const = default;
};
std::optional<WindowPlace> LoadReviewPlace();
void SaveReviewPlace(const WindowPlace& place);

// The windows' size in per cent of the layout: one of kBoardScales, 100 until chosen. A stored
// value that is none of them counts as 100.
inline constexpr int kBoardScales[] = {100, 150, 200};
int LoadBoardScale();
void SaveBoardScale(int percent);

}  // namespace vtl
