// English texts over the Japanese ones, through Qt's translator. The translator is created and
// installed only while English is chosen, so a Japanese session never loads it.
#pragma once

#include <QString>

#include <span>
#include <string_view>

#include "game/message.h"

namespace vtl {

// Installs the English translation, or removes it. Qt then sends every widget a LanguageChange
// event, on which the windows set their texts again. False when the translation cannot be
// loaded; the texts stay Japanese.
bool SetEnglish(bool on);
bool English();

// A fixed text of the core (a grid header cell) or of the platform layer, as the user is to
// see it: unchanged while English is off, else its English form. A text that is not known
// stays as it is.
QString ShownText(std::string_view text);
QString ShownText(const QString& text);

// A core message as the user is to see it: its text while English is off, else its template's
// English form with the values filled in ("%1" the first); a template without one shows its
// text.
QString ShownText(const Message& message);

// Every core text and template that has an English form.
std::span<const std::string_view> CoreTexts();

}  // namespace vtl
