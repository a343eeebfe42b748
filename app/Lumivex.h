// The application object.
#pragma once

#include "winsys/Application.h"

#include <string>

class CLumivexApp : public winsys::Application
{
public:
    CLumivexApp();
    bool InitInstance() override;

    // The picture named on the command line; empty: none.
    std::string m_startFile;
};

extern CLumivexApp theApp;
