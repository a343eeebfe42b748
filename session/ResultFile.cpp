#include "session/ResultFile.h"

#include "codec/PngEncoder.h"
#include "fileio/AtomicFile.h"
#include "gate/PictureFile.h"
#include "gate/RefusalFault.h"
#include "res/Fault.h"
#include "session/ColourDecode.h"
#include "session/Texts.h"

#include <cerrno>

#include <opencv2/imgproc.hpp>

namespace session {

// A scratch file on its way to the screen: strips that deflate would hardly shrink go out
// stored. Written from the strips' own buffers.
std::optional<fileio::FileStamp> WriteResultFile(const cv::Mat& result)
{
    codec::PngOptions options;
    options.compression = codec::Compression::WherePays;
    const codec::PngFile png = codec::EncodePngFile(result, options);
    return ReplaceFileFromPieces(msg::kResultFile, png.Pieces());
}

Outcome ReadResultFile(const cv::Mat& ours, const std::optional<fileio::FileStamp>& stamp,
                       const Runner& run, cv::Mat& picture, bool& decoded)
{
    decoded = false;
    // Still the file of our last write: its pixels are ours, and a decode would only give
    // them back, in three channels.
    if (stamp && fileio::StampOf(msg::kResultFile) == stamp) {
        if (ours.channels() == 3)
            picture = ours;
        else
            cv::cvtColor(ours, picture, cv::COLOR_GRAY2BGR);
        return std::nullopt;
    }
    // A file of that name may be anything, left from any run: it passes the same gate.
    const gate::Verdict verdict = gate::ReadPicture(msg::kResultFile);
    if (!verdict.Accepted() &&
        !(verdict.refusal == gate::Refusal::Unreadable && verdict.error == ENOENT)) {
        Failure failure = Failure::Error(res::Fault::Because(res::FaultCode::ResultFileRefused, {},
                                                             gate::RefusalFault(verdict)));
        failure.code = verdict.error;
        return failure;
    }
    cv::Mat result;
    run([&result, &verdict] { result = DecodeColourImage(verdict.bytes); });
    if (result.empty())
        return Failure::Notice({res::FaultCode::ResultFileMissing});
    picture = std::move(result);
    decoded = true;
    return std::nullopt;
}

} // namespace session
