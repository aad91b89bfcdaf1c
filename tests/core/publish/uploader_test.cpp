#include "publish/uploader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "publish/remote_folder.h"
#include "publish/upload_settings.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace wexbo {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// A small gallery in a folder, uploaded to another folder through the local destination.
class UploaderTest : public testing::Test {
protected:
    // Each file holds "bytes of " followed by its own name, so every file's content and size
    // differ, for example 14 bytes for a.jpg and 17 for layout.css.
    UploaderTest() {
        for (const char* name : {"a.jpg", "a_thumb.jpg", "a.html", "b.jpg", "b_thumb.jpg", "b.html",
                                 "gallery.html", "slideshow.html", "layout.css"})
            WriteFile(Gallery() + name, std::string("bytes of ") + name);
        std::string error;
        // The destination is a local folder inside the temporary folder, so every upload writes
        // straight into Server() and the tests can inspect the result with the file system.
        destination = *ParseDestination("file://" + Server(), error);
        request.galleryFolder = Gallery();
        request.destination = destination;
        // The record folder persists across Upload calls within one test, so each later call sees
        // what earlier calls recorded; UploadRecordFile derives the record's file for this
        // destination from it.
        request.recordFolder = dir / "data/uploads/";
    }
    std::string Gallery() const { return dir / "gallery/"; }
    std::string Server() const { return dir / "server/htdocs/"; }
    // A new remote folder is opened on every call, so only the server folder and the record file
    // carry state from one upload to the next.
    UploadResult Upload() {
        std::unique_ptr<RemoteFolder> remote = OpenRemoteFolder(destination, {});
        return UploadGallery(request, *remote);
    }
    static std::vector<std::string> Names(const std::vector<GalleryFile>& files) {
        std::vector<std::string> names;
        for (const GalleryFile& file : files) names.push_back(file.name);
        return names;
    }
    std::map<std::string, std::string> ServerFiles() const {
        std::map<std::string, std::string> files;
        // Only the top level of the server folder is listed, keyed by file name, so any leftover
        // temporary file or folder there shows up as an extra entry.
        for (const auto& entry : fs::directory_iterator(Server()))
            files[entry.path().filename()] = ReadFile(entry.path());
        return files;
    }
    // A file replaced by a new one gets a new inode, so an unchanged inode shows the upload did
    // not write that file again.
    ino_t Inode(const std::string& name) const {
        struct stat status {};
        ::stat((Server() + name).c_str(), &status);
        return status.st_ino;
    }

    TempDir dir;
    Destination destination;
    UploadRequest request;
};

TEST_F(UploaderTest, AFirstUploadSendsEverythingPicturesFirstAndTheOverviewLast) {
    // The file is not in any record, so the upload must leave it in place.
    WriteFile(Server() + "notes.txt", "the user's own");
    const UploadResult result = Upload();
    // Pictures and thumbnails go first, then the picture pages, then the remaining files, with
    // gallery.html last.
    EXPECT_EQ(Names(result.plan.send),
              (std::vector<std::string>{"a.jpg", "a_thumb.jpg", "b.jpg", "b_thumb.jpg", "a.html", "b.html",
                                        "layout.css", "slideshow.html", "gallery.html"}));
    std::map<std::string, std::string> expected;
    for (const auto& entry : fs::directory_iterator(Gallery()))
        expected[entry.path().filename()] = ReadFile(entry.path());
    expected["notes.txt"] = "the user's own";
    EXPECT_EQ(ServerFiles(), expected);  // no temporary file left either
}

// Someone who can write into a shared web root plants a link at the upload's temporary name: the
// page must not be written into the link's target.
TEST_F(UploaderTest, ALinkPlantedAtATemporaryNameIsNotWrittenThrough) {
    WriteFile(dir / "outside.txt", "not the gallery's");
    fs::create_directories(Server());
    // The link sits at the name the upload writes gallery.html to before moving it into place.
    fs::create_symlink(dir / "outside.txt", Server() + ".wexbo-upload.gallery.html");
    Upload();
    EXPECT_EQ(ReadFile(dir / "outside.txt"), "not the gallery's");
    EXPECT_EQ(ReadFile(Server() + "gallery.html"), "bytes of gallery.html");
    EXPECT_FALSE(fs::exists(Server() + ".wexbo-upload.gallery.html"));
}

// A link in the gallery folder is neither followed nor sent: passwd.html -> /etc/passwd would
// publish the file it points to.
TEST_F(UploaderTest, LinksInTheGalleryFolderAreNeverSent) {
    WriteFile(dir / "private.txt", "not for the web");
    fs::create_symlink(dir / "private.txt", Gallery() + "passwd.html");
    fs::create_directories(dir / "private-folder");
    fs::create_directory_symlink(dir / "private-folder", Gallery() + "linked-folder");
    const UploadResult result = Upload();
    const std::vector<std::string> sent = Names(result.plan.send);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "passwd.html"), 0);
    // Nine is exactly the gallery's regular files, so neither the linked file nor anything behind
    // the linked folder was added.
    EXPECT_EQ(sent.size(), 9u);
    // symlink_status looks at the name itself, so this fails if any link or file was created
    // there, whether or not a link's target exists.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Server() + "passwd.html")));
}

TEST_F(UploaderTest, ARepeatSendsNothingAndAChangeSendsExactlyWhatChanged) {
    Upload();
    const ino_t untouched = Inode("a.jpg");
    // With nothing changed since the recorded run, the plan is empty, and the unchanged inode
    // confirms a.jpg was not rewritten.
    EXPECT_TRUE(Upload().plan.send.empty());
    EXPECT_EQ(Inode("a.jpg"), untouched);

    // Both new contents differ in size from the "bytes of ..." originals, so the upload sees them
    // as changed.
    WriteFile(Gallery() + "b.html", "a new caption");
    WriteFile(Gallery() + "gallery.html", "the overview with a new caption");
    const UploadResult result = Upload();
    // Only the two changed files are sent, page first and overview last, keeping the same order as
    // a full upload.
    EXPECT_EQ(Names(result.plan.send), (std::vector<std::string>{"b.html", "gallery.html"}));
    EXPECT_EQ(ReadFile(Server() + "b.html"), "a new caption");
    EXPECT_EQ(Inode("a.jpg"), untouched);
}

TEST_F(UploaderTest, APictureThatLeftHasItsFilesRemovedAndNothingElse) {
    Upload();
    // This file is written after the first upload and is therefore missing from the record, so it
    // must survive the removal of b's files.
    WriteFile(Server() + "index.php", "<?php // the user's own");
    for (const char* name : {"b.jpg", "b_thumb.jpg", "b.html"}) fs::remove(Gallery() + name);
    const UploadResult result = Upload();
    // Pages come off before their pictures.
    EXPECT_EQ(result.plan.remove, (std::vector<std::string>{"b.html", "b.jpg", "b_thumb.jpg"}));
    for (const char* name : {"b.jpg", "b_thumb.jpg", "b.html"})
        EXPECT_FALSE(fs::exists(Server() + name)) << name;
    EXPECT_EQ(ReadFile(Server() + "index.php"), "<?php // the user's own");
    EXPECT_TRUE(fs::exists(Server() + "a.jpg"));
}

TEST_F(UploaderTest, AFileChangedOrLostOnTheServerIsSentAgain) {
    Upload();
    WriteFile(Server() + "a.jpg", "cut");  // another size than the record's
    fs::remove(Server() + "b_thumb.jpg");  // gone
    // The server's files are checked against the record: a.jpg's size no longer matches and
    // b_thumb.jpg is missing, so both are sent again, in picture order.
    EXPECT_EQ(Names(Upload().plan.send), (std::vector<std::string>{"a.jpg", "b_thumb.jpg"}));
    EXPECT_EQ(ReadFile(Server() + "a.jpg"), "bytes of a.jpg");
}

// A failure part way leaves every page that reached the server with its pictures; the next upload
// sends only what is missing.
TEST_F(UploaderTest, ABrokenUploadLeavesNoPageWithoutItsPicturesAndTheNextOneFinishes) {
    fs::create_directories(Server() + TemporaryUploadName("b.html"));  // the server refuses that one
    try {
        // The folder at b.html's temporary name makes that write fail, so the upload throws a
        // RemoteError that names the file.
        Upload();
        FAIL() << "the upload went through";
    } catch (const RemoteError& error) {
        EXPECT_NE(std::string(error.what()).find("b.html"), std::string::npos) << error.what();
    }
    // Pictures go up before pages, so a.html arrived with all its pictures, and gallery.html,
    // which goes last, never started.
    EXPECT_TRUE(fs::exists(Server() + "a.html"));
    for (const char* name : {"a.jpg", "a_thumb.jpg", "b.jpg", "b_thumb.jpg"})
        EXPECT_TRUE(fs::exists(Server() + name));
    EXPECT_FALSE(fs::exists(Server() + "gallery.html"));

    fs::remove_all(Server() + TemporaryUploadName("b.html"));
    // Files that arrived before the failure were recorded, so the next upload sends only b.html
    // and the files after it.
    EXPECT_EQ(Names(Upload().plan.send),
              (std::vector<std::string>{"b.html", "layout.css", "slideshow.html", "gallery.html"}));
}

TEST_F(UploaderTest, ADryRunPlansButTouchesNothing) {
    request.dryRun = true;
    const UploadResult result = Upload();
    EXPECT_EQ(result.plan.send.size(), 9u);
    // A dry run does not even create the server folder or write a record, yet it still plans all
    // nine files.
    EXPECT_FALSE(fs::exists(Server()));
    EXPECT_FALSE(fs::exists(UploadRecordFile(request.recordFolder, destination)));
}

TEST_F(UploaderTest, ProgressCountsFilesAndBytesUpToTheWhole) {
    std::vector<UploadProgress> steps;
    request.progress = [&](const UploadProgress& step) { steps.push_back(step); };
    const UploadResult result = Upload();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().filesDone, 9);
    EXPECT_EQ(steps.back().filesTotal, 9);
    // The last step accounts for every planned byte, and the loop below checks that bytesDone
    // never decreases from one step to the next.
    EXPECT_EQ(steps.back().bytesDone, result.plan.BytesToSend());
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i].bytesDone, steps[i - 1].bytesDone);
}

TEST_F(UploaderTest, ACancelledUploadStopsBetweenFilesAndKeepsTheRecordOfWhatArrived) {
    std::atomic<bool> cancel{false};
    request.cancel = &cancel;
    request.progress = [&](const UploadProgress& step) {
        if (step.filesDone == 3) cancel = true;
    };
    // Asked while the fourth file goes up: that one is finished, the fifth is not begun.
    EXPECT_TRUE(Upload().cancelled);
    // Four entries: a.jpg, a_thumb.jpg, b.jpg and b_thumb.jpg, the fourth file having finished
    // before cancellation took effect.
    EXPECT_EQ(ReadUploadRecord(UploadRecordFile(request.recordFolder, destination)).size(), 4u);
    EXPECT_TRUE(fs::exists(Server() + "b_thumb.jpg"));
    // a.html is fifth in the send order, so it was never begun.
    EXPECT_FALSE(fs::exists(Server() + "a.html"));
    request.progress = {};
    cancel = false;
    // The remaining five of the nine files are sent on the next run.
    EXPECT_EQ(Upload().plan.send.size(), 5u);
}

TEST(UploadRecordTest, WritesAndReadsBackEveryFileAndSkipsForeignLines) {
    TempDir dir;
    std::string error;
    const Destination destination = *ParseDestination("sftp://anna@example.org/~/www/", error);
    const std::string file = UploadRecordFile(dir / "uploads/", destination);
    // The names include non-ASCII bytes, a space and an ampersand, and one entry has size 0.
    const UploadRecord record{{"a.jpg", {12, "0123abcd"}}, {"caf\xC3\xA9 & bar.html", {0, "ffff"}}};
    WriteUploadRecord(file, destination, record);
    EXPECT_EQ(ReadUploadRecord(file), record);
    // Three CR LF lines are appended: one with no tabs, one whose name reaches outside the folder,
    // and one with a negative size; each is skipped, so the record reads back unchanged.
    WriteFile(file, ReadFile(file) + "no tabs here\r\n../escape\t1\tx\r\nnegative\t-3\tx\r\n");
    EXPECT_EQ(ReadUploadRecord(file), record);
    // A home-relative "/~/www/" and an absolute "/www/" on the same server get different record
    // files.
    EXPECT_NE(UploadRecordFile(dir / "uploads/", *ParseDestination("sftp://anna@example.org/www/", error)),
              file);
}

TEST(UploadSettingsTest, TheDestinationIsRememberedBesideTheOtherSettingsButNeverAPassword) {
    TempDir dir;
    const std::string file = dir / "Gallery_Gal_0001.ini";
    // The file already holds another section with its own key, which must survive the save.
    WriteFile(file, "[SETTINGS]\r\nPicProRow=3\r\n");
    const UploadSettings settings{"sftp://example.org/~/www/", "anna", "/home/anna/.ssh/web"};
    ASSERT_TRUE(SaveUploadSettings(file, settings));
    EXPECT_EQ(ReadUploadSettings(file), settings);
    EXPECT_NE(ReadFile(file).find("PicProRow=3"), std::string::npos);
    // A file that does not exist reads as default settings.
    EXPECT_EQ(ReadUploadSettings(dir / "none.ini"), UploadSettings{});
}

TEST(UploadSettingsTest, TheUserGoesIntoTheAddressUnlessItNamesOne) {
    // The user is inserted only into a server address that names none; an address that already
    // names a user keeps it.
    EXPECT_EQ(AddressWithUser("sftp://example.org/~/www/", "anna"), "sftp://anna@example.org/~/www/");
    EXPECT_EQ(AddressWithUser("ftps://web@example.org:2121/x/", "anna"), "ftps://web@example.org:2121/x/");
    // A local path is only trimmed, and a file address gets no user.
    EXPECT_EQ(AddressWithUser(" /media/stick/ ", "anna"), "/media/stick/");
    EXPECT_EQ(AddressWithUser("file:///srv/www/", "anna"), "file:///srv/www/");
    // An empty user leaves the address as it is.
    EXPECT_EQ(AddressWithUser("ftp://example.org", ""), "ftp://example.org");
}

}  // namespace
}  // namespace wexbo
