#pragma once

// The languages the desktop program speaks, which one it uses, and the
// translators that make it so.

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace nonagrid {

struct LanguageRow {
    QString code;       // as --lang and the settings take it: "zh_TW", "en"
    QString nativeName; // the menu item, in the language itself, so anyone finds their own
    bool source;        // the texts as written in the code, no translation of ours
};

// Every language, the source language first; a language's menu command is
// res::ID_LANGUAGE_FIRST plus its index here.
std::span<const LanguageRow> languages();
// The row of a code, or nullptr.
const LanguageRow* findLanguage(const QString& code);
// The codes, as a help text lists them: "en, zh_TW".
QString languageCodes();

// The language for the system's UI languages, in their order of preference
// (QLocale::uiLanguages()): the first that is English or has a
// translation; Chinese of any script or region, and every list with none
// of ours (C and POSIX too), give the source language.
const LanguageRow& languageForUiLanguages(const QStringList& uiLanguages);

// The choice remembered from an earlier run, if any, in the program's store
// (settings_store.h).
std::optional<QString> storedLanguage();
void storeLanguage(const QString& code);

// Installs language's translations, ours and Qt's own for its dialogs, in
// place of the ones in use; every window then gets a LanguageChange,
// delivered before this returns.
void useLanguage(const LanguageRow& language);
// The language last given to useLanguage; the source language before.
const LanguageRow& languageInUse();

} // namespace nonagrid
