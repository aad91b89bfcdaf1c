// Feeds arbitrary bytes to the picture list reader as "Pictures.ini" reaches it: decoded (UTF-8, or
// Windows-1252 when not valid UTF-8), split into lines, each line split into file name and caption.
// Properties: the fields hold no "|" and no blanks at either end; a picture written back the way
// the album writes its list reads again as the same fields, line by line and as a whole file; a
// name made list-safe reads back as itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "album/album_entry.h"
#include "fuzz_support.h"
#include "util/strings.h"
#include "util/text_encoding.h"

namespace {

using namespace wexbo;
using fuzz::Check;

bool SameFields(const PictureFields& a, const PictureFields& b) {
    return a.fileName == b.fileName && a.caption == b.caption;
}

// The pictures of a list file: the lines that name a file, as the album opens them.
std::vector<PictureFields> ReadList(std::string_view bytes) {
    std::vector<PictureFields> pictures;
    const std::string text = DecodeText(bytes);
    for (std::string_view rest = text; !rest.empty();) {
        PictureFields fields = ParsePictureListLine(std::string(NextLine(rest)));
        if (!fields.fileName.empty()) pictures.push_back(std::move(fields));
    }
    return pictures;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = DecodeText(bytes);
    std::vector<AlbumPicture> pictures;
    for (std::string_view rest = text; !rest.empty();) {
        const std::string line(NextLine(rest));
        const PictureFields fields = ParsePictureListLine(line);
        for (const std::string* field : {&fields.fileName, &fields.caption}) {
            Check(field->find('|') == std::string::npos, "a field holds no bar");
            Check(Trim(*field) == *field, "a field has no blanks at either end");
        }
        if (!fields.fileName.empty()) {
            const AlbumPicture picture{fields.fileName, fields.caption, ""};
            Check(SameFields(ParsePictureListLine(picture.ListText()), fields),
                  "a picture's line reads back");
            pictures.push_back(picture);
        }
        // The name an album gives a copy of a picture reads back as itself, captioned or not.
        const std::string safe = ListSafeFileName(line);
        if (!safe.empty()) {
            Check(ParsePictureListLine(safe).fileName == safe, "a list-safe name reads back");
            const AlbumPicture captioned{safe, CleanCaption(line), ""};
            Check(ParsePictureListLine(captioned.ListText()).fileName == safe,
                  "a list-safe name with a caption reads back");
        }
    }
    // The list the album would save holds the same pictures.
    const std::vector<PictureFields> before = ReadList(bytes), after = ReadList(PictureListText(pictures));
    Check(before.size() == after.size(), "a saved list holds as many pictures");
    for (std::size_t i = 0; i < before.size(); ++i)
        Check(SameFields(before[i], after[i]), "a saved list holds the same pictures");
    return 0;
}
