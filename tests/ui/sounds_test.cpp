// The game's sounds: the files as built and installed, which sound each moment asks for, and a
// machine without audio that plays the game as before, silently.
#include <gtest/gtest.h>

#include <QAction>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QPushButton>
#include <QtEndian>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/events.h"
#include "game/game.h"
#include "record/recordfile.h"
#include "ui/Sounds.h"
#include "ui/ui_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

TEST(SoundFiles, EachIsASmallMonoSixteenBitPcmWave) {
  const QDir folder(SoundFolder());
  for (const std::string_view name : kSoundNames) {
    // The length is passed along because a string_view need not end in a null character.
    const QString path = folder.filePath(QString::fromLatin1(name.data(), name.size()) + ".wav");
    SCOPED_TRACE(path.toStdString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // Stops before the header is read: the fields below reach up to byte 43, and a shorter file
    // would be read past its end.
    ASSERT_GE(data.size(), 44);
    EXPECT_LT(data.size(), 30 * 1024);
    // WAVE numbers are little-endian, and these helpers read them correctly on any host and at any
    // byte offset.
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(data.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(data.constData() + at); };
    EXPECT_EQ(data.mid(0, 4), "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes. A file of 2044 bytes holds
    // 2036 here, and 2000 at offset 40 for 1000 samples.
    EXPECT_EQ(u32(4), static_cast<quint32>(data.size() - 8));
    EXPECT_EQ(data.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1) << "PCM";
    EXPECT_EQ(u16(22), 1) << "mono";
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(data.mid(36, 4), "data");
    const quint32 samples = u32(40) / 2;
    EXPECT_EQ(u32(40), static_cast<quint32>(data.size() - 44));
    // 22050 / 50 is 441 samples, a fiftieth of a second at the rate checked above.
    EXPECT_GT(samples, 22050u / 50) << "at least 20 ms";
    // Not silence, and no sample at full scale, where it would clip.
    int loudest = 0;
    // Samples start right after the 44-byte header, two bytes each. The absolute value is taken as
    // an int, so -32768 becomes 32768 and fails the upper limit instead of overflowing.
    for (quint32 i = 0; i < samples; ++i)
      loudest =
          std::max(loudest, std::abs(qFromLittleEndian<qint16>(data.constData() + 44 + 2 * i)));
    EXPECT_GT(loudest, 4000);
    EXPECT_LT(loudest, 32767);
  }
}

// The player lives in a module loaded on first use: it must stand where the program looks.
TEST(SoundFiles, TheModuleStandsBesideTheProgramAndMakesPlayers) {
  QLibrary module(SoundModule());
  ASSERT_TRUE(module.load()) << module.errorString().toStdString();
  // The symbol is looked up by its exact exported name, so renaming the function or giving it C++
  // linkage breaks the lookup. It is only resolved here, not called.
  EXPECT_NE(module.resolve("vtl_make_sound_effects"), nullptr);
}

TEST(SoundOfEvent, PassAndTheEndAsTheOnePersonSeesIt) {
  const GameEvent blackPasses = GameEvent::Passed(Side::Black);
  const GameEvent whitePasses = GameEvent::Passed(Side::White);
  // Black's count comes first, so 40 to 24 is Black's win and 13 to 51 is White's.
  const GameEvent black = GameEvent::Ended(40, 24), white = GameEvent::Ended(13, 51),
                  draw = GameEvent::Ended(32, 32);
  // Win, Loss and Draw are told from the view of a single person. With two persons or none there
  // is no such view and the end has its neutral sound, even for a draw. A pass sounds the same for
  // everyone.
  struct Case {
    GameEvent event;
    bool blackPerson, whitePerson;
    Sound sound;
  } cases[] = {
      {whitePasses, true, false, Sound::Pass},  {blackPasses, true, true, Sound::Pass},
      {blackPasses, false, false, Sound::Pass}, {black, true, false, Sound::Win},
      {black, false, true, Sound::Loss},        {white, false, true, Sound::Win},
      {white, true, false, Sound::Loss},        {draw, true, false, Sound::Draw},
      {draw, false, true, Sound::Draw},         {black, true, true, Sound::End},
      {white, false, false, Sound::End},        {draw, true, true, Sound::End},
      {draw, false, false, Sound::End},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SoundOfEvent(c.event, c.blackPerson, c.whitePerson), c.sound)
        << EventMessage(c.event).Text() << " " << c.blackPerson << c.whitePerson;
}

// Records the order of the sounds instead of playing them. The list belongs to the test, because
// the player itself is handed over to the options and is out of the test's reach afterwards.
class CountedSounds : public SoundPlayer {
 public:
  explicit CountedSounds(std::vector<Sound>& played) : played_(played) {}
  void Play(Sound sound) override { played_.push_back(sound); }

 private:
  std::vector<Sound>& played_;
};

struct Sounding : OptionsOff, Windows {
  Sounding() {
    main->Options().UseSounds(std::make_unique<CountedSounds>(played));
    // The action toggles: this first trigger turns sounds on, and a second one turns them off
    // again.
    main->Menus().OptionSounds->trigger();
  }
  // Plays `transcript` between two persons, then lets the players be as given.
  void Reach(const std::string& transcript, int black, int white) {
    // Both sides are persons during the set-up, so no computer answers between the clicks. The
    // lists are cleared last, so a test sees only what follows the position.
    main->ApplyPlayers(0, 0);
    main->Menus().Game_Start->trigger();
    // Takes two characters per move, and i + 1 keeps an empty transcript from entering the loop.
    // "d3c3" gives "d3" at 0 and "c3" at 2.
    for (std::size_t i = 0; i + 1 < transcript.size(); i += 2) Click(transcript.substr(i, 2));
    main->ApplyPlayers(black, white);
    played.clear();
    prompts.messages.clear();
  }
  // The handler takes no argument, so the cell is set first. Columns count from the left and rows
  // from the top: "c1" becomes CellX 2 and CellY 7.
  void Click(const std::string& square) {
    game().CellX = square[0] - 'a';
    game().CellY = '8' - square[1];
    main->O_Board_PaintClick();
  }
  std::vector<Sound> played;
};

// Black must pass after White's c1; Black wipes White out with e2, White Black with d7.
const std::string kBeforeBlackPasses = "d3c3f5d2d1e1b3";
const std::string kBeforeBlackWipeout = "e6f6c4c5c6d6g6e3";
// Nine moves, so Black plays the last one and the game ends long before the board is full.
const std::string kWipeout = kBeforeBlackWipeout + "e2";

TEST(Sounds, EachMomentAsksForItsSound) {
  struct Case {
    const char* what;
    std::string before;
    int black, white;  // 0: a person, else the computer's level
    std::string click;
    std::vector<Sound> sounds;
  } cases[] = {
      {"a person's move and the computer's reply", "", 0, 1, "f5", {Sound::Place, Sound::Place}},
      {"a pass", kBeforeBlackPasses, 0, 0, "c1", {Sound::Place, Sound::Pass}},
      {"the end between two persons", kBeforeBlackWipeout, 0, 0, "e2", {Sound::Place, Sound::End}},
      {"the person wins", kBeforeBlackWipeout, 0, 1, "e2", {Sound::Place, Sound::Win}},
      {"the person loses", kBeforeBlackWipeout, 1, 0, "e2", {Sound::Place, Sound::Loss}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sounding w;
    w.Reach(c.before, c.black, c.white);
    // In the last case the computer's winning move is clicked for it.
    w.Click(c.click);
    EXPECT_EQ(w.played, c.sounds);
    // A pass or an end shows one message box, while plain moves show none. The last sound tells
    // which it was.
    EXPECT_EQ(w.prompts.messages.size(), c.sounds.back() == Sound::Place ? 0u : 1u);
  }
}

TEST(Sounds, NoneWhileTheOptionIsOff) {
  Sounding w;
  w.main->Menus().OptionSounds->trigger();
  w.Reach(kBeforeBlackWipeout, 0, 0);
  w.Click("e2");
  EXPECT_TRUE(w.played.empty());
  EXPECT_EQ(w.prompts.messages.size(), 1u);
}

TEST(Sounds, TheEndSoundsWhenItsMessageShowsAfterTheTurning) {
  Sounding w;
  w.main->Menus().OptionAnimate->trigger();
  w.Reach(kBeforeBlackWipeout, 0, 1);
  ASSERT_TRUE(WaitUntil([&] { return !w.main->Stage().Moving(); }));
  // Cleared once more after the wait, so sounds still arriving from the set-up moves are not
  // counted.
  w.played.clear();
  w.Click("e2");
  EXPECT_EQ(w.played, std::vector{Sound::Place}) << "the disc is placed at once";
  // The result is held back while discs still turn; its message and its sound arrive together once
  // the stage is still.
  EXPECT_TRUE(w.prompts.messages.empty());
  ASSERT_TRUE(WaitUntil([&] { return !w.main->Stage().Moving(); }));
  EXPECT_EQ(w.played, (std::vector{Sound::Place, Sound::Win}));
  EXPECT_EQ(w.prompts.messages.size(), 1u);
}

// Only the game's own events sound: the boxes of the files, a note or a failure, stay silent.
TEST(Sounds, NoneForTheOtherBoxes) {
  Sounding w;
  const auto cut = w.dir.path() / "cut.vtl";
  // One whole record followed by five stray bytes.
  WriteFile(cut, std::string(kMoveRecordSize + 5, '\0'));
  // The answer must be queued before the click that asks for a file. The counts below are taken
  // after both loads, one note and one error in total.
  w.prompts.fileAnswers = {QString::fromStdString(cut.string())};
  w.record->Button1->click();
  w.prompts.fileAnswers = {QString::fromStdString((w.dir.path() / "missing.vtl").string())};
  w.record->Button1->click();
  EXPECT_EQ(w.prompts.messages.size(), 1u);
  EXPECT_EQ(w.prompts.errors.size(), 1u);
  EXPECT_TRUE(w.played.empty());
}

// This machine has no audio output: the real sounds must neither show nor print anything.
TEST(Sounds, WithoutAnAudioOutputTheGamePlaysOnSilently) {
  // Static, because Qt takes a plain function pointer as handler and a lambda that captures cannot
  // become one. It is cleared in case the test runs more than once in a process.
  static std::vector<QString> printed;
  printed.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& text) { printed.push_back(text); });
  {
    // The inner block destroys the windows while the handler is still installed, so anything
    // printed during their teardown is caught too. No recording player is set here, so the
    // program's own is used.
    OptionsOff clean;
    Windows w;
    w.main->Menus().OptionSounds->trigger();
    w.main->ApplyPlayers(0, 0);
    w.main->Menus().Game_Start->trigger();
    for (std::size_t i = 0; i < kWipeout.size(); i += 2) {
      w.game().CellX = kWipeout[i] - 'a';
      w.game().CellY = '8' - kWipeout[i + 1];
      w.main->O_Board_PaintClick();
    }
    QCoreApplication::processEvents();
    // The header row and the nine moves of kWipeout.
    EXPECT_EQ(w.moves.RowCount(), 10);
    EXPECT_EQ(w.prompts.messages, std::vector<QString>{"黒の勝ちです"});
    EXPECT_TRUE(w.prompts.errors.empty());
  }
  // Restored before the check, so a failure cannot leave the handler in place for later tests. The
  // text after the check is evaluated only on failure, when the list has a first entry.
  qInstallMessageHandler(previous);
  EXPECT_TRUE(printed.empty()) << printed.front().toStdString();
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
