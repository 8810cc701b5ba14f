#pragma once

#include "search_order.h"

#include <QApplication>
#include <QDialog>
#include <QStringList>

#include <variant>

class CMainFrame;
namespace nonagrid {
struct LanguageRow;
}

// What the command line asks of a run.
struct StartRequest {
    const nonagrid::LanguageRow* language = nullptr; // --lang, for this run only
    nonagrid::SearchOrder order = nonagrid::SearchOrder::Row;
    QString file; // empty: the file dialog asks
    bool exporting = false; // --export: a picture written, no window shown
    QStringList arguments;  // as given, for the export's own options
};

// Reads the command line, in the language it asks for (else the one
// remembered, else the system's), with nothing but a QCoreApplication, so
// that the help, the version and a refusal need no display: the exit
// status once it has answered (help, version) or refused, else the run it
// asks for.
std::variant<int, StartRequest> readCommandLine(const QStringList& arguments);
// The program's names and version, and its lines on standard error.
void nameTheProgram();

// The application: starts the program, shows the main frame and answers
// the About command.
class CNonagridApp : public QApplication {
    Q_OBJECT

public:
    CNonagridApp(int& argc, char** argv);
    ~CNonagridApp() override;

    // Start-up: the language and the main frame (whose view asks for the first puzzle before the
    // frame is shown), as the command line asked. False ends the program.
    bool InitInstance(const StartRequest& request);
    // The exit code of the program, given the event loop's.
    int ExitInstance(int loopResult);
    void OnAboutCommand();
    bool OnCmdMsg(int command);

    CMainFrame* GetMainWnd() const { return mainFrame; }
    // The program's status when InitInstance did all there was to do (an
    // export) or refused; 1 unless set.
    int startStatus() const { return exitStatus; }

private:
    CMainFrame* mainFrame = nullptr;
    int exitStatus = 1;
};

// The About box: the icon, the name and version, and OK.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

// Standard error's lines as "Nonagrid: message".
void useProgramMessagePattern();

// The program's icon in all its sizes.
QIcon nonagridIcon();
