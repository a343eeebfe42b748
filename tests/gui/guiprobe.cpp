// Looks at screenshots and result files for the tests that drive the real program.
// Every answer is one line on stdout; the scripts judge it. The expected results are
// computed here with plain per-pixel loops, independently of the program's code.
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

[[noreturn]] void die(const std::string& message)
{
    std::fprintf(stderr, "guiprobe: %s\n", message.c_str());
    std::exit(2);
}

cv::Mat load(const std::string& path, int flags)
{
    cv::Mat image = cv::imread(path, flags);
    if (image.empty())
        die("cannot read " + path);
    return image;
}

int toInt(const char* text)
{
    return std::atoi(text);
}

cv::Rect rectArg(char** argv)
{
    return {toInt(argv[0]), toInt(argv[1]), toInt(argv[2]), toInt(argv[3])};
}

// The rows at a pane's top that its caption may cover (at scale 1; pointer away, so the
// caption is in the top-left corner): comparisons with a picture leave them out.
constexpr int kCaptionRows = 24;

cv::Mat cropOf(const cv::Mat& shot, const cv::Rect& rect)
{
    if ((rect & cv::Rect(0, 0, shot.cols, shot.rows)) != rect || rect.area() == 0)
        die("rectangle outside the screenshot");
    return shot(rect);
}

// "W H channels" of a file as stored (a grey PNG has 1 channel).
int info(char** argv)
{
    cv::Mat image = load(argv[0], cv::IMREAD_UNCHANGED);
    std::printf("%d %d %d\n", image.cols, image.rows, image.channels());
    return 0;
}

bool darkRow(const cv::Mat& dark, int y, int x0, int x1)
{
    return cv::countNonZero(dark(cv::Range(y, y + 1), cv::Range(x0, x1))) >= 0.9 * (x1 - x0);
}

bool darkColumn(const cv::Mat& dark, int x, int y0, int y1)
{
    return cv::countNonZero(dark(cv::Range(y0, y1), cv::Range(x, x + 1))) >= 0.9 * (y1 - y0);
}

// Rectangles at least 40 x 40 outlined in near-black (the empty panes), relative to the
// given area, ordered left to right: "x y w h" per line.
int frames(char** argv)
{
    cv::Mat area = cropOf(load(argv[0], cv::IMREAD_COLOR), rectArg(argv + 1));
    std::vector<cv::Mat> channels;
    cv::split(area, channels);
    cv::Mat brightest = cv::max(cv::max(channels[0], channels[1]), channels[2]);
    cv::Mat dark = brightest < 80;
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(dark.clone(), contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    std::vector<cv::Rect> found;
    for (const auto& contour : contours) {
        cv::Rect r = cv::boundingRect(contour);
        if (r.width < 40 || r.height < 40)
            continue;
        int x1 = r.x + r.width, y1 = r.y + r.height;
        if (darkRow(dark, r.y, r.x, x1) && darkRow(dark, y1 - 1, r.x, x1) &&
            darkColumn(dark, r.x, r.y, y1) && darkColumn(dark, x1 - 1, r.y, y1))
            found.push_back(r);
    }
    std::sort(found.begin(), found.end(),
              [](const cv::Rect& a, const cv::Rect& b) { return a.x < b.x; });
    for (const auto& r : found)
        std::printf("%d %d %d %d\n", r.x, r.y, r.width, r.height);
    return 0;
}

// The words of a menu bar: runs of columns holding dark pixels, split at gaps of 6 pixels or
// more, relative to the given strip: "x-from x-to" per line.
int titles(char** argv)
{
    cv::Mat strip = cropOf(load(argv[0], cv::IMREAD_GRAYSCALE), rectArg(argv + 1));
    cv::Mat dark = strip < 110;
    int start = -1, last = -1;
    for (int x = 0; x <= strip.cols; ++x) {
        bool inked = x < strip.cols && cv::countNonZero(dark.col(x)) > 0;
        if (inked) {
            if (start < 0)
                start = x;
            last = x;
        } else if (start >= 0 && (x - last >= 6 || x == strip.cols)) {
            std::printf("%d %d\n", start, last);
            start = -1;
        }
    }
    return 0;
}

// Mean absolute difference (0..255) between a screen area and an image stretched to it,
// both without a 2-pixel margin (the pane's frame may show around the picture) and without
// the caption's rows.
int pane(char** argv)
{
    cv::Rect rect = rectArg(argv + 1);
    cv::Mat screen = cropOf(load(argv[0], cv::IMREAD_COLOR), rect);
    cv::Mat picture = load(argv[5], cv::IMREAD_COLOR);
    bool shrinks = picture.cols >= rect.width && picture.rows >= rect.height;
    cv::Mat stretched;
    cv::resize(picture, stretched, rect.size(), 0, 0, shrinks ? cv::INTER_AREA : cv::INTER_LINEAR);
    cv::Rect inner(2, kCaptionRows, rect.width - 4, rect.height - kCaptionRows - 2);
    cv::Mat diff;
    cv::absdiff(screen(inner), stretched(inner), diff);
    cv::Scalar mean = cv::mean(diff);
    std::printf("%.2f\n", (mean[0] + mean[1] + mean[2]) / 3);
    return 0;
}

// Standard deviation of the grey levels of a screen area: near 0 when it shows one colour.
int flatness(char** argv)
{
    cv::Mat screen = cropOf(load(argv[0], cv::IMREAD_GRAYSCALE), rectArg(argv + 1));
    cv::Scalar mean, deviation;
    cv::meanStdDev(screen, mean, deviation);
    std::printf("%.2f\n", deviation[0]);
    return 0;
}

uchar saturate(double t)
{
    if (std::isnan(t) || t <= 0)
        return 0;
    if (t >= 255)
        return 255;
    return static_cast<uchar>(std::nearbyint(t)); // ties to even, the default rounding
}

using PointMap = std::function<uchar(int)>;

cv::Mat mapEach(const cv::Mat& grey, const PointMap& map)
{
    cv::Mat out(grey.size(), CV_8UC1);
    for (int y = 0; y < grey.rows; ++y)
        for (int x = 0; x < grey.cols; ++x)
            out.at<uchar>(y, x) = map(grey.at<uchar>(y, x));
    return out;
}

// Minimum (erosion) or maximum (dilation) over the (2n+1)^2 window clipped to the image.
cv::Mat windowExtreme(const cv::Mat& grey, int n, bool takeMinimum)
{
    cv::Mat out(grey.size(), CV_8UC1);
    for (int y = 0; y < grey.rows; ++y)
        for (int x = 0; x < grey.cols; ++x) {
            int best = takeMinimum ? 255 : 0;
            for (int v = std::max(0, y - n); v <= std::min(grey.rows - 1, y + n); ++v)
                for (int u = std::max(0, x - n); u <= std::min(grey.cols - 1, x + n); ++u) {
                    int value = grey.at<uchar>(v, u);
                    best = takeMinimum ? std::min(best, value) : std::max(best, value);
                }
            out.at<uchar>(y, x) = static_cast<uchar>(best);
        }
    return out;
}

// The expected result of a parameterised command, from the grey image.
cv::Mat expected(const std::string& op, char** params, const cv::Mat& grey)
{
    double a = std::atof(params[0]);
    if (op == "threshold")
        return mapEach(grey, [a](int v) { return uchar(v > a ? 255 : 0); });
    if (op == "linear") {
        double b = std::atof(params[1]);
        return mapEach(grey, [a, b](int v) { return saturate(a * v + b); });
    }
    if (op == "log")
        return mapEach(grey, [a](int v) { return saturate(a * std::log(double(v + 1))); });
    if (op == "gamma")
        return mapEach(grey, [a](int v) { return saturate(255.0 * std::pow(v / 255.0, a)); });
    if (op == "erode" || op == "dilate")
        return windowExtreme(grey, toInt(params[0]), op == "erode");
    die("unknown operation " + op);
}

int parameterCount(const std::string& op)
{
    return op == "linear" ? 2 : 1;
}

// "largest-difference differing-values mean-difference" of two images of one size and type.
void printDifference(const cv::Mat& a, const cv::Mat& b)
{
    if (a.size() != b.size() || a.type() != b.type())
        die("the images differ in size or type");
    cv::Mat diff;
    cv::absdiff(a, b, diff);
    double largest = 0;
    cv::minMaxLoc(diff, nullptr, &largest);
    std::printf("%d %d %.3f\n", int(largest), cv::countNonZero(diff), cv::mean(diff)[0]);
}

// expect OP PARAM... GREY RESULT
int expect(int argc, char** argv)
{
    std::string op = argv[0];
    int count = parameterCount(op);
    if (argc != count + 3)
        die("expect: wrong argument count");
    cv::Mat grey = load(argv[1 + count], cv::IMREAD_GRAYSCALE);
    cv::Mat result = load(argv[2 + count], cv::IMREAD_UNCHANGED);
    if (result.channels() != 1)
        die("the result is not a grey image");
    printDifference(expected(op, argv + 1, grey), result);
    return 0;
}

// make OP PARAM... GREY OUT: writes the expected result, for comparing a pane with it.
int make(int argc, char** argv)
{
    std::string op = argv[0];
    int count = parameterCount(op);
    if (argc != count + 3)
        die("make: wrong argument count");
    cv::Mat grey = load(argv[1 + count], cv::IMREAD_GRAYSCALE);
    if (!cv::imwrite(argv[2 + count], expected(op, argv + 1, grey)))
        die(std::string("cannot write ") + argv[2 + count]);
    return 0;
}

// grey PHOTO RESULT: the result against the BT.601 luma of the photo.
int grey(char** argv)
{
    cv::Mat photo = load(argv[0], cv::IMREAD_COLOR);
    cv::Mat result = load(argv[1], cv::IMREAD_UNCHANGED);
    if (result.channels() != 1)
        die("the result is not a grey image");
    cv::Mat luma(photo.size(), CV_8UC1);
    for (int y = 0; y < photo.rows; ++y)
        for (int x = 0; x < photo.cols; ++x) {
            cv::Vec3b bgr = photo.at<cv::Vec3b>(y, x);
            luma.at<uchar>(y, x) = saturate(0.114 * bgr[0] + 0.587 * bgr[1] + 0.299 * bgr[2]);
        }
    printDifference(luma, result);
    return 0;
}

// difference RESULT PHOTO OUT: |result - photo| (a grey result against the photo's grey, as
// the grey command makes it), each value scaled by 255 / the largest, rounded half up.
int difference(char** argv)
{
    cv::Mat result = load(argv[0], cv::IMREAD_UNCHANGED);
    cv::Mat photo = load(argv[1], cv::IMREAD_COLOR);
    if (result.channels() == 1)
        cv::cvtColor(photo, photo, cv::COLOR_BGR2GRAY);
    if (result.size() != photo.size() || result.type() != photo.type())
        die("the result and the photo do not match");
    cv::Mat out(result.size(), result.type());
    int largest = 0;
    const int values = result.cols * result.channels();
    for (int y = 0; y < result.rows; ++y)
        for (int i = 0; i < values; ++i) {
            const int d = std::abs(int(result.ptr(y)[i]) - int(photo.ptr(y)[i]));
            out.ptr(y)[i] = uchar(d);
            largest = std::max(largest, d);
        }
    for (int y = 0; y < out.rows && largest > 0; ++y)
        for (int i = 0; i < values; ++i)
            out.ptr(y)[i] = uchar(int(out.ptr(y)[i] * 255.0 / largest + 0.5));
    if (!cv::imwrite(argv[2], out))
        die("cannot write " + std::string(argv[2]));
    std::printf("%d\n", largest);
    return 0;
}

// same A B: the difference of two decoded images, as stored (grey stays grey).
int same(char** argv)
{
    cv::Mat a = load(argv[0], cv::IMREAD_UNCHANGED), b = load(argv[1], cv::IMREAD_UNCHANGED);
    printDifference(a.reshape(1), b.reshape(1));
    return 0;
}

// levels IMAGE: how many distinct values the image holds (2 for a black-and-white mask).
int levels(char** argv)
{
    cv::Mat image = load(argv[0], cv::IMREAD_UNCHANGED).reshape(1);
    if (image.depth() != CV_8U)
        die("not an 8-bit image");
    bool seen[256] = {};
    int count = 0;
    for (int y = 0; y < image.rows; ++y)
        for (int x = 0; x < image.cols; ++x) {
            uchar v = image.at<uchar>(y, x);
            count += seen[v] ? 0 : 1;
            seen[v] = true;
        }
    std::printf("%d\n", count);
    return 0;
}

// histogram GREY OUT: the 512 x 300 histogram canvas the program should show for the image:
// counts per grey level, scaled so the smallest is 0 and the largest 300, joined by 2-pixel
// blue lines on black.
int histogram(char** argv)
{
    cv::Mat grey = load(argv[0], cv::IMREAD_GRAYSCALE);
    double counts[256] = {};
    for (int y = 0; y < grey.rows; ++y)
        for (int x = 0; x < grey.cols; ++x)
            counts[grey.at<uchar>(y, x)] += 1;
    double low = *std::min_element(counts, counts + 256);
    double high = *std::max_element(counts, counts + 256);
    double scale = high > low ? 300.0 / (high - low) : 0.0;
    cv::Mat canvas(300, 512, CV_8UC3, cv::Scalar(0, 0, 0));
    auto heightOf = [&](int i) { return cvRound(float((counts[i] - low) * scale)); };
    for (int i = 1; i < 256; ++i)
        cv::line(canvas, cv::Point((i - 1) * 2, 300 - heightOf(i - 1)),
                 cv::Point(i * 2, 300 - heightOf(i)), cv::Scalar(255, 0, 0), 2, cv::LINE_8);
    if (!cv::imwrite(argv[1], canvas))
        die("cannot write the canvas");
    return 0;
}

// pattern OUT W H: smooth ramps whose every pixel differs from its neighbours (red grows by 3
// per column, green by 4 per row), so a view one pixel off shows.
int pattern(char** argv)
{
    cv::Mat image(toInt(argv[2]), toInt(argv[1]), CV_8UC3);
    for (int y = 0; y < image.rows; ++y)
        for (int x = 0; x < image.cols; ++x)
            image.at<cv::Vec3b>(y, x) =
                cv::Vec3b(uchar(60 + (x + y) % 7 * 20), uchar(y * 4 % 256), uchar(x * 3 % 256));
    if (!cv::imwrite(argv[0], image))
        die("cannot write the pattern");
    return 0;
}

// noise OUT W H: every pixel random (seeded), so that no two blocks of the picture agree.
int noise(char** argv)
{
    cv::Mat image(toInt(argv[2]), toInt(argv[1]), CV_8UC3);
    cv::theRNG().state = 12345;
    cv::randu(image, cv::Scalar::all(0), cv::Scalar::all(256));
    if (!cv::imwrite(argv[0], image))
        die("cannot write the noise");
    return 0;
}

// The view a pane of w x h shows of a W x H picture after the user's steps, by the rules as
// the user sees them: the whole picture stretched; square pixels at the fit (the whole
// picture with its aspect) times whole powers of 1.25 from one step on, up to 32 screen pixels
// per pixel; the pointed picture point stays put; the view never leaves the picture and
// centres it along an axis it does not fill.
struct View
{
    double W, H, w, h;
    bool zoomed = false;
    double scale = 0, ox = 0, oy = 0;

    double fit() const { return std::min(w / W, h / H); }
    double top() const { return std::max(32.0, fit()); }
    double first() const { return std::min(1.25 * fit(), top()); }
    double sx() const { return zoomed ? scale : w / W; }
    double sy() const { return zoomed ? scale : h / H; }
    static double clampAxis(double o, double picture, double span)
    {
        if (span >= picture)
            return (picture - span) / 2;
        return std::max(0.0, std::min(o, picture - span));
    }
    void clamp()
    {
        ox = clampAxis(ox, W, w / scale);
        oy = clampAxis(oy, H, h / scale);
    }
    void zoomTo(double s, double px, double py)
    {
        const double qx = (zoomed ? ox : 0) + px / sx(), qy = (zoomed ? oy : 0) + py / sy();
        zoomed = true;
        scale = s;
        ox = qx - px / s;
        oy = qy - py / s;
        clamp();
    }
    void in(double px, double py)
    {
        double next = first();
        while (zoomed && next <= scale * (1 + 1e-9))
            next *= 1.25;
        zoomTo(std::min(next, top()), px, py);
    }
    void out(double px, double py)
    {
        if (!zoomed)
            return;
        if (first() >= scale * (1 - 1e-9)) {
            zoomed = false;
            return;
        }
        double below = first();
        while (below * 1.25 < scale * (1 - 1e-9))
            below *= 1.25;
        zoomTo(below, px, py);
    }
    void pan(double dx, double dy)
    {
        if (!zoomed)
            return;
        ox -= dx / scale;
        oy -= dy / scale;
        clamp();
    }
};

// zoomed SHOT X Y W H IMAGE STEP...: compares a pane's screen area with the picture as a
// zoomed view shows it after the steps (in:X:Y, out:X:Y, pan:DX:DY in pane coordinates),
// each screen pixel being the picture pixel under its centre: "differing-fraction largest
// scale". Meant for views of 8 or more screen pixels per picture pixel.
int zoomed(int argc, char** argv)
{
    cv::Rect rect = rectArg(argv + 1);
    cv::Mat screen = cropOf(load(argv[0], cv::IMREAD_COLOR), rect);
    cv::Mat picture = load(argv[5], cv::IMREAD_COLOR);
    View view{double(picture.cols), double(picture.rows), double(rect.width), double(rect.height)};
    for (int i = 6; i < argc; ++i) {
        char kind[8] = {};
        double a = 0, b = 0;
        if (std::sscanf(argv[i], "%7[a-z]:%lf:%lf", kind, &a, &b) != 3)
            die(std::string("bad step ") + argv[i]);
        const std::string step = kind;
        if (step == "in")
            view.in(a, b);
        else if (step == "out")
            view.out(a, b);
        else if (step == "pan")
            view.pan(a, b);
        else
            die("unknown step " + step);
    }
    int differing = 0, largest = 0;
    double compared = 0;
    for (int y = kCaptionRows; y < screen.rows; ++y)
        for (int x = 0; x < screen.cols; ++x) {
            const double pu = (view.zoomed ? view.ox : 0) + (x + 0.5) / view.sx();
            const double pv = (view.zoomed ? view.oy : 0) + (y + 0.5) / view.sy();
            if (pu < 0 || pv < 0 || pu >= picture.cols || pv >= picture.rows)
                continue; // the empty part of the pane
            ++compared;
            const int u = std::min(int(std::floor(pu)), picture.cols - 1);
            const int v = std::min(int(std::floor(pv)), picture.rows - 1);
            const cv::Vec3b want = picture.at<cv::Vec3b>(v, u), got = screen.at<cv::Vec3b>(y, x);
            int d = 0;
            for (int c = 0; c < 3; ++c)
                d = std::max(d, std::abs(int(want[c]) - int(got[c])));
            differing += d > 0;
            largest = std::max(largest, d);
        }
    std::printf("%.5f %d %.4f\n", differing / std::max(1.0, compared), largest, view.sx());
    return 0;
}

// mask IMAGE: the set pixels of a mask: how many, and their bounding box (x y w h).
int mask(char** argv)
{
    cv::Mat image = load(argv[0], cv::IMREAD_GRAYSCALE);
    int count = 0, x0 = image.cols, y0 = image.rows, x1 = -1, y1 = -1;
    for (int y = 0; y < image.rows; ++y)
        for (int x = 0; x < image.cols; ++x)
            if (image.at<uchar>(y, x) != 0) {
                ++count;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    std::printf("%d %d %d %d %d\n", count, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    return 0;
}

// pixel SHOT X Y: the screen pixel's red, green and blue.
int pixel(char** argv)
{
    cv::Mat shot = load(argv[0], cv::IMREAD_COLOR);
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    if (x < 0 || y < 0 || x >= shot.cols || y >= shot.rows)
        die("no such pixel");
    const cv::Vec3b bgr = shot.at<cv::Vec3b>(y, x);
    std::printf("%d %d %d\n", bgr[2], bgr[1], bgr[0]);
    return 0;
}

// roundness SHOT X Y W H: the bounding box (w h) of the dark pixels (every channel below 80)
// inside the pane's area, its frame left out.
int roundness(char** argv)
{
    cv::Rect rect = rectArg(argv + 1);
    rect = cv::Rect(rect.x + 4, rect.y + 4, rect.width - 8, rect.height - 8);
    const cv::Mat screen = cropOf(load(argv[0], cv::IMREAD_COLOR), rect);
    int x0 = screen.cols, y0 = screen.rows, x1 = -1, y1 = -1;
    for (int y = 0; y < screen.rows; ++y)
        for (int x = 0; x < screen.cols; ++x) {
            const cv::Vec3b p = screen.at<cv::Vec3b>(y, x);
            if (p[0] < 80 && p[1] < 80 && p[2] < 80) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    if (x1 < 0)
        die("no dark pixels in the pane");
    std::printf("%d %d\n", x1 - x0 + 1, y1 - y0 + 1);
    return 0;
}

// onetoone SHOT X Y W H IMAGE: whether the pane shows the picture one screen pixel per picture
// pixel: the block in the pane's middle is found in the picture, then every screen pixel of
// the pane (the caption's rows and the frame left out) is compared with the picture pixel at
// that offset: "equal-fraction offset-x offset-y", or "0 -1 -1" when the block is nowhere.
int onetoone(char** argv)
{
    cv::Rect rect = rectArg(argv + 1);
    constexpr int kTop = 64; // the caption, at any scale
    rect = cv::Rect(rect.x + 4, rect.y + kTop, rect.width - 8, rect.height - kTop - 4);
    const cv::Mat screen = cropOf(load(argv[0], cv::IMREAD_COLOR), rect);
    const cv::Mat picture = load(argv[5], cv::IMREAD_COLOR);
    constexpr int kBlock = 12;
    const int bx = screen.cols / 2, by = screen.rows / 2;
    const auto blockAt = [&](int px, int py) {
        for (int j = 0; j < kBlock; ++j)
            for (int i = 0; i < kBlock; ++i)
                if (screen.at<cv::Vec3b>(by + j, bx + i) != picture.at<cv::Vec3b>(py + j, px + i))
                    return false;
        return true;
    };
    // A picture with repeats may hold the block more than once: the best offset counts.
    double best = 0;
    int bestX = -1, bestY = -1;
    for (int py = 0; py + kBlock <= picture.rows && best < 1; ++py)
        for (int px = 0; px + kBlock <= picture.cols && best < 1; ++px) {
            if (!blockAt(px, py))
                continue;
            const int dx = px - bx, dy = py - by; // picture = screen + offset
            double equal = 0, compared = 0;
            for (int y = 0; y < screen.rows; ++y)
                for (int x = 0; x < screen.cols; ++x) {
                    const int u = x + dx, v = y + dy;
                    if (u < 0 || v < 0 || u >= picture.cols || v >= picture.rows)
                        continue;
                    ++compared;
                    equal += screen.at<cv::Vec3b>(y, x) == picture.at<cv::Vec3b>(v, u);
                }
            const double fraction = equal / std::max(1.0, compared);
            if (fraction > best)
                best = fraction, bestX = dx, bestY = dy;
        }
    std::printf("%.5f %d %d\n", best, bestX, bestY);
    return 0;
}

void usage()
{
    die("usage: guiprobe info IMAGE | frames SHOT X Y W H | pane SHOT X Y W H IMAGE |"
        " flatness SHOT X Y W H | expect OP PARAM... GREY RESULT | grey PHOTO RESULT |"
        " same A B | difference RESULT PHOTO OUT | titles SHOT X Y W H | levels IMAGE |"
        " histogram GREY OUT |"
        " pattern OUT W H | zoomed SHOT X Y W H IMAGE STEP... | mask IMAGE | pixel SHOT X Y |"
        " roundness SHOT X Y W H | onetoone SHOT X Y W H IMAGE | noise OUT W H");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        usage();
    std::string command = argv[1];
    int rest = argc - 2;
    char** args = argv + 2;
    try {
        if (command == "info" && rest == 1)
            return info(args);
        if (command == "frames" && rest == 5)
            return frames(args);
        if (command == "pane" && rest == 6)
            return pane(args);
        if (command == "flatness" && rest == 5)
            return flatness(args);
        if (command == "expect" && rest >= 4)
            return expect(rest, args);
        if (command == "make" && rest >= 4)
            return make(rest, args);
        if (command == "grey" && rest == 2)
            return grey(args);
        if (command == "same" && rest == 2)
            return same(args);
        if (command == "difference" && rest == 3)
            return difference(args);
        if (command == "titles" && rest == 5)
            return titles(args);
        if (command == "levels" && rest == 1)
            return levels(args);
        if (command == "histogram" && rest == 2)
            return histogram(args);
        if (command == "pattern" && rest == 3)
            return pattern(args);
        if (command == "mask" && rest == 1)
            return mask(args);
        if (command == "pixel" && rest == 3)
            return pixel(args);
        if (command == "noise" && rest == 3)
            return noise(args);
        if (command == "roundness" && rest == 5)
            return roundness(args);
        if (command == "onetoone" && rest == 6)
            return onetoone(args);
        if (command == "zoomed" && rest >= 6)
            return zoomed(rest, args);
    } catch (const cv::Exception& e) {
        die(e.what());
    }
    usage();
}
