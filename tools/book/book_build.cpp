// Grows the opening book file by the engine's own searches (builder.h), from the standard
// start; a later run reads the same file and grows it further.
//
//   vantoli-book-build --book FILE [--depth D] [--width W] [--plies P] [--seconds S]
//                      [--threads T] [--save-every S] [--leaf-search each|all]
//                      [--leaf-value search|playout] [--playout-depth D] [--playout-exact E]
//                      [--revalue]
//
// --leaf-value playout values each leaf move by the game the engine plays against itself from
// it, rather than by the search that found it; --revalue values every leaf of the book again
// that way (on T threads) and ends, without growing the book. It stops when every line is grown,
// after S seconds (0: no limit), or at an interrupt (SIGINT, SIGTERM); the search under way is then
// dropped. The book is written through a temporary file and a rename every --save-every seconds and
// at the end, so an interrupted run loses at most that much. With one thread the same options and
// file give the same book.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

#include "builder.h"
#include "frontends/cli/args.h"
#include "rules/notation.h"
#include "search/book.h"

namespace {

namespace book = vtl::ai::book;

std::atomic<bool> stopFlag{false};

extern "C" void OnSignal(int) {
  stopFlag.store(true);
}

constexpr const char* kUsage =
    "usage: vantoli-book-build --book FILE [--depth D] [--width W] [--plies P] [--seconds S]\n"
    "                          [--threads T] [--save-every S] [--leaf-search each|all]\n"
    "                          [--leaf-value search|playout] [--playout-depth D]\n"
    "                          [--playout-exact E] [--revalue]\n";

bool Save(const book::Book& b, const std::string& path) {
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    const std::string bytes = book::Serialize(b);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "vantoli-book-build: cannot write %s\n", tmp.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::fprintf(stderr, "vantoli-book-build: cannot rename %s to %s: %s\n", tmp.c_str(),
                 path.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

std::string MoveText(int move) {
  return move == vtl::ai::kPass ? "--" : vtl::ai::SquareName(move);
}

}  // namespace

int main(int argc, char** argv) {
  vtl::bookbuild::Options options;
  std::string path;
  double seconds = 0, saveEvery = 300;
  bool revalue = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    std::string error;
    bool ok = true;
    if (a == "--book" && v) {
      path = v;
    } else if (a == "--revalue") {
      revalue = true;
      continue;
    } else if (a == "--playout-depth") {
      ok = vtl::cli::ParseInteger(a, v, 1, 60, options.playoutDepth, error);
    } else if (a == "--playout-exact") {
      ok = vtl::cli::ParseInteger(a, v, 0, 60, options.playoutExact, error);
    } else if (a == "--leaf-value" && v && !std::strcmp(v, "search")) {
      options.leafValue = vtl::bookbuild::LeafValue::kSearch;
    } else if (a == "--leaf-value" && v && !std::strcmp(v, "playout")) {
      options.leafValue = vtl::bookbuild::LeafValue::kPlayout;
    } else if (a == "--depth") {
      ok = vtl::cli::ParseInteger(a, v, 1, 60, options.depth, error);
    } else if (a == "--width") {
      ok = vtl::cli::ParseInteger(a, v, 0, 128, options.width, error);
    } else if (a == "--plies") {
      ok = vtl::cli::ParseInteger(a, v, 0, 60, options.plies, error);
    } else if (a == "--threads") {
      ok = vtl::cli::ParseInteger(a, v, 1, vtl::ai::kMaxThreads, options.threads, error);
    } else if (a == "--seconds") {
      ok = vtl::cli::ParseNumber(a, v, 0, 1e9, seconds, error);
    } else if (a == "--save-every") {
      ok = vtl::cli::ParseNumber(a, v, 1, 1e9, saveEvery, error);
    } else if (a == "--leaf-search" && v && !std::strcmp(v, "each")) {
      options.leafSearch = vtl::bookbuild::LeafSearch::kEach;
    } else if (a == "--leaf-search" && v && !std::strcmp(v, "all")) {
      options.leafSearch = vtl::bookbuild::LeafSearch::kAll;
    } else {
      std::fprintf(stderr, "vantoli-book-build: unknown or incomplete option '%s'\n%s", argv[i],
                   kUsage);
      return 2;
    }
    if (!ok) {
      std::fprintf(stderr, "vantoli-book-build: %s\n%s", error.c_str(), kUsage);
      return 2;
    }
    ++i;
  }
  if (revalue && options.leafValue != vtl::bookbuild::LeafValue::kPlayout) {
    // Search values are already the leaves' values: revaluing them so would change nothing.
    std::fprintf(stderr, "vantoli-book-build: --revalue needs --leaf-value playout\n%s", kUsage);
    return 2;
  }
  if (path.empty()) {
    std::fprintf(stderr, "vantoli-book-build: --book FILE is required\n%s", kUsage);
    return 2;
  }

  book::Book start;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    std::string error;
    auto loaded = book::LoadFile(path, &error);
    if (!loaded) {
      // Never grow a new book over a damaged one: that would lose it.
      std::fprintf(stderr, "vantoli-book-build: %s is not a usable book (%s); nothing done\n",
                   path.c_str(), error.c_str());
      return 1;
    }
    start = std::move(*loaded);
    std::fprintf(stderr, "book: read %zu positions from %s\n", start.size(), path.c_str());
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  using Clock = std::chrono::steady_clock;
  const auto began = Clock::now();
  auto lastSave = began;
  // The time limit stops a search under way too, as an interrupt does.
  std::thread timer;
  std::atomic<bool> over{false};
  if (seconds > 0)
    timer = std::thread([&] {
      const auto end = began + std::chrono::duration<double>(seconds);
      while (!over.load() && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      stopFlag.store(true);
    });

  vtl::bookbuild::Builder builder(std::move(start), options, 256);
  if (revalue) {
    int valued = 0;
    const bool whole = builder.RevalueLeaves(
        options.threads, &stopFlag, [&](const vtl::ai::Position&, int before, int after) {
          std::fprintf(stderr, "book: leaf %d: %+d -> %+d (%.0f s)\n", ++valued, before, after,
                       std::chrono::duration<double>(Clock::now() - began).count());
        });
    over.store(true);
    if (timer.joinable()) timer.join();
    if (!whole) {
      std::fprintf(stderr, "vantoli-book-build: stopped; %s left as it was\n", path.c_str());
      return 1;
    }
    const bool ok = Save(builder.book(), path);
    std::fprintf(stderr, "book: %d leaves valued again in %s\n", valued, path.c_str());
    return ok ? 0 : 1;
  }
  int steps = 0;
  double searched = 0;
  bool saved = true;
  for (;;) {
    const vtl::bookbuild::StepReport r = builder.Step(&stopFlag);
    if (r.kind == vtl::bookbuild::StepReport::kDone) {
      std::fprintf(stderr, "book: every line is grown\n");
      break;
    }
    if (r.kind == vtl::bookbuild::StepReport::kStopped) break;
    ++steps;
    searched += r.seconds;
    std::fprintf(stderr,
                 "book: %zu positions, %s ply %d loss %d, leaf %s %+d, %d search%s, %.1f Mnodes, "
                 "%.2f s (mean %.2f s)\n",
                 builder.book().size(), r.kind == r.kAdded ? "added" : "valued", r.ply, r.loss,
                 MoveText(r.leafMove).c_str(), r.leafValue, r.searches, r.searches == 1 ? "" : "es",
                 r.nodes / 1e6, r.seconds, searched / steps);
    if (Clock::now() - lastSave > std::chrono::duration<double>(saveEvery)) {
      saved = Save(builder.book(), path);
      lastSave = Clock::now();
    }
  }
  over.store(true);
  if (timer.joinable()) timer.join();
  saved = Save(builder.book(), path) && saved;
  const double total = std::chrono::duration<double>(Clock::now() - began).count();
  std::fprintf(stderr, "book: %zu positions in %s after %.0f s, %d steps\n", builder.book().size(),
               path.c_str(), total, steps);
  return saved ? 0 : 1;
}
