// What the command line makes a gallery from: an album folder, or any folder of pictures.
#pragma once

#include <string>
#include <vector>

#include "album/gallery_picture.h"

namespace wexbo {

struct GallerySource {
    std::string title;
    std::vector<GalleryPicture> pictures;  // in album order, or sorted by file name
    // Lines of an album's picture list that were left out because their name leads out of the
    // album, each said in a sentence that names the list.
    std::vector<std::string> skipped;
};

// An album folder (it holds "Bildano.ini") gives its title and its pictures with their captions
// from "Pictures.ini", in album order, leaving out lines whose picture is missing, as opening the
// album does, and lines whose name is not a plain file name of the album (such as "../x.jpg"): a
// gallery takes nothing from outside its album. Any other folder gives every file that IsPictureFileName
// takes, in whatever format, sorted by name (letter case aside), without captions, and the folder's name as
// title. Nothing is written. False, with `error` naming the file and the problem, when the folder or the
// picture list cannot be read.
bool ReadGallerySource(const std::string& folder, GallerySource& source, std::string& error);

}  // namespace wexbo
