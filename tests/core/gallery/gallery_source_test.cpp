/*
 * Checks how ReadGallerySource fills a GallerySource with a title and an ordered list of picture
 * paths and captions. The source can be an album folder holding Bildano.ini and Pictures.ini, or a
 * plain folder of pictures. Each test builds its folders in a TempDir, reads them, and compares
 * the pictures to expected pairs in one step through Listed. Together the tests cover list order,
 * names left out or skipped, the reset album, a missing list, and which folder entries count as
 * pictures.
 */
#include "gallery/gallery_source.h"

#include <gtest/gtest.h>

#include "gallery_fixtures.h"

namespace wexbo {
namespace {

using test::FolderListing;
using test::TempDir;
using test::WriteFile;

// Flattens the pictures into (path, caption) pairs in their order, so one EXPECT_EQ checks
// membership, order and captions together.
std::vector<std::pair<std::string, std::string>> Listed(const GallerySource& source) {
    std::vector<std::pair<std::string, std::string>> pictures;
    for (const GalleryPicture& picture : source.pictures)
        pictures.emplace_back(picture.path, picture.caption);
    return pictures;
}

using Pictures = std::vector<std::pair<std::string, std::string>>;

TEST(GallerySourceTest, AnAlbumGivesItsTitleAndPicturesInAlbumOrderWithoutWritingAnything) {
    TempDir dir;
    const std::string album = dir / "Gal_0004/";
    // The title is padded with spaces and the test expects "Summer trip", so surrounding blanks
    // are trimmed; Time is present but nothing here reads it back.
    WriteFile(album + "Bildano.ini", "[BILDANO]\r\nTitel=  Summer trip  \r\nTime=5\r\n");
    // gone.jpg has no file and beta.jpg is on disk but not listed, so neither appears; the caption
    // after " | " keeps its ">" as written.
    WriteFile(album + "Pictures.ini", "zeta.jpg | Last > first\r\ngone.jpg | missing\r\nalpha.jpg\r\n");
    WriteFile(album + "zeta.jpg", "z");
    WriteFile(album + "alpha.jpg", "a");
    WriteFile(album + "beta.jpg", "not in the list");
    // Snapshot taken before reading, to prove that reading the album creates or changes no file in
    // it.
    const std::string before = FolderListing(album);
    GallerySource source;
    std::string error;
    // The folder is passed without a trailing slash, yet paths come back as album + name, so the
    // reader adds the separator itself.
    ASSERT_TRUE(ReadGallerySource(dir / "Gal_0004", source, error)) << error;
    EXPECT_EQ(source.title, "Summer trip");
    EXPECT_EQ(Listed(source), (Pictures{{album + "zeta.jpg", "Last > first"}, {album + "alpha.jpg", ""}}));
    EXPECT_EQ(FolderListing(album), before);
}

// A crafted list must not bring a picture from outside the album into the gallery (and so onto a
// server), nor tell whether a file outside exists.
TEST(GallerySourceTest, ANameLeadingOutOfTheAlbumIsLeftOutAndSaid) {
    TempDir dir;
    const std::string album = dir / "Gal_0004/";
    WriteFile(album + "Bildano.ini", "[BILDANO]\r\nTitel=Trip\r\n");
    // Two of the three lines climb out with "../"; one skip message is expected for each, and only
    // the in-album line is kept.
    WriteFile(album + "Pictures.ini", "../private.jpg | secret\r\nin.jpg | ours\r\n../notes.txt\r\n");
    WriteFile(album + "in.jpg", "i");
    // The outside files really exist, so leaving them out cannot be explained by a missing file.
    WriteFile(dir / "private.jpg", "p");
    WriteFile(dir / "notes.txt", "n");
    GallerySource source;
    std::string error;
    ASSERT_TRUE(ReadGallerySource(album, source, error)) << error;
    EXPECT_EQ(Listed(source), (Pictures{{album + "in.jpg", "ours"}}));
    ASSERT_EQ(source.skipped.size(), 2u);
    // The first skip message must name both the list file and the offending entry, so the user can
    // find the line.
    EXPECT_NE(source.skipped[0].find(album + "Pictures.ini"), std::string::npos) << source.skipped[0];
    EXPECT_NE(source.skipped[0].find("../private.jpg"), std::string::npos) << source.skipped[0];
}

TEST(GallerySourceTest, TheResetAlbumHasNoTitleAndAMissingListIsAnError) {
    TempDir dir;
    // A "del" folder whose title is specialdummy reads as no title and no pictures, even though
    // reading succeeds.
    WriteFile(dir / "del/Bildano.ini", "[BILDANO]\r\nTitel= specialdummy \r\n");
    WriteFile(dir / "del/Pictures.ini", "");
    GallerySource source;
    std::string error;
    ASSERT_TRUE(ReadGallerySource(dir / "del/", source, error));
    EXPECT_EQ(source.title, "");
    EXPECT_TRUE(source.pictures.empty());
    // Bildano.ini exists but Pictures.ini does not: reading fails and the error names the expected
    // list path.
    WriteFile(dir / "Gal_0001/Bildano.ini", "[BILDANO]\r\nTitel=x\r\n");
    EXPECT_FALSE(ReadGallerySource(dir / "Gal_0001", source, error));
    EXPECT_NE(error.find(dir / "Gal_0001/Pictures.ini"), std::string::npos) << error;
}

TEST(GallerySourceTest, AFolderOfPicturesGivesEveryPictureSortedByName) {
    TempDir dir;
    const std::string folder = dir / "Beach 2024/";
    // Mixed-case picture extensions are kept and .txt and .bak are dropped; C.Jpg sorting between
    // b.JPG and d.jpeg shows that the name sort ignores case.
    for (const char* name :
         {"b.JPG", "a.jpg", "C.Jpg", "notes.txt", "d.jpeg", "e.jpg.bak", "f.HEIC", "g.png"})
        WriteFile(folder + name, "x");
    // A folder named like a picture is not listed.
    WriteFile(folder + "sub.jpg/inside.jpg", "a folder is no picture");
    GallerySource source;
    std::string error;
    ASSERT_TRUE(ReadGallerySource(folder, source, error)) << error;
    // With no Bildano.ini, the title is the folder's own name without the trailing slash.
    EXPECT_EQ(source.title, "Beach 2024");
    EXPECT_EQ(Listed(source), (Pictures{{folder + "a.jpg", ""},
                                        {folder + "b.JPG", ""},
                                        {folder + "C.Jpg", ""},
                                        {folder + "d.jpeg", ""},
                                        {folder + "f.HEIC", ""},
                                        {folder + "g.png", ""}}));
    EXPECT_FALSE(ReadGallerySource(dir / "nowhere", source, error));
    EXPECT_NE(error.find(dir / "nowhere"), std::string::npos);
}

}  // namespace
}  // namespace wexbo
