#pragma once

#include "childview.h"

#include <QMainWindow>

class CNonagridApp;
class SearchMapWindow;
namespace nonagrid {
struct LanguageRow;
}

// The main window: fixed size from the screen, the menu bar, and the board
// view as its only client. Commands go to the view first, then to the
// application; the frame tracks whether it is the active window.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    explicit CMainFrame(CNonagridApp* app = nullptr);
    ~CMainFrame() override;

    // Builds the menu bar and the view, runs the view's creation (which asks
    // for the first puzzle) and places the frame. False when the view cannot
    // be created.
    bool LoadFrame();
    // Offers a command to the view, then to the application. True when some
    // handler took it.
    bool OnCmdMsg(int command);
    int getIsActive() const { return isActive; }
    // Uses the language at once and remembers it for the next start.
    void OnLanguage(const nonagrid::LanguageRow& language);
    // Whether a checkable command is checked now: the view's settings and
    // the language in use.
    bool isChecked(int command) const;
    // The language a command of the language menu chooses, or nullptr.
    static const nonagrid::LanguageRow* languageOfCommand(int command);

    CChildView& childView() { return view; }
    // The search map, opened beside the frame; nullptr until first opened.
    SearchMapWindow* searchMap() const { return map; }
    void OnSearchMap();

    // The frame's outer rectangle for the primary screen.
    static QRect targetGeometry();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyGeometry();
    // The menu bar from the command table, in the language in use.
    void buildMenus();

    CChildView view;
    SearchMapWindow* map = nullptr;
    int isActive = 1;
    bool closeAfterJob = false; // a close came during a job: it goes ahead once the job has ended
    CNonagridApp* app;
};
