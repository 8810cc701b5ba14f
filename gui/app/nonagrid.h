#pragma once

#include <QApplication>
#include <QDialog>

class CMainFrame;

// The application: starts the program, shows the main frame and answers
// the About command.
class CNonagridApp : public QApplication {
    Q_OBJECT

public:
    CNonagridApp(int& argc, char** argv);
    ~CNonagridApp() override;

    // Start-up: names, the language, the command line, the main frame (whose view asks for the
    // first puzzle before the frame is shown). False ends the program.
    bool InitInstance();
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
