#include "ui/Sounds.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <vector>

namespace vtl {

namespace {

class SilentSounds : public SoundPlayer {
 public:
  void Play(Sound) override {}
};

}  // namespace

QString SoundFolder() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/../share/vantoli/sounds"));
}

// ../lib/vantoli from the program's folder, both installed and in the build folder.
QString SoundModule() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/../lib/vantoli/libvantoli-sounds.so"));
}

std::unique_ptr<SoundPlayer> MakeSoundEffects(const QString& folder) {
  // Loaded once and never unloaded: the players it makes live on its code.
  static QLibrary* module = nullptr;
  using Make = SoundPlayer* (*)(const QString&);
  static Make make = nullptr;
  if (!module) {
    module = new QLibrary(SoundModule());
    make = reinterpret_cast<Make>(module->resolve("vtl_make_sound_effects"));
  }
  // Without the module there is no sound, as without an audio output.
  SoundPlayer* player = make ? make(folder) : nullptr;
  if (!player) return std::make_unique<SilentSounds>();
  return std::unique_ptr<SoundPlayer>(player);
}

Sound SoundOfEvent(const GameEvent& event, bool blackPerson, bool whitePerson) {
  if (event.kind == GameEvent::Kind::Pass) return Sound::Pass;
  if (blackPerson == whitePerson) return Sound::End;
  if (event.black == event.white) return Sound::Draw;
  return (event.black > event.white) == blackPerson ? Sound::Win : Sound::Loss;
}

}  // namespace vtl
