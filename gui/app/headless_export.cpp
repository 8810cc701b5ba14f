/*
 * Checks the export options, draws one GIF or PNG of a puzzle's search through an ordinary main
 * frame, and writes it to a file. Control comes in stages: main scans the raw arguments before the
 * application object exists, the parser is then given the options, and runExport does the work.
 * runExport refuses bad values before it builds a frame, so a wrong option costs no search. The
 * frame loads the puzzle and is laid out, and only then does the view supply the source that the
 * renderers draw from. Failures reach the caller as a status that say passes through after
 * printing the reason.
 */
#include "headless_export.h"

#include "animation_export.h"
#include "childview.h"
#include "export_dialog.h"
#include "gotostepdlg.h"
#include "mainfrm.h"
#include "escape_controls.h"
#include "puzzle_saving.h"
#include "resources.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// Registration and reading share these names, so the two cannot drift apart. exportAsked and
// InitInstance spell out "export" themselves and must change with kExport.
const QString kExport = QStringLiteral("export");
const QString kFrom = QStringLiteral("from");
const QString kTo = QStringLiteral("to");
const QString kEvery = QStringLiteral("every");
const QString kFps = QStringLiteral("fps");
const QString kPause = QStringLiteral("pause");
const QString kStep = QStringLiteral("step");
const QString kWidth = QStringLiteral("width");
const QString kExplain = QStringLiteral("explain");

constexpr int kRefused = 2;
constexpr int kFailed = 1;

// "Nonagrid: why" on one line, outside text escaped.
int say(int status, const QString& why)
{
    // Every run of whitespace shrinks to one space, so a message of several lines prints as one:
    // "a\n\n b" becomes "a b".
    QString line = why;
    line.replace(u'\n', u' ');
    const std::string shown = nonagrid::escapeControls(line.simplified().toStdString());
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(res::kAppName), shown.c_str());
    // Handed back unchanged, so a caller can print and leave in one statement.
    return status;
}

// The view's dialogs with no one to answer them: messages go to standard
// error, a file dialog is cancelled, and a long job shows no progress.
class HeadlessDialogs : public ViewDialogs {
public:
    QString error; // the first error message shown, if any

    std::optional<ChosenFile> openPuzzleFile() override { return std::nullopt; }
    bool chooseFont(QFont&) override { return false; }
    int runSimOptions(CSimParamDlg&) override { return QDialog::Rejected; }
    void popupMenu(QMenu&, const QPoint&) override {}
    void showMessage(Message kind, const QString& text) override
    {
        // The first error is kept for runExport, which reads it after LoadFrame and prints it as
        // the reason. A later error matches neither branch and is dropped; a warning is printed at
        // once and does not change the exit status.
        if (kind == Message::Error && error.isEmpty())
            error = text;
        else if (kind == Message::Warning)
            say(0, text);
    }
    int runGoToStep(CGoToStepDlg&) override { return QDialog::Rejected; }
    void showProgress(QProgressDialog&) override {}
    std::optional<SaveChoice> savePuzzleFile(const SaveOffer&) override { return std::nullopt; }
    ReplaceAnswer askBeforeReplacing(const QString&) override { return ReplaceAnswer::Cancel; }
    SaveAnswer askToSave(const QString&) override { return SaveAnswer::Discard; }
    int runGenerate(CGenerateDlg&) override { return QDialog::Rejected; }
    int runExportAnimation(ExportAnimationDialog&) override { return QDialog::Rejected; }
    std::optional<QString> exportFile(ExportKind, const QString&) override { return std::nullopt; }
};

// An option's value as a number from 0 up, or the refusal's line.
struct Number {
    // Meaningful only while refusal is empty.
    long long value = 0;
    std::optional<QString> refusal;
};

Number readNumber(const QCommandLineParser& parser, const QString& option, long long fallback)
{
    // The fallback is returned as it stands, with no check of its own.
    if (!parser.isSet(option))
        return {fallback, std::nullopt};
    const QString text = parser.value(option);
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    bool ok = false;
    const long long value = text.toLongLong(&ok);
    // The pattern turns away signs that toLongLong would take, such as "+5" and "-5"; ok catches
    // digits that do not fit, such as 9223372036854775808.
    if (!digits.match(text).hasMatch() || !ok)
        return {0, res::translated(res::kExportNotANumber).arg(option, text)};
    return {value, std::nullopt};
}

// Both bounds are allowed: for 16 to 4096, 16 passes and 15 gives the refusal's text.
std::optional<QString> outOfRange(const QString& option, long long value, long long low, long long high)
{
    if (value >= low && value <= high)
        return std::nullopt;
    return res::translated(res::kExportOutOfRange).arg(option).arg(low).arg(high).arg(value);
}

} // namespace

// Works on raw argv because the platform must be chosen before the application object is
// constructed.
bool exportAsked(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        // The nine characters compared include the equals sign, so "--export=a.gif" matches and
        // "--exported" does not.
        if (std::strcmp(argv[i], "--export") == 0 || std::strncmp(argv[i], "--export=", 9) == 0)
            return true;
    }
    return false;
}

void describeExportOptions(QCommandLineParser& parser)
{
    parser.addOption(QCommandLineOption(kExport, res::translated(res::kCommandLineExport), QStringLiteral("FILE")));
    parser.addOption(QCommandLineOption(kFrom, res::translated(res::kCommandLineFrom), QStringLiteral("K1")));
    parser.addOption(QCommandLineOption(kTo, res::translated(res::kCommandLineTo), QStringLiteral("K2")));
    parser.addOption(QCommandLineOption(kEvery, res::translated(res::kCommandLineEvery), QStringLiteral("S")));
    parser.addOption(QCommandLineOption(kFps, res::translated(res::kCommandLineFps), QStringLiteral("F")));
    parser.addOption(QCommandLineOption(kPause, res::translated(res::kCommandLinePause), QStringLiteral("MS")));
    parser.addOption(QCommandLineOption(kStep, res::translated(res::kCommandLineStep), QStringLiteral("K")));
    parser.addOption(QCommandLineOption(kWidth, res::translated(res::kCommandLineWidth), QStringLiteral("W")));
    // No value name, so this one is a plain flag; the others each take a value.
    parser.addOption(QCommandLineOption(kExplain, res::translated(res::kCommandLineExplain)));
}

QString exportOptionWithoutExport(const QCommandLineParser& parser)
{
    if (parser.isSet(kExport))
        return QString();
    // The answer follows this list, not the order typed: "--fps 5 --to 9" gives "to".
    for (const QString& option : {kFrom, kTo, kEvery, kFps, kPause, kStep, kWidth, kExplain})
        if (parser.isSet(option))
            return option;
    return QString();
}

int runExport(const QCommandLineParser& parser, const QStringList& files, nonagrid::SearchOrder order)
{
    const QString path = parser.value(kExport);
    // Only the part after the last dot counts, in either case: "a.b.GIF" is a GIF, and a name
    // without a dot is refused.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool animation = suffix == QLatin1String("gif");
    if (!animation && suffix != QLatin1String("png"))
        return say(kRefused, res::translated(res::kExportBadExtension).arg(path));
    // Each kind takes its own options only.
    const QString kind = animation ? QStringLiteral("GIF") : QStringLiteral("PNG");
    // The list holds what the chosen kind refuses. Width and explain are in neither list, since
    // both kinds take them.
    for (const QString& option : animation ? QStringList{kStep} : QStringList{kFrom, kTo, kEvery, kFps, kPause})
        if (parser.isSet(option))
            return say(kRefused, res::translated(res::kExportOptionNotFor).arg(option, kind));

    AnimationSettings settings;
    long long step = 0;
    // Each target's starting value is its own fallback, so an option left out keeps the default
    // from AnimationSettings, or step 0.
    for (auto [option, target] : {std::pair{kFrom, &settings.from}, std::pair{kTo, &settings.to},
                                  std::pair{kEvery, &settings.every}, std::pair{kStep, &step}}) {
        const Number number = readNumber(parser, option, *target);
        if (number.refusal)
            return say(kRefused, *number.refusal);
        *target = number.value;
    }
    // These stay long long until their ranges are checked. Narrowed to a 32-bit int first,
    // 4294967297 would turn into 1 and pass as a small number.
    const Number fps = readNumber(parser, kFps, AnimationSettings::kDefaultFps);
    const Number pause = readNumber(parser, kPause, 0);
    const Number width = readNumber(parser, kWidth, 0);
    for (const Number* number : {&fps, &pause, &width})
        if (number->refusal)
            return say(kRefused, *number->refusal);
    std::optional<QString> range = outOfRange(kFps, fps.value, AnimationSettings::kMinFps, AnimationSettings::kMaxFps);
    // Each check runs only if those before it passed, so one refusal is reported.
    if (!range)
        range = outOfRange(kEvery, settings.every, 1, CGoToStepDlg::kMaxStep);
    if (!range)
        range = outOfRange(kPause, pause.value, 0, AnimationSettings::kMaxPauseMs);
    // Checked only when given: the fallback 0 lies below 16 and would be refused.
    if (!range && parser.isSet(kWidth))
        range = outOfRange(kWidth, width.value, 16, 4096);
    if (range)
        return say(kRefused, *range);
    // Without an end there is nothing to compare yet; it is worked out below, once the search
    // exists. An end equal to the start is accepted.
    const bool toGiven = parser.isSet(kTo);
    if (toGiven && settings.to < settings.from)
        return say(kRefused, res::translated(res::kExportToBeforeFrom).arg(settings.to).arg(settings.from));
    if (files.size() != 1)
        return say(kRefused, res::translated(res::kExportNeedsPuzzle));
    settings.fps = int(fps.value);
    settings.pauseMs = int(pause.value);
    settings.look = PictureLook{int(width.value), parser.isSet(kExplain)};

    // The board as the program shows it at start, on the offscreen screen.
    HeadlessDialogs dialogs;
    // Declared after dialogs, so it is destroyed first and the view's pointer to them stays valid
    // throughout. It has no application object, which OnCmdMsg allows for.
    CMainFrame frame;
    CChildView& view = frame.childView();
    // Dialogs, file and order must be set before LoadFrame, which creates the view and with it
    // asks for the first puzzle.
    view.setDialogs(&dialogs);
    view.startFile = files.constFirst();
    if (order != nonagrid::SearchOrder::Row)
        view.OnSearchOrder(order);
    // An error message counts as failure even if LoadFrame returns true. Its text is preferred;
    // the general line naming the file is used when there was none.
    if (!frame.LoadFrame() || !dialogs.error.isEmpty())
        return say(kFailed, dialogs.error.isEmpty() ? res::translated(res::kCannotOpen).arg(files.constFirst())
                                                    : dialogs.error);
    frame.show();
    // Laid out once the platform has shown it, which offscreen is at once.
    for (int i = 0; i < 200 && (view.board.at(0, 0).getRect().isEmpty() || view.clientSize().isEmpty()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const ExportSource source = view.exportSource();

    // Stays false, since no one is there to cancel; the renderers require the flag.
    const std::atomic<bool> cancel{false};
    nonagrid::CountProgress progress;
    if (animation && !toGiven) {
        // The search is asked only about the default length from the start step. Only the end is
        // taken from the result, so the fps, pause and other options given are kept.
        const AnimationSettings usual = ExportAnimationDialog::defaults(
            settings.from, endsBefore(*source.search, settings.from + AnimationSettings::kDefaultLength));
        settings.to = usual.to;
    }
    const ExportResult result = animation ? renderAnimation(source, settings, cancel, progress)
                                          : renderPicture(source, step, settings.look, cancel);
    frame.hide();
    // A step past the search's end is a refused value, though only the loaded puzzle could show
    // it; other refusals are failures.
    if (const auto* refusal = std::get_if<ExportRefusal>(&result))
        return say(refusal->kind == ExportRefusal::Kind::PastEnd ? kRefused : kFailed, refusalText(*refusal));
    // A returned text is the reason the write failed; an empty optional means it was written.
    if (const std::optional<QString> failed = writeWholeFile(path, std::get<QByteArray>(result)))
        return say(kFailed, res::translated(res::kCannotExport).arg(path, *failed));
    return 0;
}
