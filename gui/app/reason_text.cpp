/*
 * Turns the readers' structured reasons into translated text for display. reasonText() picks the
 * wording and fills its markers, describedText() puts the place before it, and entryNoteLines()
 * builds a load's notes from those lines.
 */
#include "reason_text.h"

#include <QCoreApplication>
#include <QStringList>

#include "reason_sources.h"

namespace {

// The context of the reasons' texts (reason_sources.h) and of the notes
// around them.
struct ReasonText {
    Q_DECLARE_TR_FUNCTIONS(ReasonText)
};

QString translated(const nonagrid::SourceText& text)
{
    return QCoreApplication::translate(nonagrid::kReasonContext, text.source, *text.comment ? text.comment : nullptr);
}

// The text's %1, %2, ... filled in turn.
QString filled(QString text, const std::vector<std::string>& args)
{
    // Each arg() replaces the lowest-numbered marker left, so args must follow marker order:
    // "%1-%2" with "8" and "3" becomes "8-%2", then "8-3".
    for (const std::string& arg : args)
        text = text.arg(QString::fromStdString(arg));
    return text;
}

} // namespace

QString reasonText(const nonagrid::Reason& reason)
{
    const nonagrid::ReasonWording wording = nonagrid::reasonWording(reason);
    // Here the args fill the character name's own text, and the finished name becomes the outer
    // text's %1.
    if (wording.characterName)
        return translated(wording.text).arg(filled(translated(*wording.characterName), wording.args));
    return filled(translated(wording.text), wording.args);
}

QString describedText(const QString& name, const nonagrid::ReadError& error)
{
    // An empty name drops its colon too: "a.txt:3:5: " becomes "3:5: ".
    return (name.isEmpty() ? QString() : name + u':') + QStringLiteral("%1:%2: ").arg(error.at.line).arg(error.at.column) +
           reasonText(error.reason);
}

QStringList entryNoteLines(const QString& name, const nonagrid::LoadReport& report)
{
    QStringList lines;
    for (const nonagrid::ReadError& skipped : report.skippedEntries.shown)
        lines << ReasonText::tr("%1；已略過").arg(describedText(name, skipped));
    // The two-argument arg() fills both markers in one pass, so a "%2" within the name stays as it
    // is.
    if (report.skippedEntries.more > 0)
        lines << ReasonText::tr("%1：另有 %2 個項目沒有指到格子；已略過").arg(name, QString::number(report.skippedEntries.more));
    for (const nonagrid::ReadError& value : report.notDigitEntries.shown)
        lines << describedText(name, value);
    if (report.notDigitEntries.more > 0)
        lines << ReasonText::tr("%1：另有 %2 個項目的值不是 1..9 的數字").arg(name, QString::number(report.notDigitEntries.more));
    return lines;
}

QString withSystemReason(const QString& message, const std::string& reason)
{
    if (reason.empty())
        return message;
    return ReasonText::tr("%1（%2）").arg(message, QString::fromLocal8Bit(reason.c_str()));
}
