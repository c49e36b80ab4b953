// The sound player on Qt Multimedia, built as a module of its own that the program loads when
// sounds are first turned on: linked into the program, the multimedia and sound-server
// libraries would be loaded at every start.
#include <QAudioDevice>
#include <QDir>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <memory>
#include <vector>

#include "ui/Sounds.h"

namespace vtl {
namespace {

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
}  // namespace vtl

// The player of the sounds in `folder`, or null without an audio output; the caller owns it.
extern "C" Q_DECL_EXPORT vtl::SoundPlayer* vtl_make_sound_effects(const QString& folder) {
  if (!vtl::HasAudioOutput()) return nullptr;
  return new vtl::SoundEffects(folder);
}
