/*
 * Reads what a gallery is made from. A folder holding "Bildano.ini" is read as an album: its title
 * comes from that file, and its pictures and captions come line by line from "Pictures.ini". Any
 * other folder yields its picture files sorted by name, with the folder's own name as title.
 * ReadGallerySource empties the source, adds the trailing "/" that both readers build their paths
 * on, and picks the reader.
 */
#include "gallery/gallery_source.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "album/album_entry.h"
#include "imaging/picture_format.h"
#include "util/files.h"
#include "util/ini_file.h"
#include "util/strings.h"
#include "util/text_encoding.h"

namespace fs = std::filesystem;

namespace wexbo {

namespace {

bool ReadAlbum(const std::string& folder, GallerySource& source, std::string& error) {
    source.title = Trim(IniFile::Read(folder + "Bildano.ini", "BILDANO", "Titel", ""));
    // A stored title equal to "SPECIALDUMMY", in any letter case, counts as no title.
    if (ToUpperAscii(source.title) == "SPECIALDUMMY") source.title.clear();
    std::string bytes;
    const std::string list = folder + "Pictures.ini";
    // The list must be a file: a folder named "Pictures.ini" is reported as unreadable rather than
    // read.
    if (!ReadFileBytes(list, bytes) || FolderExists(list)) {
        error = "Cannot read the picture list " + list + ".";
        return false;
    }
    const std::string text = DecodeText(bytes);
    for (std::string_view rest = text; !rest.empty();) {
        const PictureFields fields = ParsePictureListLine(std::string(NextLine(rest)));
        // Lines that give no file name are passed over without a note.
        if (fields.fileName.empty()) continue;
        if (!IsPlainFileName(fields.fileName)) {
            source.skipped.push_back("The picture list " + list + " names " + fields.fileName +
                                     ", which is not in the album: left out.");
            continue;
        }
        // A picture missing from the folder is left out silently, unlike a name that leads out of
        // the album.
        if (!FileExists(folder + fields.fileName)) continue;
        source.pictures.push_back({folder + fields.fileName, fields.caption});
    }
    return true;
}

bool ReadPictureFolder(const std::string& folder, GallerySource& source, std::string& error) {
    std::error_code ec;
    std::vector<std::string> names;
    // The loop stops at the first listing error, and the whole read then fails. An entry whose
    // type cannot be read counts as not regular and is left out.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeEc;
        if (IsPictureFileName(name) && it->is_regular_file(typeEc)) names.push_back(name);
    }
    if (ec) {
        error = "Cannot list the folder " + folder + ": " + ec.message();
        return false;
    }
    // By name as a file manager lists them: letter case does not decide, unless the names differ only in it.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // For example "b.jpg", "a.jpg", "A.jpg" sort as "A.jpg", "a.jpg", "b.jpg": the first two
        // tie in lower case, so their bytes decide.
        const std::string lowerA = ToLowerAscii(a), lowerB = ToLowerAscii(b);
        return lowerA != lowerB ? lowerA < lowerB : a < b;
    });
    for (const std::string& name : names) source.pictures.push_back({folder + name, ""});
    // The folder ends in "/", so dropping it and taking what follows the last "/" gives the
    // folder's name: "/home/u/Trip/" gives "Trip". Without any "/", npos + 1 is 0 and the whole
    // name is taken.
    const std::string withoutSlash = folder.substr(0, folder.size() - 1);
    source.title = withoutSlash.substr(withoutSlash.find_last_of('/') + 1);
    return true;
}

}  // namespace

bool ReadGallerySource(const std::string& folder, GallerySource& source, std::string& error) {
    // Reset first, so that a failed read leaves no title, pictures or notes from an earlier call.
    source = {};
    if (!FolderExists(folder)) {
        error = "The folder " + folder + " does not exist.";
        return false;
    }
    const std::string path = AddTrailingBackslash(folder);
    return FileExists(path + "Bildano.ini") ? ReadAlbum(path, source, error)
                                            : ReadPictureFolder(path, source, error);
}

}  // namespace wexbo
