/*
 * Picks the program's language from a fixed table and swaps the installed translators to match it.
 * A caller gets a row from a code or from the system's preferences and passes it to useLanguage,
 * which changes the shared state: the row in use and two translator pointers. Remembering a choice
 * is separate, so using a language does not store it.
 */
#include "languages.h"

#include "settings_store.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QSettings>
#include <QTranslator>

#include <array>

Q_LOGGING_CATEGORY(lcLanguages, "languages")

namespace nonagrid {

namespace {

// A translation of ours is translations/nonagrid_<code>.ts, compiled into
// :/i18n/nonagrid_<code>.qm; Qt's own are qtbase_<code>.qm where Debian
// ships them.
const std::array kLanguages{
    LanguageRow{QStringLiteral("zh_TW"), QStringLiteral("繁體中文(&T)"), true},
    LanguageRow{QStringLiteral("en"), QStringLiteral("&English"), false},
};

const QString kSettingsKey = QStringLiteral("language");

// Points into the table from the start, so it is never null.
const LanguageRow* inUse = &kLanguages[0];
// QPointer empties itself when its translator is deleted, so the null tests below hold even if the
// application, its parent, deleted it.
QPointer<QTranslator> ours;
QPointer<QTranslator> qts;

void drop(QPointer<QTranslator>& translator)
{
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

// On failure the pointer is left as it was, empty after drop, which is how useLanguage notices.
// Drop first, or the old translator stays installed with nothing pointing to it.
void install(QPointer<QTranslator>& translator, const QString& name, const QString& folder)
{
    auto* loaded = new QTranslator(QCoreApplication::instance());
    if (!loaded->load(name, folder)) {
        delete loaded;
        return;
    }
    translator = loaded;
    QCoreApplication::installTranslator(translator);
}

} // namespace

std::span<const LanguageRow> languages() { return kLanguages; }

const LanguageRow* findLanguage(const QString& code)
{
    // The match is exact: "zh_TW" is found, "zh_tw" is not.
    for (const LanguageRow& row : kLanguages)
        if (row.code == code)
            return &row;
    return nullptr;
}

QString languageCodes()
{
    QStringList codes;
    for (const LanguageRow& row : kLanguages)
        codes << row.code;
    codes.sort();
    return codes.join(QStringLiteral(", "));
}

const LanguageRow& languageForUiLanguages(const QStringList& uiLanguages)
{
    for (const QString& tag : uiLanguages) {
        const QLocale::Language wanted = QLocale(tag).language();
        // A tag that names no real language is passed over, so a later one can still match: C,
        // then en-GB, gives English.
        if (wanted == QLocale::C || wanted == QLocale::AnyLanguage)
            continue;
        // Matched by language alone: every Chinese reads the source texts,
        // every English the English translation.
        for (const LanguageRow& row : kLanguages)
            if (QLocale(row.code).language() == wanted)
                return row;
    }
    return kLanguages[0];
}

std::optional<QString> storedLanguage()
{
    const std::unique_ptr<QSettings> store = programSettings();
    // A missing store reads as no choice. The code is not checked against the table here;
    // InitInstance does that with findLanguage.
    const QVariant value = store ? store->value(kSettingsKey) : QVariant();
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

void storeLanguage(const QString& code) { remember(kSettingsKey, code); }

void forgetLanguage() { forget(kSettingsKey); }

// Keeps the row's address, so pass a row of the table, not a temporary copy.
void useLanguage(const LanguageRow& language)
{
    drop(ours);
    drop(qts);
    if (!language.source) {
        install(ours, QStringLiteral("nonagrid_") + language.code, QStringLiteral(":/i18n"));
        if (!ours)
            qCWarning(lcLanguages, "no translation for %s", qUtf8Printable(language.code));
    }
    // The platform's dialogs and buttons follow, where Qt has them.
    install(qts, QStringLiteral("qtbase_") + language.code, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Set before the posted events go out, so a window handling LanguageChange already sees the
    // new row.
    inUse = &language;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

const LanguageRow& languageInUse() { return *inUse; }

} // namespace nonagrid
