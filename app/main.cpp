#include "Lumivex.h"

int main(int argc, char** argv)
{
    return winsys::RunApplication(theApp, argc, argv);
}
