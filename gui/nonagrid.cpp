#include "nonagrid.h"

#include "mainfrm.h"
#include "resources.h"

#include <QCommandLineParser>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>
#include <QVBoxLayout>

#include <cstdio>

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

bool CNonagridApp::InitInstance()
{
    // The platform's own dialogs speak Traditional Chinese when Qt has it.
    translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::Taiwan), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    setWindowIcon(nonagridIcon());

    // Nonagrid [FILE]: a puzzle to open at start, in place of the file dialog.
    QCommandLineParser parser;
    parser.setApplicationDescription(res::kCommandLineDescription);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), res::kCommandLineFile, QStringLiteral("[FILE]"));
    parser.process(arguments()); // --help, --version and bad options end the program here
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        // As the parser's own refusals: one line saying why, the usage line.
        const QString usage = parser.helpText().section(u'\n', 0, 0);
        std::fprintf(stderr, "%s: %s\n%s\n", qUtf8Printable(res::kAppName), qUtf8Printable(res::kOneFileOnly.arg(files[1])),
                     qUtf8Printable(usage));
        return false;
    }

    mainFrame = new CMainFrame(this);
    if (!files.isEmpty())
        mainFrame->childView().startFile = files.constFirst();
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
    setWindowTitle(res::kAboutCaption);
    // A close button alone: no minimise, no maximise, no sizing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(nonagridIcon().pixmap(32, 32));
    auto* text = new QLabel(res::kAboutText, this);
    text->setObjectName(QStringLiteral("text"));
    text->setTextFormat(Qt::PlainText);
    auto* ok = new QPushButton(res::kOk, this);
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
