// The flow harness with a natural photo opened, in a fresh working folder of its own.
#pragma once

#include "tests/mainwnd/FlowHarness.h"
#include "tests/support/TestSupport.h"

#include <opencv2/imgcodecs.hpp>

struct OpenedPhoto
{
    OpenedPhoto(int rows, int cols, unsigned seed) : cwd(dir.Path())
    {
        source = testsupport::NaturalImage(rows, cols, seed);
        cv::imwrite("photo.png", source);
        dlg.Open(dir.File("photo.png"));
    }

    testsupport::TempDir dir;
    testsupport::ScopedWorkingDir cwd;
    cv::Mat source;
    FlowHarness dlg;
};
