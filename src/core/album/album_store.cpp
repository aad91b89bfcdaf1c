/*
 * AlbumStore keeps one album current at a time: a folder under the album root holding Bildano.ini
 * (title and display time), Pictures.ini (one line per picture) and the pictures with _THUMB_
 * thumbnails beside them. OpenAlbum reads both files into pictures_ and makes thumbnails in
 * parallel. Moves and caption changes call MarkListEdited instead of writing, while adding or
 * removing a picture writes the list at once through SavePictureList. SaveEditedList writes a
 * pending edit before another album is opened or started. Copied pictures are checked, turned into
 * JPEG when needed, and named so they never pass for thumbnails or replace an existing file.
 */
#include "album/album_store.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "album/album_entry.h"
#include "album/album_picture_copy.h"
#include "app/language_table.h"
#include "imaging/picture_decoder.h"
#include "util/files.h"
#include "util/ini_file.h"
#include "util/parallel.h"
#include "util/strings.h"
#include "util/text_encoding.h"

namespace fs = std::filesystem;

namespace wexbo {

namespace {

// An album copy's name never starts like a thumbnail's: the picture would be taken for another
// picture's thumbnail, written over by it, or removed as a stale one.
std::string NotLikeAThumbnail(std::string name) {
    while (StartsWithIgnoreCase(name, "_THUMB")) name.erase(0, 1);
    // One pass is enough: "_thumb_x.jpg" loses its leading underscore and becomes "thumb_x.jpg",
    // which no longer starts like a thumbnail.
    return name;
}

// The album file holds the title under the key "Titel" and the display time under "Time" in
// kAlbumSection.
constexpr const char* kAlbumFile = "Bildano.ini";
constexpr const char* kPictureList = "Pictures.ini";
constexpr const char* kAlbumSection = "BILDANO";

// Decoded lines of a text file; a missing or unreadable file gives an empty vector rather than an
// error.
std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return lines;
    const std::string text = DecodeText(bytes);
    std::string_view rest = text;
    while (!rest.empty()) lines.emplace_back(NextLine(rest));
    return lines;
}

}  // namespace

// Album paths are built as albumRoot_ + name + "/", so albumRoot_ needs its trailing separator.
AlbumStore::AlbumStore(std::string cacheFolder, std::string albumRoot)
    : cacheFolder_(std::move(cacheFolder)), albumRoot_(std::move(albumRoot)) {}

// Empty while no album is current; otherwise it ends in "/".
std::string AlbumStore::AlbumFolder() const {
    return currentAlbum_.empty() ? std::string() : albumRoot_ + currentAlbum_ + "/";
}

std::string AlbumStore::AlbumThumbnailPath(const std::string& fileName) const {
    return AlbumFolder() + "_THUMB_" + fileName;
}

// The picture count set between two program texts, with blanks around it.
std::string AlbumStore::CountLabel(const Texts& texts) const {
    return texts(594) + " " + std::to_string(pictures_.size()) + " " + texts(595);
}

// The row where a new picture goes. A negative position, or one at or past the end, appends: with
// 3 pictures, position 1 gives row 1, while -1 or 7 give row 3.
std::size_t InsertionRow(long position, std::size_t count) {
    return position < 0 || static_cast<std::size_t>(position) >= count ? count
                                                                       : static_cast<std::size_t>(position);
}

// Moves one picture so it ends at index to, and shifts the ones between by one place. With A B C
// D, moving 1 to 3 gives A C D B, and moving 3 to 1 gives A D B C. Out-of-range indexes, or a move
// onto itself, change nothing and return false.
bool AlbumStore::MovePicture(std::size_t from, std::size_t to) {
    if (from >= pictures_.size() || to >= pictures_.size() || from == to) return false;
    const auto first = pictures_.begin();
    if (from < to)
        std::rotate(first + static_cast<long>(from), first + static_cast<long>(from) + 1,
                    first + static_cast<long>(to) + 1);
    else
        std::rotate(first + static_cast<long>(to), first + static_cast<long>(from),
                    first + static_cast<long>(from) + 1);
    MarkListEdited();
    return true;
}

// The comparison is with the cleaned text, so an edit that cleans to the stored caption marks
// nothing. An uncaptioned picture gets a caption even when the cleaned text is empty.
bool AlbumStore::SetCaption(std::size_t index, const std::string& caption) {
    if (index >= pictures_.size()) return false;
    const std::string clean = CleanCaption(caption);
    if (pictures_[index].caption == clean) return false;
    pictures_[index].caption = clean;
    MarkListEdited();
    return true;
}

// An index past the end is ignored.
void AlbumStore::SetThumbnail(std::size_t index, std::string thumbnailPath) {
    if (index < pictures_.size()) pictures_[index].thumbnailPath = std::move(thumbnailPath);
}

OpenAlbumResult AlbumStore::OpenAlbum(const std::string& name, const OpenProgress& progress) {
    OpenAlbumResult result;
    // Any pending edit of the album being left is written first, and its error, if any, becomes
    // the result's message.
    result.message = SaveEditedList();
    const std::string folder = albumRoot_ + name + "/";
    // A folder without Bildano.ini is not opened: only the title and display time are reset, while
    // the current album and its pictures stay as they were.
    if (!FileExists(folder + kAlbumFile)) {
        albumTitle_.clear();
        displayTime_ = "5";
        return result;
    }
    result.albumFileFound = true;
    const IniFile albumFile(folder + kAlbumFile);
    std::string title = Trim(albumFile.ReadString(kAlbumSection, "Titel", ""));
    // The title SPECIALDUMMY, in any case, resets the album: the title is dropped and the album is
    // taken under a new name from NextAlbumName.
    if (ToUpperAscii(title) == "SPECIALDUMMY") {
        result.reset = true;
        title.clear();
    }
    albumTitle_ = title;
    displayTime_ = albumFile.ReadString(kAlbumSection, "Time", "");

    // A missing picture list opens the album with no pictures.
    const std::vector<std::string> lines = ReadLines(folder + kPictureList);
    pictures_.clear();
    listEdited_ = false;
    // The total is the last line's index; each thumbnail below gets its own line index as its
    // current value.
    counters_ = {0, static_cast<int>(lines.size()) - 1};

    struct Picture {
        std::size_t line;
        PictureFields fields;
    };
    std::vector<Picture> pictures;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        PictureFields fields = ParsePictureListLine(lines[i]);
        // Lines with no file name, or naming a file missing from the folder, are dropped; each
        // kept one remembers its line for the thumbnail counters.
        if (!fields.fileName.empty() && FileExists(folder + fields.fileName))
            pictures.push_back({i, std::move(fields)});
    }
    // Thumbnails may be made on several threads; the list is built in album order afterwards.
    // The progress is told one call at a time, counting up, whichever thread made the thumbnail.
    std::mutex progressMutex;
    int done = 0;
    const int total = static_cast<int>(pictures.size());
    // jobs_ sets how many threads run, and each call handles the one picture k.
    ParallelFor(pictures.size(), jobs_, [&](std::size_t k) {
        // A thumbnail lies beside its picture: none is made for a name that leads out of the album.
        if (!IsPlainFileName(pictures[k].fields.fileName)) return;
        // Each call builds its own counters instead of changing counters_, so the threads share no
        // counter.
        const LoadCounters counters{static_cast<int>(pictures[k].line), counters_.total};
        MakeThumbnail(cacheFolder_, folder + pictures[k].fields.fileName, 70, false, false, counters,
                      reporter_);
        if (!progress) return;
        std::lock_guard lock(progressMutex);
        // done is counted under the lock, so the calls see 1, 2, ... total in order.
        progress(++done, total);
    });
    if (!lines.empty()) counters_.current = static_cast<int>(lines.size()) - 1;
    for (Picture& picture : pictures) {
        std::string thumbnail = folder + "_THUMB_" + picture.fields.fileName;
        pictures_.push_back(
            {std::move(picture.fields.fileName), std::move(picture.fields.caption), std::move(thumbnail)});
    }

    // Set only after the thumbnails are made; PurgeStaleThumbnails needs it, because it works in
    // AlbumFolder().
    currentAlbum_ = result.reset ? NextAlbumName() : name;
    PurgeStaleThumbnails();
    return result;
}

// The highest number after the first "_" among album-like folders, plus one, padded: with Gal_0001
// and Gal_0007 present, the next is Gal_0008. Names with a dot, without "_", or without a number
// there are not counted.
std::string AlbumStore::NextAlbumName() const {
    long long largest = 0;
    std::error_code ec;
    for (fs::directory_iterator it(albumRoot_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_directory(ec)) continue;
        const std::string name = it->path().filename().string();
        if (name.find('.') != std::string::npos || name.find('_') == std::string::npos) continue;
        long long number = 0;
        if (ParseInt(NthWord(2, name, "_"), number)) largest = std::max(largest, number);
    }
    return "Gal_" + PadLeft(std::to_string(largest + 1), '0', 4);
}

// Copies the picture, then inserts it at position and writes the list; a failed copy returns its
// message and leaves the list unchanged.
StoreMessage AlbumStore::AddPictureToAlbum(const std::string& sourcePath, long position) {
    AlbumCopy copy = CopyPictureIntoAlbum(sourcePath);
    if (!copy.picture) return copy.message;
    return InsertPicture(std::move(*copy.picture), position);
}

// The album, its folder and its Bildano.ini are made sure of before the picture is touched, so
// even the first picture leaves a folder that OpenAlbum and ListAlbums take as an album. The copy
// is not put in the list; the caller decides where it goes.
AlbumCopy AlbumStore::CopyPictureIntoAlbum(const std::string& sourcePath) {
    AlbumCopy result;
    StoreMessage& message = result.message;
    if (currentAlbum_.empty()) currentAlbum_ = NextAlbumName();
    const std::string folder = AlbumFolder();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        fs::create_directory(folder, ec);
        // Tested again after creating, because the folder must exist as a directory whatever
        // create_directory reported.
        if (!fs::is_directory(folder, ec)) {
            message.error = "Cannot create the album folder " + folder + ": " +
                            (ec ? ec.message() : std::string("a file of that name is in the way"));
            message.albumUnwritable = true;
            return result;
        }
    }
    IniFile albumFile(folder + kAlbumFile);
    // The album file is written again with the current title and time on every copy.
    albumFile.WriteString(kAlbumSection, "Titel", albumTitle_);
    albumFile.WriteString(kAlbumSection, "Time", displayTime_);
    std::string error;
    if (!albumFile.Save(&error)) {
        message.error = "Cannot write the album file " + folder + kAlbumFile + ": " + error;
        message.albumUnwritable = true;
        return result;
    }

    // A picture that cannot be read is not added: the album would hold a picture nothing shows.
    if (!FileExists(sourcePath)) {
        message.textNumber = 10000;
        return result;
    }
    // A non-empty answer from PictureProblem stops the copy with that message.
    message.error = PictureProblem(sourcePath);
    if (!message.error.empty()) return result;
    const PictureFormat format = PictureFormatOfFile(sourcePath);
    // AlbumNameFor picks the name for the format; the name is then made list-safe and freed of the
    // _THUMB prefix, so a list line reads it back unchanged.
    std::string target =
        folder + NotLikeAThumbnail(ListSafeFileName(AlbumNameFor(FileNameOnly(sourcePath), format)));
    // Anything already there, even a broken symbolic link, gets a numbered name instead of being
    // written over.
    if (fs::exists(fs::symlink_status(target, ec))) target = UniqueAlbumFileName(target);
    // Pictures in other formats are stored as a JPEG copy made by WriteJpegCopy.
    if (format != PictureFormat::Jpeg) {
        message.error = WriteJpegCopy(sourcePath, target);
        if (!message.error.empty()) return result;
    } else {
        // Copied under a temporary name first, so a failed copy never leaves half a picture.
        const std::string partial = target + ".partial";
        fs::copy_file(sourcePath, partial, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::rename(partial, target, ec);
        // Any failure removes the partial file and reports through textNumber, as a missing source
        // does.
        if (ec || !FileExists(target)) {
            fs::remove(partial, ec);
            message.textNumber = 10000;
            return result;
        }
    }
    // A read-only source gives a writable copy.
    fs::permissions(
        target,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
        fs::perm_options::replace, ec);
    MakeThumbnail(cacheFolder_, target, 70, false, false, counters_, reporter_);

    const std::string fileName = FileNameOnly(target);
    // A new copy has no caption, so its list line holds the file name alone.
    result.picture = AlbumPicture{fileName, std::nullopt, AlbumThumbnailPath(fileName)};
    return result;
}

// Inserts at the row InsertionRow gives and writes the list at once.
StoreMessage AlbumStore::InsertPicture(AlbumPicture picture, long position) {
    pictures_.insert(pictures_.begin() + static_cast<long>(InsertionRow(position, pictures_.size())),
                     std::move(picture));
    return SavePictureList();
}

// The picture file is removed only when an album is current and IsPlainFileName accepts the name;
// any other entry is only dropped from the list. The list is written at once, and an index past
// the end does nothing.
StoreMessage AlbumStore::RemovePictureFromAlbum(std::size_t index) {
    if (index >= pictures_.size()) return {};
    const std::string& fileName = pictures_[index].fileName;
    if (!currentAlbum_.empty() && IsPlainFileName(fileName)) {
        std::error_code ec;
        fs::remove(AlbumFolder() + fileName, ec);
    }
    pictures_.erase(pictures_.begin() + static_cast<long>(index));
    return SavePictureList();
}

// True only for an entry of the current album whose name is plain and whose file is not a symbolic
// link.
bool AlbumStore::EntryMayBeRewritten(std::size_t index) const {
    if (index >= pictures_.size() || currentAlbum_.empty()) return false;
    const std::string& fileName = pictures_[index].fileName;
    std::error_code ec;
    return IsPlainFileName(fileName) && !fs::is_symlink(fs::symlink_status(AlbumFolder() + fileName, ec));
}

// Removes the pictures one at a time from the front, keeping the last non-empty message, then
// deletes the files matching *.jpg that are left in the folder.
StoreMessage AlbumStore::RemoveAllPictures() {
    StoreMessage message;
    while (!pictures_.empty()) {
        StoreMessage step = RemovePictureFromAlbum(0);
        if (!step.Empty()) message = step;
    }
    ClearAlbumFolderPictures();
    return message;
}

void AlbumStore::ClearAlbumFolderPictures() {
    // Only ever inside a real album folder: never the album root itself.
    if (currentAlbum_.empty() || currentAlbum_.find('/') != std::string::npos || currentAlbum_ == "." ||
        currentAlbum_ == ".." || !FolderExists(AlbumFolder()))
        return;
    DeleteFiles(AlbumFolder() + "*.jpg");
}

// Nothing is written without a current album. On failure listEdited_ stays as it was, so
// SaveEditedList tries again later.
StoreMessage AlbumStore::SavePictureList() {
    StoreMessage message;
    if (currentAlbum_.empty()) return message;
    std::string error;
    if (WriteFileAtomically(AlbumFolder() + kPictureList, PictureListText(pictures_), &error))
        listEdited_ = false;
    else
        message.error = "Cannot write the picture list " + AlbumFolder() + kPictureList + ": " + error;
    return message;
}

StoreMessage AlbumStore::SaveEditedList() { return listEdited_ ? SavePictureList() : StoreMessage{}; }

// Returns a reference to currentPicturePath_, which the next call overwrites; an index past the
// end leaves the previous path.
const std::string& AlbumStore::ResolveAlbumPicturePath(std::size_t index) {
    if (index < pictures_.size()) currentPicturePath_ = AlbumFolder() + pictures_[index].fileName;
    return currentPicturePath_;
}

// Numbers the name before its last extension until a free name is found: photo.jpg gives
// photo_1.jpg, or photo_2.jpg when that exists, and a.b.jpg gives a.b_1.jpg. Broken symbolic links
// count as taken.
std::string AlbumStore::UniqueAlbumFileName(const std::string& path) {
    const std::string folder = AddTrailingBackslash(PathOnly(path));
    const std::string name = FileNameOnly(path);
    const std::size_t parts = CountWords(name, ".");
    std::string base;
    for (std::size_t i = 1; i < parts; ++i) {
        if (i > 1) base += '.';
        base += NthWord(i, name, ".");
    }
    const std::string extension = NthWord(parts, name, ".");
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::string candidate = folder + base + "_" + std::to_string(n) + "." + extension;
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
}

// Removes thumbnails whose picture is no longer in the album folder.
void AlbumStore::PurgeStaleThumbnails() {
    const std::string folder = AlbumFolder();
    if (folder.empty()) return;
    std::error_code ec;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Only names starting with _THUMB and holding _THUMB_, case ignored, are looked at.
        if (!StartsWithIgnoreCase(name, "_THUMB") || ToUpperAscii(name).find("_THUMB_") == std::string::npos)
            continue;
        // A picture of the album is never a thumbnail, whatever its name (albums made before copies
        // were kept from thumbnail names may hold one).
        if (std::any_of(pictures_.begin(), pictures_.end(),
                        [&](const AlbumPicture& picture) { return picture.fileName == name; }))
            continue;
        // The picture name is every "_"-separated word after the first, so _THUMB_IMG_1.jpg gives
        // IMG_1.jpg.
        std::string pictureName;
        const std::size_t parts = CountWords(name, "_");
        for (std::size_t i = 2; i <= parts; ++i) {
            if (i > 2) pictureName += '_';
            pictureName += NthWord(i, name, "_");
        }
        // Paths are collected first and removed after the loop, so the folder does not change
        // while it is being listed.
        if (!FileExists(folder + pictureName)) stale.push_back(it->path());
    }
    for (const fs::path& path : stale) fs::remove(path, ec);
}

// Writes any pending edit and tidies the old album's thumbnails before switching; the new folder
// is made only when the first picture is copied in.
StoreMessage AlbumStore::StartNewAlbum(const std::string& title) {
    StoreMessage message = SaveEditedList();
    PurgeStaleThumbnails();
    albumTitle_ = title;
    currentAlbum_ = NextAlbumName();
    pictures_.clear();
    listEdited_ = false;
    return message;
}

// Lists only folders holding Bildano.ini, skipping names with a dot or containing DEL in any case,
// so the "del" name DeleteAlbum opens is never listed. Each label is the folder name, a blank and
// the stored title.
std::vector<AlbumListing> AlbumStore::ListAlbums() const {
    std::vector<AlbumListing> albums;
    std::error_code ec;
    for (fs::directory_iterator it(albumRoot_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_directory(ec)) continue;
        const std::string name = it->path().filename().string();
        if (name.find('.') != std::string::npos || ToUpperAscii(name).find("DEL") != std::string::npos)
            continue;
        const std::string albumFile = albumRoot_ + name + "/" + kAlbumFile;
        if (!FileExists(albumFile)) continue;
        // The title as stored: the INI reader trims, which matches what the user typed.
        albums.push_back({name, name + " " + IniFile::Read(albumFile, kAlbumSection, "Titel", "")});
    }
    return albums;
}

// Deletes only a folder directly under the album root that holds Bildano.ini; an empty name, a
// name with "/", "." and ".." are refused.
bool AlbumStore::DeleteAlbumFolder(const std::string& folder) {
    if (folder.empty() || folder.find('/') != std::string::npos || folder == "." || folder == "..")
        return false;
    if (!FileExists(albumRoot_ + folder + "/" + kAlbumFile)) return false;
    return DeleteFolder(albumRoot_ + folder, true);
}

bool AlbumStore::DeleteAlbum(const std::string& folder) {
    // Opening "del" first writes any pending edit of the current album; the list is then emptied
    // so nothing of the deleted album stays in memory.
    OpenAlbum("del");
    pictures_.clear();
    listEdited_ = false;
    return DeleteAlbumFolder(folder);
}

// The confirmation text, with %1 replaced by the album's trimmed title, or by the folder name when
// the title is empty.
std::string AlbumStore::DeleteAlbumQuestion(const std::string& folder, const Texts& texts) const {
    std::string title =
        Trim(IniFile::Read(albumRoot_ + folder + "/" + kAlbumFile, kAlbumSection, "Titel", ""));
    if (title.empty()) title = folder;
    std::string question = texts(10008);
    ReplaceSubstring(question, "%1", title);
    return question;
}

// Full path and caption of each picture in list order, with an empty caption when the picture has
// none.
std::vector<GalleryPicture> AlbumStore::GalleryPictures() {
    std::vector<GalleryPicture> pictures;
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        pictures.push_back({ResolveAlbumPicturePath(i), pictures_[i].CaptionText()});
    return pictures;
}

}  // namespace wexbo
