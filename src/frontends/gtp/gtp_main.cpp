// vantoli-gtp: the computer player for match drivers and other programs, over standard input
// and output.
#include <iostream>
#include <string>
#include <vector>

#include "frontends/gtp/gtp.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Help is looked for before any parsing, so it works even next to options that ParseOptions
  // would refuse.
  for (const auto& a : args) {
    if (a == "-h" || a == "--help") {
      std::cout << vtl::gtp::Usage();
      return 0;
    }
  }
  vtl::gtp::Options options;
  std::string error;
  if (!vtl::gtp::ParseOptions(args, options, error)) {
    std::cerr << "vantoli-gtp: " << error << "\n" << vtl::gtp::Usage();
    return 2;
  }
  // Has to come before the session's first input or output; the paths above that write also
  // return.
  std::ios::sync_with_stdio(false);
  vtl::gtp::GtpProtocol session(options);
  session.Run(std::cin, std::cout);
  // Tells a failed read from a normal end of input.
  if (std::cin.bad()) {
    std::cerr << "vantoli-gtp: cannot read the standard input\n";
    return 2;
  }
  return 0;
}
