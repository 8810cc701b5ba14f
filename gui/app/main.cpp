#include "headless_export.h"
#include "nonagrid.h"

int main(int argc, char** argv)
{
    // An export draws offscreen, needing no display, even where one is set.
    if (exportAsked(argc, argv))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CNonagridApp app(argc, argv);
    if (!app.InitInstance())
        return app.startStatus();
    return app.ExitInstance(app.exec());
}
