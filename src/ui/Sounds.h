// The game's short sounds, asked for by name so that tests can count them. They are played on
// Qt's own sound support without blocking; a machine without an audio output plays nothing and
// says nothing.
#pragma once

#include <QString>

#include <array>
#include <memory>
#include <string_view>

#include "game/events.h"

namespace vtl {

enum class Sound { Place, Pass, Win, Loss, Draw, End };

// The files' names, in the order of Sound, each with ".wav" in the sounds folder.
inline constexpr std::array<std::string_view, 6> kSoundNames = {"place", "pass", "win",
                                                                "loss",  "draw", "end"};

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void Play(Sound sound) = 0;
};

// Where the sounds are: ../share/vantoli/sounds from the program's folder, both installed and
// in the build folder, which mirrors that place.
QString SoundFolder();

// The module that plays them on Qt Multimedia, loaded at the first MakeSoundEffects: a start
// without sounds loads no multimedia library.
QString SoundModule();

// The sounds of `folder` on the audio output, loaded now; silent without an output or without
// the module.
std::unique_ptr<SoundPlayer> MakeSoundEffects(const QString& folder = SoundFolder());

// The sound of an event of the game: a pass, or its end. The end is a win, a loss or a draw
// when exactly one colour is a person's, and neutral otherwise.
Sound SoundOfEvent(const GameEvent& event, bool blackPerson, bool whitePerson);

}  // namespace vtl
