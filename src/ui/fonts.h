// The windows' font: the layout's Japanese gothic, with IPA's proportional gothic in its place.
#pragma once

#include <QFont>

namespace vtl {

inline QFont FormFont(int pixelHeight = 12, bool bold = false) {
  QFont font;
  font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                    QStringLiteral("IPAGothic")});
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  return font;
}

}  // namespace vtl
