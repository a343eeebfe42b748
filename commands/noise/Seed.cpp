// The noises' seed.
#include "commands/Parts.h"

namespace commands::parts {

// cv2.setRNGSeed takes an int.
Parameter Seed()
{
    return Usual(Whole("seed", QT_TRANSLATE_NOOP("commands", "种子"), 1, 0, kHighestInt), 0, 100);
}

} // namespace commands::parts
