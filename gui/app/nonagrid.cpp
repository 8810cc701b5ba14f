#include "nonagrid.h"

#include "headless_export.h"
#include "languages.h"
#include "messages.h"
#include "search_order.h"
#include "mainfrm.h"
#include "resources.h"
#include "escape_controls.h"

#include <QCommandLineParser>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

CNonagridApp::CNonagridApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(res::kAppName);
    setApplicationVersion(res::kAppVersion);
    // Inert: nothing is ever stored under the organisation.
    setOrganizationName(res::kRegistryKey);
    setDesktopFileName(QStringLiteral("nonagrid"));
    useProgramMessagePattern();
}

void useProgramMessagePattern()
{
    // Diagnostics on standard error start with the program's name, as a
    // command-line tool's do, not with the part of it that wrote them.
    qSetMessagePattern(QStringLiteral("%{appname}: %{message}"));
}

CNonagridApp::~CNonagridApp() = default;

namespace {

const QString kLanguageOption = QStringLiteral("lang");
const QString kOrderOption = QStringLiteral("order");

// The command line, described in the language in use.
void describeCommandLine(QCommandLineParser& parser)
{
    parser.setApplicationDescription(res::translated(res::kCommandLineDescription));
    parser.addHelpOption();
    parser.addVersionOption();
    // The value as FILE is: the same in every language.
    parser.addOption(QCommandLineOption(kLanguageOption, res::translated(res::kCommandLineLanguage),
                                        nonagrid::languageCodes().replace(QStringLiteral(", "), QStringLiteral("|"))));
    QStringList orders;
    for (nonagrid::SearchOrder order : nonagrid::kSearchOrders)
        orders << QString::fromUtf8(nonagrid::orderName(order));
    parser.addOption(QCommandLineOption(kOrderOption, res::translated(res::kCommandLineOrder),
                                        orders.join(u'|')));
    describeExportOptions(parser);
    parser.addPositionalArgument(QStringLiteral("FILE"), res::translated(res::kCommandLineFile),
                                 QStringLiteral("[FILE]"));
}

// One line saying why, its quotes of the arguments escaped so that they
// can neither drive the terminal nor break the line, then the usage line.
void refuseCommandLine(const QCommandLineParser& parser, const QString& why)
{
    const QString usage = parser.helpText().section(u'\n', 0, 0);
    const std::string shown = nonagrid::escapeControls(why.toStdString());
    std::fprintf(stderr, "%s: %s\n%s\n", qUtf8Printable(res::kAppName), shown.c_str(), qUtf8Printable(usage));
}

// Writes text to standard output and flushes it; false, with the reason on
// standard error, when the output took less than all of it.
bool writeStandardOutput(const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    errno = 0;
    const bool written = std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) ==
                             static_cast<std::size_t>(bytes.size()) &&
                         std::fflush(stdout) == 0;
    if (!written)
        std::fprintf(stderr, "%s: cannot write the output: %s\n", qUtf8Printable(res::kAppName),
                     std::strerror(errno != 0 ? errno : EIO));
    return written;
}

} // namespace

bool CNonagridApp::InitInstance()
{
    // The language comes first, since the help and every window speak it:
    // --lang, else the choice remembered, else the system's.
    QCommandLineParser early;
    describeCommandLine(early);
    early.parse(arguments()); // its refusals come from the full pass below
    const QString asked = early.value(kLanguageOption);
    const nonagrid::LanguageRow* chosen = early.isSet(kLanguageOption) ? nonagrid::findLanguage(asked) : nullptr;
    const std::optional<QString> stored = nonagrid::storedLanguage();
    const nonagrid::LanguageRow* remembered = stored ? nonagrid::findLanguage(*stored) : nullptr;
    nonagrid::useLanguage(chosen       ? *chosen
                          : remembered ? *remembered
                                       : nonagrid::languageForUiLanguages(QLocale::system().uiLanguages()));
    setWindowIcon(nonagridIcon());

    // Nonagrid [--lang CODE] [FILE]: a puzzle to open at start, in place of
    // the file dialog.
    QCommandLineParser parser;
    describeCommandLine(parser);
    if (!parser.parse(arguments())) {
        refuseCommandLine(parser, parser.errorText());
        return false;
    }
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version"))) {
        // Written here rather than by Qt, which does not look at whether
        // the write succeeded: a help that could not be written is a failure.
        const QString text = parser.isSet(QStringLiteral("help"))
                                 ? parser.helpText()
                                 : applicationName() + u' ' + applicationVersion() + u'\n';
        std::exit(writeStandardOutput(text) ? 0 : 1);
    }
    parser.process(arguments()); // --help-all ends the program here
    if (early.isSet(kLanguageOption) && !chosen) {
        refuseCommandLine(parser, res::translated(res::kUnknownLanguage).arg(asked, nonagrid::languageCodes()));
        return false;
    }
    std::optional<nonagrid::SearchOrder> order = nonagrid::SearchOrder::Row;
    if (parser.isSet(kOrderOption)) {
        const QString name = parser.value(kOrderOption);
        order = nonagrid::orderNamed(name.toStdString());
        if (!order) {
            refuseCommandLine(parser, res::translated(res::kUnknownOrder).arg(name));
            return false;
        }
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        refuseCommandLine(parser, res::translated(res::kOneFileOnly).arg(files[1]));
        return false;
    }
    if (const QString lone = exportOptionWithoutExport(parser); !lone.isEmpty()) {
        refuseCommandLine(parser, res::translated(res::kExportOnly).arg(lone));
        return false;
    }
    if (parser.isSet(QStringLiteral("export"))) {
        // A picture for a script: nothing is shown, nothing remembered.
        exitStatus = runExport(parser, files, *order);
        return false;
    }
    if (chosen)
        nonagrid::storeLanguage(chosen->code);

    mainFrame = new CMainFrame(this);
    if (!files.isEmpty())
        mainFrame->childView().startFile = files.constFirst();
    if (*order != nonagrid::SearchOrder::Row)
        mainFrame->childView().OnSearchOrder(*order);
    mainFrame->setAttribute(Qt::WA_DeleteOnClose);
    connect(mainFrame, &QObject::destroyed, this, [this] { mainFrame = nullptr; });
    if (!mainFrame->LoadFrame()) {
        delete mainFrame;
        return false;
    }
    mainFrame->show();
    return true;
}

int CNonagridApp::ExitInstance(int loopResult) { return loopResult; }

bool CNonagridApp::OnCmdMsg(int command)
{
    if (command != res::ID_APP_ABOUT)
        return false;
    OnAboutCommand();
    return true;
}

void CNonagridApp::OnAboutCommand()
{
    CAboutDlg about(mainFrame); // centred over the frame
    about.exec();
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(res::translated(res::kAboutCaption));
    // A close button alone: no minimise, no maximise, no sizing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(nonagridIcon().pixmap(32, 32));
    auto* text = new QLabel(res::translated(res::kAboutText), this);
    text->setObjectName(QStringLiteral("text"));
    text->setTextFormat(Qt::PlainText);
    auto* ok = new QPushButton(res::translated(res::kOk), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addWidget(text, 1, Qt::AlignTop);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    // Fixed at its contents' size, and wide enough that the caption shows
    // whole beside the window manager's buttons.
    const int captionWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(windowTitle());
    text->setMinimumWidth(std::max(200, captionWidth + 120 - 32 - 8));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

static void loadIconResources()
{
    // The images live in a static library, whose resources are not
    // registered until asked for.
    Q_INIT_RESOURCE(nonagrid);
}

QIcon nonagridIcon()
{
    static const bool registered = (loadIconResources(), true);
    (void)registered;
    QIcon icon;
    for (int size : {16, 24, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icons/nonagrid-%1.png").arg(size), QSize(size, size));
    return icon;
}
