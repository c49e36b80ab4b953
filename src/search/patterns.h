// The pattern evaluation: for each classic shape of squares (an edge with its X squares, a 2x5
// corner block, the rows 2 to 4, the diagonals of 4 to 8 squares) a table of weights indexed by
// the shape's contents, shared by all the images of the shape under the board's eight
// symmetries, one set of tables per game stage, plus a few whole-board features.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vtl::ai::patterns {

inline constexpr int kShapes = 10;
inline constexpr int kStages = 12;  // by empties: 1-5, 6-10, ..., 56-60
// The whole-board features: the constant 1, the side to move's moves less the other side's,
// and 1 when the number of empties is odd (the side to move would get the last move).
inline constexpr int kGlobals = 3;
inline constexpr int kWeightScale = 64;  // weights are in 1/64 of a disc

struct Instance {
  int shape = 0;
  int size = 0;
  std::array<int, 10> squares{};  // in the shape's order, image of the base shape's
};

// Every image of every shape, each square set once.
const std::vector<Instance>& Instances();
int ShapeSize(int shape);
// Where a shape's table starts within a stage's weights.
int ShapeOffset(int shape);
// The weights of one stage: every shape's table, then the global features' weights.
int StageSize();
int StageOf(int empties);

// Base 3 over the instance's squares, the first square most significant: 0 empty, 1 the side
// to move's disc, 2 the other side's.
int RawIndex(const Instance& instance, std::uint64_t own, std::uint64_t opp);
// The weight each instance uses within its stage: the shape's offset plus the smallest of the
// raw indices of the configurations the shape's own symmetries make of this one, so that a
// symmetric shape read forwards and backwards shares one weight.
void Entries(std::uint64_t own, std::uint64_t opp, int* out);  // Instances().size() of them
std::array<int, kGlobals> Globals(std::uint64_t own, std::uint64_t opp);

struct Weights {
  std::vector<std::int16_t> w;  // kStages * StageSize()
};

// Copies each canonical entry's weight to the other entries of its class, which lets Evaluate
// use the raw indices and skip a lookup per instance. Parse does it.
void Symmetrize(Weights& weights);
// In 1/kEvalScale of a disc for the side to move, clamped like the other evaluations; the
// weights symmetrized.
int Evaluate(const Weights& weights, std::uint64_t own, std::uint64_t opp);

// The file: "VTLP", then little-endian uint16 version, shapes, stages and globals, the int16
// weights stage by stage, and the FNV-1a hash of everything before it as a uint32.
inline constexpr std::uint16_t kFileVersion = 1;
std::string Serialize(const Weights& weights);
// Nothing for bytes that are not a whole, undamaged file of this layout; `error` says why.
std::optional<Weights> Parse(std::string_view bytes, std::string* error = nullptr);
std::optional<Weights> LoadFile(const std::string& path, std::string* error = nullptr);

// Parse, or nothing with one line on `log` that names `what` and says why.
std::optional<Weights> ReadOrWarn(std::string_view bytes, const std::string& what,
                                  std::ostream& log);

// The weights built into the program, read on the first call. Damaged or absent weights give
// one message on standard error and nullptr ever after, and the callers keep the fitted
// evaluation.
const Weights* Builtin();

}  // namespace vtl::ai::patterns
