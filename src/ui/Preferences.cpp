/*
 * Reads and writes what is remembered for the user: the options, the review window's place and the
 * board scale. Each call opens the same per-user store afresh, so no settings object is held
 * between calls. Loading and saving the options walk one constant table made from VTL_OPTIONS, so
 * a new row there needs no change here. The window's place and the scale are checked when read,
 * not when written.
 */
#include "ui/Preferences.h"

#include <QSettings>

#include <algorithm>
#include <iterator>

namespace vtl {

namespace {

QSettings Store() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("vantoli"),
                   QStringLiteral("vantoli"));
}

// Each row ties a stored key to a member pointer, which lets the loops below reach the field
// without naming it; onChange is dropped here.
constexpr OptionRow kOptions[] = {
#define VTL_OPTION_ROW(field, key, byDefault, caption, item, onChange) \
  {&Preferences::field, key, byDefault, caption, #item},
    VTL_OPTIONS(VTL_OPTION_ROW)
#undef VTL_OPTION_ROW
};

const QString kReviewCorner = QStringLiteral("ReviewWindow/Position");
const QString kReviewSize = QStringLiteral("ReviewWindow/Size");
const QString kBoardScale = QStringLiteral("Board/Scale");

}  // namespace

std::span<const OptionRow> OptionTable() {
  return kOptions;
}

Preferences LoadPreferences() {
  const QSettings store = Store();
  Preferences p;
  for (const OptionRow& o : kOptions)
    p.*o.field = store.value(QString::fromLatin1(o.key), o.byDefault).toBool();
  return p;
}

// Writes every option, changed or not: the first save also puts the others' current values in the
// store.
void SavePreferences(const Preferences& preferences) {
  QSettings store = Store();
  for (const OptionRow& o : kOptions)
    store.setValue(QString::fromLatin1(o.key), preferences.*o.field);
}

std::optional<WindowPlace> LoadReviewPlace() {
  const QSettings store = Store();
  const QVariant corner = store.value(kReviewCorner);
  const QSize size = store.value(kReviewSize).toSize();
  // An edited or damaged entry counts as none: the window is then placed afresh.
  if (!corner.canConvert<QPoint>() || !size.isValid() || size.isEmpty()) return std::nullopt;
  return WindowPlace{corner.toPoint(), size};
}

void SaveReviewPlace(const WindowPlace& place) {
  QSettings store = Store();
  store.setValue(kReviewCorner, place.corner);
  store.setValue(kReviewSize, place.size);
}

int LoadBoardScale() {
  bool number = false;
  const int percent = Store().value(kBoardScale).toInt(&number);
  return number && std::ranges::find(kBoardScales, percent) != std::end(kBoardScales) ? percent
                                                                                      : 100;
}

void SaveBoardScale(int percent) {
  Store().setValue(kBoardScale, percent);
}

}  // namespace vtl
