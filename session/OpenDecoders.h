// A chosen file's bytes, as the gate passed them, decoded twice: by Qt for the
// left pane, and by OpenCV for the operations; at once, or one after the other where the pair
// would hold too much memory.
#pragma once

#include "picture/Picture.h"
#include "picture/ReadOnlyMat.h"
#include "session/Runner.h"

#include <cstdint>
#include <vector>

#include <opencv2/core.hpp>

namespace session {

struct DecodedFile
{
    // Null when Qt could not decode the file; over the pixels of 'image' when
    // it decoded the same ones.
    picture::Picture picture;
    picture::LoadStatus shown = picture::LoadStatus::Unreadable;
    picture::ReadOnlyMat image; // cv::imdecode in colour; empty when OpenCV could not decode it
    bool tooLarge = false;      // a decoder made more pixels than the gate's limit: both dropped
};

// Both decodings, through 'run' (the window hands in its runner off the window thread, so
// that the windows repaint however long they take): concurrently, or when not 'concurrently' the
// Qt's first, so that only its compact picture is held while OpenCV decodes. The gate
// judged the size the header declares; a decoder that makes more of the file than that is
// held to the same limit afterwards.
DecodedFile DecodeBoth(const std::vector<std::uint8_t>& bytes, const Runner& run,
                       bool concurrently = true);

} // namespace session
