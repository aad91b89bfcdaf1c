/*
 * Tests AlbumStore against a fresh temporary album root beside a copy of the program folder, using
 * the sample albums and photographs found there. Each test builds albums on disk, either by
 * copying a sample folder or by writing its Bildano.ini and Pictures.ini, then drives the store
 * through OpenAlbum, StartNewAlbum and the add, move, caption and remove calls, and checks both
 * the in-memory list and the files left on disk. The tests show that adding and removing pictures
 * write Pictures.ini at once, while caption edits and moves reach it only on a save or when
 * another album takes the store's place. The tests open or start an album before they add pictures
 * to it.
 */
#include "album/album_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "album/album_entry.h"
#include "app/language_table.h"
#include "heif_fixtures.h"
#include "imaging/camera_exif.h"
#include "imaging/exif_orientation.h"
#include "imaging/lead_image.h"
#include "jpeg_fixtures.h"
#include "program_copy.h"
#include "temp_dir.h"
#include "util/ini_file.h"

namespace fs = std::filesystem;

namespace wexbo {
namespace {

using test::ProgramCopy;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// A fresh album root beside a copy of the program folder; real photographs from the samples.
class AlbumStoreTest : public testing::Test {
protected:
    // Members are initialized in declaration order, so program and root are built before store
    // reads their folder and path; moving store above them would hand it unbuilt objects.
    AlbumStoreTest() : store(program.Folder(), root.Path()) {}

    // The program folder is joined by plain concatenation, so it must already end with a separator
    // for this path to be right.
    std::string Sample(const std::string& name) const { return program.Folder() + "gal/Gal_0001/" + name; }
    // Collects the names in list order, which lets tests compare the whole order with one vector.
    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const AlbumPicture& picture : store.Pictures()) names.push_back(picture.fileName);
        return names;
    }
    // An empty pictureList still leaves an empty Pictures.ini in place; a test that needs no list
    // at all removes the file afterwards.
    void MakeAlbum(const std::string& folder, const std::string& albumFile, const std::string& pictureList) {
        WriteFile(root / (folder + "/Bildano.ini"), albumFile);
        WriteFile(root / (folder + "/Pictures.ini"), pictureList);
    }

    ProgramCopy program;
    TempDir root;
    AlbumStore store;
    // Loaded once per test for the count labels and the delete question, which are built from
    // these numbered texts.
    const Texts texts = LoadProgramTexts(program.Folder(), program.Folder());
};

// Entries in folders become directories and entries in files become plain files, so the cases can
// show which kinds of entries count towards the next number.
struct NextNameCase {
    std::vector<std::string> folders;
    std::vector<std::string> files;
    const char* expected;
};
class NextAlbumNameTest : public testing::TestWithParam<NextNameCase> {};
TEST_P(NextAlbumNameTest, TakesTheLargestNumberPlusOne) {
    TempDir root;
    for (const std::string& folder : GetParam().folders) fs::create_directories(root / folder);
    for (const std::string& file : GetParam().files) WriteFile(root / file, "");
    // The program folder given here is never created, and naming still works with it. Traced:
    // Gal_0001 and Gal_0002 give Gal_0003 and "del" is ignored; the order in which folders are
    // made does not matter; Gal_9999 grows to five digits as Gal_10000; a dotted name, a
    // non-numeric suffix and a plain file named Gal_0090 do not count, so the answer stays
    // Gal_0003.
    EXPECT_EQ(AlbumStore("/prog/", root.Path()).NextAlbumName(), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, NextAlbumNameTest,
    testing::Values(NextNameCase{{"Gal_0001", "Gal_0002", "del"}, {}, "Gal_0003"},
                    NextNameCase{{"Gal_0007", "x_2", "Gal_0001"}, {}, "Gal_0008"},
                    NextNameCase{{"x_2", "Gal_0001", "Gal_0007"}, {}, "Gal_0008"},
                    NextNameCase{{}, {}, "Gal_0001"}, NextNameCase{{"Gal_9999"}, {}, "Gal_10000"},
                    NextNameCase{{"Gal_0002", "Gal_0050.bak", "Gal_x"}, {"Gal_0090"}, "Gal_0003"}));

TEST_F(AlbumStoreTest, OpeningAnAlbumListsItsPicturesWithThumbnailsAndSkipsMissingOnes) {
    fs::copy(program.Folder() + "gal/Gal_0001", root / "Gal_0001");
    // missing.jpg is listed but has no file in the folder, so it is dropped from the opened list,
    // which is why two pictures remain rather than three.
    WriteFile(root / "Gal_0001/Pictures.ini", "autumn.jpg | Autumn\r\nmissing.jpg | gone\r\nkite.jpg\r\n");
    const OpenAlbumResult result = store.OpenAlbum("Gal_0001");
    ASSERT_TRUE(result.albumFileFound);
    EXPECT_EQ(store.CurrentAlbum(), "Gal_0001");
    EXPECT_EQ(store.AlbumTitle(), "Nature walk");
    EXPECT_EQ(store.DisplayTime(), "5");
    ASSERT_EQ(store.Pictures().size(), 2u);
    EXPECT_EQ(store.Pictures()[0],
              (AlbumPicture{"autumn.jpg", "Autumn", root / "Gal_0001/_THUMB_autumn.jpg"}));
    // The kite line carries no bar, yet after opening it writes back with " | ", so an opened
    // picture holds an empty caption rather than none.
    EXPECT_EQ(store.Pictures()[1].ListText(), "kite.jpg | ");
    EXPECT_TRUE(fs::exists(root / "Gal_0001/_THUMB_autumn.jpg"));
    EXPECT_TRUE(fs::exists(root / "Gal_0001/_THUMB_kite.jpg"));
    // The label carries the count of listed pictures only, here 2, not counting the skipped line.
    EXPECT_EQ(store.CountLabel(texts), texts(594) + " 2 " + texts(595));
}

// Two copies of the same album let each store make its thumbnails in its own folder, so the
// one-job and four-job runs cannot see each other's files.
TEST_F(AlbumStoreTest, ManyThreadsGiveTheSameListAsOne) {
    fs::copy(program.Folder() + "gal/Gal_0002", root / "Gal_0002");
    fs::copy(program.Folder() + "gal/Gal_0002", root / "Gal_0003");
    store.SetJobs(1);
    store.OpenAlbum("Gal_0002");
    const std::vector<AlbumPicture> sequential = store.Pictures();
    AlbumStore parallel(program.Folder(), root.Path());
    parallel.SetJobs(4);
    int lastDone = 0, total = 0;
    parallel.OpenAlbum("Gal_0003",
                       [&](int done, int of) { lastDone = std::max(lastDone, done), total = of; });
    ASSERT_EQ(parallel.Pictures().size(), sequential.size());
    for (std::size_t i = 0; i < sequential.size(); ++i) {
        EXPECT_EQ(parallel.Pictures()[i].fileName, sequential[i].fileName);
        EXPECT_EQ(parallel.Pictures()[i].caption, sequential[i].caption);
    }
    // Both values equal the sample album's five pictures, which shows the callback reports every
    // picture once the whole album is done.
    EXPECT_EQ(lastDone, 5);
    EXPECT_EQ(total, 5);
}

TEST_F(AlbumStoreTest, AnAlbumWithoutPictureListOpensEmpty) {
    MakeAlbum("Gal_0004", "[BILDANO]\r\nTitel=Trip\r\nTime=9\r\n", "");
    // Removing the list leaves only the album file, which must still count as a found album with
    // no message.
    fs::remove(root / "Gal_0004/Pictures.ini");
    const OpenAlbumResult result = store.OpenAlbum("Gal_0004");
    EXPECT_TRUE(result.albumFileFound);
    EXPECT_TRUE(result.message.Empty());
    EXPECT_EQ(store.CurrentAlbum(), "Gal_0004");
    EXPECT_EQ(store.AlbumTitle(), "Trip");
    EXPECT_TRUE(store.Pictures().empty());
}

TEST_F(AlbumStoreTest, NoAlbumFileLeavesTheListAndAlbumButClearsTheTitle) {
    fs::copy(program.Folder() + "gal/Gal_0001", root / "Gal_0001");
    store.OpenAlbum("Gal_0001");
    // Gal_0042 has no folder, so the call reports no album file; the previous album's name and
    // pictures stay and only the title is cleared, while the display time keeps the old "5".
    const OpenAlbumResult result = store.OpenAlbum("Gal_0042");
    EXPECT_FALSE(result.albumFileFound);
    EXPECT_EQ(store.CurrentAlbum(), "Gal_0001");
    EXPECT_EQ(store.Pictures().size(), 5u);
    EXPECT_EQ(store.AlbumTitle(), "");
    EXPECT_EQ(store.DisplayTime(), "5");
}

TEST_F(AlbumStoreTest, TheResetAlbumStartsAFreshAlbumWithAnEmptyTitle) {
    fs::create_directories(root / "Gal_0001");
    // The title differs in case and carries blanks, and it still marks "del" as the reset album,
    // so the check trims and ignores case.
    MakeAlbum("del", "[BILDANO]\r\nTitel=  specialdummy  \r\nTime=5\r\n", "");
    store.OpenAlbum("del");
    EXPECT_EQ(store.AlbumTitle(), "");
    // Gal_0001 exists, so the fresh album takes the next number; its folder is not made until a
    // picture is added.
    EXPECT_EQ(store.CurrentAlbum(), "Gal_0002");
    EXPECT_FALSE(fs::exists(root / "Gal_0002"));
    ASSERT_TRUE(store.AddPictureToAlbum(Sample("kite.jpg"), -1).Empty());
    // The default "missing" would come back if the key were absent, so this proves the key is
    // written with an empty value.
    EXPECT_EQ(IniFile::Read(root / "Gal_0002/Bildano.ini", "BILDANO", "Titel", "missing"), "");
    EXPECT_EQ(ReadFile(root / "Gal_0002/Pictures.ini"), "kite.jpg\r\n");
}

TEST_F(AlbumStoreTest, AddingTheSamePictureTwiceKeepsBothUnderFreeNames) {
    WriteFile(root / "src/sunset.jpg", ReadFile(Sample("autumn.jpg")));
    store.StartNewAlbum("Holiday");
    ASSERT_TRUE(store.AddPictureToAlbum(root / "src/sunset.jpg", -1).Empty());
    // The second add takes row 0 and finds sunset.jpg taken, so it becomes sunset_1.jpg at the top
    // of the list, while -1 appended the first.
    ASSERT_TRUE(store.AddPictureToAlbum(root / "src/sunset.jpg", 0).Empty());
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"sunset_1.jpg", "sunset.jpg"}));
    EXPECT_EQ(ReadFile(root / "Gal_0001/Pictures.ini"), "sunset_1.jpg\r\nsunset.jpg\r\n");
    EXPECT_TRUE(fs::exists(root / "Gal_0001/_THUMB_sunset_1.jpg"));
    EXPECT_EQ(IniFile::Read(root / "Gal_0001/Bildano.ini", "BILDANO", "Titel", ""), "Holiday");
    EXPECT_EQ(store.CountLabel(texts), texts(594) + " 2 " + texts(595));
}

// A picture named like another picture's thumbnail must not become one: its copy would be written
// over by that thumbnail, or removed as a stale thumbnail when the album is left.
TEST_F(AlbumStoreTest, APictureNamedLikeAThumbnailKeepsItsOwnFile) {
    WriteFile(root / "src/sunset.jpg", ReadFile(Sample("autumn.jpg")));
    WriteFile(root / "src/_THUMB_sunset.jpg", ReadFile(Sample("kite.jpg")));
    // The lowercase prefix checks that names are compared with the thumbnail prefix regardless of
    // case.
    WriteFile(root / "src/_thumb_gone.jpg", ReadFile(Sample("path.jpg")));
    store.StartNewAlbum("Holiday");
    ASSERT_TRUE(store.AddPictureToAlbum(root / "src/sunset.jpg", -1).Empty());
    ASSERT_TRUE(store.AddPictureToAlbum(root / "src/_THUMB_sunset.jpg", -1).Empty());
    ASSERT_TRUE(store.AddPictureToAlbum(root / "src/_thumb_gone.jpg", -1).Empty());
    store.StartNewAlbum("Next");  // leaves the album: stale thumbnails are removed then
    // A second store reads the album purely from disk, so the test sees what was written rather
    // than what the first store remembers.
    AlbumStore reopened(program.Folder(), root.Path());
    reopened.OpenAlbum("Gal_0001");
    ASSERT_EQ(reopened.Pictures().size(), 3u);
    for (const AlbumPicture& picture : reopened.Pictures())
        EXPECT_TRUE(fs::exists(root / ("Gal_0001/" + picture.fileName))) << picture.fileName;
    // Rows 1 and 2 hold the second and third added pictures; their bytes must still be those of
    // their own sources, not of a thumbnail.
    EXPECT_EQ(ReadFile(root / ("Gal_0001/" + reopened.Pictures()[1].fileName)), ReadFile(Sample("kite.jpg")));
    EXPECT_EQ(ReadFile(root / ("Gal_0001/" + reopened.Pictures()[2].fileName)), ReadFile(Sample("path.jpg")));
}

// The copy is made apart from the list (a window copies on a worker thread while it shows the
// list), and lands where the list asks.
TEST_F(AlbumStoreTest, ACopyJoinsTheListOnlyWhenInserted) {
    store.StartNewAlbum("");
    ASSERT_TRUE(store.AddPictureToAlbum(Sample("kite.jpg"), -1).Empty());
    // The copy and its thumbnail are written, but the list stays untouched; its caption is none
    // because nothing was ever given.
    AlbumCopy copy = store.CopyPictureIntoAlbum(Sample("path.jpg"));
    ASSERT_TRUE(copy.picture);
    EXPECT_EQ(*copy.picture, (AlbumPicture{"path.jpg", std::nullopt, root / "Gal_0001/_THUMB_path.jpg"}));
    EXPECT_TRUE(fs::exists(root / "Gal_0001/path.jpg"));
    EXPECT_EQ(FileNames(), std::vector<std::string>{"kite.jpg"});
    // Inserting writes Pictures.ini straight away, with the new picture at row 0 ahead of
    // kite.jpg.
    EXPECT_TRUE(store.InsertPicture(*copy.picture, 0).Empty());
    EXPECT_EQ(ReadFile(root / "Gal_0001/Pictures.ini"), "path.jpg\r\nkite.jpg\r\n");
    // A negative row or one past the end appends at the current size: with three pictures, -1 and
    // 7 both give 3, while 1 stays 1.
    EXPECT_EQ(InsertionRow(-1, 3), 3u);
    EXPECT_EQ(InsertionRow(7, 3), 3u);
    EXPECT_EQ(InsertionRow(1, 3), 1u);
}

struct MoveCase {
    std::size_t from, to;
    const char* order;  // the file names' first letters afterwards
};
// Joins the fixture's album root with the parameter, so each move case runs on its own fresh copy
// of the sample album.
class MovePictureTest : public AlbumStoreTest, public testing::WithParamInterface<MoveCase> {};

// A moved picture takes the place it was dropped on; the ones between shift by one; the list is
// marked for writing only when its order changed.
TEST_P(MovePictureTest, TakesThePlaceDroppedOn) {
    fs::copy(program.Folder() + "gal/Gal_0001", root / "Gal_0001");
    // The five names start with distinct letters, so the string of first letters identifies the
    // whole order.
    WriteFile(root / "Gal_0001/Pictures.ini",
              "autumn.jpg\r\nby_the_water.jpg\r\ncold_ripple.jpg\r\nkite.jpg\r\npath.jpg\r\n");
    store.OpenAlbum("Gal_0001");
    const bool moved = store.MovePicture(GetParam().from, GetParam().to);
    std::string order;
    for (const std::string& name : FileNames()) order += name[0];
    EXPECT_EQ(order, GetParam().order);
    // Moving from 0 to 3 takes "a" out and sets it at index 3, giving "bckap". A move onto its own
    // place, or to a row past the end as in 1 to 9, leaves "abckp" and must report no move.
    EXPECT_EQ(moved, order != "abckp");
    EXPECT_EQ(store.ListEdited(), moved);
}
INSTANTIATE_TEST_SUITE_P(Cases, MovePictureTest,
                         testing::Values(MoveCase{0, 3, "bckap"}, MoveCase{4, 0, "pabck"},
                                         MoveCase{1, 2, "acbkp"}, MoveCase{2, 2, "abckp"},
                                         MoveCase{1, 9, "abckp"}));

TEST_F(AlbumStoreTest, UniqueNamesKeepInnerDots) {
    WriteFile(root / "a.b.jpg", "x");
    WriteFile(root / "a.b_1.jpg", "x");
    // The suffix goes before the last extension only, so inner dots stay; "_1" is taken, so the
    // count goes on to "_2".
    EXPECT_EQ(AlbumStore::UniqueAlbumFileName(root / "a.b.jpg"), root / "a.b_2.jpg");
}

TEST_F(AlbumStoreTest, AReadOnlySourceGivesAWritableCopy) {
    WriteFile(root / "src/ro.jpg", ReadFile(Sample("kite.jpg")));
    // Only the owner may read the source, so a copy that kept its mode would be read-only in the
    // album.
    fs::permissions(root / "src/ro.jpg", fs::perms::owner_read, fs::perm_options::replace);
    store.StartNewAlbum("");
    ASSERT_TRUE(store.AddPictureToAlbum(root / "src/ro.jpg", -1).Empty());
    EXPECT_NE(fs::status(root / "Gal_0001/ro.jpg").permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(AlbumStoreTest, AFailedCopyChangesNeitherListNorPictureList) {
    store.StartNewAlbum("");
    ASSERT_TRUE(store.AddPictureToAlbum(Sample("kite.jpg"), -1).Empty());
    const StoreMessage message = store.AddPictureToAlbum(root / "gone.jpg", -1);
    // The store's text number for a failed copy; the list in memory and Pictures.ini both stay at
    // the single kite picture.
    EXPECT_EQ(message.textNumber, 10000);
    EXPECT_EQ(store.Pictures().size(), 1u);
    EXPECT_EQ(ReadFile(root / "Gal_0001/Pictures.ini"), "kite.jpg\r\n");
}

TEST_F(AlbumStoreTest, APictureThatCannotBeReadIsNotAddedAndTheMessageNamesIt) {
    store.StartNewAlbum("");
    ASSERT_TRUE(store.AddPictureToAlbum(Sample("kite.jpg"), -1).Empty());
    // The HEIC name checks that a source the store would convert is also refused when its bytes
    // hold no picture.
    for (const char* name : {"broken.jpg", "phone.HEIC"}) {
        WriteFile(root / name, "no picture in here");
        const StoreMessage message = store.AddPictureToAlbum(root / name, -1);
        // The error must name the source path, and no copy may be left in the album folder.
        EXPECT_NE(message.error.find(root / name), std::string::npos) << message.error;
        EXPECT_FALSE(fs::exists(root / (std::string("Gal_0001/") + name)));
    }
    EXPECT_EQ(store.Pictures().size(), 1u);
    EXPECT_EQ(ReadFile(root / "Gal_0001/Pictures.ini"), "kite.jpg\r\n");
}

// A phone's HEIC turned by its container and carrying its own EXIF (which still says "turn by 6"):
// the album gets an upright JPEG named after it, with its profile and camera fields, no orientation.
TEST_F(AlbumStoreTest, APictureOfAnotherFormatIsAddedAsAnUprightJpegCopyNamedAfterIt) {
    test::HeifOptions phone;
    phone.orientation = 6;  // stored lying, to be turned a quarter clockwise
    phone.iccProfile = test::DisplayP3Profile();
    phone.exif = test::PhoneExif(6).substr(6);  // HEIF keeps the TIFF part
    // 96 wide and 64 high, each quadrant one colour, so both the turn and where the colours land
    // can be checked.
    const RgbBuffer stored = test::Quadrants(96, 64, test::kRed, test::kGreen, test::kBlue, test::kWhite);
    WriteFile(root / "IMG_0042.HEIC", test::MakeHeif(stored, phone));
    store.StartNewAlbum("");
    ASSERT_TRUE(store.AddPictureToAlbum(Sample("kite.jpg"), -1).Empty());
    // Occupies the name the converted copy would take, so it must pick another name and leave this
    // file as it was.
    WriteFile(root / "Gal_0001/IMG_0042.jpg", "a picture of that name is there already");
    const StoreMessage message = store.AddPictureToAlbum(root / "IMG_0042.HEIC", -1);
    ASSERT_TRUE(message.Empty()) << message.error;
    ASSERT_EQ(store.Pictures().size(), 2u);
    const std::string name = store.Pictures()[1].fileName;
    EXPECT_NE(name, "IMG_0042.jpg");  // unique, as any added picture's name
    EXPECT_EQ(name.substr(name.size() - 4), ".jpg");
    EXPECT_EQ(ReadFile(root / "Gal_0001/IMG_0042.jpg"), "a picture of that name is there already");

    const std::string copy = root / ("Gal_0001/" + name);
    TLEADImage image;
    image.Load(copy);
    // The stored 96 by 64 picture comes out 64 wide and 96 high, which only a quarter turn gives.
    ASSERT_EQ(image.Width(), 64);  // upright: the quarter turn is in the pixels
    ASSERT_EQ(image.Height(), 96);
    // Turned clockwise, the stored bottom-left (blue) quadrant is now top left.
    EXPECT_TRUE(test::Near(test::At(*image.Snapshot(), 10, 10), test::kBlue, 40));
    EXPECT_EQ(image.IccProfile(), test::DisplayP3Profile());
    const std::string bytes = ReadFile(copy);
    // The first "Exif" marks the start of the copy's EXIF segment payload; the camera fields and
    // orientation are read from there.
    const std::size_t app1 = bytes.find("Exif");
    ASSERT_NE(app1, std::string::npos);
    const std::string kept = CameraExif(bytes.substr(app1));  // what the copy holds, read back
    EXPECT_NE(kept.find("Pocket 12"), std::string::npos);
    EXPECT_NE(kept.find("2026:07:14 18:30:05"), std::string::npos);
    EXPECT_EQ(
        ReadExifOrientation(reinterpret_cast<const unsigned char*>(bytes.data() + app1), bytes.size() - app1),
        ExifOrientation::Normal);
    // No GPS directory (its pointer tag 0x8825, in the source's big-endian order) in the segment.
    const std::size_t length =
        static_cast<unsigned char>(bytes[app1 - 2]) * 256u + static_cast<unsigned char>(bytes[app1 - 1]);
    EXPECT_EQ(bytes.substr(app1, length - 2).find("\x88\x25"), std::string::npos);
    EXPECT_NE(test::PhoneExif(6).find("\x88\x25"), std::string::npos);  // which the source has
    // The thumbnail takes the unique JPEG name, not the source's HEIC name.
    EXPECT_TRUE(fs::exists(root / ("Gal_0001/_THUMB_" + name)));
}

TEST_F(AlbumStoreTest, AnAlbumFolderThatCannotBeMadeIsReported) {
    // A plain file holds the album's name, so the album folder cannot be made there.
    WriteFile(root / "Gal_0001", "a file in the way");
    store.StartNewAlbum("");
    // The file does not count as an album, so the new album still takes this number and the
    // failure only shows on the first add.
    EXPECT_EQ(store.CurrentAlbum(), "Gal_0001");
    const StoreMessage message = store.AddPictureToAlbum(Sample("kite.jpg"), -1);
    EXPECT_NE(message.error.find("Gal_0001"), std::string::npos) << message.error;
    EXPECT_TRUE(store.Pictures().empty());
}

// Removing the last picture writes an empty list and deletes the picture file, while its thumbnail
// stays until the next opening purges it.
TEST_F(AlbumStoreTest, RemovingTheLastPictureLeavesAnEmptyListAndTheThumbnailUntilNextOpen) {
    store.StartNewAlbum("One");
    ASSERT_TRUE(store.AddPictureToAlbum(Sample("kite.jpg"), -1).Empty());
    ASSERT_TRUE(store.RemovePictureFromAlbum(0).Empty());
    EXPECT_EQ(ReadFile(root / "Gal_0001/Pictures.ini"), "");
    EXPECT_FALSE(fs::exists(root / "Gal_0001/kite.jpg"));
    EXPECT_TRUE(fs::exists(root / "Gal_0001/_THUMB_kite.jpg"));
    store.OpenAlbum("Gal_0001");
    EXPECT_FALSE(fs::exists(root / "Gal_0001/_THUMB_kite.jpg"));
}

TEST_F(AlbumStoreTest, PurgeKeepsThumbnailsOfPresentPicturesOnly) {
    // Only my_pic.jpg is listed, yet sunset.jpg also lies in the folder, so the purge is tested
    // against the picture files present and not only the listed ones.
    MakeAlbum("Gal_0001", "[BILDANO]\r\nTitel=x\r\n", "my_pic.jpg\r\n");
    for (const char* name : {"my_pic.jpg", "sunset.jpg", "_THUMB_my_pic.jpg", "_THUMB_my__pic.jpg",
                             "_THUMB_1sunset.jpg", "_THUMB_sunset.jpg", "_THUMB_removed.jpg"})
        WriteFile(root / ("Gal_0001/" + std::string(name)), "x");
    store.OpenAlbum("Gal_0001");
    EXPECT_TRUE(fs::exists(root / "Gal_0001/_THUMB_my_pic.jpg"));
    EXPECT_TRUE(fs::exists(root / "Gal_0001/_THUMB_my__pic.jpg"));
    // sunset.jpg is not listed, but its file exists, so its thumbnail stays; the two removed ones
    // match no picture file.
    EXPECT_TRUE(fs::exists(root / "Gal_0001/_THUMB_sunset.jpg"));
    EXPECT_FALSE(fs::exists(root / "Gal_0001/_THUMB_1sunset.jpg"));
    EXPECT_FALSE(fs::exists(root / "Gal_0001/_THUMB_removed.jpg"));
}

TEST_F(AlbumStoreTest, RemoveAllNeverTouchesTheAlbumRoot) {
    WriteFile(root / "keep.jpg", "the user's picture in the album root");
    // With no album open, both calls must leave the root's own files alone.
    store.ClearAlbumFolderPictures();
    store.RemoveAllPictures();
    EXPECT_TRUE(fs::exists(root / "keep.jpg"));
    store.StartNewAlbum("");
    ASSERT_TRUE(store.AddPictureToAlbum(Sample("kite.jpg"), -1).Empty());
    ASSERT_TRUE(store.AddPictureToAlbum(Sample("path.jpg"), -1).Empty());
    // Empties the list and removes the album's thumbnails, but the album file stays, so the album
    // itself remains.
    store.RemoveAllPictures();
    EXPECT_TRUE(store.Pictures().empty());
    EXPECT_FALSE(fs::exists(root / "Gal_0001/_THUMB_kite.jpg"));
    EXPECT_TRUE(fs::exists(root / "Gal_0001/Bildano.ini"));
    EXPECT_TRUE(fs::exists(root / "keep.jpg"));
}

TEST_F(AlbumStoreTest, ANewAlbumWritesNothingUntilItsFirstPicture) {
    fs::create_directories(root / "Gal_0001");
    fs::create_directories(root / "Gal_0002");
    store.StartNewAlbum("Fresh");
    // The first two numbers exist, so the new album takes Gal_0003; neither starting it nor saving
    // an empty list creates its folder.
    EXPECT_EQ(store.CurrentAlbum(), "Gal_0003");
    EXPECT_FALSE(fs::exists(root / "Gal_0003"));
    store.SavePictureList();
    EXPECT_FALSE(fs::exists(root / "Gal_0003"));
}

// A caption pasted with a line break: the break written raw would split the picture's line, and
// the next opening would keep only its first part.
TEST_F(AlbumStoreTest, APastedLineBreakBecomesABlankAndTheWholeCaptionSurvivesReopening) {
    fs::copy(program.Folder() + "gal/Gal_0001", root / "Gal_0001");
    store.OpenAlbum("Gal_0001");
    // Each control character turns into one blank, so the newline and tab give "Line one line two
    // end" on one line of Pictures.ini.
    EXPECT_TRUE(store.SetCaption(4, "Line one\nline two\tend"));
    store.SavePictureList();
    AlbumStore reopened(program.Folder(), root.Path());
    reopened.OpenAlbum("Gal_0001");
    ASSERT_EQ(reopened.Pictures().size(), 5u);
    EXPECT_EQ(reopened.Pictures()[4].fileName, "path.jpg");
    EXPECT_EQ(reopened.Pictures()[4].caption, "Line one line two end");
}

TEST_F(AlbumStoreTest, CaptionEditsReachThePictureListOnlyWhenItIsSaved) {
    fs::copy(program.Folder() + "gal/Gal_0001", root / "Gal_0001");
    store.OpenAlbum("Gal_0001");
    const std::string before = ReadFile(root / "Gal_0001/Pictures.ini");
    // SetCaption reports true only when the caption changes, so repeating the same text returns
    // false.
    EXPECT_TRUE(store.SetCaption(0, "New caption"));
    EXPECT_FALSE(store.SetCaption(0, "New caption"));
    EXPECT_EQ(ReadFile(root / "Gal_0001/Pictures.ini"), before);
    store.SavePictureList();
    EXPECT_EQ(ReadFile(root / "Gal_0001/Pictures.ini").substr(0, 25), "autumn.jpg | New caption\r");
    // The path is the album folder joined with the listed name.
    EXPECT_EQ(store.ResolveAlbumPicturePath(1), root / "Gal_0001/by_the_water.jpg");
    // Gallery entries carry the edited caption and the full path of each picture file.
    const auto pictures = store.GalleryPictures();
    ASSERT_EQ(pictures.size(), 5u);
    EXPECT_EQ(pictures[0].caption, "New caption");
    EXPECT_EQ(pictures[4].path, root / "Gal_0001/path.jpg");
}

TEST_F(AlbumStoreTest, TheChooserListsRealAlbumsOnly) {
    MakeAlbum("Gal_0001", "[BILDANO]\r\nTitel=Holiday 2008\r\n", "");
    MakeAlbum("Gal_0002", "[BILDANO]\r\nTime=5\r\n", "");
    MakeAlbum("Gal_0003", "[BILDANO]\r\nTitel=SPECIALDUMMY\r\n", "");
    MakeAlbum("My trip", "[BILDANO]\r\nTitel=Hand made\r\n", "");
    MakeAlbum("del", "[BILDANO]\r\nTitel=SPECIALDUMMY\r\n", "");
    MakeAlbum("Model", "[BILDANO]\r\nTitel=hidden\r\n", "");
    MakeAlbum("Gal_0004.old", "[BILDANO]\r\nTitel=dotted\r\n", "");
    fs::create_directories(root / "Gal_0005");
    WriteFile(root / "Gal_0006", "a file");
    std::map<std::string, std::string> listed;
    // Keyed by folder, so the comparison ignores the order in which the albums come back.
    for (const AlbumListing& album : store.ListAlbums()) listed[album.folder] = album.displayText;
    // Only folders with an album file and either a numbered Gal_ name or a hand-made name are
    // listed; the reset album "del", "Model", the dotted folder, the folder without an album file
    // and the plain file are left out. A missing title leaves the folder name and a trailing
    // blank.
    EXPECT_EQ(listed, (std::map<std::string, std::string>{{"Gal_0001", "Gal_0001 Holiday 2008"},
                                                          {"Gal_0002", "Gal_0002 "},
                                                          {"Gal_0003", "Gal_0003 SPECIALDUMMY"},
                                                          {"My trip", "My trip Hand made"}}));
}

TEST_F(AlbumStoreTest, DeletingRemovesExactlyTheChosenFolder) {
    MakeAlbum("My trip", "[BILDANO]\r\nTitel=a\r\n", "");
    MakeAlbum("My", "[BILDANO]\r\nTitel=b\r\n", "");
    // "My" shares the start of "My trip" but must survive, so the match is on the whole folder
    // name.
    EXPECT_TRUE(store.DeleteAlbumFolder("My trip"));
    EXPECT_FALSE(fs::exists(root / "My trip"));
    EXPECT_TRUE(fs::exists(root / "My/Bildano.ini"));
    // ".." and an empty name would lead to the album root or above it, and both are refused.
    EXPECT_FALSE(store.DeleteAlbumFolder(".."));
    EXPECT_FALSE(store.DeleteAlbumFolder(""));
    EXPECT_TRUE(fs::exists(root.Path()));
}

TEST_F(AlbumStoreTest, TheDeleteCommandEmptiesTheWorkspaceAndStartsAFreshNumber) {
    fs::copy(program.Folder() + "gal/Gal_0001", root / "Gal_0001");
    MakeAlbum("Gal_0002", "[BILDANO]\r\nTitel=Other\r\n", "");
    MakeAlbum("del", "[BILDANO]\r\nTitel=SPECIALDUMMY\r\n", "");
    store.OpenAlbum("Gal_0001");
    // Deleting another album still clears the open workspace; the next number was chosen while
    // Gal_0002 stood, so it is Gal_0003.
    EXPECT_TRUE(store.DeleteAlbum("Gal_0002"));
    EXPECT_TRUE(store.Pictures().empty());
    EXPECT_EQ(store.AlbumTitle(), "");
    EXPECT_EQ(store.CurrentAlbum(), "Gal_0003");  // taken while Gal_0002 still stood
    EXPECT_FALSE(fs::exists(root / "Gal_0002"));
    EXPECT_TRUE(fs::exists(root / "Gal_0001/autumn.jpg"));
    // An album with no folder gives false.
    EXPECT_FALSE(store.DeleteAlbum("Gal_0009"));
}

}  // namespace
}  // namespace wexbo

namespace wexbo {
namespace {

TEST_F(AlbumStoreTest, AnEditedListIsWrittenBeforeAnotherAlbumTakesItsPlace) {
    fs::copy(program.Folder() + "gal/Gal_0001", root / "Gal_0001");
    fs::copy(program.Folder() + "gal/Gal_0002", root / "Gal_0002");
    store.OpenAlbum("Gal_0001");
    // The edit is only in memory until the next step replaces the album.
    store.SetCaption(0, "Typed, never saved");
    // Opening Gal_0002 writes Gal_0001's edited list before reading the new one.
    EXPECT_TRUE(store.OpenAlbum("Gal_0002").message.Empty());
    EXPECT_EQ(ReadFile(root / "Gal_0001/Pictures.ini").substr(0, 32), "autumn.jpg | Typed, never saved\r");

    ASSERT_TRUE(store.MovePicture(1, 0));
    const std::string second = store.Pictures()[0].fileName;
    EXPECT_TRUE(store.StartNewAlbum("Fresh").Empty());
    // StartNewAlbum writes the moved order too: the first line now starts with the name moved to
    // the top, and the list counts as saved afterwards.
    EXPECT_EQ(ReadFile(root / "Gal_0002/Pictures.ini").substr(0, second.size()), second);
    EXPECT_FALSE(store.ListEdited());
}

TEST_F(AlbumStoreTest, AnUneditedListIsNotRewritten) {
    // The odd spacing in this line would change if the list were written again, so any rewrite
    // shows in the file.
    MakeAlbum("Gal_0001", "[BILDANO]\r\nTitel=x\r\n", "as the user wrote it |  a  \r\n");
    store.OpenAlbum("Gal_0001");
    EXPECT_TRUE(store.SaveEditedList().Empty());
    store.StartNewAlbum("Other");
    EXPECT_EQ(ReadFile(root / "Gal_0001/Pictures.ini"), "as the user wrote it |  a  \r\n");
}

TEST_F(AlbumStoreTest, AnEntryLeadingOutOfTheAlbumLosesItsLineOnly) {
    const std::string precious = ReadFile(Sample("kite.jpg"));
    WriteFile(root / "Documents/precious.jpg", precious);
    WriteFile(root / "Documents/linked.jpg", precious);
    // The first entry points out of the album folder, and link.jpg becomes a symbolic link to a
    // file outside it; only own.jpg is a real file in the album.
    MakeAlbum("Gal_0001", "[BILDANO]\r\nTitel=x\r\n",
              "../Documents/precious.jpg | a\r\nlink.jpg | b\r\nown.jpg | c\r\n");
    fs::create_symlink(root / "Documents/linked.jpg", root / "Gal_0001/link.jpg");
    WriteFile(root / "Gal_0001/own.jpg", precious);
    store.OpenAlbum("Gal_0001");
    ASSERT_EQ(FileNames(), (std::vector<std::string>{"../Documents/precious.jpg", "link.jpg", "own.jpg"}));
    // Opening made no thumbnail beside the outside file.
    EXPECT_FALSE(fs::exists(root / "Documents/_THUMB_precious.jpg"));
    EXPECT_FALSE(store.EntryMayBeRewritten(0));
    EXPECT_FALSE(store.EntryMayBeRewritten(1));
    EXPECT_TRUE(store.EntryMayBeRewritten(2));

    // Each removal shifts the list up, so removing row 0 twice takes both outside entries away;
    // their target files keep their bytes and only the lines are dropped.
    EXPECT_TRUE(store.RemovePictureFromAlbum(0).Empty());
    EXPECT_TRUE(store.RemovePictureFromAlbum(0).Empty());
    EXPECT_EQ(ReadFile(root / "Documents/precious.jpg"), precious);
    EXPECT_EQ(ReadFile(root / "Documents/linked.jpg"), precious);
    EXPECT_EQ(ReadFile(root / "Gal_0001/Pictures.ini"), "own.jpg | c\r\n");
}

TEST_F(AlbumStoreTest, AnUnreachableAlbumRootIsReportedOnceNotThrown) {
    // A link pointing at itself makes every path under it unreachable.
    fs::create_directory_symlink(root / "loop", root / "loop");  // a link to itself
    AlbumStore looped(program.Folder(), root / "loop/");
    looped.StartNewAlbum("Trip");
    StoreMessage message;
    EXPECT_NO_THROW(message = looped.AddPictureToAlbum(Sample("kite.jpg"), -1));
    // The failure is flagged as an album that cannot be written, with the root path named in the
    // error, and nothing is added.
    EXPECT_TRUE(message.albumUnwritable);
    EXPECT_NE(message.error.find(root / "loop/"), std::string::npos) << message.error;
    EXPECT_TRUE(looped.Pictures().empty());
    // Opening and listing must also fail without an exception, and the listing simply comes back
    // empty.
    EXPECT_NO_THROW(looped.OpenAlbum("Gal_0001"));
    EXPECT_TRUE(looped.ListAlbums().empty());
}

TEST_F(AlbumStoreTest, TheDeleteQuestionNamesTheAlbum) {
    MakeAlbum("Gal_0001", "[BILDANO]\r\nTitel=Holiday 50%1\r\n", "");
    MakeAlbum("Gal_0002", "[BILDANO]\r\nTime=5\r\n", "");
    // The title, "%1" and all, appears unchanged in quotes, so inserting it into the question text
    // does not expand the sequences inside it.
    EXPECT_EQ(store.DeleteAlbumQuestion("Gal_0001", texts),
              "Do you really want to delete the album \"Holiday 50%1\" and all its pictures permanently?");
    // Without a title the question names the album folder instead.
    EXPECT_NE(store.DeleteAlbumQuestion("Gal_0002", texts).find("\"Gal_0002\""), std::string::npos);
}

}  // namespace
}  // namespace wexbo
