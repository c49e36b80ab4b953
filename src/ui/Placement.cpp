#include "ui/Placement.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <vector>

namespace vtl {

namespace {

long long Area(const QRect& r) {
  return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height();
}

long long Overlap(const QRect& a, const QRect* b) {
  return b ? Area(a.intersected(*b)) : 0;
}

// The pixels between two rectangles, across plus down; 0 when they touch or overlap.
int Gap(const QRect& a, const QRect& b) {
  const int across = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
  const int down = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
  return across + down;
}

// The screen a window lies most on, else the nearest.
QRect ScreenOf(const QRect& frame, const QList<QRect>& screens) {
  const auto most = std::max_element(
      screens.begin(), screens.end(),
      [&](const QRect& a, const QRect& b) { return Overlap(frame, &a) < Overlap(frame, &b); });
  if (Overlap(frame, &*most) > 0) return *most;
  return *std::min_element(screens.begin(), screens.end(), [&](const QRect& a, const QRect& b) {
    return Gap(frame, a) < Gap(frame, b);
  });
}

QRect Within(QRect r, const QRect& screen) {
  r.setSize(r.size().boundedTo(screen.size()));
  r.moveLeft(std::clamp(r.left(), screen.left(), screen.right() - r.width() + 1));
  r.moveTop(std::clamp(r.top(), screen.top(), screen.bottom() - r.height() + 1));
  return r;
}

// Nearer the main window's side, then level with its top.
std::pair<int, int> Nearness(const QRect& r, const QRect& main) {
  return {Gap(r, main), std::abs(r.top() - main.top())};
}

// The biggest window, at least `least` and at most `wanted`, that a part of the screen bounded by
// its own and the taken rectangles' edges holds clear of them all; the nearest to `near` of
// those.
std::optional<QRect> FreePlace(QSize wanted, QSize least, const QRect& near,
                               const std::vector<QRect>& taken, const QRect& screen) {
  std::vector<int> xs = {screen.left(), screen.right() + 1};
  std::vector<int> ys = {screen.top(), screen.bottom() + 1};
  for (const QRect& r : taken) {
    xs.insert(xs.end(), {r.left(), r.right() + 1});
    ys.insert(ys.end(), {r.top(), r.bottom() + 1});
  }
  for (auto* edges : {&xs, &ys}) {
    const bool across = edges == &xs;
    for (int& e : *edges)
      e = std::clamp(e, across ? screen.left() : screen.top(),
                     across ? screen.right() + 1 : screen.bottom() + 1);
    std::sort(edges->begin(), edges->end());
    edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
  }
  std::optional<QRect> best;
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
          QRect place(QPoint(), wanted.boundedTo(free.size()));
          place.moveTopLeft(
              {std::clamp(near.right() + 1, free.left(), free.right() - place.width() + 1),
               std::clamp(near.top(), free.top(), free.bottom() - place.height() + 1)});
          const auto [gap, level] = Nearness(place, near);
          const std::tuple<long long, int, int> score{Area(place), -gap, -level};
          if (score > bestScore) {
            bestScore = score;
            best = place;
          }
        }
  return best;
}

// Windows of `size` on the screen, lined up with the screen's and the rectangles' edges.
void AddEdgePlaces(std::vector<QRect>& places, QSize size, const std::vector<QRect>& rects,
                   const QRect& screen) {
  size = size.boundedTo(screen.size());
  std::vector<int> lefts = {screen.left(), screen.right() - size.width() + 1};
  std::vector<int> tops = {screen.top(), screen.bottom() - size.height() + 1};
  for (const QRect& r : rects) {
    lefts.insert(lefts.end(), {r.left(), r.right() + 1, r.left() - size.width()});
    tops.insert(tops.end(), {r.top(), r.bottom() + 1, r.top() - size.height()});
  }
  for (const int x : lefts)
    for (const int y : tops) places.push_back(Within({QPoint(x, y), size}, screen));
}

// The place that covers the board least, then the controls, then the main window; then the
// biggest; then the one that covers the record window least; then the nearest.
QRect LeastCovering(const std::vector<QRect>& places, const MainParts& main, const QRect* record) {
  using Score = std::tuple<long long, long long, long long, long long, long long, int, int>;
  std::optional<Score> best;
  QRect chosen;
  for (const QRect& place : places) {
    const auto [gap, level] = Nearness(place, main.frame);
    const Score score{Overlap(place, &main.board),
                      Overlap(place, &main.client),
                      Overlap(place, &main.frame),
                      -Area(place),
                      Overlap(place, record),
                      gap,
                      level};
    if (!best || score < *best) {
      best = score;
      chosen = place;
    }
  }
  return chosen;
}

}  // namespace

QRect OntoScreens(const QRect& frame, const QList<QRect>& screens) {
  return screens.isEmpty() ? frame : Within(frame, ScreenOf(frame, screens));
}

QRect PlaceBeside(QSize wanted, QSize least, const MainParts& main, const QRect* record,
                  const QList<QRect>& screens) {
  if (screens.isEmpty()) return {main.frame.topRight() + QPoint(1, 0), wanted};
  const QRect screen = ScreenOf(main.frame, screens);
  std::vector<QRect> taken = {main.frame};
  if (record) taken.push_back(*record);
  if (const auto free = FreePlace(wanted, least, main.frame, taken, screen)) return *free;

  // No part is free of both: the board must stay in sight above all.
  std::vector<QRect> places;
  for (const QRect& part : {main.frame, main.client, main.board}) {
    std::vector<QRect> clear = {part};
    if (const auto free = FreePlace(wanted, least, main.frame, clear, screen))
      places.push_back(*free);
    if (!record) continue;
    clear.push_back(*record);
    if (const auto free = FreePlace(wanted, least, main.frame, clear, screen))
      places.push_back(*free);
  }
  std::vector<QRect> edges = {main.frame, main.client, main.board};
  if (record) edges.push_back(*record);
  for (const QSize size : {wanted, least}) AddEdgePlaces(places, size, edges, screen);
  return LeastCovering(places, main, record);
}

QRect PlaceRecord(const QRect& kept, int leastHeight, const MainParts& main,
                  const QList<QRect>& screens) {
  if (screens.isEmpty()) return kept;
  // Shortened to the screen, and kept whole on it where the screen is shorter still.
  const auto fitted = [&](QRect r, const QRect& screen) {
    r.setHeight(std::max(leastHeight, std::min(r.height(), screen.height())));
    r.moveTopLeft(Within(r, screen).topLeft());
    return r;
  };
  const QRect here = fitted(kept, ScreenOf(kept, screens));
  if (!here.intersects(main.client)) return here;

  const QRect screen = ScreenOf(main.frame, screens);
  const QSize size = fitted(kept, screen).size();
  std::vector<QRect> places;
  for (const QRect& clear : {main.frame, main.client, main.board})
    if (const auto free = FreePlace(size, size, main.frame, {clear}, screen))
      places.push_back(*free);
  AddEdgePlaces(places, size, {main.frame, main.client, main.board}, screen);
  // A window taller than the screen keeps its height, its top on the screen.
  for (QRect& place : places) place.setSize(size);
  return LeastCovering(places, main, nullptr);
}

}  // namespace vtl
