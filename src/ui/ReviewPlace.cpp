/*
 * Chooses screen rectangles for a window by pure geometry, with no state kept between calls.
 * PlaceBeside takes the screen of the main window, cuts it along the edges of the windows already
 * there and scores the free parts; if none is big enough, it tries positions aligned to those same
 * edges and takes the one that covers least. OntoScreens only shrinks and shifts a given frame.
 * Both rely on ScreenOf to pick a screen and on Within to keep the result inside it.
 */
#include "ui/ReviewPlace.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <vector>

namespace vtl {

namespace {

// Widening before the multiplication keeps the product out of int range trouble; an empty
// intersection counts as 0.
long long Area(const QRect& r) {
  return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height();
}

// A null `b` covers nothing, so a record window that is not shown adds no cost.
long long Overlap(const QRect& a, const QRect* b) {
  return b ? Area(a.intersected(*b)) : 0;
}

// The pixels between two rectangles, across plus down; 0 when they touch or overlap.
int Gap(const QRect& a, const QRect& b) {
  // QRect::right() is left + width - 1, hence the extra 1: right 99 and left 110 leave 10 pixels
  // between.
  const int across = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
  const int down = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
  return across + down;
}

// The screen a window lies most on, else the nearest.
QRect ScreenOf(const QRect& frame, const QList<QRect>& screens) {
  // Needs at least one screen, as the iterators are dereferenced; both callers return early on an
  // empty list.
  const auto most = std::max_element(
      screens.begin(), screens.end(),
      [&](const QRect& a, const QRect& b) { return Overlap(frame, &a) < Overlap(frame, &b); });
  if (Overlap(frame, &*most) > 0) return *most;
  return *std::min_element(screens.begin(), screens.end(), [&](const QRect& a, const QRect& b) {
    return Gap(frame, a) < Gap(frame, b);
  });
}

// The size is cut first, or the upper bound of std::clamp could fall below the lower, which is
// undefined. On a screen from 0 to 1919, a width of 500 allows lefts from 0 to 1420.
QRect Within(QRect r, const QRect& screen) {
  r.setSize(r.size().boundedTo(screen.size()));
  r.moveLeft(std::clamp(r.left(), screen.left(), screen.right() - r.width() + 1));
  r.moveTop(std::clamp(r.top(), screen.top(), screen.bottom() - r.height() + 1));
  return r;
}

}  // namespace

QRect OntoScreens(const QRect& frame, const QList<QRect>& screens) {
  return screens.isEmpty() ? frame : Within(frame, ScreenOf(frame, screens));
}

QRect PlaceBeside(QSize wanted, QSize least, const QRect& main, const QRect* record,
                  const QList<QRect>& screens) {
  if (screens.isEmpty()) return {main.topRight() + QPoint(1, 0), wanted};
  const QRect screen = ScreenOf(main, screens);
  std::vector<QRect> taken = {main};
  if (record) taken.push_back(*record);
  // Nearer the main window's side, then level with its top.
  const auto nearness = [&](const QRect& r) {
    return std::pair(Gap(r, main), std::abs(r.top() - main.top()));
  };

  // Every free part bounded by the screen's and the windows' edges, as big a window as it
  // holds, then the nearest.
  std::vector<int> xs = {screen.left(), screen.right() + 1};
  // Edges are stored one past the end, so where one rectangle stops is the same number as where
  // its neighbour starts.
  std::vector<int> ys = {screen.top(), screen.bottom() + 1};
  for (const QRect& r : taken) {
    xs.insert(xs.end(), {r.left(), r.right() + 1});
    ys.insert(ys.end(), {r.top(), r.bottom() + 1});
  }
  // Windows may hang over the screen's edge, so their edges are pulled in; duplicates would only
  // give empty parts. At most six edges remain per axis, thus 15 pairs each way and 225 parts.
  for (auto* edges : {&xs, &ys}) {
    const bool across = edges == &xs;
    for (int& e : *edges)
      e = std::clamp(e, across ? screen.left() : screen.top(),
                     across ? screen.right() + 1 : screen.bottom() + 1);
    std::sort(edges->begin(), edges->end());
    edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
  }
  QRect best;
  std::tuple<long long, int, int> bestScore{-1, 0, 0};
  for (std::size_t a = 0; a < xs.size(); ++a)
    for (std::size_t b = a + 1; b < xs.size(); ++b)
      for (std::size_t c = 0; c < ys.size(); ++c)
        for (std::size_t d = c + 1; d < ys.size(); ++d) {
          const QRect free(QPoint(xs[a], ys[c]), QPoint(xs[b] - 1, ys[d] - 1));
          if (free.width() < least.width() || free.height() < least.height()) continue;
          if (std::any_of(taken.begin(), taken.end(),
                          [&](const QRect& r) { return r.intersects(free); }))
            continue;
          // With main from 700 to 1199 and a free part from 0 to 699, a width of 560 clamps 1200
          // down to 140, so the window ends flush against main's left side.
          QRect place(QPoint(), wanted.boundedTo(free.size()));
          place.moveTopLeft(
              {std::clamp(main.right() + 1, free.left(), free.right() - place.width() + 1),
               std::clamp(main.top(), free.top(), free.bottom() - place.height() + 1)});
          const auto [gap, level] = nearness(place);
          // Tuples compare left to right: area first, then the negated distances, so that nearer
          // scores higher. On a tie the earlier part stays.
          const std::tuple<long long, int, int> score{Area(place), -gap, -level};
          if (score > bestScore) {
            bestScore = score;
            best = place;
          }
        }
  // `best` stays null until some part is accepted.
  if (!best.isNull()) return best;

  // No part is free enough: the wanted size where it covers the main window least (its board
  // must stay in sight), then the record window least.
  const QSize size = wanted.boundedTo(screen.size());
  // Each axis tries both screen edges, then for each window its near edge, just past its far edge,
  // and ending just before it.
  std::vector<int> lefts = {screen.left(), screen.right() - size.width() + 1};
  std::vector<int> tops = {screen.top(), screen.bottom() - size.height() + 1};
  for (const QRect& r : taken) {
    lefts.insert(lefts.end(), {r.left(), r.right() + 1, r.left() - size.width()});
    tops.insert(tops.end(), {r.top(), r.bottom() + 1, r.top() - size.height()});
  }
  std::tuple<long long, long long, int, int> leastCover{-1, 0, 0, 0};
  for (const int x : lefts)
    for (const int y : tops) {
      const QRect place = Within({QPoint(x, y), size}, screen);
      const auto [gap, level] = nearness(place);
      const std::tuple<long long, long long, int, int> cover{Overlap(place, &main),
                                                             Overlap(place, record), gap, level};
      // Overlaps are never negative, so -1 marks that nothing has been taken yet; the first
      // candidate always sets `best`.
      if (std::get<0>(leastCover) < 0 || cover < leastCover) {
        leastCover = cover;
        best = place;
      }
    }
  return best;
}

}  // namespace vtl
