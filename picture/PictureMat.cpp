#include "picture/PictureMat.h"

#include "picture/ImageMat.h"

namespace picture {

cv::Mat MatOf(const Picture& picture)
{
    return picture.IsNull() ? cv::Mat() : MatOver(picture.Image());
}

} // namespace picture
