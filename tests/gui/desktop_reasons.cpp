// Writes every reason a reader gives as the desktop program says it, in
// each of its languages, for the page's test that says them the same way:
// a JSON array of {reason, zh_TW, en}, the reason as the page's core hands
// it over (its code, numbers, character, English and wording).
//   desktop_reasons OUT.json

#include "languages.h"
#include "reason_sources.h"
#include "reason_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

QJsonObject sourceText(const nonagrid::SourceText& text)
{
    return {{"source", QString::fromUtf8(text.source)}, {"comment", QString::fromUtf8(text.comment)}};
}

QJsonObject reasonObject(const nonagrid::Reason& reason)
{
    const nonagrid::ReasonWording wording = nonagrid::reasonWording(reason);
    QJsonArray numbers;
    for (const long long n : reason.numbers)
        numbers.append(static_cast<double>(n));
    QJsonArray args;
    for (const std::string& arg : wording.args)
        args.append(QString::fromStdString(arg));
    return {{"code", static_cast<int>(reason.code)},
            {"numbers", numbers},
            {"character", reason.character},
            {"english", QString::fromStdString(nonagrid::englishText(reason))},
            {"text", sourceText(wording.text)},
            {"characterName", wording.characterName ? QJsonValue(sourceText(*wording.characterName)) : QJsonValue()},
            {"args", args}};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: desktop_reasons OUT.json\n");
        return 2;
    }
    const nonagrid::LanguageRow& chinese = *nonagrid::findLanguage(QStringLiteral("zh_TW"));
    const nonagrid::LanguageRow& english = *nonagrid::findLanguage(QStringLiteral("en"));
    QJsonArray said;
    for (int code = 0; code < nonagrid::kReasonCodes; ++code)
        for (const std::array<long long, 3>& numbers : {std::array<long long, 3>{1, 2, 3}, {81, 7, 5}})
            for (const int c : {int{'h'}, int{'%'}, int{' '}, int{'\t'}, 0xC3}) {
                const nonagrid::Reason reason{static_cast<nonagrid::ReasonCode>(code), numbers, c};
                nonagrid::useLanguage(chinese);
                const QString zh = reasonText(reason);
                nonagrid::useLanguage(english);
                said.append(QJsonObject{{"reason", reasonObject(reason)}, {"zh_TW", zh}, {"en", reasonText(reason)}});
            }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QSaveFile out(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !out.open(QIODevice::WriteOnly) ||
        out.write(QJsonDocument(said).toJson()) < 0 || !out.commit()) {
        std::fprintf(stderr, "desktop_reasons: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
