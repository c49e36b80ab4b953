/*
 * Switches the program between Japanese and English and turns core texts and messages into what
 * the user sees. The translator pointer is the whole state: null means Japanese, and the ShownText
 * overloads ask for it through English(). A fixed text is looked up as it stands, while a message
 * is looked up by its pattern and Fill then puts the values into the English template.
 */
#include "platform/language.h"

#include <QCoreApplication>
#include <QTranslator>

#include "game/events.h"
#include "record/convert.h"
#include "record/gamefile.h"
#include "record/keptfile.h"
#include "record/keptgame.h"
#include "record/movelist.h"
#include "record/position_check.h"
#include "record/recordfile.h"
#include "record/replay.h"
#include "record/transcript.h"
#include "settings/settings.h"

namespace vtl {

namespace {

// The translation context of every text that is not a widget's own caption.
constexpr const char* kContext = "Messages";

// Set while the English translator is installed and null otherwise; only SetEnglish changes it.
QTranslator* translator = nullptr;

// A plain array: a new text is one more line, with no count to keep.
constexpr std::string_view kCoreTexts[] = {
    kBlackWinsMessage,
    kWhiteWinsMessage,
    kDrawMessage,
    kPassMessage,
    kNotAnIntegerMessage,
    kCannotCreateMessage,
    kCannotOpenMessage,
    kCannotWriteMessage,
    kIncompleteRecordMessage,
    kReadErrorMessage,
    kTooLargeMessage,
    kWriteErrorMessage,
    kOffBoardMessage,
    kHeaderTexts[0],
    kHeaderTexts[1],
    kHeaderTexts[2],
    kHeaderTexts[3],
    kTranscriptEmptyMessage,
    kTranscriptUnreadableMessage,
    kTranscriptOffBoardMessage,
    kTranscriptOccupiedMessage,
    kTranscriptIllegalBlackMessage,
    kTranscriptIllegalWhiteMessage,
    kTranscriptPassBlackMessage,
    kTranscriptPassWhiteMessage,
    kTranscriptAfterEndMessage,
    kTranscriptRowNotMoveMessage,
    kTranscriptRowIllegalMessage,
    kListBlankRowMessage,
    kListNotMoveMessage,
    kListBlackOutOfTurnMessage,
    kListWhiteOutOfTurnMessage,
    kKeptGameNotAGameMessage,
    kKeptGameBadLineMessage,
    kKeptGameBadPlayerMessage,
    kKeptGameMissingLineMessage,
    kKeptGameNoMovesMessage,
    kKeptGameFinishedMessage,
    kKeptGameBadStartMessage,
    kTranscriptSetUpMessage,
    kKeptGameLinkMessage,
    kKeptGameUnreadableMessage,
    kKeptGameDamagedMessage,
    kKeptGamePartMessage,
    kKeptGameTooLargeMessage,
    kKeptGameSetAsideMessage,
    kKeptGameNotSetAsideMessage,
    kKeptGameMovedAtExitMessage,
    kKeptGameLinkNotWrittenMessage,
    kKeptGameNotReplacedMessage,
    kNoPlayableMoveMessage,
    kNotRegularFileMessage,
    kBadGameFileMessage,
    kGameFileTooLargeMessage,
    kTooManyGamesMessage,
};

// "%1" to "%9" of the English template take the values in the Japanese template's order, in
// one pass, so that a value holding "%2" stays as it is.
QString Fill(const QString& english, const QStringList& values) {
  // With the values "a%2" and "b", "%1-%2" gives "a%2-b", since inserted text is not scanned
  // again. A percent sign is copied as it stands unless a digit from 1 to the number of values
  // follows, so "100%", "%0" and, with two values, "%3" survive.
  QString text;
  for (qsizetype i = 0; i < english.size(); ++i) {
    if (english[i] == u'%' && i + 1 < english.size()) {
      const int n = english[i + 1].digitValue();
      if (n >= 1 && n <= values.size()) {
        text += values[n - 1];
        ++i;
        continue;
      }
    }
    text += english[i];
  }
  return text;
}

}  // namespace

bool SetEnglish(bool on) {
  if (on == English()) return true;
  if (!on) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
    translator = nullptr;
    return true;
  }
  // The application object is the parent, so it frees the translator if English is still on at
  // exit.
  auto* loaded = new QTranslator(QCoreApplication::instance());
  if (!loaded->load(QStringLiteral("vantoli_en"), QStringLiteral(":/i18n"))) {
    delete loaded;
    return false;
  }
  // Set before installing, because installTranslator announces the language change and code that
  // reacts to it must already find English() true.
  translator = loaded;
  QCoreApplication::installTranslator(translator);
  return true;
}

bool English() {
  return translator != nullptr;
}

QString ShownText(std::string_view text) {
  // The view need not end in a NUL; the byte array copies it and adds the terminator that
  // translate() needs.
  const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
  const QString shown = QString::fromUtf8(bytes);
  // The lookup reads up to the first NUL only.
  if (!English() || bytes.contains('\0')) return shown;
  return QCoreApplication::translate(kContext, bytes.constData());
}

QString ShownText(const Message& message) {
  const QString text = QString::fromStdString(message.Text());
  if (!English()) return text;
  // The pattern is the key, not the finished text, whose values differ from one message to the
  // next.
  const QByteArray source = QByteArray::fromStdString(message.pattern);
  // The lookup reads up to the first NUL only.
  if (source.contains('\0')) return text;
  const QString english = QCoreApplication::translate(kContext, source.constData());
  if (english == QString::fromUtf8(source)) return text;  // no translation: as it is
  QStringList values;
  for (const std::string& value : message.values) values << QString::fromStdString(value);
  return Fill(english, values);
}

QString ShownText(const QString& text) {
  if (!English()) return text;
  // This array has to live until the call returns, because the view points into it.
  const QByteArray bytes = text.toUtf8();
  return ShownText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// The span refers to a static array, so callers may keep it.
std::span<const std::string_view> CoreTexts() {
  return kCoreTexts;
}

}  // namespace vtl
