#include "ui/Sounds.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <vector>

#include "engine/game.h"

namespace vtl {

namespace {

class SilentSounds : public SoundPlayer {
 public:
  void Play(Sound) override {}
};

class SoundEffects : public SoundPlayer {
 public:
  explicit SoundEffects(const QString& folder) {
    for (const std::string_view name : kSoundNames) {
      auto effect = std::make_unique<QSoundEffect>();
      effect->setSource(QUrl::fromLocalFile(
          QDir(folder).filePath(QString::fromLatin1(name.data(), name.size()) + ".wav")));
      effect->setVolume(0.6f);
      effects_.push_back(std::move(effect));
    }
  }
  void Play(Sound sound) override {
    QSoundEffect& effect = *effects_[static_cast<std::size_t>(sound)];
    // A missing or broken file stays silent: the game goes on without its sound.
    if (effect.status() == QSoundEffect::Ready) effect.play();
  }

 private:
  std::vector<std::unique_ptr<QSoundEffect>> effects_;
};

// The audio backend reports a missing sound server on its first use; here that only means
// silence.
bool HasAudioOutput() {
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  const bool any = !QMediaDevices::audioOutputs().isEmpty();
  qInstallMessageHandler(previous);
  return any;
}

}  // namespace

QString SoundFolder() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/../share/vantoli/sounds"));
}

std::unique_ptr<SoundPlayer> MakeSoundEffects(const QString& folder) {
  if (!HasAudioOutput()) return std::make_unique<SilentSounds>();
  return std::make_unique<SoundEffects>(folder);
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
