// Peak memory of one command on the 12 MP picture, above the process as it stands with the
// picture opened: the high-water mark is reset after the open and read after the command.
#include "bench/BenchPictures.h"
#include "mainwnd/LumivexDlg.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include <opencv2/imgcodecs.hpp>

namespace {

long StatusKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

class QuietDialog : public CLumivexDlg
{
public:
    void Open(const std::string& path) { OpenImage(path); } // the program's own open
    void Run(int command) { OnCommand(command); }

protected:
    void ShowMessage(const std::string& text, const std::string&) override
    {
        std::cerr << text << "\n";
    }
    int RunParameterDialog(winsys::Dialog&) override { return IDOK; }
};

} // namespace

int main(int argc, char** argv)
{
    const int command = argc > 1 ? std::stoi(argv[1]) : ID_MEDIAN_FILTER;
    cv::Mat picture = bench::PlasmaPicture(4000, 3000, 1);
    cv::imwrite("peak-source.png", picture);
    const double colourMb = picture.total() * 3 / 1048576.0;
    picture.release();

    QuietDialog dlg;
    dlg.Open("peak-source.png");
    std::remove("peak-source.png");
    std::ofstream("/proc/self/clear_refs") << "5"; // reset the high-water mark
    const long idle = StatusKb("VmRSS");
    dlg.Run(command);
    const long peak = StatusKb("VmHWM");
    const double aboveMb = (peak - idle) / 1024.0;
    std::printf("command %d: idle %.1f MB, peak %.1f MB, above idle %.1f MB = %.2f x the "
                "picture's colour bytes (%.1f MB)\n",
                command, idle / 1024.0, peak / 1024.0, aboveMb, aboveMb / colourMb, colourMb);
    return 0;
}
