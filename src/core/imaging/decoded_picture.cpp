#include "imaging/decoded_picture.h"

#include <lcms2.h>

#include <cstring>

namespace wexbo {

bool IsRgbIccProfile(const void* profile, std::size_t length) {
    constexpr std::size_t kHeaderSize = 128;  // the colour space signature is at bytes 16 to 19
    if (!profile || length < kHeaderSize || length > kMaxIccProfileSize ||
        std::memcmp(static_cast<const char*>(profile) + 16, "RGB ", 4) != 0)
        return false;
    // Only a profile colour management can read is passed on into the web pictures.
    const cmsHPROFILE opened = cmsOpenProfileFromMem(profile, static_cast<cmsUInt32Number>(length));
    if (!opened) return false;
    cmsCloseProfile(opened);
    return true;
}

}  // namespace wexbo
