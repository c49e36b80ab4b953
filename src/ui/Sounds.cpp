#include "ui/Sounds.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <vector>

#include "engine/game.h"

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

std::optional<Sound> SoundOfMessage(std::string_view text, bool blackPerson, bool whitePerson) {
  const std::string_view pass = kPassMessage.substr(kPassMessage.find("%s") + 2);
  if (text.size() > pass.size() && text.ends_with(pass)) return Sound::Pass;
  const bool black = text == kBlackWinsMessage, white = text == kWhiteWinsMessage;
  if (!black && !white && text != kDrawMessage) return std::nullopt;
  if (blackPerson == whitePerson) return Sound::End;
  if (!black && !white) return Sound::Draw;
  return black == blackPerson ? Sound::Win : Sound::Loss;
}

}  // namespace vtl
