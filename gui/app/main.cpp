#include "nonagrid.h"

int main(int argc, char** argv)
{
    CNonagridApp app(argc, argv);
    if (!app.InitInstance())
        return 1;
    return app.ExitInstance(app.exec());
}
