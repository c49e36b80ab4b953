// vantoli-nboard: the engine for GUIs that speak the NBoard protocol, over standard input and
// output.
#include <iostream>
#include <random>
#include <string>

#include "frontends/cli/input.h"
#include "frontends/nboard/protocol.h"
#include "search/book.h"

namespace {

constexpr const char* kUsage =
    "usage: vantoli-nboard\n"
    "Speaks NBoard protocol version 2 on standard input and output; a GUI starts it.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const std::string arg = argv[1];
    const bool help = arg == "-h" || arg == "--help";
    (help ? std::cout : std::cerr)
        << (help ? "" : "vantoli-nboard: unknown argument " + arg + "\n") << kUsage;
    return help ? 0 : 2;
  }
  std::ios::sync_with_stdio(false);
  vtl::nboard::Options options;
  options.book = vtl::ai::book::Builtin();
  options.seed = std::random_device{}();
  vtl::nboard::Protocol protocol(
      options, [](const std::string& line) { std::cout << line << std::endl; },
      [](const std::string& note) { std::cerr << "vantoli-nboard: " << note << std::endl; });
  // This thread only reads and answers; the searches run on the engine session's worker.
  std::string line;
  while (!protocol.quit()) {
    const vtl::cli::LineRead read = vtl::cli::ReadLine(std::cin, line);
    if (read == vtl::cli::LineRead::kEnd) break;
    if (read == vtl::cli::LineRead::kTooLong) {
      vtl::cli::SkipLine(std::cin);
      std::cerr << "vantoli-nboard: ignored a line longer than " << vtl::cli::kMaxInputBytes
                << " bytes\n";
      continue;
    }
    protocol.Execute(line);
  }
  // The GUI has gone: its search has no one to answer.
  protocol.Stop();
  if (std::cin.bad()) {
    std::cerr << "vantoli-nboard: cannot read the standard input\n";
    return 2;
  }
  return 0;
}
