#include "headless_export.h"
#include "nonagrid.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    // An export draws offscreen, needing no display, even where one is set.
    if (exportAsked(argc, argv))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The command line first, before anything reaches for a display.
    StartRequest request;
    {
        QCoreApplication reading(argc, argv);
        nameTheProgram();
        std::variant<int, StartRequest> read = readCommandLine(reading.arguments());
        if (const int* status = std::get_if<int>(&read))
            return *status;
        request = std::get<StartRequest>(read);
    }
    CNonagridApp app(argc, argv);
    if (!app.InitInstance(request))
        return app.startStatus();
    return app.ExitInstance(app.exec());
}
