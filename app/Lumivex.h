// The application object.
#pragma once

#include "Application.h"

class CLumivexApp : public winsys::Application
{
public:
    CLumivexApp();
    bool InitInstance() override;
};

extern CLumivexApp theApp;
