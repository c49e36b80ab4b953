#include "platform/language.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTranslator>

#include <array>
#include <vector>

#include "engine/game.h"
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

// A template with values, as a pattern that gives the values back in their order.
struct FilledTemplate {
  QRegularExpression pattern;
  QByteArray source;
};

QRegularExpression PatternOf(std::string_view text) {
  static const QRegularExpression placeholder(QStringLiteral("%[sd]"));
  const QString source = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  QString pattern;
  qsizetype from = 0;
  for (auto it = placeholder.globalMatch(source); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    pattern += QRegularExpression::escape(source.mid(from, m.capturedStart() - from));
    // A name may hold anything, a line break too; a count is a decimal number.
    pattern += m.captured() == u"%s" ? QStringLiteral("(.*)") : QStringLiteral("(-?[0-9]+)");
    from = m.capturedEnd();
  }
  pattern += QRegularExpression::escape(source.mid(from));
  return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                            QRegularExpression::DotMatchesEverythingOption);
}

// Made when English is first used, never in a Japanese session.
const std::vector<FilledTemplate>& FilledTemplates() {
  static const std::vector<FilledTemplate> templates = [] {
    std::vector<FilledTemplate> list;
    for (const std::string_view text : kCoreTexts)
      if (text.find('%') != std::string_view::npos)
        list.push_back(
            {PatternOf(text), QByteArray(text.data(), static_cast<qsizetype>(text.size()))});
    return list;
  }();
  return templates;
}

// "%1" to "%9" of the English template take the values in the Japanese template's order, in
// one pass, so that a value holding "%2" stays as it is.
QString Fill(const QString& english, const QStringList& values) {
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
  auto* loaded = new QTranslator(QCoreApplication::instance());
  if (!loaded->load(QStringLiteral("vantoli_en"), QStringLiteral(":/i18n"))) {
    delete loaded;
    return false;
  }
  translator = loaded;
  QCoreApplication::installTranslator(translator);
  return true;
}

bool English() {
  return translator != nullptr;
}

QString ShownText(std::string_view text) {
  const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
  if (!English()) return QString::fromUtf8(bytes);
  const QString shown = QString::fromUtf8(bytes);
  // A fixed text is looked up as it is; the lookup reads up to the first NUL only.
  if (!bytes.contains('\0')) {
    const QString exact = QCoreApplication::translate(kContext, bytes.constData());
    if (exact != shown) return exact;
  }
  for (const FilledTemplate& t : FilledTemplates()) {
    const QRegularExpressionMatch m = t.pattern.match(shown);
    if (!m.hasMatch()) continue;
    const QString english = QCoreApplication::translate(kContext, t.source.constData());
    if (english == QString::fromUtf8(t.source)) return shown;  // no translation: as it is
    return Fill(english, m.capturedTexts().mid(1));
  }
  return shown;
}

QString ShownText(const Message& message) {
  const QString text = QString::fromStdString(message.Text());
  if (!English()) return text;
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
  const QByteArray bytes = text.toUtf8();
  return ShownText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::span<const std::string_view> CoreTexts() {
  return kCoreTexts;
}

}  // namespace vtl
